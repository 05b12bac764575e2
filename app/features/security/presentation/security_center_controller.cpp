/*
 * Reads what the security centre shows from the container's providers, with plain fallbacks for
 * the synchronous reads when no container was given.
 */
#include "features/security/presentation/security_center_controller.h"

#include "core/state/state.h"
#include "features/security/data/security_providers.h"
#include "features/security/data/security_repository.h"
#include "features/security/presentation/security_controller.h"
#include "platform/passkey_authenticator.h"

namespace nelvo {

SecurityPasscodeDialogMode securityPasscodeEntryMode(const SecuritySnapshot& stored) {
    return stored.hasPasscode() ? SecurityPasscodeDialogMode::change : SecurityPasscodeDialogMode::create;
}

SecuritySnapshot SecurityCenterController::snapshot() const {
    // A controller that has no value yet gives a default snapshot too, so callers need no loading
    // case.
    return container_ ? securitySnapshotOrDefault(container_->read(securityControllerProvider))
                      : SecuritySnapshot::defaults();
}

DateTime SecurityCenterController::now() const {
    // Without a container the shared system clock stands in.
    return container_ ? DateTime::now(*container_->read(securityClockProvider))
                      : DateTime::now(SystemClock::shared());
}

bool SecurityCenterController::passkeyAvailable() const {
    return container_ && container_->read(passkeyAuthenticatorProvider)->isAvailable();
}

// Needs a container, unlike the reads above: openPasscodeEntry returns early without one. The
// repository is held in a local, so it outlives the wait for the record.
QCoro::Task<SecurityPasscodeDialogMode> SecurityCenterController::passcodeEntryMode() const {
    const std::shared_ptr<SecurityRepository> repository = container_->read(securityRepositoryProvider);
    auto loading = repository->loadLocal();
    const SecuritySnapshot stored = co_await std::move(loading);
    co_return securityPasscodeEntryMode(stored);
}

}  // namespace nelvo
