/*
 * Keeps a store's catalogue in the local database and serves it back as whole lists, products by
 * id, cards and searches. Writing flattens a model into columns and JSON texts, with derived
 * search texts and keys beside them, from which the search index is built without decoding the
 * products. Reading rebuilds the product's local JSON form and lets the model decode it. Decoded
 * products, cards and the index are kept with the table generation they were read at, which tells
 * whether they are current. A full replacement builds rows on helper threads while the database
 * thread inserts them.
 */
#include "features/products/data/catalogue_local_store.h"

#include "core/json/json_local_read.h"

#include "core/async/background_slices.h"
#include "core/json/json_decode_error.h"
#include "core/json/local_json_reader.h"
#include "core/logging/nelvo_logger.h"
#include "core/startup/process_heap_policy.h"
#include "core/text/name_sort_key.h"
#include "core/text/unicode_trim.h"
#include "core/value/append_moved.h"
#include "core/value/last_of_each_id.h"
#include "database/core/bulk_write_cache_size.h"
#include "database/schema/money_column.h"
#include "database/tables/sync_cursor_entries.h"
#include "features/products/data/product_search_matches.h"
#include "features/products/data/store_category_rows.h"
#include "features/products/domain/pos_barcode_catalog.h"
#include "features/sale/sale.h"

#include <QString>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace nelvo {
namespace {

using db::PosCategoryEntry;
using db::PosProductEntry;

enum class Shape { Object, Array };

// A stored JSON column: text that is not JSON, or JSON of another shape, fails the read.
Json decodeColumn(const std::string& text, Shape shape, std::string_view column) {
    return shape == Shape::Object ? json_local::storedObject(text, column)
                                  : json_local::storedArray(text, column);
}

// A stored list column read as the product's field `key`, failing as a whole product read would.
template <class T>
std::vector<T> storedRecordList(std::string_view text, std::string_view column, const char* key) {
    // The reader looks lists up by field name, so the bare array is first wrapped in an object
    // under `key`.
    Json decoded = Json::object();
    decoded[key] = decodeColumn(std::string(text), Shape::Array, column);
    return LocalJsonReader(decoded, "PosProduct").recordList<T>(key);
}

// An absent value becomes an explicit JSON null, so the key is still present when the model
// decodes.
Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json timeOrNull(const std::optional<DateTime>& value) {
    return value ? Json(value->toIso8601String()) : Json(nullptr);
}

// Keeps an absent amount absent. _asMinor below is the counterpart that turns it into 0.
Json minorOrNull(const std::optional<double>& major) {
    const auto minor = db::moneyMinorFromColumn(major);
    return minor ? Json(*minor) : Json(nullptr);
}

// The next ids of a listing, read where its keystroke read its first ones.
QCoro::Task<std::vector<std::string>> nextListedIds(std::shared_ptr<AppDatabase> database,
                                                    std::shared_ptr<ProductSearchMatches> matches,
                                                    std::size_t count) {
    // The callback holds its own copy of the matches and the count, and the coroutine's frame
    // holds the database, so what the read uses stays alive while it is pending, even if the
    // caller lets go of the listing.
    auto reading = database->read([matches, count](SqlConnection&) { return matches->nextIds(count); });
    co_return co_await std::move(reading);
}

// Only the products page's texts need an index of everything.
ProductSearchIndex::Parts partsFor(const ProductSearchRequest& request) {
    // An index of everything also serves plain searches, but not the other way round;
    // productSearchIndex relies on that when it decides whether the kept index will do.
    return request.text == ProductSearchIndex::Text::filter ? ProductSearchIndex::Parts::everything
                                                            : ProductSearchIndex::Parts::search;
}

// The store id and the query are left out on purpose of the filter: the first chooses the index
// and the second becomes the needle.
ProductSearchIndex::Filter indexFilter(const ProductSearchRequest& request) {
    return {.includeInactive = request.includeInactive,
            .categoryId = request.categoryId,
            .deduplicate = request.deduplicate,
            .text = request.text,
            .limit = request.limit};
}

std::vector<std::string> listedIds(const ProductSearchIndex& index, const std::string& needle,
                                   const ProductSearchRequest& request) {
    // Positions have a meaning only within this one index, so they are turned into product ids
    // before the caller lets the index go.
    std::vector<std::string> ids;
    for (const std::uint32_t position : index.match(needle, indexFilter(request))) {
        ids.push_back(index.id(position));
    }
    return ids;
}

// The models that `read` hands to its placing function, in the order of `ids` (a repeated id at its
// first place); ids that got none are left out.
template <class Model, class Read>
std::vector<Model> inIdOrder(const std::vector<std::string>& ids, Read read) {
    // Maps each id to its first place, since try_emplace leaves an existing entry alone. For ids
    // [b, a, b] it holds b at 0 and a at 1. If the reader delivers a and then b, the result is
    // still [b, a]; slot 2 stays empty and is skipped at the end.
    std::unordered_map<std::string, std::size_t> placeOf;
    placeOf.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        placeOf.try_emplace(ids[i], i);
    }
    std::vector<std::optional<Model>> placed(ids.size());
    // Models may arrive in any order and over several queries, which is what lets the callers
    // split a long id list. A model whose id was not asked for is dropped, and a second one for
    // the same id replaces the first.
    read([&](const std::string& id, Model model) {
        if (const auto place = placeOf.find(id); place != placeOf.end()) {
            placed[place->second] = std::move(model);
        }
    });
    std::vector<Model> models;
    models.reserve(ids.size());
    for (auto& model : placed) {
        if (model) {
            models.push_back(std::move(*model));
        }
    }
    return models;
}

// The ids that a look-up in a decoded cache found nothing for, in their order.
std::vector<std::string> idsNotKept(const std::vector<std::string>& ids,
                                    const std::vector<std::optional<PosProduct>>& kept) {
    // `kept` has to run parallel to `ids`, entry i answering for id i. An id that is repeated and
    // not found is listed twice here; the readers that take this list place it once through
    // inIdOrder.
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!kept[i]) {
            missing.push_back(ids[i]);
        }
    }
    return missing;
}

// Goes through QString so that letters beyond ASCII are lowered too. Stored texts and queries both
// pass through here, and they have to, or the two would not compare alike.
std::string lowerCase(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// A query of nothing but whitespace becomes empty, which readProducts takes as no search at all.
std::string normalizedQuery(std::string_view query) {
    return lowerCase(std::string(trimUnicodeWhitespace(query)));
}

// `first` is shared by all calls that build one text: the space goes in front of each entry except
// the first. An empty entry still brings its space, so "Tea" followed by an empty sku gives "Tea
// ".
void appendEntry(std::string& haystack, std::string_view entry, bool& first) {
    if (!first) {
        haystack.push_back(' ');
    }
    first = false;
    haystack.append(entry);
}

void appendValues(std::string& haystack, const TextMap& map, bool& first) {
    for (const auto& [language, text] : map) {
        appendEntry(haystack, text, first);
    }
}

}  // namespace

CatalogueLocalStore::CatalogueLocalStore(std::shared_ptr<AppDatabase> database, IdGenerator newId,
                                         const Clock& clock)
    : database_(std::move(database)), newId_(std::move(newId)), clock_(clock) {
    // An empty generator is replaced by one giving random UUIDs in lower case without braces, so
    // newId_ holds something callable from here on.
    if (!newId_) {
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); };
    }
}

// An absent amount counts as 0, which suits the cost; where absence has to survive, minorOrNull is
// used.
std::int64_t CatalogueLocalStore::_asMinor(std::optional<double> major) {
    return major ? db::moneyMinorFromColumn(*major) : 0;
}

