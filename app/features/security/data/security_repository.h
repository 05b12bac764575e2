#pragma once

#include "core/time/clock.h"
#include "features/security/domain/security_passcode_hasher.h"
#include "features/security/domain/security_passcode_rules.h"
#include "features/security/domain/security_snapshot.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace nelvo {

struct AppSession;
class AuthLocalDataSource;
class AuthRemoteDataSource;
class BiometricAuthService;
class PasskeyAuthenticator;
class SecurityLocalDataSource;

// A security operation asked for while nobody is signed in on this device.
class SecurityNoUserError : public std::logic_error {
public:
    SecurityNoUserError() : std::logic_error("No authenticated user for security operation") {}
};

// A new passcode asked for while the record already holds one: changing it needs the current one.
class SecurityPasscodeExistsError : public std::logic_error {
public:
    SecurityPasscodeExistsError() : std::logic_error("A passcode is already set on this device") {}
};

// A new passcode that does not fit its kind (a PIN of other than its digits, an empty passcode).
class SecurityPasscodeFormatError : public std::invalid_argument {
public:
    SecurityPasscodeFormatError() : std::invalid_argument("The passcode does not fit its kind") {}
};

// The data layer of the app lock: the signed-in user's lock record on this device, the platform's
// biometric capability, and the account's devices, sessions and passkeys as the service lists them
// (never stored here). Every change of the record is one read-change-write job on the record
// store's worker, where the passcode derivation runs too.
class SecurityRepository {
public:
    SecurityRepository(std::shared_ptr<AuthLocalDataSource> authLocal,
                       std::shared_ptr<AuthRemoteDataSource> remote,
                       std::shared_ptr<SecurityLocalDataSource> local,
                       std::shared_ptr<BiometricAuthService> biometrics,
                       std::shared_ptr<PasskeyAuthenticator> passkeys = nullptr,
                       SecurityPasscodeHasher hasher = SecurityPasscodeHasher(),
                       const Clock& clock = SystemClock::shared());

    // load in two steps. The first needs nothing of the service: whoever is signed in (the default
    // record when nobody is), the record, the capability and the stored session's own session and
    // device, with the lock decided; the second adds the account's lists from the service. A remote
    // list that cannot be read never fails the second step: the first step's records stand in and
    // the first failure is summarised.
    QCoro::Task<SecuritySnapshot> load(std::optional<SecuritySnapshot> current = std::nullopt);
    QCoro::Task<SecuritySnapshot> loadLocal(std::optional<SecuritySnapshot> current = std::nullopt);
    QCoro::Task<SecuritySnapshot> loadRemote(SecuritySnapshot local);

    // Record operations; each fails with SecurityNoUserError without a stored session and gives the
    // record as written.
    QCoro::Task<SecurityLocalState> recordSuccessfulUnlock();
    // Refused with SecurityPasscodeExistsError while a passcode is set and with
    // SecurityPasscodeFormatError when the code does not fit its kind.
    QCoro::Task<SecurityLocalState> createPasscode(std::string passcode, SecurityPasscodeType type);
    QCoro::Task<SecurityLocalState> clearPasscode();
    // The reset of a user who cannot unlock: no passcode, and a record that no longer decodes is
    // replaced by the default one.
    QCoro::Task<SecurityLocalState> resetLocalSecurity();
    // The same for a user who may have signed out already: the lock screen's reset signs out first
    // and then clears the record of the user it took before.
    QCoro::Task<SecurityLocalState> resetLocalSecurityOf(std::string userId);
    QCoro::Task<SecurityLocalState> updatePreferences(SecurityPreferences preferences);
    // Only the fields named, over the stored preferences: a screen that has not yet shown the last
    // save cannot put back what that save changed.
    QCoro::Task<SecurityLocalState> changePreferences(SecurityPreferences::Changes changes);
    // Biometric unlock on or off; switching it off also stops the prompt on launch.
    QCoro::Task<SecurityLocalState> setBiometricEnabled(bool enabled);
    QCoro::Task<SecurityLocalState> markReminderShown();
    QCoro::Task<SecurityLocalState> setReminderDismissed(bool dismissed);
    QCoro::Task<SecurityLocalState> setPasskeyEnabled(bool enabled);
    QCoro::Task<SecurityLocalState> renameDevice(std::string deviceUuid, std::string alias);
    QCoro::Task<SecurityLocalState> setDeviceTrusted(std::string deviceUuid, bool trusted);

    // One entry checked and counted in a single job (see checkPasscodeEntry).
    QCoro::Task<SecurityVerificationOutcome> verifyPasscode(std::string passcode);
    // The current passcode checked and, when right, replaced (or removed) in the same job, so a
    // write started meanwhile can neither bring the old passcode back nor be lost.
    QCoro::Task<SecurityVerificationOutcome> changePasscode(std::string current, std::string next,
                                                            SecurityPasscodeType type);
    QCoro::Task<SecurityVerificationOutcome> removePasscode(std::string current);

    QCoro::Task<bool> authenticateWithBiometrics(std::string reason);

    // Service actions: each fails with SecurityNoUserError without a stored session, passes the
    // service's failure on, and otherwise gives a fresh load.
    QCoro::Task<SecuritySnapshot> registerPasskey(std::string name);
    QCoro::Task<SecuritySnapshot> removePasskey(std::string passkeyId);
    QCoro::Task<SecuritySnapshot> revokeDevice(std::string deviceId);
    QCoro::Task<SecuritySnapshot> revokeSession(std::string sessionId);
    QCoro::Task<SecuritySnapshot> revokeOtherSessions();

    const SecurityPasscodeHasher& hasher() const { return hasher_; }

private:
    QCoro::Task<AppSession> requireSession();
    QCoro::Task<std::string> requireUserId();
    QCoro::Task<SecurityLocalState> change(std::function<SecurityLocalState(const SecurityLocalState&)> edit);

    std::shared_ptr<AuthLocalDataSource> authLocal_;
    std::shared_ptr<AuthRemoteDataSource> remote_;
    std::shared_ptr<SecurityLocalDataSource> local_;
    std::shared_ptr<BiometricAuthService> biometrics_;
    std::shared_ptr<PasskeyAuthenticator> passkeys_;
    SecurityPasscodeHasher hasher_;
    const Clock* clock_;
};

}  // namespace nelvo
