#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/security/domain/security_passcode_config.h"
#include "features/security/domain/security_preferences.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The lock record of one user on this device: passcode, preferences, the last unlock and
// reminder, the user's own device names and the devices marked trusted here. Kept in the secure
// store only; never sent anywhere.
struct SecurityLocalState {
    SecurityPasscodeConfig passcode{};
    SecurityPreferences preferences{};
    std::optional<DateTime> lastSuccessfulUnlockAt{};
    std::optional<DateTime> lastReminderPromptAt{};
    // Device UUID -> alias.
    std::map<std::string, std::string> deviceAliases{};
    // Device UUIDs without duplicates, in the order they were added.
    std::vector<std::string> trustedDeviceUuids{};

    // What a user without a stored record has.
    static const SecurityLocalState& defaults();

    struct Changes {
        std::optional<SecurityPasscodeConfig> passcode{};
        std::optional<SecurityPreferences> preferences{};
        std::optional<DateTime> lastSuccessfulUnlockAt{};
        std::optional<DateTime> lastReminderPromptAt{};
        std::optional<std::map<std::string, std::string>> deviceAliases{};
        std::optional<std::vector<std::string>> trustedDeviceUuids{};
    };
    SecurityLocalState copyWith(const Changes& changes) const;

    bool isTrustedLocally(std::string_view deviceUuid) const;

    // fromJson throws JsonDecodeError naming the member of the wrong kind ("passcode.max_attempts");
    // nothing is repaired.
    static SecurityLocalState fromJson(const Json& json);
    Json toJson() const;
    // The stored text; decode fails on text that is not a JSON object as well.
    std::string encode() const;
    static SecurityLocalState decode(std::string_view text);

    bool operator==(const SecurityLocalState&) const = default;
};

}  // namespace nelvo