namespace {

// The price column holds no negative amount the till could sell at: a product whose price the
// service sent unreadable or below zero is stored with this, and any negative price reads back as
// unreadable (rows stored before carried such prices as they came).
constexpr double kUnreadablePriceColumn = -1.0;

// A column value of -1.0 gives priceMinor 0 and the flag, while 0.0 is an ordinary price of
// nothing. The flag is written only when it is true, so a readable price leaves the key out.
void putStoredPrice(Json& json, double price) {
    const bool unreadable = price < 0;
    json["priceMinor"] = unreadable ? 0 : db::moneyMinorFromColumn(price);
    if (unreadable) {
        json["priceUnreadable"] = true;
    }
}

// A stored row carries its category's name only, so the text stored with a row leaves the
// category's names per language out, as a search over the decoded row would.
std::string haystackOf(const PosProduct& p, bool categoryLanguages) {
    // Builds one lower-case text with a space between its parts. A product named "Tea" with the
    // sku "T1" and no names per language starts with "tea t1". The order and the bare spaces of
    // absent fields are part of the stored value, so after a change here old rows and new ones
    // would hold different texts for the same product.
    std::string haystack;
    haystack.reserve(p.name.size() + 64);
    bool first = true;
    appendEntry(haystack, p.name, first);
    appendValues(haystack, p.localizedName, first);
    // Absent fields are entered as empty texts and not skipped.
    for (const auto* field : {&p.sku, &p.localReferenceCode, &p.primaryBarcode, &p.brandName}) {
        appendEntry(haystack, field->value_or(""), first);
    }
    appendEntry(haystack, p.category ? p.category->name : std::string(), first);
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
    return lowerCase(haystack);
}

// The products page's texts: only the fields its filter names, each ended by the separator so a
// query never runs from one field into the next.
std::string filterTextOf(const PosProduct& p) {
    std::string text;
    text.reserve(p.name.size() + 64);
    // An absent field still adds its separator: the text of a product named "Tea" without sku and
    // brand starts with "tea" and three separators in a row.
    auto add = [&](std::string_view field) {
        text.append(field);
        text.push_back(ProductSearchIndex::kFieldSeparator);
    };
    add(p.name);
    add(p.sku.value_or(""));
    add(p.brandName.value_or(""));
    add(p.category ? p.category->name : std::string());
    add(p.description.value_or(""));
    for (const auto& barcode : p.barcodes) {
        add(barcode);
    }
    for (const auto& variant : p.variants) {
        add(variant.name);
        add(variant.sku.value_or(""));
        add(variant.barcode.value_or(""));
    }
    return lowerCase(text);
}

}  // namespace

// Takes in the category's names per language when the model has them, unlike the text that
// _productToCompanion stores with the row.
std::string CatalogueLocalStore::productSearchHaystack(const PosProduct& product) {
    return haystackOf(product, true);
}

std::string CatalogueLocalStore::productFilterText(const PosProduct& product) {
    return filterTextOf(product);
}

PosProduct CatalogueLocalStore::_productFromRow(const PosProductEntry& row) {
    // Builds the product's local JSON form from the row and hands it to the model's own decoder,
    // so a stored product is read by the same rules as any other local one. A single JSON column
    // that does not decode fails the whole row.
    Json category = nullptr;
    // The row holds no more of a category than its id and name, so a small object is put together
    // from these and the row's store. A missing name becomes an empty one.
    if (row.categoryId) {
        category =
            Json{{"id", *row.categoryId}, {"storeId", row.storeId}, {"name", row.categoryName.value_or("")}};
    }
    Json taxProfile = nullptr;
    // "{}" is what _productToCompanion writes when there is no profile to store. Decoding it would
    // turn no profile into an empty one, so it is left as null, even if the row names a profile
    // id.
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
    putStoredPrice(json, row.price);
    // An absent compare-at price stays null, while the cost on the next line falls back to 0.
    json["compareAtPriceMinor"] = minorOrNull(row.compareAtPrice);
    json["costMinor"] = _asMinor(row.cost);
    json["stockOnHand"] = row.stockOnHand;
    json["stockThresholdLow"] = row.stockThresholdLow;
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

PosCategory CatalogueLocalStore::_categoryFromRow(const PosCategoryEntry& row) {
    // Follows the same route as a product row: local JSON form first, then the model's decoder.
    // The store id may be null, which marks a category that readCategories lists for every store.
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

QCoro::Task<std::vector<PosProduct>> CatalogueLocalStore::readProducts(
    bool includeInactive, std::string storeId, std::string query, std::optional<std::string> categoryId) {
    // With search text the index picks the ids and their order; without it the store's rows are
    // read by name and filtered one by one.
    const std::string needle = normalizedQuery(query);
    // A category id that is present but empty counts as no category filter in the plain list.
    const bool byCategory = categoryId && !categoryId->empty();
    // Capturing by reference works because the coroutine's frame, which holds the parameters and
    // the needle, stays in place until the awaited read has finished.
    co_return co_await database_->read([&](SqlConnection& connection) {
        if (!needle.empty()) {
            const auto index = productSearchIndex(connection, storeId);
            std::vector<std::string> ids;
            // Deduplication is switched off, in line with the plain list below, which does not
            // merge products either.
            for (const std::uint32_t position : index->match(
                     needle,
                     {.includeInactive = includeInactive, .categoryId = categoryId, .deduplicate = false})) {
                ids.push_back(index->id(position));
            }
            return productsByIds(connection, ids);
        }
        std::vector<PosProduct> products;
        database_->posProductEntries().selectEach(
            connection, db::eq(&PosProductEntry::storeId, storeId),
            {db::asc(&PosProductEntry::name), db::asc(&PosProductEntry::id)}, {}, [&](PosProductEntry&& row) {
                PosProduct product = _productFromRow(row);
                // Both filters look at the decoded model, so a row they leave out has been decoded
                // all the same and has to be decodable.
                if (!includeInactive && !product.isActive) {
                    return;
                }
                if (byCategory && product.categoryId != categoryId) {
                    return;
                }
                products.push_back(std::move(product));
            });
        return products;
    });
}

QCoro::Task<std::vector<PosCategory>> CatalogueLocalStore::readCategories(std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosCategory> categories;
        // Rows without a store id are listed for every store. Equal sort orders fall back to the
        // name.
        database_->posCategoryEntries().selectEach(
            connection, db::eq(&PosCategoryEntry::storeId, storeId) || db::isNull(&PosCategoryEntry::storeId),
            {db::asc(&PosCategoryEntry::sortOrder), db::asc(&PosCategoryEntry::name)}, {},
            [&](PosCategoryEntry&& row) { categories.push_back(_categoryFromRow(row)); });
        return categories;
    });
}

QCoro::Task<std::vector<PosProduct>> CatalogueLocalStore::readProductCategoryCarriers(std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Two columns of each product in the product list's own order: a category takes its place
        // from its first product and its name from its last, as a walk of the list would give.
        SqlStatement statement = connection.prepare(
            "SELECT category_id, category_name FROM pos_product_entries "
            "WHERE store_id = ?1 AND is_active <> 0 AND category_id IS NOT NULL "
            "ORDER BY name ASC, id ASC");
        statement.bind(1, storeId);
        // The carriers are products in form only: categoryId and category are set and the other
        // fields keep their defaults.
        std::vector<PosProduct> carriers;
        std::unordered_map<std::string, std::size_t> placeOf;
        while (statement.step()) {
            // The query already leaves out null category ids, but the name in column 1 may still
            // be null, and a category without a name is not listed.
            if (statement.isNull(1)) {
                continue;
            }
            const auto trimmedText = [&statement](int column) {
                return QString::fromStdString(statement.columnText(column)).trimmed().toStdString();
            };
            std::string id = trimmedText(0);
            std::string name = trimmedText(1);
            // Checked after trimming, so an id or a name made of blanks is skipped as well.
            if (id.empty() || name.empty()) {
                continue;
            }
            // emplace is offered the place a new carrier would take and reports whether the id is
            // new. Rows (c1, Tea), (c2, Milk), (c1, Teas) give c1 at place 0 and c2 at place 1,
            // and the third row only renames c1 to "Teas".
            const auto [place, added] = placeOf.emplace(id, carriers.size());
            if (added) {
                PosProduct carrier;
                // The id is copied here before the next statement moves it. In the other order
                // categoryId would be set from a string already moved from.
                carrier.categoryId = id;
                carrier.category = PosCategory{.id = std::move(id), .name = std::move(name)};
                carriers.push_back(std::move(carrier));
            } else {
                carriers[place->second].category->name = std::move(name);
            }
        }
        return carriers;
    });
}

}  // namespace nelvo

