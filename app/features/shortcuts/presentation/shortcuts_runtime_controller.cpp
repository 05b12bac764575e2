/*
 * Turns a key press into a call of one registered handler and publishes a state that describes
 * what is registered. handleKeyEvent describes the Qt event as a ShortcutKeyPress; dispatch
 * matches it against the action definitions, picks a scope, runs its callback and has the use
 * counted afterwards. dispatch works from scopes_ and the preferences controller, not from the
 * published state. Changes to the registrations or the route reach listeners through publish(),
 * which gives each publication a new revision.
 */
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"

#include "features/shortcuts/domain/shortcut_key_ids.h"

#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/auth/auth.h"
#include "features/shortcuts/data/shortcuts_providers.h"
#include "features/shortcuts/presentation/key_event_binding.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>

#include <algorithm>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger log("App");
    return log;
}

// std::function objects cannot be compared with each other, so registerScope compares the handled
// action ids instead.
std::set<std::string> handlerIds(const ShortcutHandlers& handlers) {
    std::set<std::string> ids;
    for (const auto& [id, callback] : handlers) {
        ids.insert(id);
    }
    return ids;
}

}  // namespace

// Watching the preferences runs this again whenever they change; while they load or after an
// error, the state is built from the defaults.
ShortcutsRuntimeState ShortcutsRuntimeController::build() {
    const AsyncValue<UserShortcutsPreferences> prefs = ref().watch(shortcutsPreferencesControllerProvider);
    const UserShortcutsPreferences* loaded = prefs.valueOrNull();
    return buildState(loaded && !prefs.hasError() ? *loaded : UserShortcutsPreferences{});
}

ShortcutsRuntimeState ShortcutsRuntimeController::buildState(const UserShortcutsPreferences& prefs) const {
    ShortcutsRuntimeState next;
    next.preferences = prefs;
    next.conflicts = ShortcutCatalog::detectConflicts(prefs);
    for (const auto& [id, registration] : scopes_) {
        next.activeScopeIds.insert(registration.scopeId);
        for (const auto& [actionId, callback] : registration.handlers) {
            next.handledActionIds.insert(actionId);
        }
    }
    std::vector<const Registration*> byPriority;
    for (const auto& [id, registration] : scopes_) {
        byPriority.push_back(&registration);
    }
    // The stable sort leaves registrations of equal priority in the order of scopes_, so the
    // featured list does not shuffle between rebuilds.
    std::stable_sort(byPriority.begin(), byPriority.end(),
                     [](const Registration* a, const Registration* b) { return a->priority > b->priority; });
    for (const Registration* registration : byPriority) {
        // Suppose all actions are handled, the top registration features a, b, c, d and the next
        // one c, e, f, g: the result is a, b, c, d, e, f. The second c is a duplicate, and g comes
        // when the list already holds 6.
        for (const std::string& actionId : registration->featuredActionIds) {
            if (static_cast<int>(next.featuredActionIds.size()) >= kMaxFeatured) {
                break;
            }
            // An action that no scope handles is left out; the handler may belong to a different
            // scope from the one that features the action.
            if (next.handledActionIds.count(actionId) &&
                std::find(next.featuredActionIds.begin(), next.featuredActionIds.end(), actionId) ==
                    next.featuredActionIds.end()) {
                next.featuredActionIds.push_back(actionId);
            }
        }
    }
    next.revision = revision_;
    return next;
}

void ShortcutsRuntimeController::publish(ShortcutsRuntimeState next) {
    ++revision_;
    next.revision = revision_;
    setState(std::move(next));
}

// Reuses the preferences already in the state, as only the registrations have changed; new
// preferences come in through build().
void ShortcutsRuntimeController::refreshState() {
    publish(buildState(state().preferences));
}

