#pragma once

#include "core/state/notifier.h"
#include "features/shortcuts/domain/shortcut_catalog.h"
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QKeyEvent;

namespace nelvo {

using ShortcutHandlers = std::map<std::string, std::function<void()>>;

// What the manager needs to know about the shortcuts in force.
struct ShortcutsRuntimeState {
    UserShortcutsPreferences preferences;
    ShortcutConflicts conflicts;
    std::set<std::string> activeScopeIds;
    std::set<std::string> handledActionIds;
    // At most 6, from the highest-priority registrations down.
    std::vector<std::string> featuredActionIds;
    // Counts publications, so that a republication with the same values still reaches listeners.
    std::uint64_t revision = 0;

    bool operator==(const ShortcutsRuntimeState&) const = default;
};

// One key press as the dispatcher sees it.
struct ShortcutKeyPress {
    // None for a modifier key on its own.
    std::optional<ShortcutBinding> binding;
    // Key-up and auto-repeat presses are never dispatched.
    bool isKeyDown = true;
    bool textInputFocused = false;
    // A sheet over the page holds the keyboard: the page's own shortcuts stay with the page
    // beneath it, and only the application's own reach the sheet.
    bool sheetOpen = false;
};

// Decides for every key press whether it is a shortcut and which on-screen part carries it out.
// Screens register scopes (an id, a context id, a priority and handlers per action); a press runs
// the handler of the highest-priority scope that handles a matching action. Screens never listen to
// shortcut keys themselves.
class ShortcutsRuntimeController final : public Notifier<ShortcutsRuntimeState> {
public:
    static constexpr int kMaxFeatured = 6;
    static constexpr int kMaxSuspendCount = 1'000'000;

    ShortcutsRuntimeState build() override;

    // Stores or replaces the registration under `registrationId` (a replacement keeps its place).
    // The state is rebuilt only when the context, priority, handled actions or featured list
    // changed; new callbacks alone are swapped in silently. Gives a token that unregisterScope can
    // check, so a scope going away never removes its successor's registration of the same id.
    std::uint64_t registerScope(const std::string& registrationId, const std::string& scopeId, int priority,
                                ShortcutHandlers handlers, std::vector<std::string> featuredActionIds = {});
    // Removes the registration; with a token, only when it is still the one that token names.
    void unregisterScope(const std::string& registrationId,
                         std::optional<std::uint64_t> token = std::nullopt);

    // True when the press was a shortcut and its handler ran.
    bool dispatch(const ShortcutKeyPress& press);
    bool handleKeyEvent(const QKeyEvent& event);

    // Counted: while any suspension is open (the shortcut recorder, the lock screen) nothing fires.
    void suspendHandling();
    void resumeHandling();
    bool isSuspended() const { return suspendCount_ > 0; }

    void setCurrentRoute(const QString& route);
    const QString& currentRoute() const { return currentRoute_; }

private:
    struct Registration {
        std::string scopeId;
        int priority = 0;
        ShortcutHandlers handlers;
        std::vector<std::string> featuredActionIds;
        std::uint64_t token = 0;
    };

    ShortcutsRuntimeState buildState(const UserShortcutsPreferences& prefs) const;
    void refreshState();
    void publish(ShortcutsRuntimeState next);
    void countUse(const std::string& actionId);

    std::vector<std::pair<std::string, Registration>> scopes_;
    std::uint64_t nextToken_ = 0;
    std::uint64_t revision_ = 0;
    int suspendCount_ = 0;
    QString currentRoute_ = QStringLiteral("/pos");
};

inline const NotifierProvider<ShortcutsRuntimeController> shortcutsRuntimeControllerProvider{
    "shortcutsRuntimeControllerProvider"};

}  // namespace nelvo