namespace nelvo {
namespace {

using db::PosBarcodeIndexEntriesCompanion;

// A JSON column holds the field as the product's local form writes it; each field is written by
// itself, so a row never builds the whole form only to cut it into columns.
template <class Field>
std::string columnText(const Field& field, const char* fallback) {
    // `fallback` has to match the column's shape, "[]" for lists and "{}" for objects, because the
    // read rejects text of another shape.
    const Json value = model_fields::localValue(field);
    return value.is_null() ? std::string(fallback) : value.dump();
}

// The key of a marker row in the sync cursor table. The row's presence is the whole message; its
// other columns are not read back here.
constexpr char kCostUnseen[] = "catalog_cost_unseen";
// The most ids bound in one IN list, and also the number of products in one slice of built rows. A
// list of 1,200 ids takes three queries, of 500, 500 and 200.
constexpr std::size_t kIdsPerQuery = 500;

// Three threads build product rows about as fast as the database thread inserts them; a small
// machine keeps a core for the database thread and one for the barcode rows.
std::size_t productRowLanes() {
    // Gives 3 lanes from five cores up, 2 with four cores and 1 below that. hardware_concurrency
    // may return 0 when it cannot tell, which ends at 1 too.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 5 ? 3 : cores >= 4 ? 2 : 1;
}

}  // namespace

// Gives a partial product: apart from the id, the tracking flag, the stock figure and the lists
// asked for, the fields keep their defaults. It must not be written back as a whole row;
// updateProductStock, which writes only the parts named as changed, is its counterpart.
std::optional<PosProduct> CatalogueLocalStore::readProductStock(SqlConnection& connection,
                                                                const std::string& id,
                                                                ProductStockParts lists) const {
    // Only the columns lowering the stock reads, and of its JSON lists only those the sold lines
    // touch: parsing the lists cost a checkout more than its own writes. A list whose text was
    // decoded (or written) lately is not parsed again: a unit list stays the same sale after sale.
    SqlStatement statement = connection.prepare(
        "SELECT track_inventory, stock_on_hand, units_json, variants_json, branch_settings_json "
        "FROM pos_product_entries WHERE id = ?1");
    statement.bind(1, id);
    // No row gives an empty optional, which the caller can tell apart from a product whose stock
    // is 0.
    if (!statement.step()) {
        return std::nullopt;
    }
    PosProduct product;
    product.id = id;
    product.trackInventory = statement.columnInt64(0) != 0;
    product.stockOnHand = statement.columnDouble(1);
    // A list that was not asked for stays empty, which says nothing about what the row holds. The
    // cache is looked up by the stored text, so a changed column is parsed anew without any step
    // to clear the old entry.
    if (lists.units) {
        product.units = stockLists_->units.decoded(statement.columnText(2), [](std::string_view text) {
            return storedRecordList<PosUnit>(text, "units_json", "units");
        });
    }
    if (lists.variants) {
        product.variants = stockLists_->variants.decoded(statement.columnText(3), [](std::string_view text) {
            return storedRecordList<PosVariant>(text, "variants_json", "variants");
        });
    }
    if (lists.branchSettings) {
        product.branchSettings =
            stockLists_->branchSettings.decoded(statement.columnText(4), [](std::string_view text) {
                return storedRecordList<PosBranchAvailability>(text, "branch_settings_json",
                                                               "branchSettings");
            });
    }
    return product;
}

void CatalogueLocalStore::updateProductStock(SqlConnection& connection, const PosProduct& product,
                                             ProductStockParts changed) const {
    // Without a change nothing is written, so updatedAt stays and the table does not count a write
    // that would put the kept cards and the search index out of date. The units flag plays no
    // part, as units are not written here.
    if (!changed.stockOnHand && !changed.variants && !changed.branchSettings) {
        return;
    }
    // Only the columns set on this companion are meant to change. The stored search and filter
    // texts are not rebuilt, since neither is made from stock figures.
    db::PosProductEntriesCompanion stock{.updatedAt = now()};
    if (changed.stockOnHand) {
        stock.stockOnHand = product.stockOnHand;
    }
    if (changed.variants) {
        stock.variantsJson = columnText(product.variants, "[]");
    }
    if (changed.branchSettings) {
        std::string text = columnText(product.branchSettings, "[]");
        // The next sale of this product reads back exactly this text; a finite figure survives
        // the text unchanged, so the list needs no parse then.
        const bool finite =
            std::all_of(product.branchSettings.begin(), product.branchSettings.end(),
                        [](const PosBranchAvailability& entry) {
                            return std::isfinite(entry.stockOnHand) && std::isfinite(entry.stockThresholdLow);
                        });
        // JSON has no number for NaN or infinity, so a list holding one would read back different
        // from the list in memory. It is not remembered then, and the next read parses the stored
        // text.
        if (finite) {
            // Has to come before the text is moved into the companion below.
            stockLists_->branchSettings.remember(text, product.branchSettings);
        }
        stock.branchSettingsJson = std::move(text);
    }
    database_->posProductEntries().update(connection, stock,
                                          db::Table<db::PosProductEntry>::keyCondition(product.id));
}

// The counterpart of _productFromRow: a field added to one needs its line in the other, or it is
// lost on the way through the database. The category is cut down to its id and name here.
db::PosProductEntriesCompanion CatalogueLocalStore::_productToCompanion(const PosProduct& p) const {
    // Each date is written by its own toApiJson, and the column is filled from this array
    // directly; a product without dates stores "[]".
    Json importantDates = Json::array();
    for (const auto& date : p.importantDates) {
        importantDates.push_back(date.toApiJson());
    }
    // One reading of the clock serves updatedAt and stands in for a missing lastSyncedAt, so for a
    // product that came without a sync time the two are equal.
    const DateTime written = now();
    // An unreadable price is stored as -1.0, which putStoredPrice turns back into the flag. The
    // search text, filter text, deduplication values and sort key are derived from the same model,
    // so a change of a name, code or category has to write them along with it. Otherwise searches
    // would go on using the old values, as the index takes them from the row without comparing
    // them with the other columns.
    return db::PosProductEntriesCompanion{
        .id = p.id,
        .storeId = p.storeId,
        .categoryId = p.categoryId,
        .categoryName = p.category ? std::optional<std::string>(p.category->name) : std::nullopt,
        .taxProfileId = p.taxProfileId,
        .taxProfileJson = columnText(p.taxProfile, "{}"),
        .centralCatalogItemId = p.centralCatalogItemId,
        .sourceType = p.sourceType,
        .name = p.name,
        .localizedNameJson = columnText(p.localizedName, "{}"),
        .description = p.description,
        .sku = p.sku,
        .localReferenceCode = p.localReferenceCode,
        .primaryBarcode = p.primaryBarcode,
        .brandName = p.brandName,
        .subcategoryName = p.subcategoryName,
        .tagsJson = columnText(p.tags, "[]"),
        .barcodesJson = columnText(p.barcodes, "[]"),
        .barcodeDetailsJson = columnText(p.barcodeDetails, "[]"),
        .mediaJson = columnText(p.media, "{}"),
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
        .unitsJson = columnText(p.units, "[]"),
        .variantsJson = columnText(p.variants, "[]"),
        .packagingLevelsJson = columnText(p.packagingLevels, "[]"),
        .modifierGroupsJson = columnText(p.modifierGroups, "[]"),
        .branchSettingsJson = columnText(p.branchSettings, "[]"),
        .attributesJson = columnText(p.attributes, "{}"),
        .inheritedSnapshotJson = columnText(p.inheritedSnapshot, "{}"),
        .overrideMapJson = columnText(p.overrideMap, "{}"),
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

db::PosCategoryEntriesCompanion CatalogueLocalStore::_categoryToCompanion(const PosCategory& c) const {
    // _categoryFromRow reads the first seven of these columns back; updatedAt and syncStatus
    // belong to the row alone.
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

std::vector<PosBarcodeIndexEntriesCompanion> CatalogueLocalStore::_barcodeIndexCompanionsForProduct(
    const PosProduct& product) const {
    // A candidate for a row, before it is checked. The defaults suit a code taken from a plain
    // product field: active, not archived and without an entry id.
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
    const DateTime written = now();
    std::vector<PosBarcodeIndexEntriesCompanion> rows;
    // Lives for one product only, so the same code on two products gives a row for each.
    std::set<std::string> seen;
    auto addEntry = [&](const Offer& o) {
        // Checked before the key is built, so a blank code takes no place in `seen`.
        const std::string normalized = PosBarcodeCatalog::normalize(o.barcode);
        if (normalized.empty()) {
            return;
        }
        // Absent parts enter the key as empty text between their bars, which keeps each part in
        // its own position: a unit code cannot be taken for a variant id with the same text.
        const std::string key = normalized + "|" + o.contextType + "|" + o.contextReference + "|" +
                                o.barcodeEntryId.value_or("") + "|" + o.unitCode.value_or("") + "|" +
                                o.variantId.value_or("") + "|" + o.variantKey.value_or("") + "|" +
                                o.packagingLevelId.value_or("");
        if (!seen.insert(key).second) {
            return;
        }
        // An entry's own id is used as the row id as it stands. Two entries may bring the same id
        // with different codes, and both then give a row; buildBarcodeRows sorts such repeats out
        // during a full refresh.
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
    auto view = [](const std::optional<std::string>& value) {
        return value ? std::optional<std::string_view>(*value) : std::nullopt;
    };
    // A context set on the entry wins. Otherwise it is inferred from whether the entry names a
    // packaging level, a unit or a variant.
    for (const PosBarcode& entry : product.barcodeDetails) {
        const std::string contextType =
            entry.contextType ? *entry.contextType
                              : PosBarcodeCatalog::inferContext(view(entry.packagingLevelId),
                                                                view(entry.unitCode), view(entry.variantKey));
        const PosVariant* variant = nullptr;
        // The first variant with the entry's key is taken. An entry without a key is not looked up
        // at all, so it cannot be matched with a variant that has no key either.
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
        // The context and the variant id have to be settled first, as the default reference is
        // worked out from both.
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
    // Offered even if a detailed entry holds the same code, because that entry's id is part of its
    // key. With normalizing leaving the code as it is, entry e1 with code 123 and a primary code
    // of 123 on product p1 give two rows, "e1" and "fallback:p1:item:item:123".
    if (product.primaryBarcode && !product.primaryBarcode->empty()) {
        addEntry({.barcode = *product.primaryBarcode,
                  .contextType = "item",
                  .contextReference = "item",
                  .barcodeType = "EAN13",
                  .sourceType = "external_standard",
                  .purpose = "sale",
                  .isPrimary = true});
    }
    for (const PosVariant& variant : product.variants) {
        const std::string reference = variant.variantKey ? *variant.variantKey : variant.id;
        // One offer serves both codes of the variant. The code is filled in before each call, and
        // addEntry copies what it needs, so changing the offer afterwards does not touch rows
        // already made.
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
        // The second code gets a row of its own only if its text differs from the primary one, and
        // that row is not primary. A variant with just this code therefore has no primary row from
        // this pass.
        if (variant.barcode && !variant.barcode->empty() && variant.barcode != variant.primaryBarcode) {
            offer.barcode = *variant.barcode;
            offer.isPrimary = false;
            addEntry(offer);
        }
    }
    return rows;
}

// Collects the stored costs, by product id, for those products whose incoming cost is hidden. An
// id missing from the result has no stored row, so its product keeps the cost it came with.
std::unordered_map<std::string, std::int64_t> CatalogueLocalStore::cachedCosts(
    SqlConnection& connection, const std::vector<PosProduct>& products) const {
    std::vector<std::string> hidden;
    for (const PosProduct& product : products) {
        if (!product.costVisible) {
            hidden.push_back(product.id);
        }
    }
    std::unordered_map<std::string, std::int64_t> stored;
    // When all costs are visible `hidden` is empty, the loop does not run and no query is made.
    for (std::size_t from = 0; from < hidden.size(); from += kIdsPerQuery) {
        const std::vector<std::string> slice(
            hidden.begin() + std::ptrdiff_t(from),
            hidden.begin() + std::ptrdiff_t(std::min(hidden.size(), from + kIdsPerQuery)));
        database_->posProductEntries().selectEach(
            connection, db::isIn(&PosProductEntry::id, slice), {}, {},
            [&](PosProductEntry&& row) { stored[row.id] = db::moneyMinorFromColumn(row.cost); });
    }
    return stored;
}

// A hidden cost is replaced by the one already stored, so saving the products afterwards does not
// overwrite a known cost. Visible costs are left alone. This has to run before the stored rows are
// deleted or written over.
std::vector<PosProduct> CatalogueLocalStore::_withCachedCost(SqlConnection& connection,
                                                             std::vector<PosProduct> products) const {
    const auto stored = cachedCosts(connection, products);
    for (PosProduct& product : products) {
        if (!product.costVisible) {
            if (const auto found = stored.find(product.id); found != stored.end()) {
                product.costMinor = found->second;
            }
        }
    }
    return products;
}

// The barcode rows of a full refresh as a helper thread hands them on, a slice of products at a
// time: the rows whose id comes up for the first time in the refresh, with those ids (cleared
// before the rows are written), and the rows repeating an id of an earlier row.
struct CatalogueLocalStore::BarcodeRowSlice {
    // Runs parallel to `rows`: the id of each of those rows, in the same order.
    std::vector<std::string> ids;
    std::vector<db::PosBarcodeIndexEntriesCompanion> rows;
    // May repeat an id from `rows` of this very slice or of an earlier one, so these are written
    // after `rows` and by upsert.
    std::vector<db::PosBarcodeIndexEntriesCompanion> repeats;
};

void CatalogueLocalStore::buildProductRows(const std::vector<PosProduct>& products,
                                           const std::unordered_map<std::string, std::int64_t>& stored,
                                           std::size_t lane, std::size_t lanes,
                                           const std::function<bool(ProductRowSlice)>& handOn) const {
    // Lane n of N builds slices n, n + N, n + 2N and so on, so the lanes share the products
    // without overlap or gap. With 3 lanes and 2,000 products, lane 0 builds products 0 to 499 and
    // 1500 to 1999, lane 1 builds 500 to 999 and lane 2 builds 1000 to 1499. A lane whose first
    // slice lies beyond the end builds nothing.
    for (std::size_t from = lane * kIdsPerQuery; from < products.size(); from += lanes * kIdsPerQuery) {
        const std::size_t to = std::min(products.size(), from + kIdsPerQuery);
        ProductRowSlice rows;
        rows.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) {
            const PosProduct& product = products[i];
            // The cached-cost rule, applied row by row: the models are not copied.
            const auto cost = product.costVisible ? stored.end() : stored.find(product.id);
            // The end iterator stands for two cases, a visible cost and a hidden one with nothing
            // stored; in both the model is written as it came.
            if (cost == stored.end()) {
                rows.push_back(_productToCompanion(product));
            } else {
                // This is the one case that copies the model: `products` is read by other threads
                // at the same time and must not be changed here.
                PosProduct costed = product;
                costed.costMinor = cost->second;
                rows.push_back(_productToCompanion(costed));
            }
        }
        // A false answer ends the lane early, and its remaining slices are not built.
        if (!handOn(std::move(rows))) {
            return;
        }
    }
}

void CatalogueLocalStore::buildBarcodeRows(const std::vector<PosProduct>& products,
                                           const std::function<bool(BarcodeRowSlice)>& handOn) const {
    // Each row is built once and only a slice of them is held: a large catalogue has several per
    // product. A repeated id is written over its first row in the order received, so it keeps its
    // first place and its last row.
    std::unordered_set<std::string> seen;
    // Runs in a single lane, unlike the product rows: `seen` has to meet the rows in catalogue
    // order to tell the first row of an id from its repeats.
    for (std::size_t from = 0; from < products.size(); from += kIdsPerQuery) {
        BarcodeRowSlice slice;
        for (std::size_t i = from; i < std::min(products.size(), from + kIdsPerQuery); ++i) {
            for (auto& row : _barcodeIndexCompanionsForProduct(products[i])) {
                // If two products both bring entry id e1, the first row goes to `rows` and the
                // second to `repeats`, even when they fall in different slices, since `seen` lasts
                // for the whole refresh. The id is copied into both lists before the row is moved.
                if (seen.insert(row.id.value()).second) {
                    slice.ids.push_back(row.id.value());
                    slice.rows.push_back(std::move(row));
                } else {
                    slice.repeats.push_back(std::move(row));
                }
            }
        }
        if (!handOn(std::move(slice))) {
            return;
        }
    }
}

QCoro::Task<void> CatalogueLocalStore::replaceCatalog(std::vector<PosCategory> categories,
                                                      std::vector<PosProduct> products, std::string storeId) {
    // Product rows go in by plain insert, which has no room for a second row with the same key, so
    // repeated ids are settled before anything is written.
    categories = lastOfEachId(std::move(categories), [](const PosCategory& c) { return c.id; });
    products = lastOfEachId(std::move(products), [](const PosProduct& p) { return p.id; });
    // Reads take turns with this write on the database thread, so none of them sees the store
    // between the deletes and the inserts.
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        const BulkWriteCacheSize cache(connection);
        // Has to be read before the deletes below, which take the stored costs away with their
        // rows.
        const auto stored = cachedCosts(connection, products);
        // Helper threads build the product and the barcode rows a few slices ahead of the
        // inserts, so building and inserting overlap; the models and costs they read outlive them.
        // A product row (its JSON columns, haystack and keys) takes longer to build than to
        // insert, so several threads build them.
        InterleavedBackgroundSlices<ProductRowSlice> productSlices(
            [&](std::size_t lane, std::size_t lanes, const auto& handOn) {
                buildProductRows(products, stored, lane, lanes, handOn);
            },
            productRowLanes());
        BackgroundSlices<BarcodeRowSlice> barcodeSlices(
            [&](const auto& handOn) { buildBarcodeRows(products, handOn); });
        const auto& productTable = database_->posProductEntries();
        const auto& barcodeTable = database_->posBarcodeIndexEntries();
        replaceStoreCategoryRows(*this, connection, categories, storeId);
        // Clearing by store is what removes products that have left the catalogue; the deletes by
        // id further down reach incoming ids only.
        productTable.deleteWhere(connection, db::eq(&PosProductEntry::storeId, storeId));
        barcodeTable.deleteWhere(connection, db::eq(&db::PosBarcodeIndexEntry::storeId, storeId));
        // Incoming ids are cleared wherever they lie (another store's rows included). Once the
        // store's own rows went, the table of a till serving one store is empty, and then no id
        // needs looking up.
        auto holdsRows = [&](const auto& table) { return table.count(connection) > 0; };
        // Deletes in slices of kIdsPerQuery. With 1,200 items the loop deletes two full slices,
        // and the last 200 ids go in the step after it. `idOf` gets the id from an item, so the
        // same helper takes products and plain ids.
        auto deleteIds = [&](const auto& table, auto idColumn, const auto& items, auto idOf) {
            std::vector<std::string> slice;
            for (const auto& item : items) {
                slice.push_back(idOf(item));
                if (slice.size() == kIdsPerQuery) {
                    table.deleteWhere(connection, db::isIn(idColumn, slice));
                    slice.clear();
                }
            }
            if (!slice.empty()) {
                table.deleteWhere(connection, db::isIn(idColumn, slice));
            }
        };
        // Rows still present belong to other stores, and only they could clash with an incoming
        // id.
        if (holdsRows(productTable)) {
            deleteIds(productTable, &PosProductEntry::id, products, [](const PosProduct& p) { return p.id; });
        }
        // An empty optional marks the end of the slices.
        while (std::optional<ProductRowSlice> rows = productSlices.next()) {
            productTable.insertAll(connection, *rows);
        }
        // Asked once, before the first insert. Later the table would hold the new rows of this
        // refresh, and the answer would be yes even for a till with one store.
        const bool barcodesElsewhere = holdsRows(barcodeTable);
        while (std::optional<BarcodeRowSlice> slice = barcodeSlices.next()) {
            // The slice's ids are all new to this refresh, so clearing them cannot remove a row
            // that an earlier slice has just written.
            if (barcodesElsewhere) {
                deleteIds(barcodeTable, &db::PosBarcodeIndexEntry::id, slice->ids,
                          [](const std::string& id) { return id; });
            }
            barcodeTable.insertAll(connection, slice->rows);
            // Has to follow the insert, as a repeat may belong to a row of this same slice.
            // Written in the order received, the last row of an id is the one that remains.
            barcodeTable.upsertAll(connection, slice->repeats);
        }
    });
    // The models of a whole catalogue take a few hundred milliseconds to free; the caller does not
    // wait for that.
    QThreadPool::globalInstance()->start([doomed = std::make_shared<std::vector<PosProduct>>(
                                              std::move(products))]() mutable { doomed.reset(); });
}

QCoro::Task<void> CatalogueLocalStore::setCatalogCostUnseen(bool unseen) {
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        const auto& table = database_->syncCursorEntries();
        // Setting the marker twice only renews its time, and clearing it when it is not there
        // leaves the same state as before.
        if (unseen) {
            table.upsert(connection, db::SyncCursorEntriesCompanion{.resource = std::string(kCostUnseen),
                                                                    .lastSyncedAt = now().toUtc(),
                                                                    .metadataJson = std::string("{}")});
        } else {
            table.deleteByKey(connection, kCostUnseen);
        }
    });
}

QCoro::Task<bool> CatalogueLocalStore::catalogCostUnseen() {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Only whether the row exists counts, not what its columns hold.
        return database_->syncCursorEntries().findByKey(connection, kCostUnseen).has_value();
    });
}

