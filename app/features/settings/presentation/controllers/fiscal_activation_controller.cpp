/*
 * Activates a terminal through the fiscalization repository and then invalidates what depends on
 * it. An exception from the activation skips the invalidation.
 */
#include "features/settings/presentation/controllers/fiscal_activation_controller.h"

#include "core/state/state.h"
#include "features/fiscalization/fiscalization.h"

namespace nelvo {

QCoro::Task<void> FiscalActivationController::activate(std::string code, bool addNewTill,
                                                       std::string environment, std::string label) const {
    // Read before the wait: the dialog that owns the controller may close meanwhile.
    ProviderContainer* container = container_;
    // A copy, because storeId_ goes away with the controller while the store id is still needed
    // after the wait. The shared pointer below likewise holds the repository until the call has
    // finished.
    const std::string storeId = storeId_;
    const std::shared_ptr<FiscalizationRepository> repository =
        container->read(fiscalizationRepositoryProvider);
    co_await repository->activateTerminal(std::move(code), addNewTill, std::move(environment),
                                          std::move(label), storeId);
    invalidateAfterTerminalActivation(*container, storeId);
}

}  // namespace nelvo
