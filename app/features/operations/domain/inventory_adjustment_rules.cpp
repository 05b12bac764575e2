/*
 * Holds the rules of a manual stock adjustment, from the product and choices shown to the request
 * body sent. The functions are free of state and work on values the caller passes in. The stock
 * rows are first laid over the product, which then gives the starting variant and unit and the
 * visible choices. From the same rows comes the largest quantity that may be taken out, which the
 * check compares with the typed text. The draft is finally turned into a body with a single line.
 */
#include "features/operations/domain/inventory_adjustment_rules.h"

#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"
#include "features/operations/domain/inventory_detail_rows.h"
#include "features/operations/domain/inventory_stock_display.h"
#include "features/products/products.h"

#include <algorithm>

namespace nelvo {
namespace {

std::string trimmed(std::string_view text) {
    return std::string(trimUnicodeWhitespace(text));
}

// An absent text counts as blank, so callers need just one emptiness test.
std::string trimmed(const std::optional<std::string>& text) {
    return text ? trimmed(std::string_view(*text)) : std::string();
}

// The first of the texts that is neither absent nor blank.
std::optional<std::string> firstGiven(std::initializer_list<const std::optional<std::string>*> texts) {
    for (const std::optional<std::string>* text : texts) {
        if (!trimmed(*text).empty()) {
            // The text is returned as it stands, surrounding spaces included; a caller that
            // compares it has to trim it.
            return *text;
        }
    }
    return std::nullopt;
}

double sumAvailable(const std::vector<InventoryStockRecord>& rows) {
    double sum = 0;
    for (const InventoryStockRecord& row : rows) {
        sum += row.availableQuantity;
    }
    return sum;
}

}  // namespace

// The match is exact. For other types, such as "increase" or "opening_balance",
// checkInventoryAdjustment ignores the limit.
bool usesInventoryDecreaseGuard(std::string_view adjustmentType) {
    return adjustmentType == "decrease" || adjustmentType == "damaged" || adjustmentType == "lost" ||
           adjustmentType == "correction_decrease";
}

std::optional<PosProduct> resolveInventoryAdjustmentProduct(const std::vector<InventoryStockRecord>& rows,
                                                            const std::optional<PosProduct>& product,
                                                            const InventoryStockRecord& row) {
    if (!product) {
        return std::nullopt;
    }
    const std::vector<InventoryStockRecord> scoped = inventoryRowsOfSameScope(rows, row);
    if (scoped.empty()) {
        return product;
    }
    // The merge works on a catalog, so the product goes in as a catalog of one and the first entry
    // is taken back out.
    std::vector<PosProduct> merged =
        mergeInventoryStocksIntoProductCatalog(std::vector<PosProduct>{*product}, scoped, row.branchId);
    return merged.empty() ? product : std::optional<PosProduct>(std::move(merged.front()));
}

// All variants are tried by id before a name is considered, so a variant matching by name cannot
// win over one matching by id.
std::optional<PosVariant> initialInventoryAdjustmentVariant(const PosProduct& product,
                                                            const InventoryStockRecord& row) {
    const std::string id = trimmed(row.storeProductVariantId);
    if (!id.empty()) {
        for (const PosVariant& variant : product.variants) {
            if (variant.id == id) {
                return variant;
            }
        }
    }
    // Reached when the row has no variant id or the product no longer lists it; names are compared
    // in normalized form on both sides.
    const std::string name = normalizedInventoryVariantName(row.variantName);
    if (!name.empty()) {
        for (const PosVariant& variant : product.variants) {
            if (normalizedInventoryVariantName(variant.name) == name) {
                return variant;
            }
        }
    }
    return posResolvedVariantForQuickAdd(product);
}

// The first code that is not blank decides, starting with the row's own. If the product has no
// unit with that code, the later codes are not tried and the quick-add choice is used.
std::optional<PosUnit> initialInventoryAdjustmentUnit(const PosProduct& product,
                                                      const InventoryStockRecord& row) {
    const std::string code = trimmed(firstGiven(
        {&row.baseUnitCode, &product.inventoryUnitCode, &product.baseUnitCode, &product.saleUnitCode}));
    if (!code.empty()) {
        for (const PosUnit& unit : product.units) {
            if (unit.code == code) {
                return unit;
            }
        }
    }
    return posResolvedUnitForQuickAdd(product);
}

// Keeps the product's order, so a selected variant that is inactive stays in its place.
std::vector<PosVariant> visibleInventoryAdjustmentVariants(const PosProduct& product,
                                                           const std::optional<PosVariant>& selected) {
    std::vector<PosVariant> visible;
    bool selectedShown = false;
    for (const PosVariant& variant : product.variants) {
        const bool isSelected = selected && variant.id == selected->id;
        if (variant.isActive || isSelected) {
            visible.push_back(variant);
            selectedShown = selectedShown || isSelected;
        }
    }
    // A selection the product does not list is added at the end, so that the current choice is
    // still among those shown.
    if (selected && !selectedShown) {
        visible.push_back(*selected);
    }
    return visible;
}

// Works like the variant list, with units told apart by code and filtered by isEnabled.
std::vector<PosUnit> visibleInventoryAdjustmentUnits(const PosProduct& product,
                                                     const std::optional<PosUnit>& selected) {
    std::vector<PosUnit> visible;
    bool selectedShown = false;
    for (const PosUnit& unit : product.units) {
        const bool isSelected = selected && unit.code == selected->code;
        if (unit.isEnabled || isSelected) {
            visible.push_back(unit);
            selectedShown = selectedShown || isSelected;
        }
    }
    if (selected && !selectedShown) {
        visible.push_back(*selected);
    }
    return visible;
}

// Finds the available stock first and converts it to the selected unit last. With 24 available and
// a unit factor of 12 the result is 2.
std::optional<double> maxAdjustableInventoryQuantity(const PosProduct& product,
                                                     const std::vector<InventoryStockRecord>& rows,
                                                     const InventoryStockRecord& row,
                                                     const std::optional<PosVariant>& selectedVariant,
                                                     const std::optional<PosUnit>& selectedUnit) {
    const std::vector<InventoryStockRecord> scoped =
        collapseInventoryStockScopes(inventoryRowsOfSameScope(rows, row));
    // No rows means the limit is unknown, which differs from 0: the check lets a decrease through
    // without a limit but refuses it at 0.
    if (scoped.empty()) {
        return std::nullopt;
    }
    const std::string id = selectedVariant ? trimmed(std::string_view(selectedVariant->id)) : std::string();
    const std::string name =
        selectedVariant ? normalizedInventoryVariantName(selectedVariant->name) : std::string();
    const std::vector<InventoryStockRecord> matches = matchingInventoryStocksForVariant(scoped, id, name);
    double available = 0;
    if (!matches.empty()) {
        available = sumAvailable(matches);
    } else if (!id.empty() || !name.empty()) {
        // A variant is chosen but no row matches it, so the catalog's stock figure is used: the
        // variant's own if it is tracked, else the product's.
        available = selectedVariant && selectedVariant->trackInventory ? selectedVariant->stockOnHand
                                                                       : product.stockOnHand;
    } else {
        // Without a variant the product-level rows count alone when there are any; otherwise the
        // rows of the whole scope are summed.
        const std::vector<InventoryStockRecord> productRows = productLevelInventoryStocks(scoped);
        available = sumAvailable(productRows.empty() ? scoped : productRows);
    }
    const std::optional<PosUnit> unit =
        selectedUnit ? selectedUnit : initialInventoryAdjustmentUnit(product, row);
    // A missing unit or a factor of 0 or less counts as 1, which also avoids dividing by zero.
    const double factor = unit && unit->conversionFactor > 0 ? unit->conversionFactor : 1.0;
    return std::max(0.0, available / factor);
}

// Unlike the starting unit, this never falls back to the sale unit code, and it prefers the
// product's codes to the row's.
std::optional<std::string> inventoryAdjustmentUnitCode(const std::optional<PosProduct>& product,
                                                       const std::optional<PosUnit>& selectedUnit,
                                                       const InventoryStockRecord& row) {
    if (selectedUnit && !trimmed(std::string_view(selectedUnit->code)).empty()) {
        return selectedUnit->code;
    }
    if (product) {
        if (auto code = firstGiven({&product->inventoryUnitCode, &product->baseUnitCode})) {
            return code;
        }
    }
    return firstGiven({&row.baseUnitCode});
}

InventoryAdjustmentCheck checkInventoryAdjustment(std::string_view quantityText,
                                                  std::string_view adjustmentType,
                                                  std::optional<double> limit) {
    InventoryAdjustmentCheck check;
    // Text that does not parse becomes 0 and is then refused as an invalid quantity.
    check.quantity = parseFiniteNumericText(quantityText).value_or(0);
    if (!(check.quantity > 0)) {
        check.refusal = InventoryAdjustmentRefusal::invalidQuantity;
    } else if (usesInventoryDecreaseGuard(adjustmentType) && limit && check.quantity > *limit) {
        // With a limit of 3, a decrease of 5 is above the limit and one of 3 passes; with a limit
        // of 0, a decrease of 1 is out of stock.
        check.refusal =
            *limit > 0 ? InventoryAdjustmentRefusal::aboveLimit : InventoryAdjustmentRefusal::outOfStock;
    }
    return check;
}

std::string inventoryAdjustmentReasonCode(std::string_view reasonText) {
    std::string code = trimmed(reasonText);
    return code.empty() ? std::string(kDefaultInventoryAdjustmentReason) : code;
}

// Optional members are left out rather than sent as null or 0, so an average cost of 0 gives a
// line without unit_cost.
Json inventoryAdjustmentLinePayload(const std::optional<std::string>& note, const InventoryStockRecord& row,
                                    const std::optional<std::string>& unitCode,
                                    const std::optional<std::string>& variantId, double quantity) {
    Json line = Json::object();
    line["store_product_id"] = row.storeProductId;
    if (variantId && !variantId->empty()) {
        line["variant_id"] = *variantId;
    }
    line["unit_code"] = firstGiven({&unitCode, &row.baseUnitCode}).value_or("piece");
    line["quantity"] = quantity;
    if (row.averageCost > 0) {
        line["unit_cost"] = row.averageCost;
    }
    if (note && !note->empty()) {
        line["note"] = *note;
    }
    return line;
}

// The draft's note is written twice, on the body and on its line. Without a note the body still
// has the key, as null, while the line omits it.
Json inventoryAdjustmentRequestBody(const std::string& storeId, const InventoryStockRecord& row,
                                    const InventoryAdjustmentDraft& draft) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["branch_id"] = row.branchId;
    body["adjustment_type"] = draft.adjustmentType;
    body["reason_code"] = draft.reasonCode;
    body["note"] = draft.note ? Json(*draft.note) : Json();
    body["lines"] = Json::array(
        {inventoryAdjustmentLinePayload(draft.note, row, draft.unitCode, draft.variantId, draft.quantity)});
    return body;
}

}  // namespace nelvo
