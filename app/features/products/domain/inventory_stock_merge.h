#pragma once

#include "features/products/domain/inventory_stock_index.h"
#include "features/products/domain/inventory_stock_record.h"
#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The catalogue's stock figures date from the last catalogue refresh; the branch stock records are
// kept current by inventory sync, adjustments and sales. These overlay the records onto products:
// stock on hand and low-stock threshold of the product, of its entry for the branch and of its
// variants. Pure: nothing is written back, and a negative available quantity shows as 0.
//
// A branch is given when `branchId` is neither absent nor empty (for an index: when it was built
// for one); then only that branch's records count and the product's entry for it is set (appended
// when missing). Without a branch, records of several branches are not added up: the first record
// of each scope wins.

// Overlays the index's records of the product onto it; a product it holds none of stays as it is.
// Costs only the product's own records, so readers of a page or of one product merge against an
// index built once per change of the records.
void mergeInventoryStocksIntoProduct(PosProduct& product, const InventoryStockIndex& index);

// One product out per product in, in order. The products come in by value so that a catalogue
// that no record touches is handed back without a copy; pass a copy to keep your own.
std::vector<PosProduct> mergeInventoryStocksIntoProductCatalog(std::vector<PosProduct> products,
                                                               const InventoryStockIndex& index);

// The same over grid cards, in place: each card's product as mergeInventoryStocksIntoProduct leaves it.
void mergeInventoryStocksIntoCards(std::vector<PosProductCard>& cards, const InventoryStockIndex& index);

// The same from the bare records, for a few records at hand: these build an index of them first.
std::vector<PosProduct> mergeInventoryStocksIntoProductCatalog(
    std::vector<PosProduct> products, const std::vector<InventoryStockRecord>& stocks,
    const std::optional<std::string>& branchId);
PosProduct projectInventoryStocksIntoProduct(PosProduct product,
                                             const std::vector<InventoryStockRecord>& stocks,
                                             const std::optional<std::string>& branchId);

}  // namespace nelvo
