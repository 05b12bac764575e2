/*
 * Turns products and categories into database rows and back, and builds the two lower-cased texts
 * kept for searching with each product. Reading gathers a row's columns into a JSON object and
 * hands it to the domain type's fromJson. Writing fills a companion from the domain value and
 * works out the search, duplicate and sort columns on the way. The two directions must agree
 * column by column: a text written as a JSON array has to be decoded as an array, and a marker
 * written for a missing value has to be recognised when it is read.
 */
#include "features/products/data/catalogue_local_store.h"

#include "core/text/lower_cased_text.h"
#include "core/text/name_sort_key.h"
#include "database/core/stored_columns.h"
#include "features/products/data/catalogue_columns.h"
#include "features/sale/sale.h"

namespace nelvo {
namespace {

using namespace catalogue_columns;
using db::PosCategoryEntry;
using db::PosProductEntry;
using db::textOrNull;
using db::timeOrNull;

// An absent amount becomes JSON null, not 0, so a product without a compare-at price does not read
// back as one priced at nothing.
Json minorOrNull(const std::optional<double>& major) {
    const auto minor = db::moneyMinorFromColumn(major);
    return minor ? Json(*minor) : Json(nullptr);
}

// The flag, not the length of the text, tells whether a space is due: an empty first entry still
// counts as one. Empty entries therefore leave their spaces behind. A product named "Tea" whose
// only other value is the primary barcode 123 gives "tea", three spaces, "123" and two spaces.
void appendEntry(std::string& haystack, std::string_view entry, bool& first) {
    if (!first) {
        haystack.push_back(' ');
    }
    first = false;
    haystack.append(entry);
}

// Adds the texts only, so a search for a language code does not find a product by its
// translations. The caller's flag is passed through to keep the spacing right across calls.
void appendValues(std::string& haystack, const TextMap& map, bool& first) {
    for (const auto& [language, text] : map) {
        appendEntry(haystack, text, first);
    }
}

// A stored row carries its category's name only, so the text stored with a row leaves the
// category's names per language out, as a search over the decoded row would.
std::string haystackOf(const PosProduct& p, bool categoryLanguages) {
    std::string haystack;
    haystack.reserve(p.name.size() + 64);
    bool first = true;
    appendEntry(haystack, p.name, first);
    appendValues(haystack, p.localizedName, first);
    // A missing field is added as an empty entry. The temporary string made by value_or lives
    // until the call returns, which is long enough because appendEntry copies the characters.
    for (const auto* field : {&p.sku, &p.localReferenceCode, &p.primaryBarcode, &p.brandName}) {
        appendEntry(haystack, field->value_or(""), first);
    }
    appendEntry(haystack, p.category ? p.category->name : std::string(), first);
    // Productions of this text differ here alone: productSearchHaystack passes true, and the
    // searchText column is built with false.
    if (p.category && categoryLanguages) {
        appendValues(haystack, p.category->localizedName, first);
    }
    for (const auto& barcode : p.barcodes) {
        appendEntry(haystack, barcode, first);
    }
    for (const auto& unit : p.units) {
        appendEntry(haystack, unit.name, first);
        appendEntry(haystack, unit.code, first);
        appendValues(haystack, unit.localizedName, first);
    }
    for (const auto& variant : p.variants) {
        appendEntry(haystack, variant.name, first);
        appendValues(haystack, variant.localizedName, first);
        appendEntry(haystack, variant.sku.value_or(""), first);
        appendEntry(haystack, variant.barcode.value_or(""), first);
    }
    for (const auto& group : p.modifierGroups) {
        appendEntry(haystack, group.name, first);
        appendValues(haystack, group.localizedName, first);
        for (const auto& option : group.options) {
            appendEntry(haystack, option.name, first);
            appendValues(haystack, option.localizedName, first);
        }
    }
    // Lower-cased once, after everything is joined. A query with capital letters has to be
    // lower-cased as well before it is compared with this text.
    return lowerCasedText(haystack);
}

// The products page's texts: only the fields its filter names, each ended by the separator so a
// query never runs from one field into the next.
std::string filterTextOf(const PosProduct& p) {
    std::string text;
    text.reserve(p.name.size() + 64);
    // The separator follows every field, the last and the empty ones included. Name "Tea", no SKU
    // and brand "Acme" begin as "tea", two separators, "acme", separator. Lower-casing runs over
    // the separators too, so kFieldSeparator must be a character it leaves unchanged.
    auto add = [&](std::string_view field) {
        text.append(field);
        text.push_back(ProductSearchIndex::kFieldSeparator);
    };
    add(p.name);
    add(p.sku.value_or(""));
    add(p.brandName.value_or(""));
    add(p.category ? p.category->name : std::string());
    // The description is searched here but is not part of haystackOf, while translated names,
    // units and modifiers are in haystackOf and not here. A field added to one text does not reach
    // the other.
    add(p.description.value_or(""));
    for (const auto& barcode : p.barcodes) {
        add(barcode);
    }
    for (const auto& variant : p.variants) {
        add(variant.name);
        add(variant.sku.value_or(""));
        add(variant.barcode.value_or(""));
    }
    return lowerCasedText(text);
}

}  // namespace

std::string CatalogueLocalStore::productSearchHaystack(const PosProduct& product) {
    return haystackOf(product, true);
}

// Gives the same text as the filterText column, since both come from filterTextOf; a product in
// memory and its stored row thus answer a query alike.
std::string CatalogueLocalStore::productFilterText(const PosProduct& product) {
    return filterTextOf(product);
}

// Builds the object that PosProduct::fromJson reads instead of setting fields directly, so the key
// names here have to be the ones fromJson expects. The columns derived at writing time (search
// texts, duplicate key and score, sort key) are not passed on; they are worked out again at the
// next write.
PosProduct CatalogueLocalStore::_productFromRow(const PosProductEntry& row) {
    Json category = nullptr;
    // The category is rebuilt from the product's own row, without a look at the category table. It
    // therefore has an id, a store and a name, but no translations, parent or slug. A name without
    // a category id makes no category.
    if (row.categoryId) {
        category =
            Json{{"id", *row.categoryId}, {"storeId", row.storeId}, {"name", row.categoryName.value_or("")}};
    }
    Json taxProfile = nullptr;
    // The text "{}" stands for no tax profile. Decoding it would give the product an empty profile
    // object in place of null, so it is compared before any parsing, and a row without a tax
    // profile id is not decoded at all.
    if (row.taxProfileId && row.taxProfileJson != "{}") {
        taxProfile = decodeColumn(row.taxProfileJson, Shape::Object, "tax_profile_json");
    }
    Json json = Json::object();
    json["id"] = row.id;
    json["storeId"] = row.storeId;
    json["categoryId"] = textOrNull(row.categoryId);
    json["taxProfileId"] = textOrNull(row.taxProfileId);
    json["centralCatalogItemId"] = textOrNull(row.centralCatalogItemId);
    json["sourceType"] = row.sourceType;
    json["name"] = row.name;
    // The shape given to decodeColumn has to match what _productToCompanion writes for the same
    // column: Object where its fallback is "{}", Array where it is "[]". Change both together.
    json["localizedName"] = decodeColumn(row.localizedNameJson, Shape::Object, "localized_name_json");
    json["description"] = textOrNull(row.description);
    json["sku"] = textOrNull(row.sku);
    json["localReferenceCode"] = textOrNull(row.localReferenceCode);
    json["primaryBarcode"] = textOrNull(row.primaryBarcode);
    json["brandName"] = textOrNull(row.brandName);
    json["subcategoryName"] = textOrNull(row.subcategoryName);
    json["tags"] = decodeColumn(row.tagsJson, Shape::Array, "tags_json");
    json["barcodes"] = decodeColumn(row.barcodesJson, Shape::Array, "barcodes_json");
    json["barcodeDetails"] = decodeColumn(row.barcodeDetailsJson, Shape::Array, "barcode_details_json");
    json["media"] = decodeColumn(row.mediaJson, Shape::Object, "media_json");
    json["baseUnitCode"] = textOrNull(row.baseUnitCode);
    json["saleUnitCode"] = textOrNull(row.saleUnitCode);
    json["purchaseUnitCode"] = textOrNull(row.purchaseUnitCode);
    json["inventoryUnitCode"] = textOrNull(row.inventoryUnitCode);
    json["quantityPrecision"] = row.quantityPrecision;
    json["trackInventory"] = row.trackInventory;
    json["isCustomizable"] = row.isCustomizable;
    json["isSellable"] = row.isSellable;
    json["isActive"] = row.isActive;
    // The price column can hold kUnreadablePriceColumn instead of an amount, so it does not take
    // the plain money conversion used for the compare-at price and the cost below.
    putStoredPrice(json, row.price);
    json["compareAtPriceMinor"] = minorOrNull(row.compareAtPrice);
    json["costMinor"] = db::moneyMinorFromColumn(row.cost);
    json["stockOnHand"] = row.stockOnHand;
    json["stockThresholdLow"] = row.stockThresholdLow;
    // No upper threshold stays null; a 0 here would read as a real limit of zero.
    json["stockThresholdHigh"] = row.stockThresholdHigh ? Json(*row.stockThresholdHigh) : Json(nullptr);
    json["expiryDate"] = timeOrNull(row.expiryDate);
    json["importantDates"] = decodeColumn(row.importantDatesJson, Shape::Array, "important_dates_json");
    json["category"] = std::move(category);
    json["taxProfile"] = std::move(taxProfile);
    json["units"] = decodeColumn(row.unitsJson, Shape::Array, "units_json");
    json["variants"] = decodeColumn(row.variantsJson, Shape::Array, "variants_json");
    json["packagingLevels"] = decodeColumn(row.packagingLevelsJson, Shape::Array, "packaging_levels_json");
    json["modifierGroups"] = decodeColumn(row.modifierGroupsJson, Shape::Array, "modifier_groups_json");
    json["branchSettings"] = decodeColumn(row.branchSettingsJson, Shape::Array, "branch_settings_json");
    json["attributes"] = decodeColumn(row.attributesJson, Shape::Object, "attributes_json");
    json["inheritedSnapshot"] =
        decodeColumn(row.inheritedSnapshotJson, Shape::Object, "inherited_snapshot_json");
    json["overrideMap"] = decodeColumn(row.overrideMapJson, Shape::Object, "override_map_json");
    json["lastSyncedAt"] = timeOrNull(row.lastSyncedAt);
    return PosProduct::fromJson(json);
}

// Takes the same route through JSON as a product. The row's updatedAt and syncStatus describe the
// stored copy and do not reach the domain value.
PosCategory CatalogueLocalStore::_categoryFromRow(const PosCategoryEntry& row) {
    Json json = Json::object();
    json["id"] = row.id;
    json["storeId"] = textOrNull(row.storeId);
    json["parentId"] = textOrNull(row.parentId);
    json["name"] = row.name;
    json["localizedName"] = decodeColumn(row.localizedNameJson, Shape::Object, "localized_name_json");
    json["slug"] = textOrNull(row.slug);
    json["sortOrder"] = row.sortOrder;
    return PosCategory::fromJson(json);
}

// CatalogueStaging::add calls this on a helper thread while it prepares a batch, so it must not
// need a database connection or anything bound to the database thread. Texts, keys and scores
// derived from the product are fixed at this moment: after a change to one of their rules, rows
// already stored keep the old values until they are written again.
db::PosProductEntriesCompanion CatalogueLocalStore::_productToCompanion(const PosProduct& p) const {
    // An empty list dumps as "[]", which is what the Array shape in _productFromRow needs.
    Json importantDates = Json::array();
    for (const auto& date : p.importantDates) {
        importantDates.push_back(date.toApiJson());
    }
    // Read once so that updatedAt and a filled-in lastSyncedAt are the same instant within a row.
    // A product that came without a sync time will read back with this one.
    const DateTime written = now();
    // Designated initialisers must follow the declaration order of the struct, so a new column
    // goes here at the place it has there. A price marked unreadable is stored as
    // kUnreadablePriceColumn, which keeps it apart from a real amount. The duplicate key and score
    // come from the same functions that CatalogueRefreshOrder uses, so stored rows and an arriving
    // refresh judge duplicates by one rule.
    return db::PosProductEntriesCompanion{
        .id = p.id,
        .storeId = p.storeId,
        .categoryId = p.categoryId,
        .categoryName = p.category ? std::optional<std::string>(p.category->name) : std::nullopt,
        .taxProfileId = p.taxProfileId,
        .taxProfileJson = storedJsonText(p.taxProfile, "{}"),
        .centralCatalogItemId = p.centralCatalogItemId,
        .sourceType = p.sourceType,
        .name = p.name,
        .localizedNameJson = storedJsonText(p.localizedName, "{}"),
        .description = p.description,
        .sku = p.sku,
        .localReferenceCode = p.localReferenceCode,
        .primaryBarcode = p.primaryBarcode,
        .brandName = p.brandName,
        .subcategoryName = p.subcategoryName,
        .tagsJson = storedJsonText(p.tags, "[]"),
        .barcodesJson = storedJsonText(p.barcodes, "[]"),
        .barcodeDetailsJson = storedJsonText(p.barcodeDetails, "[]"),
        .mediaJson = storedJsonText(p.media, "{}"),
        .baseUnitCode = p.baseUnitCode,
        .saleUnitCode = p.saleUnitCode,
        .purchaseUnitCode = p.purchaseUnitCode,
        .inventoryUnitCode = p.inventoryUnitCode,
        .quantityPrecision = std::int64_t(p.quantityPrecision),
        .trackInventory = p.trackInventory,
        .isCustomizable = p.isCustomizable,
        .isSellable = p.isSellable,
        .isActive = p.isActive,
        .price = p.priceUnreadable ? kUnreadablePriceColumn : db::moneyColumnFromMinor(p.priceMinor),
        .compareAtPrice = db::moneyColumnFromMinor(p.compareAtPriceMinor),
        .cost = db::moneyColumnFromMinor(p.costMinor),
        .stockOnHand = p.stockOnHand,
        .stockThresholdLow = p.stockThresholdLow,
        .stockThresholdHigh = p.stockThresholdHigh,
        .unitsJson = storedJsonText(p.units, "[]"),
        .variantsJson = storedJsonText(p.variants, "[]"),
        .packagingLevelsJson = storedJsonText(p.packagingLevels, "[]"),
        .modifierGroupsJson = storedJsonText(p.modifierGroups, "[]"),
        .branchSettingsJson = storedJsonText(p.branchSettings, "[]"),
        .attributesJson = storedJsonText(p.attributes, "{}"),
        .inheritedSnapshotJson = storedJsonText(p.inheritedSnapshot, "{}"),
        .overrideMapJson = storedJsonText(p.overrideMap, "{}"),
        .expiryDate = p.expiryDate,
        .importantDatesJson = importantDates.dump(),
        .lastSyncedAt = p.lastSyncedAt.value_or(written),
        .updatedAt = written,
        .syncStatus = std::string("synced"),
        .searchText = haystackOf(p, false),
        .deduplicationKey = PosRepository::_productDeduplicationKey(p),
        .deduplicationScore = std::int64_t(PosRepository::_productDeduplicationScore(p)),
        .filterText = filterTextOf(p),
        .nameSortKey = nameSortKey(p.name),
    };
}

// The clock is read for each category, so categories saved together may differ slightly in
// updatedAt.
db::PosCategoryEntriesCompanion CatalogueLocalStore::_categoryToCompanion(const PosCategory& c) const {
    return db::PosCategoryEntriesCompanion{
        .id = c.id,
        .storeId = c.storeId,
        .parentId = c.parentId,
        .name = c.name,
        .localizedNameJson = c.localizedName.toJson().dump(),
        .slug = c.slug,
        .sortOrder = std::int64_t(c.sortOrder),
        .updatedAt = now(),
        .syncStatus = std::string("synced"),
    };
}

}  // namespace nelvo
