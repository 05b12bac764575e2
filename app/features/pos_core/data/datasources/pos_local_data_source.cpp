/*
 * Reads products, categories, customers and sales of a store from the local tables and turns each
 * row into its domain object. Most mappers rebuild the JSON form of an object from the row's
 * columns and let the type's fromJson do the decoding, so defaults and checks stay in one place.
 * The list reads select by store in SQL, then filter the decoded objects in memory as the rows
 * stream by. Queries and the texts they are matched against pass through the same lower-casing.
 * Saving a cart and the rule for selling a product in a branch are here as well.
 */
#include "features/pos_core/data/datasources/pos_local_data_source.h"

#include "core/json/json_decode_error.h"
#include "core/text/unicode_trim.h"
#include "database/schema/money_column.h"
#include "features/pos_core/data/datasources/pos_cart_rows.h"

#include <QString>
#include <QUuid>

#include <utility>

namespace nelvo {
namespace {

using db::PosCategoryEntry;
using db::PosCustomerEntry;
using db::PosProductEntry;
using db::PosSaleEntry;

enum class Shape { Object, Array };

// A stored JSON column: text that is not JSON, or JSON of another shape, fails the read.
Json decodeColumn(const std::string& text, Shape shape, std::string_view column) {
    // Bad syntax leaves as the JSON parser's own exception, while a wrong shape leaves as a
    // JsonDecodeError naming the column.
    Json value = Json::parse(text);
    const bool fits = shape == Shape::Object ? value.is_object() : value.is_array();
    if (!fits) {
        throw JsonDecodeError(std::string(column),
                              shape == Shape::Object ? "expected an object" : "expected an array");
    }
    return value;
}

// Keeps "no value" apart from an empty string: an absent column becomes null, a stored "" stays
// "".
Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json timeOrNull(const std::optional<DateTime>& value) {
    return value ? Json(value->toIso8601String()) : Json(nullptr);
}

// Unlike _asMinor, which turns a missing amount into 0, this keeps it null, so an optional price
// that was never set is not read as a price of zero.
Json minorOrNull(const std::optional<double>& major) {
    const auto minor = db::moneyMinorFromColumn(major);
    return minor ? Json(*minor) : Json(nullptr);
}

// JSON object keys are always text here, so only the shape needs checking.
Json cleanedObject(const Json& value) {
    return value.is_object() ? value : Json::object();
}

// Goes through QString because lower-casing byte by byte would miss letters outside ASCII; "É"
// becomes "é" here.
std::string lowerCase(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// "  Milk " becomes "milk", and a query of nothing but whitespace becomes empty, which the reads
// treat as no text filter.
std::string normalizedQuery(std::string_view query) {
    return lowerCase(std::string(trimUnicodeWhitespace(query)));
}

// The space between entries keeps a match from running across two of them: "Tea" followed by "X1"
// gives "Tea X1", which "teax1" does not match. An empty entry still adds its separator, so "Tea",
// "" and "X1" give two spaces between the words. `first` is shared by all calls that build one
// text and must start as true.
void appendEntry(std::string& haystack, std::string_view entry, bool& first) {
    if (!first) {
        haystack.push_back(' ');
    }
    first = false;
    haystack.append(entry);
}

// Only the translated texts are added, not their language keys, so searching for "en" does not
// match every product that has an English name.
void appendValues(std::string& haystack, const TextMap& map, bool& first) {
    for (const auto& [language, text] : map) {
        appendEntry(haystack, text, first);
    }
}

}  // namespace

// The clock is kept by reference and must outlive this object.
PosLocalDataSource::PosLocalDataSource(std::shared_ptr<AppDatabase> database, IdGenerator newId,
                                       const Clock& clock)
    : database_(std::move(database)), newId_(std::move(newId)), clock_(clock) {
    if (!newId_) {
        // Without a caller's generator, ids are random UUIDs in lower case with hyphens and no
        // braces, 36 characters long.
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); };
    }
}

std::int64_t PosLocalDataSource::_asMinor(std::optional<double> major) {
    return major ? db::moneyMinorFromColumn(*major) : 0;
}

