#include "features/operations/presentation/pages/inventory_page_controller.h"

#include "features/operations/presentation/controllers/inventory_stock_head_provider.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_lists.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace nelvo {

InventoryPageController::InventoryPageController(ProviderContainer* container, Selection selection,
                                                 QObject* parent)
    : QObject(parent), container_(container), selection_(std::move(selection)) {}

void InventoryPageController::watch() {
    watching_ = true;
    container_->listen(
        inventoryCatalogProvider, this,
        [this](const AsyncValue<InventoryCatalogRows>& value) {
            catalogValue_ = value;
            rebuildTable();
        },
        true);
    container_->listen(
        reorderSuggestionsProvider, this,
        [this](const AsyncValue<std::vector<ReorderSuggestionRecord>>& value) {
            suggestionsValue_ = value;
            emit selectionChanged();
        },
        true);
    container_->listen(
        branchOptionsProvider, this,
        [this](const AsyncValue<std::vector<BranchOption>>& value) {
            branchesValue_ = value;
            emit changed();
        },
        true);
    container_->listen(
        inventoryAnalyticsProvider, this,
        [this](const AsyncValue<Json>& value) { emit analyticsChanged(value); }, true);
    watchBranchStocks();
}

void InventoryPageController::watchBranchStocks() {
    if (!watching_) {
        return;
    }
    branchStocks_.close();
    stopFirstRows();
    // What was shown of the branch before is no longer what the new one starts with.
    rowsValue_ = AsyncValue<InventoryStockRows>::loading();
    firstRowsOnly_ = false;
    const OptionalKey branch(container_->read(inventoryBranchFilterProvider));
    headWatched_ = true;
    headBranch_ = branch.value;
    // The first rows come from their own watch, listened to first so that its read runs before the
    // whole branch is decoded; the whole list replaces them when it is in, in the same order.
    branchHead_ = container_->listen(
        inventoryBranchStockHeadProvider(branch), this,
        [this](const AsyncValue<InventoryStockRows>& value) {
            if (rowsValue_.hasValue() || rowsValue_.hasError() || !value.hasValue()) {
                return;
            }
            headValue_ = value;
            rebuildTable();
        },
        true);
    branchStocks_ = container_->listen(
        inventoryBranchStocksProvider(branch), this,
        [this](const AsyncValue<InventoryStockRows>& value) {
            rowsValue_ = value;
            if (value.hasValue() || value.hasError()) {
                stopFirstRows();
            }
            rebuildTable();
        },
        true);
}

void InventoryPageController::stopFirstRows() {
    if (!std::exchange(headWatched_, false)) {
        return;
    }
    branchHead_.close();
    headValue_ = AsyncValue<InventoryStockRows>::loading();
    // Only one set of rows is kept: without a listener left, this stops the first rows' watch
    // instead of letting it read again after every write.
    container_->invalidate(inventoryBranchStockHeadProvider(OptionalKey(headBranch_)));
}

void InventoryPageController::rebuildTable() {
    const InventoryStockRows* whole = rowsValue_.valueOrNull();
    const InventoryStockRows* rows = whole ? whole : headValue_.valueOrNull();
    const InventoryCatalogRows* catalog = catalogValue_.valueOrNull();
    if (!rows || (!catalog && !catalogValue_.hasError())) {
        // A table still being built from earlier rows must not land after this.
        ++tableGeneration_;
        emit changed();
        return;
    }
    const bool firstRows = !whole;
    const int generation = ++tableGeneration_;
    // The worker holds the lists it reads (shared, nothing is copied here): the providers may hand
    // out new ones while it runs. It also picks what the current selection shows of the new
    // table, so the UI thread only hands that to the lists unless the selection changed meanwhile.
    using Built = std::pair<std::shared_ptr<const InventoryStockTable>, std::shared_ptr<InventoryStockShown>>;
    auto* watcher = new QFutureWatcher<Built>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, firstRows] {
        watcher->deleteLater();
        if (generation != tableGeneration_) {
            return;
        }
        Built built = watcher->result();
        std::shared_ptr<const InventoryStockTable> retired = std::exchange(table_, std::move(built.first));
        prepared_ = std::move(built.second);
        firstRowsOnly_ = firstRows;
        emit selectionChanged();
        // Once the lists hold the new table, the last reference to the old one is this: freeing
        // 200,000 rows takes longer than a frame, so it is done off the UI thread.
        releaseOffUiThread(std::move(retired));
    });
    watcher->setFuture(QtConcurrent::run(
        [rows = *rows, catalog = catalog ? *catalog : InventoryCatalogRows{}, selection = selection_()] {
            auto table = std::make_shared<const InventoryStockTable>(rows, catalog);
            auto shown = std::make_shared<InventoryStockShown>(table->shown(selection));
            return Built(std::move(table), std::move(shown));
        }));
    emit changed();
}

InventoryStockShown InventoryPageController::shown(const InventoryStockSelection& selection) {
    InventoryStockShown picked =
        prepared_ && prepared_->selection == selection ? std::move(*prepared_) : table_->shown(selection);
    prepared_.reset();
    return picked;
}

}  // namespace nelvo