std::uint64_t ShortcutsRuntimeController::registerScope(const std::string& registrationId,
                                                        const std::string& scopeId, int priority,
                                                        ShortcutHandlers handlers,
                                                        std::vector<std::string> featuredActionIds) {
    // A replacement draws a fresh token too. If a scope registered with token 1 is replaced under
    // the same id with token 2, a late unregisterScope with token 1 finds no match and removes
    // nothing.
    Registration next{scopeId, priority, std::move(handlers), std::move(featuredActionIds), ++nextToken_};
    const auto it = std::find_if(scopes_.begin(), scopes_.end(),
                                 [&](const auto& entry) { return entry.first == registrationId; });
    bool refresh = true;
    if (it == scopes_.end()) {
        scopes_.emplace_back(registrationId, std::move(next));
    } else {
        const Registration& previous = it->second;
        // Has to be worked out before the move below, because `previous` refers to the very slot
        // that is overwritten.
        refresh = previous.scopeId != next.scopeId || previous.priority != next.priority ||
                  handlerIds(previous.handlers) != handlerIds(next.handlers) ||
                  previous.featuredActionIds != next.featuredActionIds;
        it->second = std::move(next);
    }
    if (refresh) {
        refreshState();
    }
    return nextToken_;
}

void ShortcutsRuntimeController::unregisterScope(const std::string& registrationId,
                                                 std::optional<std::uint64_t> token) {
    const auto it = std::find_if(scopes_.begin(), scopes_.end(),
                                 [&](const auto& entry) { return entry.first == registrationId; });
    if (it == scopes_.end() || (token && it->second.token != *token)) {
        return;
    }
    scopes_.erase(it);
    refreshState();
}

bool ShortcutsRuntimeController::dispatch(const ShortcutKeyPress& press) {
    if (suspendCount_ > 0 || !press.isKeyDown || !press.binding) {
        return false;
    }
    const ShortcutBinding& pressed = *press.binding;
    // The preferences controller's value, not this state's copy: a state without listeners is
    // rebuilt only when read through the container, and a rebinding must take effect at once.
    const UserShortcutsPreferences prefs = ref().notifier(shortcutsPreferencesControllerProvider)->current();
    const std::string* chosenAction = nullptr;
    const Registration* chosenScope = nullptr;
    // Ctrl + Enter types nothing into a field, so it goes on from one as it does elsewhere: the
    // cashier in the sale page's search field opens the checkout without leaving the field.
    const bool submits = pressed.primary && (pressed.logicalKeyId == shortcut_keys::kEnter ||
                                             pressed.logicalKeyId == shortcut_keys::kNumpadEnter);
    // Looks through all definitions instead of stopping at the first match, since several actions
    // may share the keys and the scope's priority decides between them.
    for (const ShortcutActionDefinition& definition : shortcutDefinitions()) {
        // In a text field a press passes if the action allows it, if it is a submit, or if the
        // primary modifier is held and the action id starts with the page search prefix. Otherwise
        // the key is left to the field.
        if (press.textInputFocused && !definition.allowInTextInput && !submits &&
            !(definition.id.rfind(kPageSearchActionPrefix, 0) == 0 && pressed.primary)) {
            continue;
        }
        const std::vector<ShortcutBinding> bindings = definition.bindings(prefs);
        if (std::find(bindings.begin(), bindings.end(), pressed) == bindings.end()) {
            continue;
        }
        const Registration* best = nullptr;
        for (const auto& [id, registration] : scopes_) {
            // With a sheet open, a scope id starting with "page:" is passed over whatever its
            // priority; scopes with other ids still compete.
            if (press.sheetOpen && registration.scopeId.rfind("page:", 0) == 0) {
                continue;
            }
            if (registration.handlers.count(definition.id) &&
                (!best || registration.priority > best->priority)) {
                best = &registration;
            }
        }
        // If the keys match action A in a scope of priority 5 and action B in one of priority 10,
        // B runs whichever is defined first. The comparison is strict, so on a tie the earlier
        // definition wins, and within one action the earlier registration.
        if (best && (!chosenScope || best->priority > chosenScope->priority)) {
            chosenScope = best;
            chosenAction = &definition.id;
        }
    }
    if (!chosenScope) {
        return false;
    }
    const auto handler = chosenScope->handlers.find(*chosenAction);
    // An empty callback still takes part in the choice above. If it wins, the press counts as
    // unhandled and is not offered to a scope of lower priority.
    if (handler == chosenScope->handlers.end() || !handler->second) {
        return false;
    }
    const std::string actionId = *chosenAction;
    // A copy: the callback may close the screen whose scope holds it.
    const std::function<void()> callback = handler->second;
    // Exceptions stop here so that they do not travel into Qt's event handling. A press whose
    // handler threw still counts as handled and as a use.
    try {
        callback();
    } catch (const std::exception& e) {
        logger().error("shortcut.handler_failed", Json{{"action", actionId}}, errorText(e));
    } catch (...) {
        logger().error("shortcut.handler_failed", Json{{"action", actionId}}, std::string("unknown error"));
    }
    countUse(actionId);
    return true;
}