// Joins names, codes, barcodes, units, variants and modifier options with their translations into
// one text, so one substring search covers them all. A field added here becomes searchable in
// readProducts without further change.
std::string PosLocalDataSource::productSearchHaystack(const PosProduct& p) {
    std::string haystack;
    haystack.reserve(p.name.size() + 64);
    bool first = true;
    appendEntry(haystack, p.name, first);
    appendValues(haystack, p.localizedName, first);
    // Pointers avoid copying the optional fields into the list. The string value_or returns is a
    // temporary, which is fine because appendEntry copies its characters before the statement
    // ends.
    for (const auto* field : {&p.sku, &p.localReferenceCode, &p.primaryBarcode, &p.brandName}) {
        appendEntry(haystack, field->value_or(""), first);
    }
    appendEntry(haystack, p.category ? p.category->name : std::string(), first);
    if (p.category) {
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
    // Lower-casing once at the end covers every entry. Callers must pass a query lower-cased the
    // same way, as normalizedQuery does, or capitals in it will not match.
    return lowerCase(haystack);
}

PosProduct PosLocalDataSource::_productFromRow(const PosProductEntry& row) {
    // The row holds only the category's id and name, so the product gets a reduced category: no
    // translations, parent or sort order. productSearchHaystack therefore finds no translated
    // category names on products read this way.
    Json category = nullptr;
    if (row.categoryId) {
        category =
            Json{{"id", *row.categoryId}, {"storeId", row.storeId}, {"name", row.categoryName.value_or("")}};
    }
    // "{}" marks a tax profile that was not stored, and the product then gets null instead of a
    // profile without content. The id is still passed on separately below, so taxProfileId can be
    // set while taxProfile is none.
    Json taxProfile = nullptr;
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
    // Amounts are stored in major units and handed on in minor ones. A missing price or cost
    // counts as 0, while a missing compare-at price stays null.
    json["priceMinor"] = _asMinor(row.price);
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

PosCustomer PosLocalDataSource::_customerFromRow(const PosCustomerEntry& row) {
    // A stored payload of another shape counts as empty; text that is not JSON still fails.
    Json json = cleanedObject(Json::parse(row.payloadJson));
    // Taken out before the columns are written and put back at the end, so metadata is an object
    // even when the payload had none or held another shape.
    Json metadata = json.contains("metadata") ? cleanedObject(json["metadata"]) : Json::object();
    json["id"] = row.id;
    json["storeId"] = row.storeId;
    json["branchId"] = textOrNull(row.branchId);
    json["customerCode"] = row.customerCode;
    json["referenceCode"] = textOrNull(row.referenceCode);
    json["name"] = row.name;
    json["phone"] = textOrNull(row.phone);
    json["email"] = textOrNull(row.email);
    json["creditLimitMinor"] = _asMinor(row.creditLimit);
    json["prepaidBalanceMinor"] = _asMinor(row.prepaidBalance);
    json["debtBalanceMinor"] = _asMinor(row.debtBalance);
    json["netBalanceMinor"] = _asMinor(row.netBalance);
    json["currentBalanceMinor"] = _asMinor(row.currentBalance);
    json["creditDays"] = row.creditDays ? Json(*row.creditDays) : Json(nullptr);
    json["debtDueDate"] = timeOrNull(row.debtDueDate);
    json["isActive"] = row.isActive;
    json["notes"] = textOrNull(row.notes);
    json["preferredLocale"] = textOrNull(row.preferredLocale);
    json["preferredCurrency"] = textOrNull(row.preferredCurrency);
    json["metadata"] = std::move(metadata);
    return PosCustomer::fromJson(json);
}

PosCategory PosLocalDataSource::_categoryFromRow(const PosCategoryEntry& row) {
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

PosSaleRecord PosLocalDataSource::_saleFromRow(const PosSaleEntry& row) {
    // Only the JSON column is decoded; a change made to another column of the row alone does not
    // show in the sale.
    return PosSaleRecord::fromJson(decodeColumn(row.saleJson, Shape::Object, "sale_json"));
}

QCoro::Task<std::vector<PosProduct>> PosLocalDataSource::readProducts(bool includeInactive,
                                                                      std::string storeId, std::string query,
                                                                      std::optional<std::string> categoryId) {
    // Worked out once, before the read, as the callback below runs for every row of the store.
    const std::string needle = normalizedQuery(query);
    const bool byCategory = categoryId && !categoryId->empty();
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosProduct> products;
        database_->posProductEntries().selectEach(
            connection, db::eq(&PosProductEntry::storeId, storeId), {db::asc(&PosProductEntry::name)}, {},
            [&](PosProductEntry&& row) {
                // Decoding comes before the filters, so a row that cannot be decoded fails the
                // read even when a filter would have dropped it.
                PosProduct product = _productFromRow(row);
                if (!includeInactive && !product.isActive) {
                    return;
                }
                // The cheap comparisons run first and the search text is built last, only for
                // products still in the running and only when there is a query.
                if (byCategory && product.categoryId != categoryId) {
                    return;
                }
                if (!needle.empty() && productSearchHaystack(product).find(needle) == std::string::npos) {
                    return;
                }
                products.push_back(std::move(product));
            });
        return products;
    });
}

QCoro::Task<std::vector<PosCategory>> PosLocalDataSource::readCategories(std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosCategory> categories;
        // Shared categories have no store id, and in SQL a null never equals anything, so they
        // need their own condition beside the store's. Categories with the same sort order fall
        // back to name, which keeps their order stable between reads.
        database_->posCategoryEntries().selectEach(
            connection, db::eq(&PosCategoryEntry::storeId, storeId) || db::isNull(&PosCategoryEntry::storeId),
            {db::asc(&PosCategoryEntry::sortOrder), db::asc(&PosCategoryEntry::name)}, {},
            [&](PosCategoryEntry&& row) { categories.push_back(_categoryFromRow(row)); });
        return categories;
    });
}

