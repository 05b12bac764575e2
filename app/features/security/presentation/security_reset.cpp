/*
 * Signs the user out and then clears the local security record kept under that user's id.
 * Everything the second step needs is fetched before the first one starts, since the logout is
 * awaited and changes the auth state the id comes from.
 */
#include "features/security/presentation/security_reset.h"

#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "features/auth/auth.h"
#include "features/security/data/security_providers.h"
#include "features/security/data/security_repository.h"

#include <optional>
#include <string>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("SecurityReset");
    return instance;
}

std::optional<std::string> signedInUserId(ProviderContainer& container) {
    const auto state = container.read(authControllerProvider);
    const auto* session = state.valueOrNull();
    // The state may hold no value, a value without a session, or a session with an empty id; each
    // gives nullopt, and then only the logout runs.
    if (session && *session && !(*session)->user.id.empty()) {
        return (*session)->user.id;
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<void> signOutAndResetLocalSecurity(ProviderContainer* container) {
    if (!container || container->isDisposed()) {
        co_return;
    }
    const std::optional<std::string> userId = signedInUserId(*container);
    std::shared_ptr<SecurityRepository> repository = container->read(securityRepositoryProvider);
    auto auth = container->notifier(authControllerProvider);
    auto signingOut = auth->logout();
    co_await std::move(signingOut);
    if (!userId) {
        co_return;
    }
    // Covers the clearing alone: an exception from the logout reaches the caller and the record
    // stays untouched.
    try {
        auto clearing = repository->resetLocalSecurityOf(*userId);
        co_await std::move(clearing);
    } catch (const std::exception& e) {
        logger().error("security.reset_failed", nullptr, e.what());
    }
}

}  // namespace nelvo