std::vector<PosProduct> CatalogueLocalStore::productsByIds(SqlConnection& connection,
                                                           const std::vector<std::string>& ids) const {
    // Ids without a row are left out, and the order the database returns does not matter, since
    // each model is placed by its id. An id repeated in two slices is read twice and placed once.
    return inIdOrder<PosProduct>(ids, [&](const auto& place) {
        for (std::size_t from = 0; from < ids.size(); from += kIdsPerQuery) {
            const std::vector<std::string> slice(
                ids.begin() + std::ptrdiff_t(from),
                ids.begin() + std::ptrdiff_t(std::min(ids.size(), from + kIdsPerQuery)));
            database_->posProductEntries().selectEach(
                connection, db::isIn(&PosProductEntry::id, slice), {}, {},
                [&](PosProductEntry&& row) { place(row.id, _productFromRow(row)); });
        }
    });
}

// The answer comes from the index in memory; product rows are read only when that index has to be
// built or brought up to date. An empty result simply means that nothing matched.
QCoro::Task<std::vector<std::string>> CatalogueLocalStore::searchProductIds(ProductSearchRequest request) {
    const std::string needle = normalizedQuery(request.query);
    co_return co_await database_->read([&](SqlConnection& connection) {
        const auto index = productSearchIndex(connection, request.storeId, partsFor(request));
        return listedIds(*index, needle, request);
    });
}

