/*
 * Answers a scanned barcode from the local index tables and replaces a store's stored barcode
 * generation rules and label templates. A lookup normalizes the code, joins each active index row
 * to its product, and folds rows that sell the same thing into one candidate; the number of
 * candidates left decides between resolved, not found and ambiguous. The two replace methods map
 * their items to rows first, then delete and insert within one serialized write.
 */
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "core/value/mapped.h"
#include "features/barcodes/domain/pos_barcode_catalog.h"

#include <tuple>

namespace nelvo {
namespace {

using db::PosBarcodeIndexEntry;

// The result points into `items`, so it holds only while that vector is alive and unchanged; null
// means no match.
template <class Item, class Key>
const Item* firstWith(const std::vector<Item>& items, Key key) {
    for (const Item& item : items) {
        if (key(item)) {
            return &item;
        }
    }
    return nullptr;
}

template <class T>
std::optional<T> copyOf(const T* item) {
    return item ? std::optional<T>(*item) : std::nullopt;
}

// Prefers the product's own barcode record, which the row names by id, and otherwise builds one
// from the row's columns.
PosBarcode barcodeFromRow(const PosBarcodeIndexEntry& row, const PosProduct& product) {
    // Without this check a row with no entry id would match the first barcode detail that has no
    // id either.
    if (row.barcodeEntryId) {
        if (const PosBarcode* entry = firstWith(
                product.barcodeDetails, [&](const PosBarcode& b) { return b.id == row.barcodeEntryId; })) {
            return *entry;
        }
    }
    PosBarcode barcode;
    barcode.id = row.barcodeEntryId;
    barcode.storeProductId = product.id;
    barcode.barcode = row.barcode;
    barcode.normalizedBarcode = row.normalizedBarcode;
    // These three columns may be null in the index, while the barcode needs a value, so each has a
    // default.
    barcode.barcodeType = row.barcodeType.value_or("EAN13");
    barcode.sourceType = row.sourceType.value_or("external_standard");
    barcode.purpose = row.purpose.value_or("sale");
    barcode.contextType = row.contextType;
    barcode.contextReference = row.contextReference;
    barcode.unitCode = row.unitCode;
    barcode.variantKey = row.variantKey;
    barcode.packagingLevelId = row.packagingLevelId;
    barcode.isPrimary = row.isPrimary;
    barcode.isActive = row.isActive;
    barcode.archivedAt = row.archivedAt;
    return barcode;
}

// What a cashier gets from a match: two rows that agree on these sell the same thing.
using SoldThing = std::tuple<std::string, std::optional<std::string>, std::optional<std::string>,
                             std::optional<std::string>>;

// Reads through `candidate.product`, which must be set before the call. Two rows for the same
// product and variant, one with a unit code the product knows and one without, give different
// values and count as two things.
SoldThing soldThingOf(const PosBarcodeResolution& candidate) {
    return {candidate.product->id, candidate.variant ? std::optional(candidate.variant->id) : std::nullopt,
            candidate.unit ? std::optional(candidate.unit->code) : std::nullopt,
            candidate.packagingLevel ? std::optional(candidate.packagingLevel->id) : std::nullopt};
}

// Inside a running write: the store's rows deleted, then the new ones inserted in one batch.
template <class Table, class StoreColumn, class Row>
void replaceStoreRows(SqlConnection& connection, const Table& table, StoreColumn storeColumn,
                      const std::string& storeId, const std::vector<Row>& rows) {
    // Runs for an empty list too, so replacing with nothing clears the store's rows.
    table.deleteWhere(connection, db::eq(storeColumn, storeId));
    if (!rows.empty()) {
        table.insertAll(connection, rows);
    }
}

// Fills the fields that the three outcomes of a local lookup share. The product, variant, unit and
// barcode stay unset here; the caller adds them for a match.
PosBarcodeResolution localAnswer(std::string status, const std::string& raw, const std::string& normalized,
                                 int matched) {
    PosBarcodeResolution answer;
    answer.status = std::move(status);
    answer.rawBarcode = raw;
    answer.normalizedBarcode = normalized;
    answer.strategy = "local_exact";
    answer.matchedCount = matched;
    answer.metadata = JsonObject(Json{{"source", "local_cache"}});
    return answer;
}

}  // namespace

// Gives one resolved answer when the matching rows all sell one thing. The read's callback uses
// the parameters and locals by reference; they stay alive because this coroutine awaits the read.
QCoro::Task<PosBarcodeResolution> PosLocalDataSource::resolveBarcode(std::string barcode,
                                                                     std::optional<std::string> branchId,
                                                                     std::string storeId) {
    const std::string normalized = PosBarcodeCatalog::normalize(barcode);
    // A code that normalizes to nothing is answered without touching the database, and with the
    // strategy "exact" instead of "local_exact".
    if (normalized.empty()) {
        PosBarcodeResolution empty;
        empty.status = "not_found";
        empty.rawBarcode = barcode;
        empty.strategy = "exact";
        co_return empty;
    }
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosBarcodeResolution> candidates;
        std::vector<SoldThing> seen;
        const auto& products = database_->posProductEntries();
        database_->posBarcodeIndexEntries().selectEach(
            connection,
            db::eq(&PosBarcodeIndexEntry::storeId, storeId) &&
                db::eq(&PosBarcodeIndexEntry::normalizedBarcode, normalized) &&
                db::eq(&PosBarcodeIndexEntry::isActive, true) &&
                db::isNull(&PosBarcodeIndexEntry::archivedAt),
            {}, {}, [&](PosBarcodeIndexEntry&& row) {
                const auto productRow = products.findByKey(connection, row.productId);
                // An index row whose product is not stored is passed over and does not count as a
                // match.
                if (!productRow) {
                    return;
                }
                PosProduct product = _productFromRow(*productRow);
                // Filtered before counting, so a product that cannot be sold at this branch does
                // not make a code ambiguous.
                if (!_isProductLocallyResolvable(product, branchId)) {
                    return;
                }
                PosBarcodeResolution candidate = localAnswer("resolved", barcode, normalized, 1);
                candidate.contextType = row.contextType;
                candidate.contextReference = row.contextReference;
                // The row's variant id decides when it has one, and the variant key is not tried
                // if that id is unknown to the product. The result is a copy, so it stays valid
                // when the product is moved below.
                candidate.variant = copyOf(
                    row.variantId ? firstWith(product.variants,
                                              [&](const PosVariant& v) { return v.id == *row.variantId; })
                                  : firstWith(product.variants, [&](const PosVariant& v) {
                                        return v.variantKey == row.variantKey;
                                    }));
                // A unit code or packaging level the product does not list leaves the field empty;
                // the row still counts as a candidate.
                if (row.unitCode) {
                    candidate.unit = copyOf(
                        firstWith(product.units, [&](const PosUnit& u) { return u.code == *row.unitCode; }));
                }
                if (row.packagingLevelId) {
                    candidate.packagingLevel =
                        copyOf(firstWith(product.packagingLevels, [&](const PosPackagingLevel& level) {
                            return level.id == *row.packagingLevelId;
                        }));
                }
                // Has to come before the move, since it reads the product's barcode details;
                // soldThingOf has to come after it, since it reads the product from the candidate.
                candidate.barcode = barcodeFromRow(row, product);
                candidate.product = std::move(product);
                SoldThing thing = soldThingOf(candidate);
                // The first row read for a thing is kept, with its barcode and context. The rows
                // are selected without an order, so which one comes first is not fixed. A linear
                // search does, as one code matches few rows.
                if (std::find(seen.begin(), seen.end(), thing) != seen.end()) {
                    return;
                }
                seen.push_back(std::move(thing));
                candidates.push_back(std::move(candidate));
            });
        if (candidates.size() == 1) {
            return std::move(candidates.front());
        }
        if (candidates.empty()) {
            return localAnswer("not_found", barcode, normalized, 0);
        }
        // The count is of distinct things, not of index rows: four rows that sell two things give
        // 2. The candidates themselves are not handed back.
        return localAnswer("ambiguous", barcode, normalized, int(candidates.size()));
    });
}

