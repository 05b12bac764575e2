/*
 * Narrows a list of stock rows to those of one product and branch, or of one variant, and picks
 * from them the single row the stock detail shows. The resolver first limits the rows to the
 * opening row's scope and collapses them, then tries the variant, the product-level rows and
 * finally the opening row's own identity. The functions return copies and leave the given rows as
 * they were.
 */
#include "features/operations/domain/inventory_detail_rows.h"

#include "core/text/unicode_trim.h"
#include "features/operations/domain/inventory_stock_display.h"
#include "features/products/products.h"

#include <algorithm>
#include <cctype>

namespace nelvo {
namespace {

// None and blank both become "", so callers need only one empty() test for "not given".
std::string trimmed(const std::optional<std::string>& text) {
    return text ? std::string(trimUnicodeWhitespace(*text)) : std::string();
}

}  // namespace

std::vector<InventoryStockRecord> inventoryRowsOfSameScope(const std::vector<InventoryStockRecord>& rows,
                                                           const InventoryStockRecord& record) {
    std::vector<InventoryStockRecord> scoped;
    for (const InventoryStockRecord& row : rows) {
        // Ids are compared exactly, without trimming.
        if (row.storeProductId == record.storeProductId && row.branchId == record.branchId) {
            scoped.push_back(row);
        }
    }
    return scoped;
}

std::vector<InventoryStockRecord> matchingInventoryStocksForVariant(
    const std::vector<InventoryStockRecord>& rows, const std::optional<std::string>& variantId,
    const std::optional<std::string>& variantName) {
    const std::string id = trimmed(variantId);
    const std::string name = normalizedInventoryVariantName(variantName);
    if (id.empty() && name.empty()) {
        return {};
    }
    std::vector<InventoryStockRecord> matches;
    for (InventoryStockRecord& row : collapseInventoryStockScopes(rows)) {
        // Given both keys, a row that fits either is kept. The empty tests stop a blank key from
        // matching the rows that have no variant.
        if ((!id.empty() && trimmed(row.storeProductVariantId) == id) ||
            (!name.empty() && normalizedInventoryVariantName(row.variantName) == name)) {
            matches.push_back(std::move(row));
        }
    }
    return matches;
}

InventoryStockRecord resolveInventoryDetailStock(const std::vector<InventoryStockRecord>& rows,
                                                 const InventoryStockRecord& initial,
                                                 const std::optional<std::string>& selectedUnitCode,
                                                 const std::optional<std::string>& selectedVariantId) {
    const std::string variantId = trimmed(selectedVariantId);
    // A chosen unit that is present but blank does not fall back to the opening row's unit; it
    // skips the search by unit below.
    const std::string unitCode = trimmed(selectedUnitCode ? selectedUnitCode : initial.baseUnitCode);
    const std::vector<InventoryStockRecord> scoped =
        collapseInventoryStockScopes(inventoryRowsOfSameScope(rows, initial));
    if (scoped.empty()) {
        return initial;
    }
    const std::string variantName = trimmed(initial.variantName);
    // The opening name is passed only when no id is chosen. Opened on "Red" with the id of "Blue"
    // chosen, passing both would also match the "Red" rows.
    const std::vector<InventoryStockRecord> matches = matchingInventoryStocksForVariant(
        scoped, variantId, variantId.empty() ? std::optional<std::string>(variantName) : std::nullopt);
    if (!matches.empty()) {
        return matches.front();
    }
    // Past this point no variant is in play, neither chosen nor named by the opening row.
    if (!variantId.empty() || !variantName.empty()) {
        return initial;
    }
    const std::vector<InventoryStockRecord> productRows = productLevelInventoryStocks(scoped);
    if (!unitCode.empty()) {
        for (const InventoryStockRecord& row : productRows) {
            if (trimmed(row.baseUnitCode) == unitCode) {
                return row;
            }
        }
    }
    if (!productRows.empty()) {
        return productRows.front();
    }
    // Searches the full list, not the collapsed one, so a row that collapsing left out can still
    // be found by its id.
    for (const InventoryStockRecord& row : rows) {
        if (row.id == initial.id) {
            return row;
        }
    }
    for (const InventoryStockRecord& row : scoped) {
        // Two absent values count as equal here.
        if (row.storeProductVariantId == initial.storeProductVariantId &&
            row.baseUnitCode == initial.baseUnitCode) {
            return row;
        }
    }
    const std::string initialName = normalizedInventoryVariantName(initial.variantName);
    for (const InventoryStockRecord& row : scoped) {
        if (normalizedInventoryVariantName(row.variantName) == initialName) {
            return row;
        }
    }
    return initial;
}

}  // namespace nelvo