QCoro::Task<std::vector<PosCustomer>> PosLocalDataSource::readCustomers(bool includeInactive,
                                                                        std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosCustomer> customers;
        database_->posCustomerEntries().selectEach(connection, db::eq(&PosCustomerEntry::storeId, storeId),
                                                   {db::asc(&PosCustomerEntry::name)}, {},
                                                   [&](PosCustomerEntry&& row) {
                                                       PosCustomer customer = _customerFromRow(row);
                                                       // Inactive customers are dropped after decoding, so
                                                       // a broken payload of an inactive one still fails
                                                       // the read.
                                                       if (includeInactive || customer.isActive) {
                                                           customers.push_back(std::move(customer));
                                                       }
                                                   });
        return customers;
    });
}

QCoro::Task<std::vector<PosSaleRecord>> PosLocalDataSource::readSales(std::string query,
                                                                      std::string storeId) {
    const std::string needle = normalizedQuery(query);
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosSaleRecord> sales;
        database_->posSaleEntries().selectEach(
            connection, db::eq(&PosSaleEntry::storeId, storeId), {db::desc(&PosSaleEntry::soldAt)}, {},
            [&](PosSaleEntry&& row) {
                PosSaleRecord sale = _saleFromRow(row);
                if (!needle.empty()) {
                    // The five fields are joined with spaces so that a query cannot match the end
                    // of one number plus the start of the next: "S1" and "20" give "s1 20", which
                    // "s120" does not find. The local numbers are included so that a sale without
                    // a service number can be found too.
                    const std::string haystack = lowerCase(
                        sale.saleNumber.value_or("") + " " + sale.localSaleNumber + " " +
                        sale.invoiceNumber.value_or("") + " " + sale.localInvoiceNumber.value_or("") + " " +
                        sale.customerName.value_or(""));
                    if (haystack.find(needle) == std::string::npos) {
                        return;
                    }
                }
                sales.push_back(std::move(sale));
            });
        return sales;
    });
}

QCoro::Task<void> PosLocalDataSource::saveCart(PosCart cart) {
    // The row is built before the write is queued, so the queued job does only the upsert, and a
    // cart without its own time gets the time of the save request. `row` lives in this coroutine's
    // frame until the write is awaited, which the reference in the lambda relies on.
    const db::PosCartEntriesCompanion row = cartToCompanion(cart, now());
    QCoro::Task<void> writing = database_->serializedWrite(
        [this, &row](SqlConnection& connection) { database_->posCartEntries().upsert(connection, row); });
    co_await std::move(writing);
}

// The product's own flags come first, and no branch entry can override them. After that the first
// entry for the branch decides.
bool PosLocalDataSource::_isProductLocallyResolvable(const PosProduct& product,
                                                     const std::optional<std::string>& branchId) {
    if (!product.isActive || !product.isSellable) {
        return false;
    }
    // No branch settings at all means no restriction by branch. Once there is any entry, the list
    // works as an allow list: a product with an entry for branch A only can be sold in A if that
    // entry is active and sellable, but not in B, which ends at the final return.
    if (!branchId || branchId->empty() || product.branchSettings.empty()) {
        return true;
    }
    for (const PosBranchAvailability& entry : product.branchSettings) {
        if (entry.branchId == *branchId) {
            return entry.isActive && entry.isSellable;
        }
    }
    return false;
}

}  // namespace nelvo
