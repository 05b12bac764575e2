/*
 * Answers barcode lookups from the local database and keeps local copies of a store's barcode
 * generation rules and label templates. A lookup normalizes the scanned text, walks the matching
 * index rows in one read, rebuilds each row's product and reduces the matches to one resolved, not
 * found or ambiguous answer. Rules and templates pass through a pair of mappings, one to a table
 * row and one back, with their JSON parts held as text. Replacing a store's set runs inside one
 * serialized write. The row mappings and the lookup helpers are free functions that hold no state.
 */
#include "features/barcodes/data/barcode_local_store.h"

#include "core/json/json_local_read.h"
#include "core/value/mapped.h"
#include "features/products/products.h"

#include <algorithm>
#include <tuple>

namespace nelvo {
namespace {

using db::PosBarcodeIndexEntry;

// Gives a pointer into the caller's vector, or null when no item passes, so the result is good
// only while that vector stays alive and unchanged. With several matches the earliest wins.
template <class Item, class Key>
const Item* firstWith(const std::vector<Item>& items, Key key) {
    for (const Item& item : items) {
        if (key(item)) {
            return &item;
        }
    }
    return nullptr;
}

// Turns a found pointer into an independent value, and null into an empty optional. The lookup
// needs this because the product that owns the item is moved away afterwards.
template <class T>
std::optional<T> copyOf(const T* item) {
    return item ? std::optional<T>(*item) : std::nullopt;
}

// Prefers the product's own barcode entry, found by the entry id stored in the row. When the row
// has no such id, or the product no longer lists it, a barcode is put together from the row's
// columns instead, so a match always carries one.
PosBarcode barcodeFromRow(const PosBarcodeIndexEntry& row, const PosProduct& product) {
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
    // Type, source and purpose get a default when the row leaves them out: a row with none of the
    // three reads as an EAN13, external_standard, sale barcode. The other optional columns are
    // passed on as they are.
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

// Needs candidate.product to be set already. A missing variant, unit or level takes part as an
// empty value, so a row for the plain product and a row for its box unit give different results.
SoldThing soldThingOf(const PosBarcodeResolution& candidate) {
    return {candidate.product->id, candidate.variant ? std::optional(candidate.variant->id) : std::nullopt,
            candidate.unit ? std::optional(candidate.unit->code) : std::nullopt,
            candidate.packagingLevel ? std::optional(candidate.packagingLevel->id) : std::nullopt};
}

// Inside a running write: the store's rows deleted, then the new ones inserted in one batch.
template <class Table, class StoreColumn, class Row>
void replaceStoreRows(SqlConnection& connection, const Table& table, StoreColumn storeColumn,
                      const std::string& storeId, const std::vector<Row>& rows) {
    // The delete runs even when the new list is empty, which is how an empty list clears the
    // store. It goes by the storeId argument, while inserted rows keep the storeId they carry, so
    // the two have to agree for the next replace to find them.
    table.deleteWhere(connection, db::eq(storeColumn, storeId));
    if (!rows.empty()) {
        table.insertAll(connection, rows);
    }
}

// Builds the part shared by every answer that comes from the index. Product, barcode, variant,
// unit and level stay unset here; a resolved answer gets them filled in by the lookup.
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

// The stored JSON of a rule or template column; the tables only ever hold objects there, so
// anything else is a damaged row that must not read as an empty one.
JsonObject storedObject(const std::string& text, const char* column) {
    // Empty text counts as an empty object. Other text goes through the checked read, along with
    // the name of its column.
    return JsonObject(text.empty() ? Json::object() : json_local::storedObject(text, column));
}

// Mirror of barcodeGenerationRuleToCompanion: a field added to one has to be added to the other,
// or it is lost between saving and reading. The row's updatedAt and syncStatus are not carried
// into the rule.
PosBarcodeGenerationRule ruleFromRow(const db::PosBarcodeGenerationRuleEntry& row) {
    PosBarcodeGenerationRule r;
    r.id = row.id;
    r.storeId = row.storeId;
    r.code = row.code;
    r.name = row.name;
    r.entityScope = row.entityScope;
    r.barcodeType = row.barcodeType;
    r.sourceType = row.sourceType;
    r.purpose = row.purpose;
    r.prefix = row.prefix;
    r.suffix = row.suffix;
    r.sequenceLength = int(row.sequenceLength);
    r.startValue = row.startValue;
    r.step = row.step;
    r.paddingCharacter = row.paddingCharacter;
    r.numericOnly = row.numericOnly;
    r.includeCheckDigit = row.includeCheckDigit;
    r.formatTemplate = row.formatTemplate;
    r.gs1CompanyPrefix = row.gs1CompanyPrefix;
    r.isDefault = row.isDefault;
    r.isActive = row.isActive;
    r.archivedAt = row.archivedAt;
    r.metadata = storedObject(row.metadataJson, "metadata_json");
    return r;
}

PosBarcodeLabelTemplate templateFromRow(const db::PosBarcodeLabelTemplateEntry& row) {
    // The table holds these counts as 64-bit integers and the template as int; an absent value
    // stays absent and does not become 0.
    auto whole = [](const std::optional<std::int64_t>& value) {
        return value ? std::optional<int>(int(*value)) : std::nullopt;
    };
    PosBarcodeLabelTemplate t;
    t.id = row.id;
    t.storeId = row.storeId;
    t.code = row.code;
    t.name = row.name;
    t.renderer = row.renderer;
    t.paperWidthMm = row.paperWidthMm;
    t.paperHeightMm = row.paperHeightMm;
    t.dpi = whole(row.dpi);
    t.columns = whole(row.columns);
    t.rows = whole(row.rows);
    t.templateBody = row.templateBody;
    t.settings = storedObject(row.settingsJson, "settings_json");
    t.isDefault = row.isDefault;
    t.isActive = row.isActive;
    t.archivedAt = row.archivedAt;
    t.metadata = storedObject(row.metadataJson, "metadata_json");
    return t;
}

}  // namespace

BarcodeLocalStore::BarcodeLocalStore(std::shared_ptr<AppDatabase> database, const Clock& clock)
    : database_(std::move(database)), clock_(clock) {}

// Rows that sell the same thing count once. A code stored twice for one product with the same unit
// resolves with a matched count of 1; stored for a piece and for a box of that product, it is
// ambiguous with a count of 2.
QCoro::Task<PosBarcodeResolution> BarcodeLocalStore::resolveBarcode(std::string barcode,
                                                                    std::optional<std::string> branchId,
                                                                    std::string storeId) {
    const std::string normalized = PosBarcodeCatalog::normalize(barcode);
    // Text with nothing left after normalizing is answered without touching the database. This
    // answer has the strategy "exact" and no local_cache metadata, unlike the ones built by
    // localAnswer.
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
        // Only the store's active, unarchived rows with exactly this normalized code are visited.
        // A return inside the callback drops that one row and the walk goes on with the next.
        database_->posBarcodeIndexEntries().selectEach(
            connection,
            db::eq(&PosBarcodeIndexEntry::storeId, storeId) &&
                db::eq(&PosBarcodeIndexEntry::normalizedBarcode, normalized) &&
                db::eq(&PosBarcodeIndexEntry::isActive, true) &&
                db::isNull(&PosBarcodeIndexEntry::archivedAt),
            {}, {}, [&](PosBarcodeIndexEntry&& row) {
                // An index row whose product is not stored locally cannot be sold from here, so it
                // is passed over and does not count as a match.
                const auto productRow = products.findByKey(connection, row.productId);
                if (!productRow) {
                    return;
                }
                PosProduct product = CatalogueLocalStore::_productFromRow(*productRow);
                if (!isProductLocallyResolvable(product, branchId)) {
                    return;
                }
                PosBarcodeResolution candidate = localAnswer("resolved", barcode, normalized, 1);
                candidate.contextType = row.contextType;
                candidate.contextReference = row.contextReference;
                // A row that names a variant id is matched by that id alone; the variant key is
                // consulted only when the row has no id. If neither finds a variant, the candidate
                // stays in with none set.
                candidate.variant = copyOf(
                    row.variantId ? firstWith(product.variants,
                                              [&](const PosVariant& v) { return v.id == *row.variantId; })
                                  : firstWith(product.variants, [&](const PosVariant& v) {
                                        return v.variantKey == row.variantKey;
                                    }));
                // A unit code or packaging level that the product does not list leaves that part
                // empty; the row still counts as a candidate.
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
                // The order matters: the barcode is built from product before product is moved
                // into the candidate, and the comparison value is taken after the move because it
                // reads the id from there.
                candidate.barcode = barcodeFromRow(row, product);
                candidate.product = std::move(product);
                SoldThing thing = soldThingOf(candidate);
                // Of several rows for the same thing the first one visited is kept, so its barcode
                // and context are the ones reported.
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
        // An ambiguous answer tells only how many different things matched; the candidates
        // themselves are not returned.
        return localAnswer("ambiguous", barcode, normalized, int(candidates.size()));
    });
}

// Stamps the row with the current time and marks it as synced whatever the rule held before, so a
// write through here always records a synced row.
db::PosBarcodeGenerationRuleEntriesCompanion BarcodeLocalStore::barcodeGenerationRuleToCompanion(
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

// Counterpart of templateFromRow, with settings and metadata written as JSON text. The same time
// stamp and synced mark apply as for rules.
db::PosBarcodeLabelTemplateEntriesCompanion BarcodeLocalStore::barcodeLabelTemplateToCompanion(
    const PosBarcodeLabelTemplate& t) const {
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

QCoro::Task<void> BarcodeLocalStore::replaceBarcodeGenerationRules(
    std::vector<PosBarcodeGenerationRule> rules, std::string storeId) {
    // The rows are converted before the write begins, so the serialized section holds only the
    // delete and the insert. The lambda borrows rows and storeId from this coroutine, which keeps
    // them alive while it awaits.
    const auto rows =
        mapped(rules, [this](const auto& rule) { return barcodeGenerationRuleToCompanion(rule); });
    co_await database_->serializedWrite([this, &rows, &storeId](SqlConnection& connection) {
        replaceStoreRows(connection, database_->posBarcodeGenerationRuleEntries(),
                         &db::PosBarcodeGenerationRuleEntry::storeId, storeId, rows);
    });
}

QCoro::Task<void> BarcodeLocalStore::replaceBarcodeLabelTemplates(
    std::string storeId, std::vector<PosBarcodeLabelTemplate> templates) {
    const auto rows = mapped(templates, [this](const auto& labelTemplate) {
        return barcodeLabelTemplateToCompanion(labelTemplate);
    });
    co_await database_->serializedWrite([this, &rows, &storeId](SqlConnection& connection) {
        replaceStoreRows(connection, database_->posBarcodeLabelTemplateEntries(),
                         &db::PosBarcodeLabelTemplateEntry::storeId, storeId, rows);
    });
}

QCoro::Task<std::vector<PosBarcodeGenerationRule>> BarcodeLocalStore::readBarcodeGenerationRules(
    std::string storeId) {
    QCoro::Task<std::vector<db::PosBarcodeGenerationRuleEntry>> reading =
        database_->read([this, &storeId](SqlConnection& connection) {
            using Row = db::PosBarcodeGenerationRuleEntry;
            // Default rules come first, then the rest, each group by name.
            return database_->posBarcodeGenerationRuleEntries().select(
                connection, db::eq(&Row::storeId, storeId), {db::desc(&Row::isDefault), db::asc(&Row::name)});
        });
    const auto rows = co_await std::move(reading);
    co_return mapped(rows, ruleFromRow);
}

QCoro::Task<std::vector<PosBarcodeLabelTemplate>> BarcodeLocalStore::readBarcodeLabelTemplates(
    std::string storeId) {
    QCoro::Task<std::vector<db::PosBarcodeLabelTemplateEntry>> reading =
        database_->read([this, &storeId](SqlConnection& connection) {
            using Row = db::PosBarcodeLabelTemplateEntry;
            return database_->posBarcodeLabelTemplateEntries().select(
                connection, db::eq(&Row::storeId, storeId), {db::desc(&Row::isDefault), db::asc(&Row::name)});
        });
    const auto rows = co_await std::move(reading);
    co_return mapped(rows, templateFromRow);
}

// Writes this one row and leaves the store's other rules as they are, unlike the replace, which
// drops whatever is not in its list.
QCoro::Task<void> BarcodeLocalStore::upsertBarcodeGenerationRule(PosBarcodeGenerationRule rule) {
    const auto row = barcodeGenerationRuleToCompanion(rule);
    co_await database_->serializedWrite([this, &row](SqlConnection& connection) {
        database_->posBarcodeGenerationRuleEntries().upsert(connection, row);
    });
}

QCoro::Task<void> BarcodeLocalStore::upsertBarcodeLabelTemplate(PosBarcodeLabelTemplate labelTemplate) {
    const auto row = barcodeLabelTemplateToCompanion(labelTemplate);
    co_await database_->serializedWrite([this, &row](SqlConnection& connection) {
        database_->posBarcodeLabelTemplateEntries().upsert(connection, row);
    });
}

// Decides whether a product may be sold at a branch. The product's own flags come first: a branch
// entry cannot bring back a product that is inactive or not sellable.
bool BarcodeLocalStore::isProductLocallyResolvable(const PosProduct& product,
                                                   const std::optional<std::string>& branchId) {
    if (!product.isActive || !product.isSellable) {
        return false;
    }
    // Without a branch to check, or for a product with no branch settings, the product's own flags
    // are enough.
    if (!branchId || branchId->empty() || product.branchSettings.empty()) {
        return true;
    }
    for (const PosBranchAvailability& entry : product.branchSettings) {
        if (entry.branchId == *branchId) {
            return entry.isActive && entry.isSellable;
        }
    }
    // Once a product has branch settings, they act as the list of branches that may sell it: with
    // entries for A and B, a lookup for C is refused.
    return false;
}

}  // namespace nelvo
