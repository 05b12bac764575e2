#include "database/schema/app_database_base.h"

namespace nelvo::db {

const std::vector<SchemaEntity>& AppDatabaseBase::schemaEntityList() {
    // A family makes its tables part of the schema by giving their places a schema and adding
    // their getters above.
    static const std::vector<SchemaEntity> list = {
        {"syncOutboxEntries", &schemaOf<SyncOutboxEntry>},
        {"syncSessionEntries", &schemaOf<SyncSessionEntry>},
        {"syncFailureEntries", &schemaOf<SyncFailureEntry>},
        {"syncCursorEntries", &schemaOf<SyncCursorEntry>},
        {"printProfileEntries"},
        {"posCategoryEntries", &schemaOf<PosCategoryEntry>},
        {"posProductEntries", &schemaOf<PosProductEntry>},
        {"posBarcodeIndexEntries"},
        {"posBarcodeGenerationRuleEntries"},
        {"posBarcodeLabelTemplateEntries"},
        {"posCustomerEntries", &schemaOf<PosCustomerEntry>},
        {"posCartEntries", &schemaOf<PosCartEntry>},
        {"posSaleEntries", &schemaOf<PosSaleEntry>},
        {"documentsLocalEntries"},
        {"documentLinesLocalEntries"},
        {"documentRelationsLocalEntries"},
        {"documentActivityLocalEntries"},
        {"documentSyncStateEntries"},
        {"documentVersionEntries"},
        {"approvalStateLocalEntries"},
        {"documentCommandOutboxEntries"},
        {"documentCommandAckEntries"},
        {"documentServerIdentityEntries"},
        {"branchSnapshotEntries"},
        {"inventorySnapshotEntries"},
        {"inventoryMovementSnapshotEntries"},
        {"reorderSuggestionSnapshotEntries"},
        {"supplierSnapshotEntries"},
        {"purchaseOrderSnapshotEntries"},
        {"purchaseEntrySnapshotEntries"},
        {"purchaseReturnSnapshotEntries"},
        {"stockTransferSnapshotEntries"},
        {"operationsDraftEntries"},
        {"marketplaceProfileSnapshotEntries"},
        {"marketplaceMerchantSnapshotEntries"},
        {"marketplaceListingSnapshotEntries"},
        {"marketplaceRequestSnapshotEntries"},
        {"marketplaceOfferSnapshotEntries"},
        {"marketplaceThreadSnapshotEntries"},
        {"marketplaceMessageSnapshotEntries"},
        {"marketplaceOrderSnapshotEntries"},
        {"marketplaceDraftEntries"},
        {"featureCacheEntries"},
        {"registerSnapshotEntries"},
        {"expenseSnapshotEntries"},
    };
    return list;
}

std::vector<const TableSchema*> AppDatabaseBase::allSchemaEntities() {
    std::vector<const TableSchema*> schemas;
    for (const SchemaEntity& entity : schemaEntityList()) {
        if (entity.isBuilt()) {
            schemas.push_back(&entity.schema());
        }
    }
    return schemas;
}

void AppDatabaseBase::registerTables(TableRegistry& registry) {
    for (const TableSchema* schema : allSchemaEntities()) {
        registry.addTable(tableEntryOf(*schema));
    }
}

TableEntry tableEntryOf(const TableSchema& schema) {
    TableEntry entry;
    entry.name = schema.sqlName();
    entry.createStatement = schema.createTableSql();
    for (const ColumnSchema& column : schema.columns()) {
        // SQLite can add a NOT NULL column to existing rows only with a default.
        if (!column.nullable && !column.defaultSql) {
            continue;
        }
        entry.columnAdditions.push_back({column.sqlName, schema.addColumnSql(column.sqlName)});
    }
    return entry;
}

namespace {

const TableFamilyRegistration registration{
    [](TableRegistry& registry) { AppDatabaseBase::registerTables(registry); }};

}  // namespace

}  // namespace nelvo::db
