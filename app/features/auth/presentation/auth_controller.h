#pragma once

#include "core/session/app_session.h"
#include "core/state/async_notifier.h"
#include "features/auth/domain/registration_payload.h"

#include <QCoroTask>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class AuthRepository;

// The one source of the signed-in session: data with a session, data with none (signed out),
// loading or error (both keeping the previous value). Built once per container: the build gives
// the stored session as it is read, without waiting for the network, and then revalidates it with
// the service; the answer replaces it (none when the service ends it).
//
// The service is asked about the session at three moments only: this build, and
// refreshPermissionsSilently, which the sync engine calls when staff, roles or permissions change
// and when the application comes back from the background.
//
// An operation that finishes after a newer one started (a revalidation answered after the user
// signed out) publishes nothing.
class AuthController final : public AsyncNotifier<std::optional<AppSession>>,
                             public std::enable_shared_from_this<AuthController> {
public:
    QCoro::Task<std::optional<AppSession>> build() override;

    // Loading, then the signed-in session or the error; never throws. The password goes exactly as
    // typed.
    QCoro::Task<void> login(std::string credential, std::string password, std::string tenantCode,
                            std::string languageCode);
    QCoro::Task<void> loginWithPasskey(std::string languageCode);
    // Loading, then the new owner's session; a failure sets the error state and is thrown to the
    // caller as well.
    QCoro::Task<RegistrationResult> registerBusiness(RegistrationPayload payload);
    // Loading, then the updated session, or the error over the old one.
    QCoro::Task<void> changePassword(std::string currentPassword, std::string newPassword,
                                     std::string confirmation);

    // Signs out on this device (the stored session goes first), tells the service on a best-effort
    // basis and ends signed out; never throws. The sign-out flag is up meanwhile.
    QCoro::Task<void> logout();
    // As logout, ending every session of the user at the service.
    QCoro::Task<void> logoutAll();
    // For a session the service has refused (an answer of 401 handled centrally): signed out at
    // once on this device, without asking the service, so the login page stays. Never throws.
    QCoro::Task<void> handleSessionExpired();

    // Revalidates a signed-in session without a loading state; never throws. Signed out: nothing.
    QCoro::Task<void> refreshPermissionsSilently();
    // An error state becomes data with none (signed out); any other state stays.
    void clearError();

    // The session of the current state, or none.
    std::optional<AppSession> currentSession() const;
    // Yes from a start with a stored session until the service's word on it has been taken in.
    bool isRevalidatingAtStart() const { return revalidatingAtStart_; }

private:
    // Loading, then the session the repository gives, or its failure.
    using SignIn = std::function<QCoro::Task<AppSession>(AuthRepository&)>;
    QCoro::Task<void> runSignIn(SignIn signIn);

    enum class SignOutKind { Logout, LogoutAll };
    QCoro::Task<void> signOut(SignOutKind kind);
    std::uint64_t beginOperation() { return ++operation_; }
    bool isLatest(std::uint64_t operation) const { return operation == operation_; }
    void setLoading();
    void setFailed(std::exception_ptr error);

    // The build's revalidation of the stored session; publishes nothing once a newer operation
    // started.
    QCoro::Task<void> revalidateAtStart(AppSession stored, std::uint64_t operation);

    std::uint64_t operation_ = 0;
    bool revalidatingAtStart_ = false;
};

inline const AsyncNotifierProvider<AuthController> authControllerProvider{"authControllerProvider"};

}  // namespace nelvo
