/*
 * Coordinates the local session store, the remote data source and the passkey authenticator for
 * restoring, signing in, changing and ending a session. The shared state is the epoch_ counter:
 * operations that change the session raise it before their first wait, and code that resumes after
 * a wait compares its own number with it before storing a session. Restoring and revalidating only
 * read the counter, so they give way to the others but never overtake them. Failures are kept as
 * exception_ptr values so that one set of helpers can classify and log them.
 */
#include "features/auth/data/auth_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"

#include <exception>

namespace nelvo {

// Tasks are made before they are awaited: GCC 12 destroys the temporaries of a co_await expression
// twice. C++ allows no co_await inside a catch handler, so failures are taken out of the handler
// first.

namespace {

// Built on first use, which avoids any dependence on the initialization order of globals in other
// translation units.
const NelvoLogger& logger() {
    static const NelvoLogger log("AuthRepository");
    return log;
}

// The service's word that a session is no longer valid.
bool endsSession(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const NelvoApiException& e) {
        const std::optional<int> status = e.statusCode();
        return status && (*status == 401 || *status == 403 || *status == 404 || *status == 423);
    } catch (...) {
        return false;
    }
}

Json summaryOf(const std::exception_ptr& error) {
    return Json{{"error", nelvoSafeErrorSummary(error).toStdString()}};
}

// Finds a member and checks its kind through a pointer to one of Json's is_ methods, so one helper
// serves text and objects alike. A missing member and one of the wrong kind give different
// messages. The result refers into the given object, which must outlive it.
const Json& requiredMember(const Json& object, std::string_view key, bool (Json::*isKind)() const noexcept,
                           std::string_view kindName) {
    const Json* member = findJsonMember(object, key);
    if (!member) {
        throw JsonDecodeError(std::string(key), "is missing");
    }
    if (!((*member).*isKind)()) {
        throw JsonDecodeError(std::string(key), "must be " + std::string(kindName) + ", found " +
                                                    std::string(jsonKindName(*member)));
    }
    return *member;
}

}  // namespace

AuthRepository::AuthRepository(std::shared_ptr<AuthLocalDataSource> local,
                               std::shared_ptr<AuthRemoteDataSource> remote,
                               std::shared_ptr<PasskeyAuthenticator> passkeys)
    : local_(std::move(local)), remote_(std::move(remote)), passkeys_(std::move(passkeys)) {}

QCoro::Task<std::optional<AppSession>> AuthRepository::restoreSession() {
    const std::uint64_t epoch = epoch_;
    auto read = local_->readSession();
    std::optional<AppSession> stored = co_await std::move(read);
    // A sign-in or sign-out may have run while the store was being read. The session just read is
    // then outdated and must not be sent to the service.
    if (!stored || !isCurrent(epoch)) {
        co_return std::nullopt;
    }
    // Nothing is awaited between the check above and this call, so revalidateSession starts from
    // the same epoch that was just confirmed.
    auto revalidate = revalidateSession(std::move(*stored));
    co_return co_await std::move(revalidate);
}

