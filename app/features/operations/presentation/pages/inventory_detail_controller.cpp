/*
 * Keeps the detail view of one stock row current from several providers and sends the edits made
 * there. Provider callbacks store the latest product and branch rows and run resolve(), which
 * works out the shown row, moves the movement and insight subscriptions along with it and emits
 * changed(). watch() has to be called after construction, since the constructor only copies the
 * opening row. The static senders use no instance state: they await the repository, then
 * invalidate the affected providers, so fresh data comes back through the subscriptions.
 */
#include "features/operations/presentation/pages/inventory_detail_controller.h"

#include "features/operations/data/operations_providers.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/sale.h"

namespace nelvo {
namespace {

// After a stock row, its thresholds or its product's price changed: every list that shows them.
void invalidateStockOf(ProviderContainer* container, const std::string& productId,
                       const std::string& branchId, bool movements) {
    // The senders get here after awaiting a request, and the container may have been disposed
    // meanwhile. The saved change stands, and there are no lists left to refresh.
    if (!container || container->isDisposed()) {
        return;
    }
    container->invalidate(inventoryStocksProvider);
    container->invalidate(inventoryBranchStocksProvider(OptionalKey(branchId)));
    container->invalidate(reorderSuggestionsProvider);
    // submitAdjustment passes true; threshold and price saves pass false, so the movement and
    // insight lists are not fetched again for them.
    if (movements) {
        container->invalidate(inventoryMovementsProvider(OptionalKey(productId)));
        container->invalidate(
            inventoryProductInsightsProvider(InventoryProductInsightsKey{branchId, productId}));
    }
    container->invalidate(productByIdProvider(productId));
    container->invalidate(posInventoryBranchStocksProvider);
    container->invalidate(productCatalogProvider);
}

}  // namespace

// shown_ and selection_ are copied from opening_, because the parameter has been moved from by
// then. This relies on opening_ being declared before both in the class.
InventoryDetailController::InventoryDetailController(ProviderContainer* container,
                                                     InventoryStockRecord opening, QObject* parent)
    : QObject(parent),
      container_(container),
      opening_(std::move(opening)),
      shown_(opening_),
      selection_{opening_.storeProductVariantId, opening_.baseUnitCode} {}

// A second call does nothing, as watching_ is already filled. The product and branch followed here
// come from the opening row and stay fixed when the selection changes.
void InventoryDetailController::watch() {
    if (!container_ || !watching_.empty()) {
        return;
    }
    // resolve() reads neither the session nor the store; it runs for them so that changed() goes
    // out and the sheet checks its permissions again.
    const auto resolveOnChange = [this](const auto&) { resolve(); };
    watching_.push_back(container_->listen(signedInSessionProvider, this, resolveOnChange));
    watching_.push_back(container_->listen(activeStoreIdProvider, this, resolveOnChange));
    watching_.push_back(container_->listen(
        productByIdProvider(opening_.storeProductId), this,
        [this](const AsyncValue<std::optional<PosProduct>>& value) {
            productValue_ = value;
            resolve();
        },
        true));
    watching_.push_back(container_->listen(
        inventoryBranchStocksProvider(OptionalKey(opening_.branchId)), this,
        [this](const AsyncValue<InventoryStockRows>& value) {
            rowsValue_ = value;
            resolve();
        },
        true));
}

void InventoryDetailController::setSelection(const InventoryDetailSelection& selection) {
    selection_ = selection;
    resolve();
}

// Without a container this returns before emitting, so setSelection() then stores the choice
// silently.
void InventoryDetailController::resolve() {
    if (!container_) {
        return;
    }
    const std::optional<PosProduct>* loaded = productValue_.valueOrNull();
    // A failed load counts as no product, even if the value still holds an earlier one.
    product_ = loaded && !productValue_.hasError() ? *loaded : std::nullopt;
    const InventoryStockRows* rows = rowsValue_.valueOrNull();
    std::vector<InventoryCatalogProduct> catalog;
    if (product_) {
        catalog.push_back(inventoryCatalogProductOf(*product_));
    }
    // While rows are loading or after they failed, the list is empty and the lookup below has just
    // opening_ to work from.
    const std::vector<InventoryStockRecord> aligned =
        rows && !rowsValue_.hasError() ? alignInventoryStocksWithCatalog(rows->items(), catalog)
                                       : std::vector<InventoryStockRecord>{};
    shown_ = resolveInventoryDetailStock(aligned, opening_, selection_.unitCode, selection_.variantId);
    // Both subscriptions move before changed() is emitted, so its listeners don't read the
    // previous product's movements or insights beside the new row.
    followMovements();
    followInsights();
    emit changed();
}

// The movements and insights follow the product and branch shown, which a variant or unit choice
// can change.
void InventoryDetailController::followMovements() {
    const std::string key = shown_.storeProductId;
    // The stored key is optional, so the first call subscribes even for an empty product id: an
    // unset key differs from an empty string.
    if (movementsKey_ == key) {
        return;
    }
    movementsKey_ = key;
    // Closing the old subscription and resetting to loading keeps the former product's movements
    // from appearing under the new one.
    movementsWatch_.close();
    movements_ = AsyncValue<std::vector<InventoryMovementRecord>>::loading();
    movementsWatch_ = container_->listen(
        inventoryMovementsProvider(OptionalKey(key)), this,
        [this](const AsyncValue<std::vector<InventoryMovementRecord>>& value) {
            movements_ = value;
            emit movementsChanged();
        },
        true);
}

void InventoryDetailController::followInsights() {
    // The separator keeps pairs distinct: branch "a1" with product "2" gives "a1|2", while "a"
    // with "12" gives "a|12". Joined directly, both would be "a12".
    const std::string key = shown_.branchId + '|' + shown_.storeProductId;
    if (insightsKey_ == key) {
        return;
    }
    insightsKey_ = key;
    insightsWatch_.close();
    insights_ = AsyncValue<Json>::loading();
    insightsWatch_ = container_->listen(
        inventoryProductInsightsProvider(InventoryProductInsightsKey{shown_.branchId, shown_.storeProductId}),
        this,
        [this](const AsyncValue<Json>& value) {
            insights_ = value;
            emit insightsChanged();
        },
        true);
}

// Arguments are taken by value because the coroutine needs them after it suspends. If the request
// throws, the exception leaves at co_await and nothing is invalidated.
QCoro::Task<void> InventoryDetailController::submitAdjustment(ProviderContainer* container,
                                                              std::string storeId, InventoryStockRecord row,
                                                              InventoryAdjustmentDraft draft) {
    const Json body = inventoryAdjustmentRequestBody(storeId, row, draft);
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    QCoro::Task<void> sending = repository->createAdjustment(row.branchId, body, storeId);
    co_await std::move(sending);
    invalidateStockOf(container, row.storeProductId, row.branchId, true);
}

QCoro::Task<void> InventoryDetailController::saveThresholds(ProviderContainer* container,
                                                            InventoryStockRecord row,
                                                            InventoryThresholdDraft draft) {
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    QCoro::Task<InventoryStockRecord> sending =
        repository->updateThresholds(inventoryThresholdBody(draft), row.id);
    // The returned row is dropped; the shown one is updated through the invalidated branch list.
    co_await std::move(sending);
    invalidateStockOf(container, row.storeProductId, row.branchId, false);
}

QCoro::Task<void> InventoryDetailController::savePrice(ProviderContainer* container, InventoryStockRecord row,
                                                       PosProduct product, InventoryPriceDraft draft) {
    // Holding the shared pointer in the coroutine keeps the repository alive until the request
    // ends.
    const std::shared_ptr<PosRepository> repository = container->read(posRepositoryProvider);
    QCoro::Task<PosProduct> saving =
        repository->saveProduct(inventoryPriceProductBody(product, draft), product.id);
    co_await std::move(saving);
    invalidateStockOf(container, product.id, row.branchId, false);
}

}  // namespace nelvo
