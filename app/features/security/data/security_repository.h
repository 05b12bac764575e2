#pragma once

#include "core/time/clock.h"
#include "features/security/domain/security_snapshot.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace nelvo {

class AuthLocalDataSource;
class AuthRemoteDataSource;
class BiometricAuthService;
class SecurityLocalDataSource;

// A local security operation asked for while nobody is signed in on this device.
class SecurityNoUserError : public std::logic_error {
public:
    SecurityNoUserError() : std::logic_error("No authenticated user for security operation") {}
};

// The data layer of the app lock: the signed-in user's lock record on this device, the platform's
// biometric capability, and the account's devices, sessions and passkeys as the service lists them
// (never stored here).
class SecurityRepository {
public:
    SecurityRepository(std::shared_ptr<AuthLocalDataSource> authLocal,
                       std::shared_ptr<AuthRemoteDataSource> remote,
                       std::shared_ptr<SecurityLocalDataSource> local,
                       std::shared_ptr<BiometricAuthService> biometrics,
                       const Clock& clock = SystemClock::shared());

    // The snapshot of whoever is signed in (the default record when nobody is), carrying the lock
    // flag and the interaction times of `current`. A remote list that cannot be read never fails the
    // load: the stored session's own record stands in and the first failure is summarised.
    QCoro::Task<SecuritySnapshot> load(std::optional<SecuritySnapshot> current = std::nullopt);

    // Replaces the signed-in user's preferences whole; SecurityNoUserError without a stored session.
    QCoro::Task<SecurityLocalState> updatePreferences(SecurityPreferences preferences);

private:
    QCoro::Task<std::string> requireUserId();

    std::shared_ptr<AuthLocalDataSource> authLocal_;
    std::shared_ptr<AuthRemoteDataSource> remote_;
    std::shared_ptr<SecurityLocalDataSource> local_;
    std::shared_ptr<BiometricAuthService> biometrics_;
    const Clock* clock_;
};

}  // namespace nelvo
