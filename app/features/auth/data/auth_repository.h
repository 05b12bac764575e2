#pragma once

#include "core/session/app_session.h"
#include "core/state/provider.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/domain/registration_options.h"
#include "features/auth/domain/registration_payload.h"
#include "platform/passkey_authenticator.h"

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// The rules between this device's session store and the service. Offline first: a session once
// confirmed stays usable while the service cannot be reached, and goes only when the service says
// it is no longer valid.
//
// Every operation that changes who is signed in starts a new epoch. An operation whose service
// answer arrives after a newer one began (a revalidation still running when the user signs out)
// stores nothing, so a sign-out is never undone by a late answer.
class AuthRepository {
public:
    AuthRepository(std::shared_ptr<AuthLocalDataSource> local, std::shared_ptr<AuthRemoteDataSource> remote,
                   std::shared_ptr<PasskeyAuthenticator> passkeys);

    // The stored session, revalidated with the service (revalidateSession). Nothing stored: none,
    // and the service is not asked. An unreadable store fails the restore.
    QCoro::Task<std::optional<AppSession>> restoreSession();
    // The service's word on a session read from the store: the fresh session, stored with its
    // revalidation time; none when the service ends it (401, 403, 404, 423 or an answer without a
    // user id), the store cleared; the given session as it was on any other failure. Overtaken by
    // a newer sign-in or sign-out: none, and nothing stored.
    QCoro::Task<std::optional<AppSession>> revalidateSession(AppSession stored);

    // Sign-in; the session is stored with its revalidation time. Passwords go as typed.
    QCoro::Task<AppSession> login(std::string credential, std::string password, std::string tenantCode,
                                  std::string languageCode);
    QCoro::Task<AppSession> loginWithPasskey(std::string languageCode);
    // Fails with NelvoApiException "No active session." (no status) when nothing is stored.
    QCoro::Task<AppSession> changePassword(std::string currentPassword, std::string newPassword,
                                           std::string confirmation);

    // Clears the stored session first, then tells the service with the cleared session (any failure
    // of that call is swallowed). Fails only when the store cannot be read or cleared.
    QCoro::Task<void> logout();
    QCoro::Task<void> logoutAll();
    // Clears the stored session without telling the service: for a session the service already
    // refused.
    QCoro::Task<void> signOutLocally();

    QCoro::Task<std::optional<AppSession>> readSession();

    QCoro::Task<RegistrationOptionsSnapshot> fetchRegistrationOptions();
    // Registers the business and stores the new owner's session. The whole answer is decoded first:
    // an answer that does not decode stores nothing.
    QCoro::Task<RegistrationResult> registerBusiness(RegistrationPayload payload);

    const std::shared_ptr<AuthLocalDataSource>& local() const { return local_; }
    const std::shared_ptr<AuthRemoteDataSource>& remote() const { return remote_; }

private:
    enum class RemoteEnd { Logout, LogoutAll };
    QCoro::Task<void> signOut(RemoteEnd end);
    QCoro::Task<AppSession> storeSignedIn(AppSession session, std::uint64_t epoch);

    std::uint64_t beginEpoch() { return ++epoch_; }
    bool isCurrent(std::uint64_t epoch) const { return epoch == epoch_; }

    std::shared_ptr<AuthLocalDataSource> local_;
    std::shared_ptr<AuthRemoteDataSource> remote_;
    std::shared_ptr<PasskeyAuthenticator> passkeys_;
    std::uint64_t epoch_ = 0;
};

}  // namespace nelvo