QCoro::Task<std::optional<AppSession>> AuthRepository::revalidateSession(AppSession stored) {
    // The counter is read, not raised. If it is 4 here and a sign-out makes it 5 during the
    // request, isCurrent(4) is false and the answer is dropped.
    const std::uint64_t epoch = epoch_;
    std::optional<AppSession> fresh;
    std::exception_ptr failure;
    try {
        auto revalidate = remote_->revalidate(stored);
        fresh = co_await std::move(revalidate);
    } catch (...) {
        failure = std::current_exception();
    }
    // This check must come before the failure is looked at. A late 401 for the old session would
    // otherwise clear the store after a newer sign-in has filled it.
    if (!isCurrent(epoch)) {
        co_return std::nullopt;
    }

    if (failure && endsSession(failure)) {
        logger().info("restore.session_refused", summaryOf(failure));
        try {
            auto clear = local_->clearSession();
            co_await std::move(clear);
        } catch (...) {
            // A store that cannot be cleared is only logged. The result is still none, so the
            // refused session is not handed to the caller.
            logger().warning("restore.clear_failed", summaryOf(std::current_exception()));
        }
        co_return std::nullopt;
    }
    if (failure) {
        // Offline, a service fault, an answer that does not decode: work on with what is stored.
        logger().info("restore.revalidation_failed", summaryOf(failure));
        co_return stored;
    }

    try {
        // From here on fresh holds a value, since every failure has returned above. An answer can
        // decode and still name no user, and that is treated like a refusal.
        if (fresh->user.id.empty()) {
            auto clear = local_->clearSession();
            co_await std::move(clear);
            co_return std::nullopt;
        }
        auto persist = local_->persistSession(*fresh);
        co_await std::move(persist);
        // The sign-out may also have come during the write, so the epoch is checked again before
        // the revalidation time is recorded.
        if (!isCurrent(epoch)) {
            co_return std::nullopt;
        }
        auto record = local_->recordRevalidatedNow();
        co_await std::move(record);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logger().warning("restore.store_failed", summaryOf(failure));
        // A failing store does not sign the user out: the caller gets the session it passed in,
        // not the fresh one. If a newer operation has begun, the result is none here too.
        co_return isCurrent(epoch) ? std::optional<AppSession>(std::move(stored)) : std::nullopt;
    }
    co_return isCurrent(epoch) ? fresh : std::nullopt;
}

// Takes the epoch from the caller instead of reading it, because the request has already been
// waited for and a fresh reading would always look current. Each of the two writes has its own
// check. The session is returned even when it was not stored.
QCoro::Task<AppSession> AuthRepository::storeSignedIn(AppSession session, std::uint64_t epoch) {
    if (isCurrent(epoch)) {
        auto persist = local_->persistSession(session);
        co_await std::move(persist);
    }
    if (isCurrent(epoch)) {
        auto record = local_->recordRevalidatedNow();
        co_await std::move(record);
    }
    co_return session;
}

QCoro::Task<AppSession> AuthRepository::login(std::string credential, std::string password,
                                              std::string tenantCode, std::string languageCode) {
    // Raised before the first wait, so the latest attempt wins. If two sign-ins get 5 and 6, the
    // answer to the first finds the counter at 6 and is not stored, whichever answer comes first.
    const std::uint64_t epoch = beginEpoch();
    auto deviceIdTask = local_->readOrCreateDeviceId();
    const std::string deviceId = co_await std::move(deviceIdTask);
    auto signIn = remote_->login(std::move(credential), std::move(password), std::move(tenantCode), deviceId,
                                 std::move(languageCode));
    AppSession session = co_await std::move(signIn);
    auto store = storeSignedIn(std::move(session), epoch);
    co_return co_await std::move(store);
}

QCoro::Task<AppSession> AuthRepository::loginWithPasskey(std::string languageCode) {
    const std::uint64_t epoch = beginEpoch();
    auto deviceIdTask = local_->readOrCreateDeviceId();
    const std::string deviceId = co_await std::move(deviceIdTask);
    auto fetchOptions = remote_->fetchPasskeyLoginOptions();
    const Json answer = co_await std::move(fetchOptions);
    // The state is copied out as text to be sent back with the assertion, while options on the
    // next line is a reference into answer. The answer must therefore stay in scope until the
    // prompt is done.
    const std::string state = requiredMember(answer, "state", &Json::is_string, "text").get<std::string>();
    const Json& options = requiredMember(answer, "options", &Json::is_object, "an object");

    // The operating system's prompt; a refusal or cancellation ends here with its own error.
    auto authenticator = passkeys_;
    auto prompt = authenticator->getAssertion(options);
    Json assertion = co_await std::move(prompt);

    // The assertion answers the options fetched above, so it goes out with the state from that
    // same answer.
    auto signIn = remote_->loginWithPasskey(std::move(assertion), deviceId, std::move(languageCode), state);
    AppSession session = co_await std::move(signIn);
    auto store = storeSignedIn(std::move(session), epoch);
    co_return co_await std::move(store);
}

