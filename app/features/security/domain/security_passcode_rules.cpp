/*
 * Works out what a passcode entry, a new passcode or its removal does to the stored record. The
 * functions write nothing: each takes a state and returns a new one, and the caller stores it. An
 * entry passes through fixed stages, from whether a passcode exists, through a running lockout and
 * the hash comparison, to the count of failures.
 */
#include "features/security/domain/security_passcode_rules.h"

#include "features/security/domain/security_passcode_hasher.h"

#include <algorithm>
#include <limits>

namespace nelvo {

SecurityPasscodeCheck checkPasscodeEntry(const SecurityLocalState& stored, std::string_view entry,
                                         const DateTime& now, const SecurityPasscodeHasher& hasher) {
    const SecurityPasscodeConfig& passcode = stored.passcode;
    if (!passcode.isConfigured()) {
        return {{false, stored, SecurityVerificationReason::notConfigured}, std::nullopt};
    }
    // Comes before the comparison, so even a correct entry is turned away during a lockout and no
    // slow derivation is spent on it.
    if (passcode.remainingLockout(now)) {
        return {{false, stored, SecurityVerificationReason::lockedOut}, std::nullopt};
    }
    if (hasher.verify(passcode, entry)) {
        SecurityLocalState next = withSuccessfulUnlock(stored, now);
        // The plain passcode is at hand only during an entry, so a correct one is the moment to
        // replace the older hash. newPasscode starts from default limits, hence the two values
        // carried over.
        if (passcode.usesLegacyHash()) {
            SecurityPasscodeConfig upgraded = hasher.newPasscode(passcode.type, entry);
            upgraded.maxAttempts = passcode.maxAttempts;
            upgraded.lockoutDurationSeconds = passcode.lockoutDurationSeconds;
            next = next.copyWith({.passcode = upgraded});
        }
        return {{true, next, SecurityVerificationReason::success}, next};
    }
    // Stops at the largest int, since adding one to it would be undefined behaviour.
    const int attempts = passcode.failedAttempts < std::numeric_limits<int>::max()
                             ? passcode.failedAttempts + 1
                             : passcode.failedAttempts;
    // With maxAttempts at 5 and 4 failures stored, this entry makes 5 and locks.
    const bool lockout = attempts >= passcode.maxAttempts;
    // Seconds are widened to 64 bits before the multiplication; a 32-bit product would overflow
    // from 2,148 seconds on. A negative duration counts as 0. Below the limit, any lockout time
    // left from before is removed.
    SecurityPasscodeConfig counted =
        lockout
            ? passcode.copyWith({.failedAttempts = attempts,
                                 .lockedUntil = now.addMicroseconds(
                                     std::int64_t(std::max(passcode.lockoutDurationSeconds, 0)) * 1'000'000)})
            : passcode.copyWith({.failedAttempts = attempts, .clearLockedUntil = true});
    SecurityLocalState next = stored.copyWith({.passcode = counted});
    return {
        {false, next, lockout ? SecurityVerificationReason::lockedOut : SecurityVerificationReason::invalid},
        next};
}

SecurityLocalState withSuccessfulUnlock(const SecurityLocalState& state, const DateTime& now) {
    return state.copyWith(
        {.passcode = state.passcode.copyWith({.failedAttempts = 0, .clearLockedUntil = true}),
         .lastSuccessfulUnlockAt = now});
}

// Setting a passcode also counts as an unlock at now.
SecurityLocalState withNewPasscode(const SecurityLocalState& state, SecurityPasscodeType type,
                                   std::string_view passcode, const DateTime& now,
                                   const SecurityPasscodeHasher& hasher) {
    return state.copyWith({.passcode = hasher.newPasscode(type, passcode),
                           .preferences = state.preferences.copyWith({.requireUnlockOnLaunch = true}),
                           .lastSuccessfulUnlockAt = now});
}

// requireUnlockOnLaunch keeps its value here; only the two biometric preferences are switched off.
SecurityLocalState withoutPasscode(const SecurityLocalState& state) {
    return state.copyWith({.passcode = SecurityPasscodeConfig{},
                           .preferences = state.preferences.copyWith(
                               {.biometricEnabled = false, .biometricPromptOnLaunch = false})});
}

// Sizes are in bytes, and the range test accepts ASCII digits alone, whatever the locale. The kind
// none fits nothing, not even an empty passcode.
bool passcodeFitsType(std::string_view passcode, SecurityPasscodeType type) {
    const auto allDigits = [&] {
        return std::all_of(passcode.begin(), passcode.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    switch (type) {
        case SecurityPasscodeType::pin4:
            return passcode.size() == 4 && allDigits();
        case SecurityPasscodeType::pin6:
            return passcode.size() == 6 && allDigits();
        case SecurityPasscodeType::alphanumeric:
            return !passcode.empty();
        case SecurityPasscodeType::none:
            break;
    }
    return false;
}

}  // namespace nelvo
