/*
 * Saves a supplier through the repository, then invalidates both supplier providers.
 */
#include "features/operations/presentation/pages/supplier_editor_controller.h"

#include "core/state/state.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/operations_controllers.h"

namespace nelvo {

QCoro::Task<void> saveSupplierAndRefreshLists(ProviderContainer* container,
                                              std::optional<std::string> supplierId, Json body) {
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    QCoro::Task<SupplierRecord> saving = repository->saveSupplier(std::move(body), supplierId);
    co_await std::move(saving);
    // Reached only after a save that did not throw. A failed one leaves both providers as they
    // were, and its exception goes to whoever awaits the task.
    container->invalidate(suppliersProvider);
    container->invalidate(suppliersIndexProvider);
}

}  // namespace nelvo