// Sets every listed column from the rule, except that the time is this device's now() and the sync
// status is "synced". Metadata is stored as JSON text.
db::PosBarcodeGenerationRuleEntriesCompanion PosLocalDataSource::_barcodeGenerationRuleToCompanion(
    const PosBarcodeGenerationRule& r) const {
    return db::PosBarcodeGenerationRuleEntriesCompanion{
        .id = r.id,
        .storeId = r.storeId,
        .code = r.code,
        .name = r.name,
        .entityScope = r.entityScope,
        .barcodeType = r.barcodeType,
        .sourceType = r.sourceType,
        .purpose = r.purpose,
        .prefix = r.prefix,
        .suffix = r.suffix,
        .sequenceLength = std::int64_t(r.sequenceLength),
        .startValue = r.startValue,
        .step = r.step,
        .paddingCharacter = r.paddingCharacter,
        .numericOnly = r.numericOnly,
        .includeCheckDigit = r.includeCheckDigit,
        .formatTemplate = r.formatTemplate,
        .gs1CompanyPrefix = r.gs1CompanyPrefix,
        .isDefault = r.isDefault,
        .isActive = r.isActive,
        .archivedAt = r.archivedAt,
        .metadataJson = r.metadata.json().dump(),
        .updatedAt = now(),
        .syncStatus = std::string("synced"),
    };
}

