/*
 * Projects inventory records onto catalogue products, filling the stock and low-stock thresholds
 * of the product, its branch entry and its variants. Records are filtered by branch and grouped by
 * product, then reduced to one per scope, a scope being a branch, product and variant.
 * Product-level figures are set first; variant figures, where there are any, then replace them.
 * Groups and lookup maps hold pointers and views into the caller's records, so they are valid only
 * during the call.
 */
#include "features/pos_core/domain/inventory_stock_merge.h"

#include "core/text/unicode_trim.h"

#include <QString>

#include <algorithm>
#include <unordered_map>

namespace nelvo {

namespace {

using StockList = std::vector<const InventoryStockRecord*>;

// The view points into the record and must not outlive it.
std::string_view trimmedVariantId(const InventoryStockRecord& stock) {
    return stock.storeProductVariantId ? trimUnicodeWhitespace(*stock.storeProductVariantId)
                                       : std::string_view();
}

bool hasBaseUnitCode(const InventoryStockRecord& stock) {
    return stock.baseUnitCode && !trimUnicodeWhitespace(*stock.baseUnitCode).empty();
}

double clamped(double quantity) {
    return quantity < 0 ? 0 : quantity;
}

// Gives keys such as "b1::p1::variant:v7", "b1::p1::variant-name:red" or "b1::p1::product". The id
// goes before the name, so records of one variant fall into different scopes when only one of them
// carries the id.
std::string inventoryStockScopeKey(const InventoryStockRecord& stock) {
    std::string key = stock.branchId + "::" + stock.storeProductId + "::";
    const std::string_view variantId = trimmedVariantId(stock);
    if (!variantId.empty()) {
        return key.append("variant:").append(variantId);
    }
    const std::string variantName = normalizedInventoryVariantName(stock.variantName);
    if (!variantName.empty()) {
        return key.append("variant-name:").append(variantName);
    }
    return key.append("product");
}

// Whether `candidate` should represent the scope instead of `kept`: a record that names its base
// unit tells how its quantities are counted, so it is the better representative.
bool preferInventoryStockRepresentative(const InventoryStockRecord& kept,
                                        const InventoryStockRecord& candidate) {
    return !hasBaseUnitCode(kept) && hasBaseUnitCode(candidate);
}

// Records of one scope are alternatives and are not added up: 5 without a base unit and then 8
// with one give 8, not 13. Between equals the first stays, and a replacement keeps its place, so
// the order of first appearance holds.
StockList collapseScopes(const StockList& stocks) {
    StockList collapsed;
    std::unordered_map<std::string, std::size_t> placeOfScope;
    for (const InventoryStockRecord* stock : stocks) {
        const auto [place, added] =
            placeOfScope.try_emplace(inventoryStockScopeKey(*stock), collapsed.size());
        if (added) {
            collapsed.push_back(stock);
        } else if (preferInventoryStockRepresentative(*collapsed[place->second], *stock)) {
            collapsed[place->second] = stock;
        }
    }
    return collapsed;
}

// The pointer goes stale as soon as an entry is added to the product's branch list.
PosBranchAvailability* branchEntry(PosProduct& product, const std::string& branchId) {
    const auto it =
        std::find_if(product.branchSettings.begin(), product.branchSettings.end(),
                     [&](const PosBranchAvailability& entry) { return entry.branchId == branchId; });
    return it == product.branchSettings.end() ? nullptr : &*it;
}

// Sets the stock of the branch's entry, starting one (active, sellable, no price overrides) when
// the product has none for the branch.
void setBranchEntryStock(PosProduct& product, const std::string& branchId, const StockList& collapsed,
                         const StockList& productLevel, double available) {
    const double productThreshold = product.stockThresholdLow;
    PosBranchAvailability* entry = branchEntry(product, branchId);
    if (entry == nullptr) {
        PosBranchAvailability started{.branchId = branchId, .stockThresholdLow = productThreshold};
        // A new entry borrows its branch name from the first record that has one, since the
        // product itself knows nothing of this branch yet.
        const auto named = std::find_if(
            collapsed.begin(), collapsed.end(),
            [](const InventoryStockRecord* s) { return s->branchName && !s->branchName->empty(); });
        if (named != collapsed.end()) {
            started.branchName = (*named)->branchName;
        }
        product.branchSettings.push_back(std::move(started));
        // Taken after the insertion, which may move the whole list in memory.
        entry = &product.branchSettings.back();
    }
    entry->stockOnHand = available;
    // Without a product-level record an existing entry keeps its threshold and a new one keeps the
    // product's.
    if (!productLevel.empty()) {
        entry->stockThresholdLow = productLevel.front()->reorderLevel;
    }
}

// Product-level stock only: the variants the product tracks tell its stock when they hold any;
// else a single tracked variant takes the branch's stock.
void spreadProductStockOverVariants(PosProduct& product, const std::optional<std::string>& branch,
                                    double available) {
    int tracked = 0;
    double trackedStock = 0;
    for (const PosVariant& variant : product.variants) {
        if (variant.trackInventory) {
            ++tracked;
            // Negative variant stock counts as 0, so it cannot eat up the stock of another
            // variant.
            trackedStock += clamped(variant.stockOnHand);
        }
    }
    // Tracked variants with 3 and 4 make the product and its branch entry 7, even when the
    // product-level record said 10.
    if (trackedStock > 0) {
        product.stockOnHand = trackedStock;
        if (branch) {
            if (PosBranchAvailability* entry = branchEntry(product, *branch)) {
                entry->stockOnHand = trackedStock;
            }
        }
        return;
    }
    // The tracked variants hold nothing here. With exactly one of them the whole quantity must be
    // its own; with several there is no telling how to split it, so they stay as they are.
    if (available > 0 && tracked == 1) {
        const auto variant = std::find_if(product.variants.begin(), product.variants.end(),
                                          [](const PosVariant& v) { return v.trackInventory; });
        variant->stockOnHand = available;
    }
}

// Variant-level stock: each variant with a record takes its stock, and the product's stock is the
// sum over all its variants.
void applyVariantStocks(PosProduct& product, const std::optional<std::string>& branch,
                        const StockList& collapsed, const StockList& productLevel,
                        const std::unordered_map<std::string_view, const InventoryStockRecord*>& byId,
                        const std::unordered_map<std::string, const InventoryStockRecord*>& byName) {
    bool matched = false;
    for (PosVariant& variant : product.variants) {
        const InventoryStockRecord* stock = nullptr;
        // A match by id goes before one by name, so a renamed variant still finds its record.
        if (const auto it = byId.find(variant.id); it != byId.end()) {
            stock = it->second;
        } else if (const auto named = byName.find(normalizedInventoryVariantName(variant.name));
                   named != byName.end()) {
            stock = named->second;
        }
        if (stock != nullptr) {
            variant.stockOnHand = clamped(stock->availableQuantity);
            matched = true;
        }
    }
    // No record belongs to a known variant, so the figures already set by mergeProduct stand.
    if (!matched) {
        return;
    }
    double total = 0;
    for (const PosVariant& variant : product.variants) {
        // Variants without a record count with the stock they already had: one set to 4 by its
        // record and another still at 6 give 10.
        total += variant.stockOnHand;
    }
    total = clamped(total);
    double threshold = 0;
    // The product-level reorder level is used when there is one. Otherwise the levels of the
    // variant records are added, so 3 and 2 give 5.
    if (!productLevel.empty()) {
        threshold = productLevel.front()->reorderLevel;
    } else {
        for (const InventoryStockRecord* stock : collapsed) {
            if (!isProductLevelInventoryStock(*stock)) {
                threshold += stock->reorderLevel;
            }
        }
    }
    product.stockOnHand = total;
    // A threshold of 0 is taken as not stated and leaves the present one untouched.
    if (threshold > 0) {
        product.stockThresholdLow = threshold;
    }
    if (branch) {
        if (PosBranchAvailability* entry = branchEntry(product, *branch)) {
            entry->stockOnHand = total;
            if (threshold > 0) {
                entry->stockThresholdLow = threshold;
            }
        }
    }
}

// Expects a group that is not empty, which the caller ensures by creating a group only when adding
// a record to it; the first collapsed record is read without a check.
void mergeProduct(PosProduct& product, const StockList& group, const std::optional<std::string>& branch) {
    const StockList collapsed = collapseScopes(group);
    StockList productLevel;
    for (const InventoryStockRecord* stock : collapsed) {
        if (isProductLevelInventoryStock(*stock)) {
            productLevel.push_back(stock);
        }
    }
    // Without a product-level record the first variant record stands in. Its quantity is
    // provisional and is replaced by the sum over the variants once one of them matches.
    const InventoryStockRecord& representative =
        productLevel.empty() ? *collapsed.front() : *productLevel.front();
    const double available = clamped(representative.availableQuantity);

    if (branch) {
        // The entry starts from the product's own threshold, so it is set before the product's.
        setBranchEntryStock(product, *branch, collapsed, productLevel, available);
        if (!productLevel.empty()) {
            product.stockThresholdLow = productLevel.front()->reorderLevel;
        }
    }
    product.stockOnHand = available;

    // Ids are views into the records, while names are normalized copies and so must be owned by
    // their map.
    std::unordered_map<std::string_view, const InventoryStockRecord*> byId;
    std::unordered_map<std::string, const InventoryStockRecord*> byName;
    for (const InventoryStockRecord* stock : collapsed) {
        if (isProductLevelInventoryStock(*stock)) {
            continue;
        }
        if (stock->storeProductVariantId && !stock->storeProductVariantId->empty()) {
            // The first record for an id is kept; a later one does not overwrite it.
            byId.try_emplace(*stock->storeProductVariantId, stock);
        } else if (std::string name = normalizedInventoryVariantName(stock->variantName); !name.empty()) {
            byName.try_emplace(std::move(name), stock);
        }
    }
    // With no variant record to look up, the product-level quantity is spread; otherwise the
    // variant records decide.
    if (byId.empty() && byName.empty()) {
        spreadProductStockOverVariants(product, branch, available);
    } else {
        applyVariantStocks(product, branch, collapsed, productLevel, byId, byName);
    }
}

}  // namespace

std::vector<PosProduct> mergeInventoryStocksIntoProductCatalog(
    std::vector<PosProduct> products, const std::vector<InventoryStockRecord>& stocks,
    const std::optional<std::string>& branchId) {
    if (products.empty() || stocks.empty()) {
        return products;
    }
    // An empty branch id means the same as none: records of every branch are used and no branch
    // entry is touched.
    const std::optional<std::string> branch =
        branchId && !branchId->empty() ? branchId : std::optional<std::string>();
    std::unordered_map<std::string_view, StockList> groups;
    for (const InventoryStockRecord& stock : stocks) {
        // Records that name no product cannot be matched, and those of other branches must not
        // reach this branch's figures.
        if (stock.storeProductId.empty() || (branch && stock.branchId != *branch)) {
            continue;
        }
        groups[stock.storeProductId].push_back(&stock);
    }
    if (groups.empty()) {
        return products;
    }
    for (PosProduct& product : products) {
        // A product without records keeps its stock as it was; it is not set to 0.
        if (const auto group = groups.find(product.id); group != groups.end()) {
            mergeProduct(product, group->second, branch);
        }
    }
    return products;
}

PosProduct projectInventoryStocksIntoProduct(PosProduct product,
                                             const std::vector<InventoryStockRecord>& stocks,
                                             const std::optional<std::string>& branchId) {
    std::vector<PosProduct> one;
    one.push_back(std::move(product));
    // Merging never adds or drops a product, so the list of one still has its front element.
    return std::move(mergeInventoryStocksIntoProductCatalog(std::move(one), stocks, branchId).front());
}

// Applies the same scope rule as the catalogue merge, but returns copies that do not depend on the
// input list.
std::vector<InventoryStockRecord> collapseInventoryStockScopes(
    const std::vector<InventoryStockRecord>& stocks) {
    StockList all;
    all.reserve(stocks.size());
    for (const InventoryStockRecord& stock : stocks) {
        all.push_back(&stock);
    }
    std::vector<InventoryStockRecord> collapsed;
    for (const InventoryStockRecord* stock : collapseScopes(all)) {
        collapsed.push_back(*stock);
    }
    return collapsed;
}

// A record is product-level only when both its variant id and its variant name are blank; either
// one makes it a variant's record.
bool isProductLevelInventoryStock(const InventoryStockRecord& stock) {
    return trimmedVariantId(stock).empty() && normalizedInventoryVariantName(stock.variantName).empty();
}

// Record names and variant names both pass through here before they are compared, so " Red " and
// "red" meet as "red". An absent or blank name gives the empty string, which callers read as no
// name.
std::string normalizedInventoryVariantName(const std::optional<std::string>& name) {
    if (!name) {
        return {};
    }
    const std::string_view trimmed = trimUnicodeWhitespace(*name);
    if (trimmed.empty()) {
        return {};
    }
    return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size())).toLower().toStdString();
}

}  // namespace nelvo
