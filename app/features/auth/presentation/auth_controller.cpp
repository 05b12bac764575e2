/*
 * Runs the account operations as coroutines that ask the repository and publish the outcome as
 * this notifier's state. Sign-in, password change, registration, sign-out and expiry each take a
 * new number from a shared counter; those that publish after a wait do so only if their number is
 * still the newest. The revalidation at start and the silent refresh borrow the current number
 * instead, so they give way to whatever starts later.
 */
#include "features/auth/presentation/auth_controller.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/logging/nelvo_logger.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_sign_out_in_progress.h"

namespace nelvo {

// Each operation keeps the controller alive until it ends (the container may drop it meanwhile)
// and reads what it needs from the container before its first wait. Tasks are made before they are
// awaited: GCC 12 destroys the temporaries of a co_await expression twice.

namespace {

using SessionState = AsyncValue<std::optional<AppSession>>;

const NelvoLogger& logger() {
    static const NelvoLogger log("AuthController");
    return log;
}

// The log gets only the summary that nelvoSafeErrorSummary makes, not the exception's own text.
Json summaryOf(const std::exception_ptr& error) {
    return Json{{"error", nelvoSafeErrorSummary(error).toStdString()}};
}

}  // namespace

QCoro::Task<std::optional<AppSession>> AuthController::build() {
    auto repository = ref().read(authRepositoryProvider);
    // Taken before the wait: if a sign-in starts while the store is being read, the counter moves
    // on and the revalidation of this older session publishes nothing.
    const std::uint64_t operation = operation_;
    auto read = repository->readSession();
    std::optional<AppSession> stored = co_await std::move(read);
    if (stored) {
        // The till works with the stored session from the first frame: the service's word on it
        // follows whenever it comes, and a service that never answers costs its time-outs and
        // retries in the background, not at the sign-in page.
        revalidatingAtStart_ = true;
        // The session is passed by value, so the coroutine works on its own copy while `stored` is
        // returned below.
        startGuarded(nullptr, revalidateAtStart(*stored, operation), {}, {}, "auth.revalidate_at_start");
    }
    co_return stored;
}

QCoro::Task<void> AuthController::revalidateAtStart(AppSession stored, std::uint64_t operation) {
    const auto self = shared_from_this();
    auto repository = ref().read(authRepositoryProvider);
    std::optional<AppSession> session;
    std::exception_ptr failure;
    try {
        auto revalidate = repository->revalidateSession(std::move(stored));
        session = co_await std::move(revalidate);
    } catch (...) {
        failure = std::current_exception();
    }
    // Lowered before the new state is published, so a listener reacting to that state already sees
    // the revalidation as over. It is lowered after a failure or a newer operation too.
    revalidatingAtStart_ = false;
    if (failure) {
        // A failed revalidation leaves the state untouched, so the till can go on with the stored
        // session.
        logger().warning("restore.revalidation_failed", summaryOf(failure));
    } else if (isLatest(operation)) {
        setState(SessionState::data(std::move(session)));
    }
}

// Two kinds of absence become one: a state without a value (null pointer) and a value that says
// signed out (empty optional) both give none.
std::optional<AppSession> AuthController::currentSession() const {
    if (!isMounted()) {
        return std::nullopt;
    }
    const std::optional<AppSession>* value = state().valueOrNull();
    return value ? *value : std::nullopt;
}

void AuthController::setLoading() {
    if (isMounted()) {
        setState(SessionState::loading().withPrevious(state()));
    }
}

void AuthController::setFailed(std::exception_ptr error) {
    if (isMounted()) {
        setState(SessionState::error(std::move(error), state().value()));
    }
}

// Common path of both logins and the password change. An exception from the repository ends up in
// the state instead of reaching the caller, which is why those methods have nothing to return.
QCoro::Task<void> AuthController::runSignIn(SignIn signIn) {
    const auto self = shared_from_this();
    const std::uint64_t operation = beginOperation();
    auto repository = ref().read(authRepositoryProvider);
    setLoading();
    std::optional<AppSession> session;
    std::exception_ptr failure;
    try {
        auto run = signIn(*repository);
        session = co_await std::move(run);
    } catch (...) {
        failure = std::current_exception();
    }
    // Covers failures too: a login that fails after a logout began must not put its error over the
    // signed-out state. If this operation holds 3 and the counter stands at 4, it ends here.
    if (!isLatest(operation)) {
        co_return;
    }
    if (failure) {
        setFailed(failure);
    } else {
        setState(SessionState::data(std::move(session)));
    }
}

QCoro::Task<void> AuthController::login(std::string credential, std::string password, std::string tenantCode,
                                        std::string languageCode) {
    // Captured by copy, the texts live in the callable that runSignIn keeps in its own frame, so
    // they last until the repository's task has ended.
    auto run = runSignIn([=](AuthRepository& repository) {
        return repository.login(credential, password, tenantCode, languageCode);
    });
    co_await std::move(run);
}

QCoro::Task<void> AuthController::loginWithPasskey(std::string languageCode) {
    auto run =
        runSignIn([=](AuthRepository& repository) { return repository.loginWithPasskey(languageCode); });
    co_await std::move(run);
}

QCoro::Task<RegistrationResult> AuthController::registerBusiness(RegistrationPayload payload) {
    const auto self = shared_from_this();
    const std::uint64_t operation = beginOperation();
    auto repository = ref().read(authRepositoryProvider);
    setLoading();
    std::optional<RegistrationResult> result;
    std::optional<AppSession> stored;
    std::exception_ptr failure;
    try {
        auto registration = repository->registerBusiness(std::move(payload));
        result = co_await std::move(registration);
        // The result carries only a tenant code, so the session to publish is read from the store
        // once the registration is through. A failure of this read takes the same path as a failed
        // registration.
        auto read = repository->readSession();
        stored = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (isLatest(operation)) {
            setFailed(failure);
        }
        // Thrown even when a newer operation has started: the state is then left alone, but the
        // caller still waits for its answer.
        std::rethrow_exception(failure);
    }
    if (isLatest(operation)) {
        setState(SessionState::data(std::move(stored)));
    }
    // Without a failure the first wait has finished, so `result` holds a value here.
    co_return std::move(*result);
}

QCoro::Task<void> AuthController::changePassword(std::string currentPassword, std::string newPassword,
                                                 std::string confirmation) {
    auto run = runSignIn([=](AuthRepository& repository) {
        return repository.changePassword(currentPassword, newPassword, confirmation);
    });
    co_await std::move(run);
}

QCoro::Task<void> AuthController::logout() {
    auto run = signOut(SignOutKind::Logout);
    co_await std::move(run);
}

QCoro::Task<void> AuthController::logoutAll() {
    auto run = signOut(SignOutKind::LogoutAll);
    co_await std::move(run);
}

QCoro::Task<void> AuthController::signOut(SignOutKind kind) {
    const auto self = shared_from_this();
    const std::uint64_t operation = beginOperation();
    auto repository = ref().read(authRepositoryProvider);
    auto flag = ref().notifier(authSignOutInProgressProvider);
    // Progress shows through this flag, not a loading state; this method leaves the old session
    // published until the repository is done.
    flag->set(true);
    try {
        auto run = kind == SignOutKind::Logout ? repository->logout() : repository->logoutAll();
        co_await std::move(run);
    } catch (...) {
        // The store could not be read or cleared; this device still ends signed out.
        logger().warning("sign_out.local_failed", summaryOf(std::current_exception()));
    }
    if (isLatest(operation)) {
        setState(SessionState::data(std::nullopt));
    }
    // Lowered last, so that when this sign-out is still the newest operation, the signed-out state
    // is published before the flag goes down.
    flag->set(false);
}

QCoro::Task<void> AuthController::handleSessionExpired() {
    // When several requests are refused together, the first call empties the state and the later
    // ones end here without clearing the store again.
    if (!currentSession()) {
        co_return;
    }
    const auto self = shared_from_this();
    // The number is not kept: raising the counter is enough to stop a running sign-in or refresh
    // from publishing its session afterwards.
    beginOperation();
    auto repository = ref().read(authRepositoryProvider);
    // Published first: the router leaves for the login page at once, and whatever the store does
    // next cannot bring the refused session back.
    setState(SessionState::data(std::nullopt));
    try {
        auto clear = repository->signOutLocally();
        co_await std::move(clear);
    } catch (...) {
        logger().warning("session_expired.clear_failed", summaryOf(std::current_exception()));
    }
}

QCoro::Task<void> AuthController::refreshPermissionsSilently() {
    if (!currentSession()) {
        co_return;
    }
    const auto self = shared_from_this();
    // Not an operation of its own: any operation that starts meanwhile wins over this refresh.
    const std::uint64_t operation = operation_;
    auto repository = ref().read(authRepositoryProvider);
    std::optional<AppSession> session;
    try {
        auto restore = repository->restoreSession();
        session = co_await std::move(restore);
    } catch (...) {
        logger().warning("refresh.failed", summaryOf(std::current_exception()));
        // The session shown so far stays, with the permissions it had; no error state is set.
        co_return;
    }
    // A restore that ends with no session is published as well, and signs the user out.
    if (isLatest(operation)) {
        setState(SessionState::data(std::move(session)));
    }
}

void AuthController::clearError() {
    // Without the error check, a call in a plain data state would drop a live session.
    if (isMounted() && state().hasError()) {
        setState(SessionState::data(std::nullopt));
    }
}

}  // namespace nelvo
