#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/security/domain/security_passcode_type.h"

#include <chrono>
#include <optional>
#include <string>

namespace nelvo {

// The local passcode of one user on this device: its kind, salt and hash, and the wrong-entry
// counter with its lockout. Nothing of it ever leaves the device.
struct SecurityPasscodeConfig {
    SecurityPasscodeType type = SecurityPasscodeType::none;
    std::string salt{};
    // 64 lower-case hexadecimal characters: the derived key, or for a record without a `kdf` the
    // plain salted SHA-256 of older records.
    std::string hash{};
    // "pbkdf2-sha256" for a key derived with `iterations` rounds; empty for the older form.
    std::string kdf{};
    int iterations = 0;
    int failedAttempts = 0;
    int maxAttempts = 5;
    int lockoutDurationSeconds = 120;
    std::optional<DateTime> lockedUntil{};

    // A kind without a salt or a hash is no passcode at all.
    bool isConfigured() const { return type != SecurityPasscodeType::none && !salt.empty() && !hash.empty(); }
    // Whether the hash is the older salted SHA-256, to be replaced at the next correct entry.
    bool usesLegacyHash() const { return kdf.empty(); }
    bool isLockedOut(const DateTime& now) const;
    // The time left until the lockout ends, when one runs at `now`.
    std::optional<std::chrono::microseconds> remainingLockout(const DateTime& now) const;

    // Only the counter and the lockout change on an existing passcode; a new passcode is a new
    // record.
    struct Changes {
        std::optional<int> failedAttempts{};
        std::optional<DateTime> lockedUntil{};
        bool clearLockedUntil = false;
    };
    SecurityPasscodeConfig copyWith(const Changes& changes) const;

    // fromJson throws JsonDecodeError for a counter that is not a whole number.
    static SecurityPasscodeConfig fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const SecurityPasscodeConfig&) const = default;
};

}  // namespace nelvo