QCoro::Task<std::vector<ProductNameMatch>> CatalogueLocalStore::searchProductNames(
    ProductSearchRequest request, std::string nameText, bool wholeName, std::size_t limit) {
    // Two texts are at work: the needle picks candidates through the index, and `wanted` is then
    // compared with the name alone. `wanted` is lowered but not trimmed, so blanks at its ends
    // count.
    const std::string needle = normalizedQuery(request.query);
    const std::string wanted = lowerCase(nameText);
    co_return co_await database_->read([&](SqlConnection& connection) {
        ProductSearchIndex::Filter filter = indexFilter(request);
        // The request's own limit would count candidates, some of which fail the name check below.
        // It is lifted here, and `limit` counts the names that pass.
        filter.limit = std::numeric_limits<std::size_t>::max();
        ProductSearchMatches matches(productSearchIndex(connection, request.storeId, partsFor(request)),
                                     needle, filter);
        // Names have to be read from the very index the matches came from, because a position in
        // another one may be another product.
        const ProductSearchIndex* index = &matches.index();
        std::vector<ProductNameMatch> names;
        std::string lowered;
        // The list is read a stretch at a time, so a few names of a long list read few texts.
        constexpr std::size_t kStretch = 256;
        // A stretch shorter than asked for is the last, so no further one is fetched. 600
        // candidates come as 256, 256 and 88, and then an empty stretch ends the loop. With
        // exactly 512 a third fetch is needed to find that nothing is left.
        for (std::vector<std::uint32_t> stretch = matches.next(kStretch);
             !stretch.empty() && names.size() < limit;
             stretch = stretch.size() < kStretch ? std::vector<std::uint32_t>{} : matches.next(kStretch)) {
            for (const std::uint32_t position : stretch) {
                // The loop above tests the limit only between stretches, so it is tested here as
                // well; otherwise one stretch could add up to 256 names too many.
                if (names.size() >= limit) {
                    break;
                }
                const std::string_view name = index->name(position);
                lowered.assign(name);
                // A name of plain ASCII is lowered in place, which saves the way through QString
                // and back. One byte from 0x80 up sends the name the long way, since a single byte
                // of a UTF-8 letter cannot be lowered by itself. `lowered` is declared outside the
                // loops so that its buffer is reused.
                const bool ascii = std::all_of(lowered.begin(), lowered.end(),
                                               [](char c) { return static_cast<unsigned char>(c) < 0x80; });
                if (ascii) {
                    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
                } else {
                    lowered = lowerCase(lowered);
                }
                // The comparison uses the lowered name, but the name handed back keeps its stored
                // spelling.
                if (wholeName ? lowered == wanted : ProductSearchIndex::contains(lowered, wanted)) {
                    names.push_back({index->id(position), std::string(name)});
                }
            }
        }
        return names;
    });
}

