#pragma once

#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "core/time/clock.h"
#include "features/shortcuts/domain/shortcut_binding.h"
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <string>

namespace nelvo {

// The time that stamps every change of the shortcut preferences; tests fix it.
inline const Provider<const Clock*> shortcutsClockProvider{
    "shortcutsClockProvider", [](Ref&) -> const Clock* { return &SystemClock::shared(); }};

// The signed-in user's shortcut preferences (the device's anonymous ones when signed out), loaded
// again whenever the session changes. Every change is validated, stamped with the time, shown at
// once, written to the device and sent to the service without waiting. Refusals reach the caller
// as std::logic_error (unknown action, invalid binding, conflict) or std::invalid_argument (import)
// with the text in the user's language; nothing is stored then.
class ShortcutsPreferencesController final
    : public AsyncNotifier<UserShortcutsPreferences>,
      public std::enable_shared_from_this<ShortcutsPreferencesController> {
public:
    QCoro::Task<UserShortcutsPreferences> build() override;

    // The loaded preferences, or the defaults while loading or after a failure.
    UserShortcutsPreferences current() const;

    // With `allowOverride`, the actions whose bindings clash with the new one lose their overrides
    // (they return to their defaults, which may still clash; the manager shows that).
    QCoro::Task<void> setBinding(std::string actionId, ShortcutBinding binding, bool allowOverride = false);
    QCoro::Task<void> resetBinding(std::string actionId);
    QCoro::Task<void> resetAll();
    QCoro::Task<void> setShowShortcutHints(bool value);
    QCoro::Task<void> setShowShortcutsBar(bool value);
    QCoro::Task<void> setShowFloatingHelpButton(bool value);
    QCoro::Task<void> markTutorialCompleted();

    // The preferences' JSON, indented by two spaces.
    QString exportJson() const;
    // Replaces the preferences with those of `text` as they are: imported bindings are neither
    // validated nor checked for conflicts.
    QCoro::Task<void> importJson(QString text);

    QCoro::Task<void> save(UserShortcutsPreferences prefs);

    // The language of the messages and of the copy sent to the service: the application language
    // unless it follows the system, else the signed-in user's, else "en".
    std::string localeCode() const;
};

inline const AsyncNotifierProvider<ShortcutsPreferencesController> shortcutsPreferencesControllerProvider{
    "shortcutsPreferencesControllerProvider"};

}  // namespace nelvo
