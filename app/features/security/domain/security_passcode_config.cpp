/*
 * Answers whether a lockout is running, makes copies with a new counter or lockout, and converts
 * the passcode to and from JSON. The lockout is stored as its end time and compared with the time
 * the caller passes in, so no timer is needed and it still holds after a restart.
 */
#include "features/security/domain/security_passcode_config.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_local_read.h"

namespace nelvo {

bool SecurityPasscodeConfig::isLockedOut(const DateTime& now) const {
    // The end itself is outside the lockout: at exactly lockedUntil entry is open again.
    return lockedUntil && lockedUntil->isAfter(now);
}

std::optional<std::chrono::microseconds> SecurityPasscodeConfig::remainingLockout(const DateTime& now) const {
    // Also guarantees that lockedUntil has a value below and that the result is above zero: an end
    // at 12:02:00 seen at 12:00:30 gives 90,000,000 microseconds.
    if (!isLockedOut(now)) {
        return std::nullopt;
    }
    return std::chrono::microseconds(lockedUntil->microsecondsSinceEpoch() - now.microsecondsSinceEpoch());
}

SecurityPasscodeConfig SecurityPasscodeConfig::copyWith(const Changes& changes) const {
    SecurityPasscodeConfig next = *this;
    if (changes.failedAttempts) {
        next.failedAttempts = *changes.failedAttempts;
    }
    // Clearing needs its own flag because an empty lockedUntil means "keep"; when both are given,
    // the flag wins.
    if (changes.clearLockedUntil) {
        next.lockedUntil.reset();
    } else if (changes.lockedUntil) {
        next.lockedUntil = changes.lockedUntil;
    }
    return next;
}

namespace {

int smallInteger(const Json& json, std::string_view key, int defaultValue) {
    const std::int64_t value = json_local::integer(json, key, defaultValue);
    // Checked before narrowing, since a cast of 4294967301 would silently give 5.
    if (value < INT32_MIN || value > INT32_MAX) {
        throw JsonDecodeError(std::string(key), "is out of range");
    }
    return static_cast<int>(value);
}

}  // namespace

SecurityPasscodeConfig SecurityPasscodeConfig::fromJson(const Json& json) {
    SecurityPasscodeConfig config;
    config.type = securityPasscodeTypeFromStorage(json_local::anyText(json, "type"));
    config.salt = json_local::anyText(json, "salt");
    config.hash = json_local::anyText(json, "hash");
    config.kdf = json_local::anyText(json, "kdf");
    config.iterations = smallInteger(json, "iterations", 0);
    config.failedAttempts = smallInteger(json, "failed_attempts", 0);
    // These defaults repeat the member initialisers in the struct; keep the two in step.
    config.maxAttempts = smallInteger(json, "max_attempts", 5);
    config.lockoutDurationSeconds = smallInteger(json, "lockout_duration_seconds", 120);
    config.lockedUntil = json_local::lenientDateTime(json, "locked_until");
    return config;
}

Json SecurityPasscodeConfig::toJson() const {
    Json json = Json::object();
    json["type"] = std::string(securityPasscodeTypeStorageName(type));
    json["salt"] = salt;
    json["hash"] = hash;
    // Without a kdf the iterations are left out too, so they read back as 0.
    if (!kdf.empty()) {
        json["kdf"] = kdf;
        json["iterations"] = iterations;
    }
    json["failed_attempts"] = failedAttempts;
    json["max_attempts"] = maxAttempts;
    json["lockout_duration_seconds"] = lockoutDurationSeconds;
    json["locked_until"] = json_local::localDateTimeJson(lockedUntil);
    return json;
}

}  // namespace nelvo
