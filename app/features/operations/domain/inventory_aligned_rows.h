#pragma once

#include "features/operations/domain/inventory_stock_display.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The catalogue variant a stock row stands for: matched by variant id, else by variant name.
const InventoryCatalogVariant* matchingInventoryVariant(const InventoryStockRecord& record,
                                                        const InventoryCatalogProduct& product);
// What the live stock of its product (or of the variant, when given) makes of a row's figures: the
// quantity shown as on hand and available (never below 0), and the reorder level (the product's
// low threshold when it has one).
struct InventoryLiveFigures {
    double quantity = 0;
    double reorderLevel = 0;
};
InventoryLiveFigures liveInventoryFigures(const InventoryStockRecord& record,
                                          const InventoryCatalogProduct& product,
                                          const InventoryCatalogVariant* variant);

// The stock rows of products the catalogue knows, each aligned with the catalogue's live figures,
// without a copy of any record: the stored rows and the catalogue are the watches' shared lists,
// and each kept row holds only its place among the stored rows and the figures alignment changes
// (quantity, reorder level, status, the variant whose SKU and barcode it shows). At 200,000 rows
// that is a few megabytes beside the lists instead of a second set of records.
//
// An empty catalogue keeps every row as stored; otherwise rows of unknown products are dropped.
// Immutable once built; the lists it reads stay alive as long as it does.
class InventoryAlignedRows {
public:
    InventoryAlignedRows() = default;
    InventoryAlignedRows(InventoryStockRows stored, InventoryCatalogRows catalog);

    std::size_t size() const { return rows_.size(); }

    // The row as stored: every field alignment leaves alone (ids, names, levels other than the
    // reorder level, value, unit) is read from here.
    const InventoryStockRecord& stored(std::uint32_t i) const { return stored_[rows_[i].place]; }
    double availableQuantity(std::uint32_t i) const {
        return rows_[i].projected ? rows_[i].quantity : stored(i).availableQuantity;
    }
    double onHandQuantity(std::uint32_t i) const {
        return rows_[i].projected ? rows_[i].quantity : stored(i).onHandQuantity;
    }
    double reorderLevel(std::uint32_t i) const {
        return rows_[i].projected ? rows_[i].reorderLevel : stored(i).reorderLevel;
    }
    const std::string& status(std::uint32_t i) const;
    const std::optional<std::string>& sku(std::uint32_t i) const;
    const std::optional<std::string>& barcode(std::uint32_t i) const;

    // The whole aligned record, built on demand: the painted rows and the detail sheet need one,
    // nothing that runs over every row does.
    InventoryStockRecord record(std::uint32_t i) const;

private:
    struct Row {
        const InventoryCatalogVariant* variant = nullptr;
        double quantity = 0;
        double reorderLevel = 0;
        std::uint32_t place = 0;
        // 0 keeps the stored status; else one of the statuses a quantity gives.
        std::uint8_t status = 0;
        bool projected = false;
    };

    InventoryStockRows stored_;
    InventoryCatalogRows catalog_;
    std::vector<Row> rows_;
};

// The grouping and sorting of inventory_stock_display.h over aligned rows: the same code reads
// either a vector of whole records or these.
InventoryStockKeys inventoryStockKeys(const InventoryAlignedRows& rows);
std::vector<InventoryStockGroup> groupInventoryStockPlaces(const InventoryAlignedRows& rows,
                                                           const InventoryStockKeys& keys,
                                                           const std::vector<std::uint32_t>& places);
void sortInventoryIndices(std::vector<std::uint32_t>& places, InventorySort sort,
                          const InventoryAlignedRows& rows,
                          const std::vector<std::uint32_t>* nameRanks = nullptr);
// inventoryNameRanks over keys laid end to end in one buffer (a string per row costs a heap block).
std::vector<std::uint32_t> inventoryNameRanks(const std::vector<std::string_view>& nameKeys);

}  // namespace nelvo
