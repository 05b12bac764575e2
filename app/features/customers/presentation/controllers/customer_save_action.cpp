/*
 * Adapts the repository's save to the editor's callback: the customer it returns is dropped, so
 * the editor learns of success by completion and of failure by the exception.
 */
#include "features/customers/presentation/controllers/customer_save_action.h"

#include "features/sale/sale.h"

namespace nelvo {
namespace {

// Parameters are taken by value so that they live in the coroutine's frame while the save is
// suspended.
QCoro::Task<void> saveCustomer(std::shared_ptr<PosRepository> repository, Json payload,
                               std::optional<std::string> customerId) {
    QCoro::Task<PosCustomer> saving = repository->saveCustomer(std::move(customerId), std::move(payload));
    co_await std::move(saving);
}

}  // namespace

CustomerEditorSheet::SaveAction customerSaveAction(std::shared_ptr<PosRepository> repository) {
    return [repository](Json payload, std::optional<std::string> customerId) {
        return saveCustomer(repository, std::move(payload), std::move(customerId));
    };
}

}  // namespace nelvo