void ShortcutsRuntimeController::countUse(const std::string& actionId) {
    // The callback has already run and may have unmounted this controller, after which its
    // providers must not be read.
    if (!isMounted()) {
        return;
    }
    // Both are captured by value and the queued call does not capture `this`, so it can run after
    // the controller is gone; the shared pointer keeps the service alive until then.
    std::shared_ptr<ShortcutsAnalyticsService> analytics;
    std::optional<AppSession> session;
    try {
        analytics = ref().read(shortcutsAnalyticsServiceProvider);
        const AsyncValue<std::optional<AppSession>> auth = ref().read(authControllerProvider);
        if (const std::optional<AppSession>* held = auth.valueOrNull()) {
            session = *held;
        }
    } catch (const std::exception& e) {
        logger().error("shortcut.count_failed", Json{{"action", actionId}}, errorText(e));
        return;
    }
    // After the key has been handled, so that counting never delays the action.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [analytics, session, actionId] {
            // The event loop makes this call, so an exception must be caught here; no caller is
            // left to take it.
            try {
                analytics->increment(session, actionId);
            } catch (const std::exception& e) {
                logger().error("shortcut.count_failed", Json{{"action", actionId}}, errorText(e));
            }
        },
        Qt::QueuedConnection);
}

bool ShortcutsRuntimeController::handleKeyEvent(const QKeyEvent& event) {
    ShortcutKeyPress press;
    // Holding a key down fires its shortcut once, as the repeats Qt sends are not counted as
    // presses.
    press.isKeyDown = event.type() == QEvent::KeyPress && !event.isAutoRepeat();
    if (!press.isKeyDown || suspendCount_ > 0) {
        return false;
    }
    press.binding = bindingFromKeyEvent(event);
    press.textInputFocused = isEditableTextFocused();
    // Asked of the widget that has the focus, so a sheet counts when the keyboard is in it and not
    // merely because one is on screen.
    press.sheetOpen = InWindowDialogLayer::holds(QApplication::focusWidget());
    return dispatch(press);
}

// Suspensions nest: two open ones make the count 2, and after one resume it is 1 and shortcuts are
// still off.
void ShortcutsRuntimeController::suspendHandling() {
    suspendCount_ = std::min(suspendCount_ + 1, kMaxSuspendCount);
}

void ShortcutsRuntimeController::resumeHandling() {
    // The lower bound absorbs a resume without a matching suspend. A count of -1 would bring the
    // next suspend to 0 and leave shortcuts on during it.
    suspendCount_ = std::clamp(suspendCount_ - 1, 0, kMaxSuspendCount);
}

void ShortcutsRuntimeController::setCurrentRoute(const QString& route) {
    if (route == currentRoute_) {
        return;
    }
    // The route is not part of the state, so it is stored first and the unchanged state is then
    // published under a new revision; listeners that call currentRoute() already find the new
    // value.
    currentRoute_ = route;
    ShortcutsRuntimeState copy = state();
    publish(std::move(copy));
}

}  // namespace nelvo