db::PosBarcodeLabelTemplateEntriesCompanion PosLocalDataSource::_barcodeLabelTemplateToCompanion(
    const PosBarcodeLabelTemplate& t) const {
    // Widens an optional int to the 64-bit type of the column; an absent value stays null and does
    // not become 0.
    auto whole = [](const std::optional<int>& value) {
        return value ? std::optional<std::int64_t>(*value) : std::nullopt;
    };
    return db::PosBarcodeLabelTemplateEntriesCompanion{
        .id = t.id,
        .storeId = t.storeId,
        .code = t.code,
        .name = t.name,
        .renderer = t.renderer,
        .paperWidthMm = t.paperWidthMm,
        .paperHeightMm = t.paperHeightMm,
        .dpi = whole(t.dpi),
        .columns = whole(t.columns),
        .rows = whole(t.rows),
        .templateBody = t.templateBody,
        .settingsJson = t.settings.json().dump(),
        .isDefault = t.isDefault,
        .isActive = t.isActive,
        .archivedAt = t.archivedAt,
        .metadataJson = t.metadata.json().dump(),
        .updatedAt = now(),
        .syncStatus = std::string("synced"),
    };
}

// The delete goes by `storeId`, while each inserted row carries its rule's own store id, so the
// two must agree for a later replace to find these rows.
QCoro::Task<void> PosLocalDataSource::replaceBarcodeGenerationRules(
    std::vector<PosBarcodeGenerationRule> rules, std::string storeId) {
    const auto rows =
        mapped(rules, [this](const auto& rule) { return _barcodeGenerationRuleToCompanion(rule); });
    // The rows are ready before the write is queued, which keeps the mapping out of it. `this`,
    // `rows` and `storeId` are used by reference, so the data source has to live until the write
    // ends.
    co_await database_->serializedWrite([this, &rows, &storeId](SqlConnection& connection) {
        replaceStoreRows(connection, database_->posBarcodeGenerationRuleEntries(),
                         &db::PosBarcodeGenerationRuleEntry::storeId, storeId, rows);
    });
}

QCoro::Task<void> PosLocalDataSource::replaceBarcodeLabelTemplates(
    std::string storeId, std::vector<PosBarcodeLabelTemplate> templates) {
    const auto rows = mapped(templates, [this](const auto& labelTemplate) {
        return _barcodeLabelTemplateToCompanion(labelTemplate);
    });
    // Works as for the rules: delete and insert share one job of the write queue, so no other
    // serialized write comes between them.
    co_await database_->serializedWrite([this, &rows, &storeId](SqlConnection& connection) {
        replaceStoreRows(connection, database_->posBarcodeLabelTemplateEntries(),
                         &db::PosBarcodeLabelTemplateEntry::storeId, storeId, rows);
    });
}

}  // namespace nelvo
