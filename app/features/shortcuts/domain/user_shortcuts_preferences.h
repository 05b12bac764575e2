#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/shortcuts/domain/shortcut_binding.h"

#include <map>
#include <optional>
#include <string>

namespace nelvo {

// One user's shortcut choices: their own primary binding per action, four display switches and
// the time of the last change (which decides between the device copy and the service copy).
struct UserShortcutsPreferences {
    std::map<std::string, ShortcutBinding> overrides{};
    bool showShortcutsBar = true;
    bool showFloatingHelpButton = true;
    bool showShortcutHints = true;
    bool tutorialCompleted = false;
    std::string profileName = "default";
    DateTime updatedAt = DateTime::fromMicrosecondsSinceEpoch(0);

    struct Changes {
        std::optional<std::map<std::string, ShortcutBinding>> overrides{};
        std::optional<bool> showShortcutsBar{};
        std::optional<bool> showFloatingHelpButton{};
        std::optional<bool> showShortcutHints{};
        std::optional<bool> tutorialCompleted{};
        std::optional<DateTime> updatedAt{};
    };
    // The profile name is kept: only an import changes it.
    UserShortcutsPreferences copyWith(const Changes& changes) const;
    // A copy stamped with the current UTC time.
    UserShortcutsPreferences touch(const Clock& clock = SystemClock::shared()) const;

    // The stored, exported and server form. fromJson throws JsonDecodeError when "overrides" or
    // one of its entries is not an object, or a binding's key id is not a number; everything else
    // reads leniently (see the members' defaults).
    static UserShortcutsPreferences fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const UserShortcutsPreferences&) const = default;
};

}  // namespace nelvo
