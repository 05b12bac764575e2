#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/inventory_stock_table.h"
#include "features/operations/domain/reorder_suggestion_record.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What the inventory page shows of the store, loaded: the stock rows of the branch filter's branch
// (its first rows while the whole list is read), the catalogue, the reorder suggestions, the
// branches and the analytics. The stock table is rebuilt off the UI thread whenever the rows or
// the catalogue change; a table still being built when newer rows come never lands.
class InventoryPageController final : public QObject {
    Q_OBJECT
public:
    using Selection = std::function<InventoryStockSelection()>;

    // `selection` is what the page shows now; a new table is built with its pick of it.
    InventoryPageController(ProviderContainer* container, Selection selection, QObject* parent);

    // Starts the watches; the branch's stock from the branch filter as it is now.
    void watch();
    // The branch filter changed: its branch's rows are watched instead.
    void watchBranchStocks();
    // Ends the watch of the branch's first rows, if it still runs.
    void stopFirstRows();

    // What `selection` shows of the present table: the pick the table's worker made when it was
    // for this selection, else a new one. Only with a table.
    InventoryStockShown shown(const InventoryStockSelection& selection);

    const std::shared_ptr<const InventoryStockTable>& table() const { return table_; }
    // Whether the table holds the branch's first rows only, its whole list not yet in.
    bool firstRowsOnly() const { return firstRowsOnly_; }
    const AsyncValue<InventoryStockRows>& rows() const { return rowsValue_; }
    const AsyncValue<InventoryCatalogRows>& catalog() const { return catalogValue_; }
    const AsyncValue<std::vector<ReorderSuggestionRecord>>& reorderSuggestions() const {
        return suggestionsValue_;
    }
    const AsyncValue<std::vector<BranchOption>>& branches() const { return branchesValue_; }

signals:
    // Something the page shows changed.
    void changed();
    // A new table or new reorder suggestions: what the page lists is picked again.
    void selectionChanged();
    void analyticsChanged(const nelvo::AsyncValue<nelvo::Json>& value);

private:
    void rebuildTable();

    ProviderContainer* container_;
    Selection selection_;
    bool watching_ = false;
    AsyncValue<InventoryStockRows> rowsValue_ = AsyncValue<InventoryStockRows>::loading();
    // The branch's first rows, held only until its whole list is in.
    AsyncValue<InventoryStockRows> headValue_ = AsyncValue<InventoryStockRows>::loading();
    bool headWatched_ = false;
    std::optional<std::string> headBranch_;
    bool firstRowsOnly_ = false;
    AsyncValue<InventoryCatalogRows> catalogValue_ = AsyncValue<InventoryCatalogRows>::loading();
    AsyncValue<std::vector<ReorderSuggestionRecord>> suggestionsValue_ =
        AsyncValue<std::vector<ReorderSuggestionRecord>>::loading();
    AsyncValue<std::vector<BranchOption>> branchesValue_ = AsyncValue<std::vector<BranchOption>>::loading();
    std::shared_ptr<const InventoryStockTable> table_;
    int tableGeneration_ = 0;
    // What the worker that built table_ picked for the selection of its day; used once.
    std::shared_ptr<InventoryStockShown> prepared_;
    ProviderSubscription branchStocks_;
    ProviderSubscription branchHead_;
};

}  // namespace nelvo
