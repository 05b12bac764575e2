#pragma once

#include "core/time/date_time.h"
#include "features/security/domain/security_local_state.h"

#include <optional>
#include <string_view>

namespace nelvo {

class SecurityPasscodeHasher;

enum class SecurityVerificationReason { success, invalid, lockedOut, notConfigured };

// What one passcode entry came to, and the record as it stands afterwards.
struct SecurityVerificationOutcome {
    bool success = false;
    SecurityLocalState state{};
    SecurityVerificationReason reason = SecurityVerificationReason::invalid;
};

// One entry checked against the stored record at `now`. `changed` is empty when nothing is to be
// written (no passcode, or a lockout still running: the entry is neither compared nor counted).
// A wrong entry counts; reaching `maxAttempts` starts a lockout, and the counter only goes back to
// 0 on a correct entry, so every wrong entry after a lockout ends starts the next one at once. A
// correct entry against an older-form hash also rewrites the passcode in the derived form.
struct SecurityPasscodeCheck {
    SecurityVerificationOutcome outcome{};
    std::optional<SecurityLocalState> changed{};
};
SecurityPasscodeCheck checkPasscodeEntry(const SecurityLocalState& stored, std::string_view entry,
                                         const DateTime& now, const SecurityPasscodeHasher& hasher);

// Counter at 0, no lockout, unlocked now.
SecurityLocalState withSuccessfulUnlock(const SecurityLocalState& state, const DateTime& now);
// A new passcode replaces the old one whole; unlock on launch is switched on with it.
SecurityLocalState withNewPasscode(const SecurityLocalState& state, SecurityPasscodeType type,
                                   std::string_view passcode, const DateTime& now,
                                   const SecurityPasscodeHasher& hasher);
// No passcode, and biometric unlock off with it.
SecurityLocalState withoutPasscode(const SecurityLocalState& state);

// A PIN is exactly its count of ASCII digits; a free-text passcode is anything not empty.
bool passcodeFitsType(std::string_view passcode, SecurityPasscodeType type);

}  // namespace nelvo
