/*
 * Overlays an index's stock entries onto products, going from the public functions at the end
 * through mergeInventoryStocksIntoProduct to mergeProduct, which runs only for a product that has
 * entries. mergeProduct first writes branch and product figures from one representative entry,
 * then sorts the variant entries into two look-up maps. Depending on whether those maps hold
 * anything, spreadProductStockOverVariants or applyVariantStocks then refines the first figures,
 * so the order of the two phases matters. Pointers and text views borrow from the index, which
 * must outlive the merge.
 */
#include "features/products/domain/inventory_stock_merge.h"

#include <algorithm>
#include <unordered_map>

namespace nelvo {

namespace {

using Entries = std::span<const InventoryStockEntry>;
using VariantStocks = std::unordered_map<std::string_view, const InventoryStockEntry*>;

// An available quantity of -3 counts as 0, while 2.5 stays 2.5.
double clamped(double quantity) {
    return quantity < 0 ? 0 : quantity;
}

const InventoryStockEntry* firstProductLevel(Entries entries) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [](const InventoryStockEntry& e) { return e.productLevel; });
    // The pointer leads into the index's own entries and stays good only as long as the index
    // does.
    return it == entries.end() ? nullptr : &*it;
}

// Null when the product has no entry for the branch. The pointer leads into branchSettings, so
// adding an entry there can invalidate it; callers look it up afresh instead of keeping it.
PosBranchAvailability* branchEntry(PosProduct& product, const std::string& branchId) {
    const auto it =
        std::find_if(product.branchSettings.begin(), product.branchSettings.end(),
                     [&](const PosBranchAvailability& entry) { return entry.branchId == branchId; });
    return it == product.branchSettings.end() ? nullptr : &*it;
}

// Sets the stock of the branch's entry, starting one (active, sellable, no price overrides) when
// the product has none for the branch.
void setBranchEntryStock(PosProduct& product, const std::string& branchId, Entries entries,
                         const InventoryStockEntry* productLevel, double available) {
    // Read before anything is written, so a new entry inherits the threshold the product had
    // before this merge.
    const double productThreshold = product.stockThresholdLow;
    PosBranchAvailability* entry = branchEntry(product, branchId);
    if (entry == nullptr) {
        PosBranchAvailability started{.branchId = branchId, .stockThresholdLow = productThreshold};
        // Any entry of the product may supply the name, variant-level ones included; the first
        // that has one wins. The text is copied because the view belongs to the index.
        const auto named = std::find_if(entries.begin(), entries.end(),
                                        [](const InventoryStockEntry& e) { return !e.branchName.empty(); });
        if (named != entries.end()) {
            started.branchName = std::string(named->branchName);
        }
        product.branchSettings.push_back(std::move(started));
        // Taken after the push_back, since the entry now lives inside the container and `started`
        // has been moved from.
        entry = &product.branchSettings.back();
    }
    entry->stockOnHand = available;
    // With variant-level entries only, the threshold stays as it is here; applyVariantStocks may
    // still replace it with the sum of their reorder levels.
    if (productLevel != nullptr) {
        entry->stockThresholdLow = productLevel->reorderLevel;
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
            // Clamped one by one, so a variant at -2 does not eat into another at 5: the sum is 5,
            // not 3.
            trackedStock += clamped(variant.stockOnHand);
        }
    }
    // The variants' own figures outrank the record here. With 10 available and tracked variants
    // holding 3 and 4, the product and its branch entry end at 7, replacing the 10 mergeProduct
    // wrote before.
    if (trackedStock > 0) {
        product.stockOnHand = trackedStock;
        if (branch) {
            if (PosBranchAvailability* entry = branchEntry(product, *branch)) {
                entry->stockOnHand = trackedStock;
            }
        }
        return;
    }
    // With two or more tracked variants nothing tells how the quantity divides among them, so they
    // keep their figures and only the product shows it.
    if (available > 0 && tracked == 1) {
        const auto variant = std::find_if(product.variants.begin(), product.variants.end(),
                                          [](const PosVariant& v) { return v.trackInventory; });
        variant->stockOnHand = available;
    }
}