QCoro::Task<std::vector<PosProduct>> CatalogueLocalStore::readProductsByIds(std::vector<std::string> ids) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // The generation is taken in the same read as the rows, with no write between them, so the
        // models stored below are filed under the state they were read from.
        const std::uint64_t generation = database_->tableGeneration("pos_product_entries");
        std::vector<std::optional<PosProduct>> cached = decodedProducts_->find(ids, generation);
        std::vector<PosProduct> read = productsByIds(connection, idsNotKept(ids, cached));
        // Has to come before the loop below, which moves the models out of `read`.
        decodedProducts_->store(read, generation);
        // Holds pointers into `read`, so that vector must not grow or shrink from here on.
        std::unordered_map<std::string, PosProduct*> readById;
        for (PosProduct& product : read) {
            readById.emplace(product.id, &product);
        }
        std::vector<PosProduct> products;
        products.reserve(ids.size());
        std::unordered_set<std::string> placed;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Keeps a repeated id at its first place. It also guards the moves below: a second
            // visit to the same id would take a model that was already moved out. With ids [a, b,
            // a], a kept and b read, the result is [a, b].
            if (!placed.insert(ids[i]).second) {
                continue;
            }
            // An id that is neither kept nor found in the table adds nothing, so the result may be
            // shorter than `ids`.
            if (cached[i]) {
                products.push_back(std::move(*cached[i]));
            } else if (const auto found = readById.find(ids[i]); found != readById.end()) {
                products.push_back(std::move(*found->second));
            }
        }
        return products;
    });
}

QCoro::Task<std::vector<PosProductCard>> CatalogueLocalStore::readProductCards(std::vector<std::string> ids) {
    co_return co_await database_->read(
        [&](SqlConnection& connection) { return productCards(connection, ids); });
}

QCoro::Task<ProductListing> CatalogueLocalStore::searchProductListing(ProductSearchRequest request,
                                                                      std::size_t cardCount) {
    std::string needle = normalizedQuery(request.query);
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Shared with the `more` function, which may outlive this call and goes on from the point
        // where the first ids stopped.
        auto matches = std::make_shared<ProductSearchMatches>(
            productSearchIndex(connection, request.storeId, partsFor(request)), std::move(needle),
            indexFilter(request));
        ProductListing listing;
        listing.ids = matches->nextIds(cardCount);
        listing.cards = productCards(connection, listing.ids);
        // Fewer ids than asked for means the matches are used up, and `more` stays unset. With a
        // cardCount of 20, a search with exactly 20 hits still sets it, because a full page does
        // not show whether another hit follows.
        if (listing.ids.size() == cardCount) {
            // Holds the database and the matches by shared pointer and does not capture the store,
            // so fetching further ids does not depend on the store's lifetime.
            listing.more = [database = database_, matches](std::size_t count) {
                return nextListedIds(database, matches, count);
            };
        }
        return listing;
    });
}

QCoro::Task<std::shared_ptr<const ProductSearchIndex>> CatalogueLocalStore::readProductSearchIndex(
    std::string storeId) {
    // Asks for all parts, so the index it gives out can answer both plain searches and the
    // products page. The store id is moved into the callback, which then owns it for as long as
    // the read is pending.
    auto reading = database_->read([this, storeId = std::move(storeId)](SqlConnection& connection) {
        return productSearchIndex(connection, storeId, ProductSearchIndex::Parts::everything);
    });
    co_return co_await std::move(reading);
}

