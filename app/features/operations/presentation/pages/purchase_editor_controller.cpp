/*
 * Gathers what a new purchase order or entry is edited with, then turns the filled-in form into a
 * request body and hands it to the repository. The setup from loadSetup() is what the editor sheet
 * is built from; create() takes the form's values back, adds the products' unit codes and reports
 * whether the result stayed a draft. Refreshing the lists is a separate step,
 * invalidateAfterCreate(), which create() does not run itself. The methods share the provider
 * container and no other state.
 */
#include "features/operations/presentation/pages/purchase_editor_controller.h"

#include "core/state/state.h"
#include "features/analytics/analytics.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"
#include "features/sale/sale.h"

namespace nelvo {

QCoro::Task<PurchaseEditorSetup> PurchaseEditorController::loadSetup(PurchaseMode mode,
                                                                     std::string storeId) const {
    ProviderContainer* container = container_;
    // Started now so the rates have arrived by the time a currency is typed.
    container->read(exchangeRatesProvider);
    PurchaseEditorSetup setup;
    setup.mode = mode;
    setup.storeId = storeId;
    const auto filter = container->read(purchaseBranchFilterProvider);
    // An empty filter counts as no filter: "b2" opens the editor on b2, while "" or no value falls
    // back to the active branch.
    setup.initialBranchId = filter && !filter->empty() ? filter : container->read(activeBranchIdProvider);
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    QCoro::Task<std::vector<SupplierRecord>> suppliers = repository->suppliers(false, std::string());
    // The reads run one after another, and an exception from one ends the task, so a caller gets a
    // complete setup or none.
    setup.suppliers = co_await std::move(suppliers);
    QCoro::Task<std::vector<BranchOption>> branches = container->future(branchOptionsProvider);
    setup.branches = co_await std::move(branches);
    const std::shared_ptr<PosRepository> pos = container->read(posRepositoryProvider);
    QCoro::Task<std::shared_ptr<const ProductSearchIndex>> products = pos->productSearchIndex(storeId);
    setup.products = co_await std::move(products);
    co_return setup;
}

QCoro::Task<bool> PurchaseEditorController::create(PurchaseEditorInput values, std::string storeCurrency,
                                                   bool currencyKnown, std::string title) const {
    // Copied to a local before the first suspension: the caller may destroy this object while the
    // request runs, and container_ could not be read after that.
    ProviderContainer* container = container_;
    // Only the chosen products are read, for their units.
    std::vector<std::string> ids;
    for (const PurchaseLineInput& line : values.lines) {
        if (line.productId) {
            ids.push_back(*line.productId);
        }
    }
    const std::shared_ptr<PosRepository> pos = container->read(posRepositoryProvider);
    QCoro::Task<std::vector<PosProduct>> reading = pos->productsByIds(ids);
    const std::vector<PosProduct> products = co_await std::move(reading);
    // Units are matched by product id, so two lines with the same product both get them. A line
    // without a product, or whose product was not returned, keeps the codes it came with. This has
    // to happen before the body is built from the values.
    for (PurchaseLineInput& line : values.lines) {
        for (const PosProduct& product : products) {
            if (line.productId && product.id == *line.productId) {
                line.purchaseUnitCode = product.purchaseUnitCode;
                line.baseUnitCode = product.baseUnitCode;
            }
        }
    }
    const Json body = purchaseRequestBody(values, storeCurrency, currencyKnown);
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    if (values.mode == PurchaseMode::order) {
        QCoro::Task<OperationMutationResult<PurchaseOrderRecord>> creating =
            repository->createPurchaseOrder(values.branchId, body, values.storeId, title);
        co_return (co_await std::move(creating)).keptAsDraft();
    }
    QCoro::Task<OperationMutationResult<PurchaseEntryRecord>> creating =
        repository->createPurchaseEntry(values.branchId, body, values.storeId, title);
    co_return (co_await std::move(creating)).keptAsDraft();
}

void PurchaseEditorController::invalidateAfterCreate() const {
    ProviderContainer* container = container_;
    // The container may have been disposed while the request was running.
    if (container->isDisposed()) {
        return;
    }
    container->invalidate(purchaseOrdersProvider);
    container->invalidate(purchaseEntriesProvider);
    container->invalidate(purchaseOrderSearchListProvider);
    container->invalidate(purchaseEntrySearchListProvider);
    container->invalidate(purchaseOrdersIndexProvider);
    // Drafts are refreshed too, because a create may have ended as one.
    container->invalidate(operationDraftsProvider);
}

}  // namespace nelvo
