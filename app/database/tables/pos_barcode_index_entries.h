#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The local lookup from a barcode to what it sells in each store: the product, and within it the
// variant, unit or packaging level. Derived from the stored products and rebuilt with them, so
// nothing edits a row on its own. Lookups compare normalized_barcode, never empty.
template <template <class> class F>
struct PosBarcodeIndexColumns {
    static constexpr std::string_view getter = "posBarcodeIndexEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> productId{};
    F<std::optional<std::string>> barcodeEntryId{};
    F<std::string> barcode{};
    F<std::string> normalizedBarcode{};
    F<std::optional<std::string>> barcodeType{};
    F<std::optional<std::string>> sourceType{};
    F<std::optional<std::string>> purpose{};
    F<std::string> contextType{};
    F<std::optional<std::string>> contextReference{};
    F<std::optional<std::string>> unitCode{};
    F<std::optional<std::string>> variantId{};
    F<std::optional<std::string>> variantKey{};
    F<std::optional<std::string>> packagingLevelId{};
    F<bool> isPrimary{};
    F<bool> isActive{};
    F<std::optional<DateTime>> archivedAt{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = PosBarcodeIndexColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("product_id", &S::productId),
            column("barcode_entry_id", &S::barcodeEntryId),
            column("barcode", &S::barcode),
            column("normalized_barcode", &S::normalizedBarcode),
            column("barcode_type", &S::barcodeType),
            column("source_type", &S::sourceType),
            column("purpose", &S::purpose),
            column("context_type", &S::contextType, "item"),
            column("context_reference", &S::contextReference),
            column("unit_code", &S::unitCode),
            column("variant_id", &S::variantId),
            column("variant_key", &S::variantKey),
            column("packaging_level_id", &S::packagingLevelId),
            column("is_primary", &S::isPrimary, false),
            column("is_active", &S::isActive, true),
            column("archived_at", &S::archivedAt),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const PosBarcodeIndexColumns&) const = default;
};

using PosBarcodeIndexEntry = PosBarcodeIndexColumns<RowField>;
using PosBarcodeIndexEntriesCompanion = PosBarcodeIndexColumns<CompanionField>;
using PosBarcodeIndexEntriesTable = Table<PosBarcodeIndexEntry>;
extern template class Table<PosBarcodeIndexEntry>;

// The id of a row built from a barcode that has no id of its own at the service (the product's or
// a variant's own barcode fields, or an entry without id): stable across rebuilds, and distinct
// for each use of one code within a product.
std::string barcodeIndexFallbackId(std::string_view productId, std::string_view contextType,
                                   std::string_view contextReference, std::string_view normalizedBarcode);

}  // namespace nelvo::db