std::vector<PosProductCard> CatalogueLocalStore::productCards(SqlConnection& connection,
                                                              const std::vector<std::string>& ids) const {
    // Each keystroke of a search shows first cards that the last one mostly showed too: the faces
    // read lately are kept for the table's generation, and only the others are read and decoded.
    const std::uint64_t generation = database_->tableGeneration("pos_product_entries");
    std::vector<std::optional<PosProduct>> kept = decodedCards_->find(ids, generation);
    const std::vector<std::string> missing = idsNotKept(ids, kept);
    // When all faces are kept, no query is made.
    std::vector<PosProductCard> read =
        missing.empty() ? std::vector<PosProductCard>{} : cardRows(connection, missing);
    // The cache takes products and not cards, so the faces are copied out; the cards in `read` are
    // still needed for the result.
    std::vector<PosProduct> faces;
    faces.reserve(read.size());
    for (const PosProductCard& card : read) {
        faces.push_back(card.face);
    }
    decodedCards_->store(faces, generation);
    // Kept and freshly read cards are both placed by id, so the source does not show in the order.
    // With ids [a, b, c] and only b kept, b is placed first, then a and c, and the result is a, b,
    // c.
    return inIdOrder<PosProductCard>(ids, [&](const auto& place) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (kept[i]) {
                place(ids[i], PosProductCard{std::move(*kept[i])});
            }
        }
        for (PosProductCard& card : read) {
            // A copy, because moving the card would empty the id that is needed to look up its
            // place.
            const std::string id = card.face.id;
            place(id, std::move(card));
        }
    });
}

std::vector<PosProductCard> CatalogueLocalStore::cardRows(SqlConnection& connection,
                                                          const std::vector<std::string>& ids) const {
    // A card's face is a product decoded from fewer columns; the fields not selected are left to
    // the decoder's defaults. Such a face must not be put among decodedProducts_, which
    // readProductsByIds hands out as full products.
    return inIdOrder<PosProductCard>(ids, [&](const auto& place) {
        for (std::size_t from = 0; from < ids.size(); from += kIdsPerQuery) {
            const std::size_t to = std::min(ids.size(), from + kIdsPerQuery);
            // One text per slice length, so the connection's statement cache keeps it prepared.
            std::string sql =
                "SELECT id, store_id, category_id, category_name, name, localized_name_json, brand_name, "
                "media_json, track_inventory, is_customizable, is_active, price, stock_on_hand, "
                "stock_threshold_low, variants_json, modifier_groups_json, branch_settings_json, sku "
                "FROM pos_product_entries WHERE id IN (";
            // Placeholders are numbered from 1 within each slice, so three ids give "?1, ?2, ?3"
            // whatever `from` is. The binding loop below counts the same way.
            for (std::size_t i = from; i < to; ++i) {
                sql += (i == from ? "?" : ", ?") + std::to_string(i - from + 1);
            }
            SqlStatement statement = connection.prepare(sql + ")");
            for (std::size_t i = from; i < to; ++i) {
                statement.bind(int(i - from) + 1, ids[i]);
            }
            const auto text = [&](int column) {
                return statement.isNull(column) ? Json(nullptr) : Json(statement.columnText(column));
            };
            // The column numbers follow the SELECT list from 0. A column inserted in the middle
            // shifts all those after it, while one added at the end, as sku is, leaves them alone.
            while (statement.step()) {
                Json json = Json::object();
                json["id"] = statement.columnText(0);
                json["storeId"] = statement.columnText(1);
                json["categoryId"] = text(2);
                // The same rule as in _productFromRow: the row yields a category only if it names
                // one, and a missing name becomes empty.
                if (!statement.isNull(2)) {
                    json["category"] = Json{{"id", statement.columnText(2)},
                                            {"storeId", statement.columnText(1)},
                                            {"name", statement.isNull(3) ? "" : statement.columnText(3)}};
                }
                json["name"] = statement.columnText(4);
                json["localizedName"] =
                    decodeColumn(statement.columnText(5), Shape::Object, "localized_name_json");
                json["brandName"] = text(6);
                json["media"] = decodeColumn(statement.columnText(7), Shape::Object, "media_json");
                json["trackInventory"] = statement.columnInt64(8) != 0;
                json["isCustomizable"] = statement.columnInt64(9) != 0;
                json["isActive"] = statement.columnInt64(10) != 0;
                // A null price reads as 0 and not as unreadable; only an amount below zero sets
                // that flag.
                putStoredPrice(json, statement.isNull(11) ? 0.0 : statement.columnDouble(11));
                json["stockOnHand"] = statement.columnDouble(12);
                json["stockThresholdLow"] = statement.columnDouble(13);
                json["variants"] = decodeColumn(statement.columnText(14), Shape::Array, "variants_json");
                json["modifierGroups"] =
                    decodeColumn(statement.columnText(15), Shape::Array, "modifier_groups_json");
                json["branchSettings"] =
                    decodeColumn(statement.columnText(16), Shape::Array, "branch_settings_json");
                json["sku"] = text(17);
                PosProductCard card{PosProduct::fromJson(json)};
                const std::string id = card.face.id;
                place(id, std::move(card));
            }
        }
    });
}

std::vector<ProductSearchEntry> CatalogueLocalStore::productSearchEntries(
    SqlConnection& connection, const std::string& storeId, const std::vector<std::int64_t>* rowids) const {
    std::vector<ProductSearchEntry> entries;
    // A null `rowids` reads the whole store, otherwise only the rows listed. A row id that is gone
    // or lies in another store gives no entry, so the result may be shorter than the list.
    productSearchEntriesEach(connection, storeId, rowids, [&](std::vector<ProductSearchEntry>& slice) {
        appendMoved(entries, std::move(slice));
    });
    return entries;
}