// Variant-level stock: each variant with a record takes its stock, and the product's stock is the
// sum over all its variants.
void applyVariantStocks(PosProduct& product, const std::optional<std::string>& branch, Entries entries,
                        const InventoryStockEntry* productLevel, const VariantStocks& byId,
                        const VariantStocks& byName) {
    bool matched = false;
    for (PosVariant& variant : product.variants) {
        const InventoryStockEntry* stock = nullptr;
        // The id decides first. The name is tried only when no entry has this id, and byName holds
        // only entries without an id, so an entry that carries an id is never matched by its name.
        if (const auto it = byId.find(variant.id); it != byId.end()) {
            stock = it->second;
        } else if (!byName.empty()) {
            // The index holds names trimmed and lower-cased, so the variant's name has to go
            // through the same normalization to be found.
            if (const auto named = byName.find(normalizedInventoryVariantName(variant.name));
                named != byName.end()) {
                stock = named->second;
            }
        }
        if (stock != nullptr) {
            variant.stockOnHand = clamped(stock->availableQuantity);
            matched = true;
        }
    }
    // When no entry fits a variant the product has, the figures mergeProduct took from the
    // representative entry stay.
    if (!matched) {
        return;
    }
    double total = 0;
    for (const PosVariant& variant : product.variants) {
        // Variants without an entry count with the stock they came with. Only the total is
        // clamped: a matched 5 and an unmatched -2 give 3.
        total += variant.stockOnHand;
    }
    total = clamped(total);
    double threshold = 0;
    if (productLevel != nullptr) {
        threshold = productLevel->reorderLevel;
    } else {
        // Without a product-level entry the reorder levels add up, also those of entries that fit
        // no variant: levels 2 and 3 give a threshold of 5.
        for (const InventoryStockEntry& stock : entries) {
            if (!stock.productLevel) {
                threshold += stock.reorderLevel;
            }
        }
    }
    product.stockOnHand = total;
    // A threshold of 0 or less does not overwrite the present one, neither here nor in the branch
    // entry below.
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

// Needs at least one entry, because front() is read when none is product-level; the caller checks
// this.
void mergeProduct(PosProduct& product, Entries entries, const std::optional<std::string>& branch) {
    const InventoryStockEntry* productLevel = firstProductLevel(entries);
    // Without a product-level entry the first variant's quantity stands in for now. With variant
    // entries of 4 and 6, the product gets 4 here and 10 once applyVariantStocks has matched both.
    const InventoryStockEntry& representative = productLevel ? *productLevel : entries.front();
    const double available = clamped(representative.availableQuantity);

    if (branch) {
        // The entry starts from the product's own threshold, so it is set before the product's.
        setBranchEntryStock(product, *branch, entries, productLevel, available);
        if (productLevel != nullptr) {
            product.stockThresholdLow = productLevel->reorderLevel;
        }
    }
    product.stockOnHand = available;

    VariantStocks byId;
    VariantStocks byName;
    for (const InventoryStockEntry& stock : entries) {
        if (stock.productLevel) {
            continue;
        }
        if (!stock.variantId.empty()) {
            // try_emplace keeps the first entry for a repeated key, here and for names below. The
            // keys are views into the index, not copies.
            byId.try_emplace(stock.variantId, &stock);
        } else if (!stock.variantName.empty()) {
            byName.try_emplace(stock.variantName, &stock);
        }
    }
    if (byId.empty() && byName.empty()) {
        spreadProductStockOverVariants(product, branch, available);
    } else {
        applyVariantStocks(product, branch, entries, productLevel, byId, byName);
    }
}

}  // namespace

void mergeInventoryStocksIntoProduct(PosProduct& product, const InventoryStockIndex& index) {
    const Entries entries = index.entriesOf(product.id);
    if (!entries.empty()) {
        mergeProduct(product, entries, index.branchId());
    }
}

std::vector<PosProduct> mergeInventoryStocksIntoProductCatalog(std::vector<PosProduct> products,
                                                               const InventoryStockIndex& index) {
    if (index.empty()) {
        return products;
    }
    for (PosProduct& product : products) {
        mergeInventoryStocksIntoProduct(product, index);
    }
    return products;
}

void mergeInventoryStocksIntoCards(std::vector<PosProductCard>& cards, const InventoryStockIndex& index) {
    if (index.empty()) {
        return;
    }
    for (PosProductCard& card : cards) {
        mergeInventoryStocksIntoProduct(card.face, index);
    }
}

std::vector<PosProduct> mergeInventoryStocksIntoProductCatalog(
    std::vector<PosProduct> products, const std::vector<InventoryStockRecord>& stocks,
    const std::optional<std::string>& branchId) {
    if (products.empty() || stocks.empty()) {
        return products;
    }
    // The temporary index lives until the call has returned, and the products keep copies of its
    // texts, so nothing points into it afterwards.
    return mergeInventoryStocksIntoProductCatalog(std::move(products), InventoryStockIndex(stocks, branchId));
}

PosProduct projectInventoryStocksIntoProduct(PosProduct product,
                                             const std::vector<InventoryStockRecord>& stocks,
                                             const std::optional<std::string>& branchId) {
    if (!stocks.empty()) {
        mergeInventoryStocksIntoProduct(product, InventoryStockIndex(stocks, branchId));
    }
    return product;
}

}  // namespace nelvo
