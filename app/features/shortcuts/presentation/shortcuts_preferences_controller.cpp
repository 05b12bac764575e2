/*
 * Keeps the shortcut preferences as asynchronous state and sends every change through save(). A
 * setter copies current(), alters one part of the copy and passes the whole object on. save()
 * stamps it, publishes it, writes it to the repository and then publishes either what the
 * repository gave back or an error. The checks in setBinding and importJson throw before save() is
 * reached, so a refused change leaves the state as it was.
 */
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"

#include "core/json/json_depth.h"
#include "core/state/state.h"
#include "features/auth/auth.h"
#include "features/shortcuts/data/shortcuts_providers.h"
#include "features/shortcuts/domain/shortcut_catalog.h"
#include "features/shortcuts/domain/shortcut_messages.h"
#include "features/shortcuts/domain/shortcuts_json_depth.h"
#include "settings/presentation/app_settings_controller.h"

#include <stdexcept>

namespace nelvo {

namespace {

// Folds two cases into one: no authentication value at all (a null pointer) and a value that holds
// no session both come out as nullopt.
std::optional<AppSession> sessionOf(const AsyncValue<std::optional<AppSession>>& auth) {
    const std::optional<AppSession>* session = auth.valueOrNull();
    return session ? *session : std::nullopt;
}

}  // namespace

QCoro::Task<UserShortcutsPreferences> ShortcutsPreferencesController::build() {
    // Authentication is watched, which is what makes the load run again when it changes; the
    // repository is merely read.
    const std::optional<AppSession> session = sessionOf(ref().watch(authControllerProvider));
    auto repository = ref().read(shortcutsRepositoryProvider);
    auto loading = repository->load(session);
    co_return co_await std::move(loading);
}

UserShortcutsPreferences ShortcutsPreferencesController::current() const {
    try {
        if (const UserShortcutsPreferences* held = state().valueOrNull(); held && !state().hasError()) {
            return *held;
        }
    } catch (const std::logic_error&) {
        // Not built yet.
    }
    return {};
}

// For example, with the application set to "system" and a user whose locale is "ar" this gives
// "ar"; with that locale empty, or nobody signed in, it gives "en".
std::string ShortcutsPreferencesController::localeCode() const {
    const std::string language = ref().notifier(appSettingsControllerProvider)->current().languageCode;
    if (!language.empty() && language != "system") {
        return language;
    }
    if (const std::optional<AppSession> session = sessionOf(ref().read(authControllerProvider));
        session && !session->user.locale.empty()) {
        return session->user.locale;
    }
    return "en";
}

QCoro::Task<void> ShortcutsPreferencesController::setBinding(std::string actionId, ShortcutBinding binding,
                                                             bool allowOverride) {
    // Called for its exception alone: an unknown action stops here, before an override could be
    // stored under its id.
    ShortcutCatalog::definitionFor(actionId);
    const ShortcutValidationResult validation = ShortcutCatalog::validateBinding(binding);
    if (!validation.isValid) {
        throw std::logic_error(localizedValidationMessage(validation.message, localeCode()).toStdString());
    }
    UserShortcutsPreferences prefs = current();
    std::map<std::string, ShortcutBinding> overrides = prefs.overrides;
    // The new binding goes into a copy of the overrides first, because conflicts have to be looked
    // for in the set as it would be after the change.
    overrides[actionId] = binding;
    const ShortcutConflicts conflicts =
        ShortcutCatalog::detectConflicts(prefs.copyWith({.overrides = overrides}));
    if (const auto it = conflicts.find(actionId); it != conflicts.end() && !it->second.empty()) {
        if (!allowOverride) {
            throw std::logic_error(
                localizedShortcutMessage(kShortcutConflictMessage, localeCode()).toStdString());
        }
        // Say the new keys belong to another action: if it has them as an override, that override
        // goes; if it has them by default, erase finds nothing and the clash remains.
        for (const ShortcutConflict& conflict : it->second) {
            overrides.erase(conflict.actionId);
        }
    }
    auto saving = save(prefs.copyWith({.overrides = std::move(overrides)}));
    co_await std::move(saving);
}

// Erasing an action without an override changes nothing, yet the preferences are still stamped and
// saved.
QCoro::Task<void> ShortcutsPreferencesController::resetBinding(std::string actionId) {
    UserShortcutsPreferences prefs = current();
    prefs.overrides.erase(actionId);
    auto saving = save(std::move(prefs));
    co_await std::move(saving);
}

// Empties the overrides alone; the display switches and the tutorial flag keep their values.
QCoro::Task<void> ShortcutsPreferencesController::resetAll() {
    auto saving = save(current().copyWith({.overrides = std::map<std::string, ShortcutBinding>{}}));
    co_await std::move(saving);
}

QCoro::Task<void> ShortcutsPreferencesController::setShowShortcutHints(bool value) {
    auto saving = save(current().copyWith({.showShortcutHints = value}));
    co_await std::move(saving);
}

QCoro::Task<void> ShortcutsPreferencesController::setShowShortcutsBar(bool value) {
    auto saving = save(current().copyWith({.showShortcutsBar = value}));
    co_await std::move(saving);
}

QCoro::Task<void> ShortcutsPreferencesController::setShowFloatingHelpButton(bool value) {
    auto saving = save(current().copyWith({.showFloatingHelpButton = value}));
    co_await std::move(saving);
}

QCoro::Task<void> ShortcutsPreferencesController::markTutorialCompleted() {
    auto saving = save(current().copyWith({.tutorialCompleted = true}));
    co_await std::move(saving);
}

QString ShortcutsPreferencesController::exportJson() const {
    return QString::fromStdString(current().toJson().dump(2));
}

QCoro::Task<void> ShortcutsPreferencesController::importJson(QString text) {
    const std::optional<Json> json = tryParseJsonWithin(text.toStdString(), kShortcutsJsonMaxDepth);
    if (!json) {
        throw std::invalid_argument("The text is not valid JSON.");
    }
    // Valid JSON that is not an object, such as [1, 2], passes the parse and is turned down here,
    // before fromJson sees it.
    if (!json->is_object()) {
        throw std::invalid_argument(
            localizedShortcutMessage(kExpectedJsonObjectMessage, localeCode()).toStdString());
    }
    UserShortcutsPreferences imported = UserShortcutsPreferences::fromJson(*json);
    auto saving = save(std::move(imported));
    co_await std::move(saving);
}

QCoro::Task<void> ShortcutsPreferencesController::save(UserShortcutsPreferences prefs) {
    // Holds a reference to the controller across the co_await below; without it the controller
    // could be destroyed during the write, and the code that resumes would use a dead object.
    auto self = shared_from_this();
    const UserShortcutsPreferences touched = prefs.touch(*ref().read(shortcutsClockProvider));
    // Published before the write starts, so listeners see the change without waiting for the
    // repository.
    setState(AsyncValue<UserShortcutsPreferences>::data(touched));
    auto repository = ref().read(shortcutsRepositoryProvider);
    const std::optional<AppSession> session = sessionOf(ref().read(authControllerProvider));
    try {
        auto saving = repository->save(localeCode(), touched, session);
        const UserShortcutsPreferences saved = co_await std::move(saving);
        // The controller may have been unmounted during the write; its state must not be set then,
        // though the write itself stands.
        if (isMounted()) {
            setState(AsyncValue<UserShortcutsPreferences>::data(saved));
        }
    } catch (...) {
        if (isMounted()) {
            setState(AsyncValue<UserShortcutsPreferences>::error(std::current_exception(), touched));
        }
        // Thrown on even when unmounted, so the caller awaiting the change learns that it failed.
        throw;
    }
}

}  // namespace nelvo
