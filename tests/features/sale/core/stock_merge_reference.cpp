/*
 * Puts stock quantities and reorder levels onto products, their variants and their branch entries.
 * The entry point picks the records of each product, collapses them with
 * collapseInventoryStockScopes and hands them to mergeOne, which changes the product in place.
 * mergeOne first writes a product-level quantity, then replaces it with a sum over variants where
 * there is one, so the order of its steps decides the result. Products without a matching record
 * come back unchanged.
 */
#include "stock_merge_reference.h"

#include "features/products/domain/inventory_stock_merge.h"

#include <algorithm>

namespace nelvo::testing {
namespace {

// NaN also gives zero: std::max returns its first argument when the comparison is false.
double atLeastZero(double quantity) {
    return std::max(0.0, quantity);
}

// Gives null when no branch is chosen, so callers need no check of their own. The pointer leads
// into branchSettings and holds only until that vector grows.
PosBranchAvailability* entryFor(PosProduct& product, const std::optional<std::string>& branch) {
    if (!branch) {
        return nullptr;
    }
    for (PosBranchAvailability& entry : product.branchSettings) {
        if (entry.branchId == *branch) {
            return &entry;
        }
    }
    return nullptr;
}

// The record a variant takes its stock from: by its id as stored first, else by its name among the
// records that store no id.
const InventoryStockRecord* recordOfVariant(const PosVariant& variant,
                                            const std::vector<const InventoryStockRecord*>& variantRecords) {
    // All ids are tried before any name, so an earlier record with a fitting name cannot take a
    // variant whose id stands on a later record.
    for (const InventoryStockRecord* record : variantRecords) {
        if (record->storeProductVariantId && !record->storeProductVariantId->empty() &&
            *record->storeProductVariantId == variant.id) {
            return record;
        }
    }
    const std::string name = normalizedInventoryVariantName(variant.name);
    for (const InventoryStockRecord* record : variantRecords) {
        const bool storesId = record->storeProductVariantId && !record->storeProductVariantId->empty();
        // A record that stores an id is never matched by name, as it belongs to the variant with
        // that id. Empty names match nothing, otherwise nameless variants and records would pair
        // up.
        if (!storesId && !name.empty() && normalizedInventoryVariantName(record->variantName) == name) {
            return record;
        }
    }
    return nullptr;
}

// The scopes must not be empty, since front() is read when no product-level record exists.
void mergeOne(PosProduct& product, const std::vector<InventoryStockRecord>& scopes,
              const std::optional<std::string>& branch) {
    const InventoryStockRecord* level = nullptr;
    std::vector<const InventoryStockRecord*> variantRecords;
    for (const InventoryStockRecord& record : scopes) {
        if (!isProductLevelInventoryStock(record)) {
            variantRecords.push_back(&record);
        } else if (level == nullptr) {
            // The first product-level record counts; later ones are passed over.
            level = &record;
        }
    }
    // Without a product-level record the first variant record stands in. Its quantity lasts only
    // if no variant matches further down.
    const double available = atLeastZero((level ? *level : scopes.front()).availableQuantity);

    if (branch) {
        PosBranchAvailability* entry = entryFor(product, branch);
        if (entry == nullptr) {
            PosBranchAvailability started{.branchId = *branch,
                                          .stockThresholdLow = product.stockThresholdLow};
            for (const InventoryStockRecord& record : scopes) {
                if (record.branchName && !record.branchName->empty()) {
                    started.branchName = record.branchName;
                    break;
                }
            }
            product.branchSettings.push_back(started);
            // The pointer is taken after push_back, which may move the entries to new memory.
            entry = &product.branchSettings.back();
        }
        entry->stockOnHand = available;
        // A reorder level of 0 is written here as well, unlike at the end, where only a positive
        // threshold replaces the old one.
        if (level) {
            entry->stockThresholdLow = level->reorderLevel;
            product.stockThresholdLow = level->reorderLevel;
        }
    }
    product.stockOnHand = available;

    // With no variant records, the variants' own tracked stock outweighs the record: 10 on the
    // record and tracked variants of 3 and 4 give 7. If they hold nothing, a single tracked
    // variant receives the record's quantity; with two or more there is no telling how to split
    // it, so they stay as they are.
    if (variantRecords.empty()) {
        int tracked = 0;
        double trackedStock = 0;
        for (const PosVariant& variant : product.variants) {
            if (variant.trackInventory) {
                ++tracked;
                trackedStock += atLeastZero(variant.stockOnHand);
            }
        }
        if (trackedStock > 0) {
            product.stockOnHand = trackedStock;
            if (PosBranchAvailability* entry = entryFor(product, branch)) {
                entry->stockOnHand = trackedStock;
            }
        } else if (available > 0 && tracked == 1) {
            for (PosVariant& variant : product.variants) {
                if (variant.trackInventory) {
                    variant.stockOnHand = available;
                }
            }
        }
        return;
    }

    bool matched = false;
    for (PosVariant& variant : product.variants) {
        if (const InventoryStockRecord* record = recordOfVariant(variant, variantRecords)) {
            variant.stockOnHand = atLeastZero(record->availableQuantity);
            matched = true;
        }
    }
    if (!matched) {
        return;
    }
    double total = 0;
    // Variants without a record join the sum with the quantity they already had. Only the total is
    // held at zero, so 5 and -2 give 3.
    for (const PosVariant& variant : product.variants) {
        total += variant.stockOnHand;
    }
    total = atLeastZero(total);
    double threshold = 0;
    if (level) {
        threshold = level->reorderLevel;
    } else {
        // Adds up every variant record, also those that matched no variant: levels of 2 and 3 give
        // 5.
        for (const InventoryStockRecord* record : variantRecords) {
            threshold += record->reorderLevel;
        }
    }
    product.stockOnHand = total;
    if (threshold > 0) {
        product.stockThresholdLow = threshold;
    }
    if (PosBranchAvailability* entry = entryFor(product, branch)) {
        entry->stockOnHand = total;
        if (threshold > 0) {
            entry->stockThresholdLow = threshold;
        }
    }
}

}  // namespace

std::vector<PosProduct> mergeStocksLookingAtEveryRecord(std::vector<PosProduct> products,
                                                        const std::vector<InventoryStockRecord>& stocks,
                                                        const std::optional<std::string>& branchId) {
    // An empty branch id means no branch: records of every branch then pass the filter, and no
    // branch entry is written.
    const std::optional<std::string> branch =
        branchId && !branchId->empty() ? branchId : std::optional<std::string>();
    for (PosProduct& product : products) {
        std::vector<InventoryStockRecord> own;
        for (const InventoryStockRecord& record : stocks) {
            // A record without a product id belongs to nobody, not even to a product whose id is
            // empty.
            if (!record.storeProductId.empty() && record.storeProductId == product.id &&
                (!branch || record.branchId == *branch)) {
                own.push_back(record);
            }
        }
        if (!own.empty()) {
            mergeOne(product, collapseInventoryStockScopes(own), branch);
        }
    }
    return products;
}

}  // namespace nelvo::testing