QCoro::Task<AppSession> AuthRepository::changePassword(std::string currentPassword, std::string newPassword,
                                                       std::string confirmation) {
    // A new epoch keeps a revalidation that is still running from writing its older session over
    // the one stored below.
    const std::uint64_t epoch = beginEpoch();
    auto read = local_->readSession();
    const std::optional<AppSession> stored = co_await std::move(read);
    // Checked before the remote call, so without a session neither password leaves this method.
    if (!stored) {
        NelvoApiException::Details details;
        details.message = QStringLiteral("No active session.");
        throw NelvoApiException(std::move(details));
    }
    auto change = remote_->changePassword(std::move(currentPassword), std::move(newPassword),
                                          std::move(confirmation), *stored);
    AppSession session = co_await std::move(change);
    // An overtaken change is still a successful one: the service has accepted the new password, so
    // the session is returned and only the write is left out.
    if (isCurrent(epoch)) {
        auto persist = local_->persistSession(session);
        co_await std::move(persist);
    }
    co_return session;
}

QCoro::Task<void> AuthRepository::logout() {
    auto run = signOut(RemoteEnd::Logout);
    co_await std::move(run);
}

QCoro::Task<void> AuthRepository::logoutAll() {
    auto run = signOut(RemoteEnd::LogoutAll);
    co_await std::move(run);
}

// Shared path of logout and logoutAll, which differ only in the remote call. The epoch number is
// not kept, because nothing is stored here that would need checking; raising it is enough to stop
// older operations from storing. The session is read before clearing since its token is needed to
// tell the service.
QCoro::Task<void> AuthRepository::signOut(RemoteEnd end) {
    beginEpoch();
    auto read = local_->readSession();
    const std::optional<AppSession> stored = co_await std::move(read);
    // This device forgets the session before the service hears of it: a sign-out offline still
    // signs out.
    auto clear = local_->clearSession();
    co_await std::move(clear);
    // The clear has already run at this point, even with nothing stored. Without a session there
    // is no token to send, so the service is not called.
    if (!stored) {
        co_return;
    }
    try {
        auto tell = end == RemoteEnd::Logout ? remote_->logout(*stored) : remote_->logoutAll(*stored);
        co_await std::move(tell);
    } catch (...) {
        logger().info("sign_out.remote_end_failed", summaryOf(std::current_exception()));
    }
}

QCoro::Task<void> AuthRepository::signOutLocally() {
    // Clearing alone would not be enough: a revalidation still waiting for its answer could store
    // the session again.
    beginEpoch();
    auto clear = local_->clearSession();
    co_await std::move(clear);
}

QCoro::Task<std::optional<AppSession>> AuthRepository::readSession() {
    auto read = local_->readSession();
    co_return co_await std::move(read);
}

QCoro::Task<RegistrationOptionsSnapshot> AuthRepository::fetchRegistrationOptions() {
    auto fetch = remote_->fetchRegistrationOptions();
    co_return co_await std::move(fetch);
}

QCoro::Task<RegistrationResult> AuthRepository::registerBusiness(RegistrationPayload payload) {
    const std::uint64_t epoch = beginEpoch();
    auto deviceIdTask = local_->readOrCreateDeviceId();
    const std::string deviceId = co_await std::move(deviceIdTask);
    auto send = remote_->registerBusiness(deviceId, std::move(payload));
    const Json answer = co_await std::move(send);
    // Both parts of the answer are read before anything is stored, so a call that fails leaves no
    // session behind.
    AppSession session = remote_->parseSessionPayload(answer);
    // Decoded before the session is moved into the store call below, and returned even if a newer
    // operation keeps that session from being stored.
    RegistrationResult result = RegistrationResult::fromApi(answer);
    if (isCurrent(epoch)) {
        auto persist = local_->persistSession(std::move(session));
        co_await std::move(persist);
    }
    co_return result;
}

}  // namespace nelvo
