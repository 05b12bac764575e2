/*
 * Serves the barcode, customer and product-deletion side of the local store. Reads fetch rows
 * through database_->read and turn them into domain objects with the free functions below; writes
 * build a companion row first and hand it over inside database_->serializedWrite. A product's
 * barcode list has no query of its own here: it is put together from the decoded product, taking
 * its detailed barcode entries first and then the codes that stand only on the product or its
 * variants.
 */
#include "features/sale/data/datasources/pos_local_data_source.h"

#include "core/json/json_local_read.h"
#include "core/value/mapped.h"
#include "features/barcodes/domain/pos_barcode_catalog.h"

#include <stdexcept>

namespace nelvo {
namespace {

// The stored JSON of a rule or template column; the tables only ever hold objects there, so
// anything else is a damaged row that must not read as an empty one.
JsonObject storedObject(const std::string& text, const char* column) {
    // An empty text counts as an empty object without being parsed; any other text goes to the
    // reader along with its column name.
    return JsonObject(text.empty() ? Json::object() : json_local::storedObject(text, column));
}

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
    // Turns the row's optional 64-bit numbers into optional ints. Null stays null, so an unset
    // dpi, column or row count does not turn into 0.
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

// Two entries share a place only when code, context type, variant, unit and packaging level all
// agree. One code on the item and again on a variant is therefore two entries, while differences
// in purpose, type or flags do not count. The code is compared as written, not in its normalized
// form.
bool sameBarcodePlace(const PosBarcode& a, const PosBarcode& b) {
    return a.barcode == b.barcode && a.contextType == b.contextType && a.variantKey == b.variantKey &&
           a.unitCode == b.unitCode && a.packagingLevelId == b.packagingLevelId;
}

// The entry already listed wins and the new one is dropped, not merged into it. Callers must
// therefore add the richer entries first.
void addUnlessListed(std::vector<PosBarcode>& list, PosBarcode barcode) {
    for (const PosBarcode& listed : list) {
        if (sameBarcodePlace(listed, barcode)) {
            return;
        }
    }
    list.push_back(std::move(barcode));
}

// A code the product carries outside its barcode entries, as the barcode screens list it.
PosBarcode fallbackBarcode(const PosProduct& product, const std::string& code) {
    // Fills only what follows from the product and the code; type, source and purpose are fixed
    // defaults that do not depend on the code. The caller still has to set the context, the
    // variant key and the primary flag.
    PosBarcode b;
    b.storeProductId = product.id;
    b.barcode = code;
    b.normalizedBarcode = PosBarcodeCatalog::normalize(code);
    b.barcodeType = "EAN13";
    b.sourceType = "external_standard";
    b.purpose = "sale";
    b.isActive = true;
    b.sortOrder = 0;
    return b;
}

}  // namespace

std::vector<PosBarcode> PosLocalDataSource::_productBarcodeList(const PosProduct& product) {
    // Starting from the detailed entries lets them win over the fallbacks below. With one plain
    // item entry for A (no variant, unit or packaging level), primary barcode A and a variant
    // carrying B, the fallback for A is dropped and the list is A, then B.
    std::vector<PosBarcode> list = product.barcodeDetails;
    if (product.primaryBarcode && !product.primaryBarcode->empty()) {
        PosBarcode primary = fallbackBarcode(product, *product.primaryBarcode);
        // The context has to be set before addUnlessListed runs, because it is part of the
        // comparison that finds a duplicate.
        primary.contextType = "item";
        primary.contextReference = "item";
        primary.isPrimary = true;
        addUnlessListed(list, std::move(primary));
    }
    for (const PosVariant& variant : product.variants) {
        // A variant adds at most one code: its primary barcode if it has one, otherwise its plain
        // one. Only the former marks the entry as primary.
        const bool fromPrimary = variant.primaryBarcode.has_value();
        const std::optional<std::string>& code = fromPrimary ? variant.primaryBarcode : variant.barcode;
        if (!code || code->empty()) {
            continue;
        }
        PosBarcode b = fallbackBarcode(product, *code);
        b.contextType = "variant";
        // The reference falls back to the variant's id, but variantKey below is copied as it is
        // and may stay unset. Two variants without a key that carry the same code therefore end up
        // as one entry.
        b.contextReference = variant.variantKey ? *variant.variantKey : variant.id;
        b.variantKey = variant.variantKey;
        b.isPrimary = fromPrimary;
        // Replaces the active flag that fallbackBarcode set to true, so the code of an inactive
        // variant is listed as inactive.
        b.isActive = variant.isActive;
        addUnlessListed(list, std::move(b));
    }
    return list;
}

// An id that matches no stored product gives an empty list, not an error.
QCoro::Task<std::vector<PosBarcode>> PosLocalDataSource::readProductBarcodes(std::string productId) {
    QCoro::Task<std::optional<PosProduct>> reading = readProduct(std::move(productId));
    const std::optional<PosProduct> product = co_await std::move(reading);
    co_return product ? _productBarcodeList(*product) : std::vector<PosBarcode>{};
}

QCoro::Task<void> PosLocalDataSource::deleteProduct(std::string productId) {
    // An empty id ends here, before a write is requested.
    if (productId.empty()) {
        co_return;
    }
    // The callback borrows productId from this coroutine's frame, which stays alive because the
    // write is awaited right here.
    co_await database_->serializedWrite([this, &productId](SqlConnection& connection) {
        // The index rows and the product go in one transaction, so a failure between the two
        // deletes cannot leave a product without its index rows.
        connection.transaction([&] {
            database_->posBarcodeIndexEntries().deleteWhere(
                connection, db::eq(&db::PosBarcodeIndexEntry::productId, productId));
            database_->posProductEntries().deleteByKey(connection, productId);
        });
    });
}

QCoro::Task<void> PosLocalDataSource::upsertCustomer(PosCustomer customer) {
    // The row is built before the write is requested, so a failing conversion never reaches the
    // database.
    const db::PosCustomerEntriesCompanion row = _customerToCompanion(customer);
    co_await database_->serializedWrite(
        [this, &row](SqlConnection& connection) { database_->posCustomerEntries().upsert(connection, row); });
}

QCoro::Task<std::vector<PosBarcodeGenerationRule>> PosLocalDataSource::readBarcodeGenerationRules(
    std::string storeId) {
    QCoro::Task<std::vector<db::PosBarcodeGenerationRuleEntry>> reading =
        database_->read([this, &storeId](SqlConnection& connection) {
            using Row = db::PosBarcodeGenerationRuleEntry;
            // Default rules come first, the rest by name: A, B (default) and C are returned as B,
            // A, C. The store is the only filter, so inactive and archived rules are included and
            // callers must check isActive and archivedAt themselves.
            return database_->posBarcodeGenerationRuleEntries().select(
                connection, db::eq(&Row::storeId, storeId), {db::desc(&Row::isDefault), db::asc(&Row::name)});
        });
    const auto rows = co_await std::move(reading);
    // Rows become rules after the read callback has returned, so no decoding is done inside it.
    co_return mapped(rows, ruleFromRow);
}

QCoro::Task<std::vector<PosBarcodeLabelTemplate>> PosLocalDataSource::readBarcodeLabelTemplates(
    std::string storeId) {
    QCoro::Task<std::vector<db::PosBarcodeLabelTemplateEntry>> reading =
        database_->read([this, &storeId](SqlConnection& connection) {
            using Row = db::PosBarcodeLabelTemplateEntry;
            // Same order and same single filter as for the generation rules, so inactive and
            // archived templates come back too.
            return database_->posBarcodeLabelTemplateEntries().select(
                connection, db::eq(&Row::storeId, storeId), {db::desc(&Row::isDefault), db::asc(&Row::name)});
        });
    const auto rows = co_await std::move(reading);
    co_return mapped(rows, templateFromRow);
}

QCoro::Task<void> PosLocalDataSource::upsertBarcodeGenerationRule(PosBarcodeGenerationRule rule) {
    const auto row = _barcodeGenerationRuleToCompanion(rule);
    // Hands over this one row; the default flags of the store's other rules are not looked at
    // here.
    co_await database_->serializedWrite([this, &row](SqlConnection& connection) {
        database_->posBarcodeGenerationRuleEntries().upsert(connection, row);
    });
}

QCoro::Task<void> PosLocalDataSource::upsertBarcodeLabelTemplate(PosBarcodeLabelTemplate labelTemplate) {
    const auto row = _barcodeLabelTemplateToCompanion(labelTemplate);
    co_await database_->serializedWrite([this, &row](SqlConnection& connection) {
        database_->posBarcodeLabelTemplateEntries().upsert(connection, row);
    });
}

}  // namespace nelvo
