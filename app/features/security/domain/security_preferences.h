#pragma once

#include "core/json/json.h"

#include <optional>

namespace nelvo {

// One user's lock and approval preferences on this device.
struct SecurityPreferences {
    bool requireUnlockOnLaunch = true;
    bool autoLockEnabled = true;
    // 1 to 120 when read from storage.
    int inactivityMinutes = 5;
    bool biometricEnabled = false;
    bool biometricPromptOnLaunch = true;
    // Kept as stored; nothing changes it.
    bool biometricForSensitiveActions = true;
    bool requireUnlockForSensitiveActions = true;
    bool rememberThisDevice = true;
    bool trustCurrentDevice = false;
    bool dontShowReminderAgain = false;
    bool passkeyEnabled = false;
    // Becomes true the first time passkey-ready mode is switched on and stays so.
    bool passkeyReady = false;

    // Every field but biometricForSensitiveActions; inactivityMinutes is taken as given.
    struct Changes {
        std::optional<bool> requireUnlockOnLaunch{};
        std::optional<bool> autoLockEnabled{};
        std::optional<int> inactivityMinutes{};
        std::optional<bool> biometricEnabled{};
        std::optional<bool> biometricPromptOnLaunch{};
        std::optional<bool> requireUnlockForSensitiveActions{};
        std::optional<bool> rememberThisDevice{};
        std::optional<bool> trustCurrentDevice{};
        std::optional<bool> dontShowReminderAgain{};
        std::optional<bool> passkeyEnabled{};
        std::optional<bool> passkeyReady{};
    };
    // prefs.copyWith({.rememberThisDevice = false})
    SecurityPreferences copyWith(const Changes& changes) const;

    // fromJson throws JsonDecodeError for a flag that is not a boolean or minutes that are not a
    // whole number.
    static SecurityPreferences fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const SecurityPreferences&) const = default;
};

}  // namespace nelvo
