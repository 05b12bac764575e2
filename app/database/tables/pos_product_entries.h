/*
 * Describes the product table in one struct template and derives the row type, the companion type
 * for writes and the table class from it. A product is spread over plain columns for single
 * values, JSON text for nested data, and a last group of derived columns computed by whoever
 * writes the row. Since that group isn't recomputed here, a writer that changes a source value
 * such as the name has to supply the matching derived values too. Readers have to cope with nulls
 * in that group.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The device's copy of the product catalogue, one row per product id across all stores. Nested
// lists and maps are compact JSON text; money is in major units (minor / 100).
template <template <class> class F>
struct PosProductColumns {
    static constexpr std::string_view getter = "posProductEntries";
    // The key leaves out storeId, so a row with the same id from a second store collides with the
    // first instead of standing beside it.
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::optional<std::string>> categoryId{};
    // A copy of the category's name beside its id, so it can be read without a join; renaming the
    // category elsewhere doesn't change it here.
    F<std::optional<std::string>> categoryName{};
    F<std::optional<std::string>> taxProfileId{};
    F<std::string> taxProfileJson{};
    F<std::optional<std::string>> centralCatalogItemId{};
    F<std::string> sourceType{};
    F<std::string> name{};
    F<std::string> localizedNameJson{};
    F<std::optional<std::string>> description{};
    F<std::optional<std::string>> sku{};
    F<std::optional<std::string>> localReferenceCode{};
    F<std::optional<std::string>> primaryBarcode{};
    F<std::optional<std::string>> brandName{};
    F<std::optional<std::string>> subcategoryName{};
    // The JSON columns come in two shapes, which their defaults in columns() show: "[]" for lists
    // such as tags, barcodes and units, and "{}" for objects such as media, attributes and the
    // localized name. A writer has to keep the shape of each column.
    F<std::string> tagsJson{};
    F<std::string> barcodesJson{};
    F<std::string> barcodeDetailsJson{};
    F<std::string> mediaJson{};
    F<std::optional<std::string>> baseUnitCode{};
    F<std::optional<std::string>> saleUnitCode{};
    F<std::optional<std::string>> purchaseUnitCode{};
    F<std::optional<std::string>> inventoryUnitCode{};
    F<std::int64_t> quantityPrecision{};
    F<bool> trackInventory{};
    F<bool> isCustomizable{};
    // isSellable and isActive default to true in columns(), while trackInventory and
    // isCustomizable default to false; the braces here apply none of these.
    F<bool> isSellable{};
    F<bool> isActive{};
    // A price of 1999 minor units is stored as 19.99. Being a double, it is close to that value
    // rather than exact, so converting back needs rounding: truncating 19.99 * 100 can yield 1998.
    F<double> price{};
    // Null when there is no price to compare with, which a stored 0.0 would not express.
    F<std::optional<double>> compareAtPrice{};
    F<double> cost{};
    F<double> stockOnHand{};
    // The low threshold always has a number, 0.0 by default, whereas the high one may be null and
    // so has to be checked before it is compared with the stock.
    F<double> stockThresholdLow{};
    F<std::optional<double>> stockThresholdHigh{};
    F<std::string> unitsJson{};
    F<std::string> variantsJson{};
    F<std::string> packagingLevelsJson{};
    F<std::string> modifierGroupsJson{};
    F<std::string> branchSettingsJson{};
    F<std::string> attributesJson{};
    F<std::string> inheritedSnapshotJson{};
    F<std::string> overrideMapJson{};
    F<std::optional<DateTime>> expiryDate{};
    F<std::string> importantDatesJson{};
    F<std::optional<DateTime>> lastSyncedAt{};
    // Unlike lastSyncedAt this can't be null, and columns() gives it no default.
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};
    // Derived when the row is written, so a search never decodes rows: the lower-case text a
    // search is matched against, and the product's identity and score among its duplicates.
    // Null in rows written before they existed, or by a writer that leaves them out.
    F<std::optional<std::string>> searchText{};
    // Nulls need care when grouping by this column: SQL's GROUP BY puts all null keys into one
    // group, although those products aren't duplicates of each other.
    F<std::optional<std::string>> deduplicationKey{};
    // A null score isn't a score of 0; in SQLite nulls sort before every number.
    F<std::optional<std::int64_t>> deduplicationScore{};
    // The lower-case texts the products page filters by, one field after another (see
    // ProductSearchEntry::filterText); null like the three above.
    F<std::optional<std::string>> filterText{};
    // The name as the barcode manager sorts it, in a form whose byte order is that order
    // (nameSortKey); null like the four above.
    F<std::optional<std::string>> nameSortKey{};

    // Both wrappers share this list, because S names the current instantiation and the member
    // pointers follow it: &S::id points into the row type for RowField and into the companion type
    // for CompanionField.
    static constexpr auto columns() {
        using S = PosProductColumns;
        // The tuple's type is deduced from its entries, since the member pointers differ in type.
        // Each SQL name is paired with its member by hand, and swapping two members of the same
        // type, such as sku and primaryBarcode, would still compile.
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("category_id", &S::categoryId),
            column("category_name", &S::categoryName),
            column("tax_profile_id", &S::taxProfileId),
            column("tax_profile_json", &S::taxProfileJson, "{}"),
            column("central_catalog_item_id", &S::centralCatalogItemId),
            column("source_type", &S::sourceType, "store_native"),
            column("name", &S::name),
            column("localized_name_json", &S::localizedNameJson, "{}"),
            column("description", &S::description),
            column("sku", &S::sku),
            column("local_reference_code", &S::localReferenceCode),
            column("primary_barcode", &S::primaryBarcode),
            column("brand_name", &S::brandName),
            column("subcategory_name", &S::subcategoryName),
            column("tags_json", &S::tagsJson, "[]"),
            column("barcodes_json", &S::barcodesJson, "[]"),
            column("barcode_details_json", &S::barcodeDetailsJson, "[]"),
            column("media_json", &S::mediaJson, "{}"),
            column("base_unit_code", &S::baseUnitCode),
            column("sale_unit_code", &S::saleUnitCode),
            column("purchase_unit_code", &S::purchaseUnitCode),
            column("inventory_unit_code", &S::inventoryUnitCode),
            column("quantity_precision", &S::quantityPrecision, 0),
            column("track_inventory", &S::trackInventory, false),
            column("is_customizable", &S::isCustomizable, false),
            column("is_sellable", &S::isSellable, true),
            column("is_active", &S::isActive, true),
            column("price", &S::price, 0.0),
            column("compare_at_price", &S::compareAtPrice),
            column("cost", &S::cost, 0.0),
            column("stock_on_hand", &S::stockOnHand, 0.0),
            column("stock_threshold_low", &S::stockThresholdLow, 0.0),
            column("stock_threshold_high", &S::stockThresholdHigh),
            column("units_json", &S::unitsJson, "[]"),
            column("variants_json", &S::variantsJson, "[]"),
            column("packaging_levels_json", &S::packagingLevelsJson, "[]"),
            column("modifier_groups_json", &S::modifierGroupsJson, "[]"),
            column("branch_settings_json", &S::branchSettingsJson, "[]"),
            column("attributes_json", &S::attributesJson, "{}"),
            column("inherited_snapshot_json", &S::inheritedSnapshotJson, "{}"),
            column("override_map_json", &S::overrideMapJson, "{}"),
            column("expiry_date", &S::expiryDate),
            column("important_dates_json", &S::importantDatesJson, "[]"),
            column("last_synced_at", &S::lastSyncedAt),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
            column("search_text", &S::searchText),
            column("deduplication_key", &S::deduplicationKey),
            column("deduplication_score", &S::deduplicationScore),
            column("filter_text", &S::filterText),
            column("name_sort_key", &S::nameSortKey),
        };
    }
    // The derived columns count as well: a row whose searchText is null is unequal to a row of the
    // same product with that text filled in, even if all else matches.
    bool operator==(const PosProductColumns&) const = default;
};

using PosProductEntry = PosProductColumns<RowField>;
using PosProductEntriesCompanion = PosProductColumns<CompanionField>;
using PosProductEntriesTable = Table<PosProductEntry>;
// Keeps files that include this header from instantiating the class themselves; they link to the
// definition in the .cpp file, which therefore has to be part of the build.
extern template class Table<PosProductEntry>;

}  // namespace nelvo::db
