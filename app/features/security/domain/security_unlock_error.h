#pragma once

#include <optional>

namespace nelvo {

enum class SecurityUnlockErrorCode {
    passcodeNotConfigured,
    passcodeInvalid,
    passcodeLockedOut,
    biometricNotEnabled,
    biometricUnavailable,
    biometricIncomplete,
};

// The outcome of the last failed unlock or verification, for the screens to explain.
struct SecurityUnlockError {
    SecurityUnlockErrorCode code = SecurityUnlockErrorCode::passcodeInvalid;
    std::optional<int> remainingAttempts{};
    bool lockedOut = false;

    bool operator==(const SecurityUnlockError&) const = default;
};

}  // namespace nelvo