void CatalogueLocalStore::productSearchEntriesEach(
    SqlConnection& connection, const std::string& storeId, const std::vector<std::int64_t>* rowids,
    const std::function<void(std::vector<ProductSearchEntry>&)>& take) const {
    // Limits how many entries are held at once: 10,000 rows arrive as 4096, 4096 and 1808. `take`
    // gets each batch by reference and may move the entries out, since the batch is cleared right
    // after.
    constexpr std::size_t kEntriesPerSlice = 4096;
    std::vector<ProductSearchEntry> entries;
    // Rows without their derived columns are decoded, which gives the very same values.
    std::unordered_map<std::string, std::size_t> underived;
    // Closes a batch: it first completes the entries whose rows lack derived columns, then passes
    // the batch on. `underived` maps an id to its place in `entries`, so both are cleared
    // together; a place left over would point into the next batch.
    const auto handOn = [&] {
        std::vector<std::string> ids;
        ids.reserve(underived.size());
        for (const auto& [id, place] : underived) {
            ids.push_back(id);
        }
        for (std::size_t from = 0; from < ids.size(); from += kIdsPerQuery) {
            const std::vector<std::string> slice(
                ids.begin() + std::ptrdiff_t(from),
                ids.begin() + std::ptrdiff_t(std::min(ids.size(), from + kIdsPerQuery)));
            database_->posProductEntries().selectEach(
                connection, db::isIn(&PosProductEntry::id, slice), {}, {}, [&](PosProductEntry&& row) {
                    const PosProduct product = _productFromRow(row);
                    ProductSearchEntry& entry = entries[underived.at(row.id)];
                    // A decoded row has no category names per language, so this fuller text comes
                    // out the same as the search_text that would have been stored.
                    entry.haystack = productSearchHaystack(product);
                    entry.deduplicationKey = PosRepository::_productDeduplicationKey(product);
                    entry.deduplicationScore = PosRepository::_productDeduplicationScore(product);
                    entry.filterText = filterTextOf(product);
                });
        }
        underived.clear();
        // The closing call may find nothing left, as with a store without products or when the
        // last batch was exactly full, and `take` is then not called.
        if (!entries.empty()) {
            take(entries);
        }
        entries.clear();
    };
    // `from` and `to` mark the part of `rowids` to bind. The whole-store read passes 0 and 0, so
    // the loop does not run and the null pointer is not touched. The store takes parameter 1, so
    // the row ids start at 2.
    auto readRows = [&](const std::string& sql, std::size_t from, std::size_t to) {
        SqlStatement statement = connection.prepare(sql);
        statement.bind(1, storeId);
        for (std::size_t i = from; i < to; ++i) {
            statement.bind(int(i - from) + 2, (*rowids)[i]);
        }
        const auto optionalText = [&](int column) {
            return statement.isNull(column) ? std::string() : statement.columnText(column);
        };
        while (statement.step()) {
            ProductSearchEntry entry;
            entry.id = statement.columnText(0);
            entry.rowid = statement.columnInt64(9);
            entry.name = statement.columnText(1);
            const std::string sku = optionalText(2);
            // The blank is added even without a sku, so "Tea" alone becomes "tea ".
            std::string nameAndSku = entry.name;
            nameAndSku.push_back(' ');
            nameAndSku.append(sku);
            entry.nameAndSku = lowerCase(nameAndSku);
            if (!statement.isNull(3)) {
                entry.categoryId = statement.columnText(3);
            }
            entry.isActive = statement.columnInt64(4) != 0;
            // The column holds seconds and the entry wants milliseconds: 1,700,000,000 becomes
            // 1,700,000,000,000. A row without a sync time gets 0.
            entry.lastSyncedMillis = statement.isNull(5) ? 0 : statement.columnInt64(5) * 1000;
            // A row carries its category's name only while it names a category, as a decoded row does.
            const std::string categoryName = entry.categoryId ? optionalText(12) : std::string();
            // Name, sku, brand and category, each trimmed and ended by the separator. Unlike the
            // haystack and the filter text, this keeps the spelling as stored and is not lowered.
            for (const std::string& field : {entry.name, sku, optionalText(11), categoryName}) {
                entry.suggestionText.append(trimUnicodeWhitespace(field));
                entry.suggestionText.push_back(ProductSearchIndex::kFieldSeparator);
            }
            entry.trackInventory = statement.columnInt64(13) != 0;
            entry.stockOnHand = statement.columnDouble(14);
            entry.stockThresholdLow = statement.columnDouble(15);
            // The query itself compares the text with an empty one and "[]", so no variant list is
            // parsed for this.
            entry.hasVariants = statement.columnInt64(16) != 0;
            // One missing derived column is enough to have the whole row decoded later. The place
            // noted is entries.size(), which is where the entry lands when it is pushed just
            // below.
            if (statement.isNull(6) || statement.isNull(7) || statement.isNull(8) || statement.isNull(10)) {
                underived.emplace(entry.id, entries.size());
            } else {
                entry.haystack = statement.columnText(6);
                entry.deduplicationKey = statement.columnText(7);
                entry.deduplicationScore = statement.columnInt64(8);
                entry.filterText = statement.columnText(10);
            }
            entries.push_back(std::move(entry));
            if (entries.size() >= kEntriesPerSlice) {
                handOn();
            }
        }
    };
    // readRows picks its columns by number from this order, starting at 0, so the two have to
    // change together.
    const std::string columns =
        "SELECT id, name, sku, category_id, is_active, last_synced_at, search_text, deduplication_key, "
        "deduplication_score, rowid, filter_text, brand_name, category_name, track_inventory, stock_on_hand, "
        "stock_threshold_low, variants_json NOT IN ('', '[]') FROM pos_product_entries WHERE store_id = ?1";
    // Only the whole-store read asks for an order, and an index being built receives its entries
    // in it. Listed row ids are read in slices without one, and an empty list runs no query.
    if (rowids == nullptr) {
        readRows(columns + " ORDER BY name, id", 0, 0);
    } else {
        for (std::size_t from = 0; from < rowids->size(); from += kIdsPerQuery) {
            const std::size_t to = std::min(rowids->size(), from + kIdsPerQuery);
            std::string sql = columns + " AND rowid IN (";
            for (std::size_t i = from; i < to; ++i) {
                // Numbered from ?2, because the column text above already uses ?1 for the store:
                // three row ids give "?2, ?3, ?4".
                sql += (i == from ? "?" : ", ?") + std::to_string(i - from + 2);
            }
            readRows(sql + ")", from, to);
        }
    }
    // Hands on the last, partly filled batch. Without this call a store of fewer than 4096
    // products would yield nothing at all.
    handOn();
}

std::shared_ptr<const ProductSearchIndex> CatalogueLocalStore::productSearchIndex(
    SqlConnection& connection, const std::string& storeId, ProductSearchIndex::Parts parts) const {
    constexpr char kTable[] = "pos_product_entries";
    // Beyond this many changed rows a patch costs about what a build does.
    constexpr std::size_t kMaxPatchedRows = 4096;
    // Three ways lead to an index, the cheapest tried first: the kept one if the table has not
    // changed, a patched one if few rows have, and a new build otherwise. One index is kept, for
    // one store, so asking for another store builds again.
    CachedSearchIndex cached;
    {
        // The lock covers only the copy. The shared pointer in it keeps the index alive
        // afterwards, so no rows are read while the mutex is held.
        std::lock_guard lock(searchIndexMutex_);
        cached = searchIndex_;
    }
    // An index of everything serves either request. One built for plain searches cannot answer the
    // products page, and such a request goes on to a rebuild.
    const bool enough = cached.index && (parts == ProductSearchIndex::Parts::search ||
                                         cached.index->parts() == ProductSearchIndex::Parts::everything);
    if (enough && cached.storeId == storeId) {
        // Reads and writes take turns on the database thread, so no write lands during this one.
        const AppDatabase::RowChanges changes = database_->rowChangesSince(kTable, cached.generation);
        // An equal generation means the table has not been written since the index was filed.
        if (changes.generation == cached.generation) {
            return cached.index;
        }
        // Without row ids it is not known which rows changed, so there is nothing to patch by and
        // the rebuild follows. The same happens with too many of them: 4096 changed rows are still
        // patched, 4097 are not.
        if (changes.rowids && changes.rowids->size() <= kMaxPatchedRows) {
            // The kept index may be in use elsewhere and is const, so the patch yields a new one.
            // The changed row ids go along with the fresh entries because a deleted row has an id
            // but no entry.
            std::optional<ProductSearchIndex> next = cached.index->withChanges(
                *changes.rowids, productSearchEntries(connection, storeId, &*changes.rowids));
            // Without a new index the old one stays, but it is filed under the newer generation,
            // so the next search does not go through the same changes again.
            auto index = next ? std::make_shared<const ProductSearchIndex>(std::move(*next)) : cached.index;
            std::lock_guard lock(searchIndexMutex_);
            searchIndex_ = CachedSearchIndex{storeId, changes.generation, index};
            return index;
        }
    }
    // Later changes are counted from this value, so it has to describe the rows read below; with
    // reads and writes taking turns, it does.
    const std::uint64_t generation = database_->tableGeneration(kTable);
    // A rebuild drops the old index first, so the two are not held at once.
    cached = {};
    {
        // Both the local copy and the kept one hold a reference, so both are dropped. Anyone still
        // searching the old index keeps it alive until done.
        std::lock_guard lock(searchIndexMutex_);
        searchIndex_ = {};
    }
    auto built = std::make_shared<ProductSearchIndex>(parts);
    productSearchEntriesEach(connection, storeId, nullptr, [&](std::vector<ProductSearchEntry>& slice) {
        for (ProductSearchEntry& entry : slice) {
            // The entries may be moved out, because productSearchEntriesEach clears each slice
            // after handing it over.
            built->add(std::move(entry));
        }
    });
    // Comes after the last entry and before the index is shared; from then on it is held as const.
    built->finishAdding();
    // The index's buffers grew as the slices came; what they left behind is handed back.
    releaseFreedHeapSoon();
    std::shared_ptr<const ProductSearchIndex> index = std::move(built);
    // Only the storing needs the lock. The index itself is not changed any more: later writes to
    // the table lead to a new one that takes its place.
    std::lock_guard lock(searchIndexMutex_);
    searchIndex_ = CachedSearchIndex{storeId, generation, index};
    return index;
}

}  // namespace nelvo
