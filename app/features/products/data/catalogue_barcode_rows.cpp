/*
 * Flattens a product's barcodes into index rows, one for each distinct use of a code. The detailed
 * entries are offered first, then the product's own primary code, then the codes of its variants.
 * All of them pass through one lambda that normalizes the code, drops blanks and duplicates and
 * settles the row id. The first offer of a key wins, so the order of the three passes is part of
 * the result.
 */
#include "features/products/data/catalogue_local_store.h"

#include "features/barcodes/barcodes.h"

#include <set>

namespace nelvo {

using db::PosBarcodeIndexEntriesCompanion;

std::vector<PosBarcodeIndexEntriesCompanion> CatalogueLocalStore::_barcodeIndexCompanionsForProduct(
    const PosProduct& product) const {
    struct Offer {
        std::string barcode;
        std::string contextType;
        std::string contextReference;
        std::optional<std::string> barcodeEntryId{};
        std::optional<std::string> barcodeType{};
        std::optional<std::string> sourceType{};
        std::optional<std::string> purpose{};
        std::optional<std::string> unitCode{};
        std::optional<std::string> variantId{};
        std::optional<std::string> variantKey{};
        std::optional<std::string> packagingLevelId{};
        bool isPrimary = false;
        bool isActive = true;
        std::optional<DateTime> archivedAt{};
    };
    // Read once, so that all rows of the product carry the same time.
    const DateTime written = now();
    std::vector<PosBarcodeIndexEntriesCompanion> rows;
    std::set<std::string> seen;
    auto addEntry = [&](const Offer& o) {
        // A code that normalizes to nothing gets no row. Otherwise the row keeps both the text as
        // given and the normalized form.
        const std::string normalized = PosBarcodeCatalog::normalize(o.barcode);
        if (normalized.empty()) {
            return;
        }
        // One code may stand in several contexts, so the key joins it with whatever tells two uses
        // apart. A code offered as "item" and again as "variant" gives two rows, while the same
        // code with the same context and references gives one.
        const std::string key = normalized + "|" + o.contextType + "|" + o.contextReference + "|" +
                                o.barcodeEntryId.value_or("") + "|" + o.unitCode.value_or("") + "|" +
                                o.variantId.value_or("") + "|" + o.variantKey.value_or("") + "|" +
                                o.packagingLevelId.value_or("");
        if (!seen.insert(key).second) {
            return;
        }
        // Without an entry id the row's id is built from product, context and code, so building
        // the same product again gives the same id. If normalizing leaves 123 as it is, product p1
        // with primary code 123 gets "fallback:p1:item:item:123".
        const std::string id = o.barcodeEntryId ? *o.barcodeEntryId
                                                : "fallback:" + product.id + ":" + o.contextType + ":" +
                                                      o.contextReference + ":" + normalized;
        rows.push_back(PosBarcodeIndexEntriesCompanion{
            .id = id,
            .storeId = product.storeId,
            .productId = product.id,
            .barcodeEntryId = o.barcodeEntryId,
            .barcode = o.barcode,
            .normalizedBarcode = normalized,
            .barcodeType = o.barcodeType,
            .sourceType = o.sourceType,
            .purpose = o.purpose,
            .contextType = o.contextType,
            .contextReference = std::optional<std::string>(o.contextReference),
            .unitCode = o.unitCode,
            .variantId = o.variantId,
            .variantKey = o.variantKey,
            .packagingLevelId = o.packagingLevelId,
            .isPrimary = o.isPrimary,
            .isActive = o.isActive,
            .archivedAt = o.archivedAt,
            .updatedAt = written,
        });
    };
    // The views point into the optional's own string, so that optional has to outlive the call the
    // view is passed to.
    auto view = [](const std::optional<std::string>& value) {
        return value ? std::optional<std::string_view>(*value) : std::nullopt;
    };
    for (const PosBarcode& entry : product.barcodeDetails) {
        const std::string contextType =
            entry.contextType ? *entry.contextType
                              : PosBarcodeCatalog::inferContext(view(entry.packagingLevelId),
                                                                view(entry.unitCode), view(entry.variantKey));
        const PosVariant* variant = nullptr;
        // An entry names its variant by key; the first variant with that key supplies the id.
        // Without a match the variant id stays empty, yet the key is still stored.
        if (entry.variantKey) {
            for (const PosVariant& candidate : product.variants) {
                if (candidate.variantKey == entry.variantKey) {
                    variant = &candidate;
                    break;
                }
            }
        }
        const std::optional<std::string> variantId =
            variant ? std::optional<std::string>(variant->id) : std::nullopt;
        const std::string reference =
            entry.contextReference ? *entry.contextReference
                                   : PosBarcodeCatalog::defaultContextReference(
                                         contextType, view(entry.packagingLevelId), view(entry.unitCode),
                                         view(variantId), view(entry.variantKey));
        addEntry({.barcode = entry.barcode,
                  .contextType = contextType,
                  .contextReference = reference,
                  .barcodeEntryId = entry.id,
                  .barcodeType = entry.barcodeType,
                  .sourceType = entry.sourceType,
                  .purpose = entry.purpose,
                  .unitCode = entry.unitCode,
                  .variantId = variantId,
                  .variantKey = entry.variantKey,
                  .packagingLevelId = entry.packagingLevelId,
                  .isPrimary = entry.isPrimary,
                  .isActive = entry.isActive,
                  .archivedAt = entry.archivedAt});
    }
    if (product.primaryBarcode && !product.primaryBarcode->empty()) {
        addEntry({.barcode = *product.primaryBarcode,
                  .contextType = "item",
                  .contextReference = "item",
                  .barcodeType = "EAN13",
                  .sourceType = "external_standard",
                  .purpose = "sale",
                  .isPrimary = true});
    }
    // A variant without a key is referred to by its id.
    for (const PosVariant& variant : product.variants) {
        const std::string reference = variant.variantKey ? *variant.variantKey : variant.id;
        Offer offer{.barcode = {},
                    .contextType = "variant",
                    .contextReference = reference,
                    .barcodeType = "EAN13",
                    .sourceType = "external_standard",
                    .purpose = "sale",
                    .variantId = variant.id,
                    .variantKey = variant.variantKey,
                    .isPrimary = true,
                    .isActive = variant.isActive};
        if (variant.primaryBarcode && !variant.primaryBarcode->empty()) {
            offer.barcode = *variant.primaryBarcode;
            addEntry(offer);
        }
        // This compares the texts as given. Two that differ but normalize alike are caught by the
        // key in addEntry, which leaves isPrimary out, so the primary row offered first stays.
        if (variant.barcode && !variant.barcode->empty() && variant.barcode != variant.primaryBarcode) {
            offer.barcode = *variant.barcode;
            offer.isPrimary = false;
            addEntry(offer);
        }
    }
    return rows;
}

}  // namespace nelvo
