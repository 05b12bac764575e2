#include "database/schema/app_database_base.h"

#include "database/search/local_search_query.h"
#include "database/search/product_search_snapshot_sql.h"
#include "database/search/sale_period_sql.h"
#include "database/search/sale_status_texts_sql.h"

namespace nelvo::db {

const std::vector<SchemaEntity>& AppDatabaseBase::schemaEntityList() {
    // A family makes its tables part of the schema by giving their places a schema and adding
    // their getters above.
    static const std::vector<SchemaEntity> list = {
        {"syncOutboxEntries", &schemaOf<SyncOutboxEntry>},
        {"syncSessionEntries", &schemaOf<SyncSessionEntry>},
        {"syncFailureEntries", &schemaOf<SyncFailureEntry>},
        {"syncCursorEntries", &schemaOf<SyncCursorEntry>},
        {"printProfileEntries", &schemaOf<PrintProfileEntry>},
        {"posCategoryEntries", &schemaOf<PosCategoryEntry>},
        {"posProductEntries", &schemaOf<PosProductEntry>},
        {"posBarcodeIndexEntries", &schemaOf<PosBarcodeIndexEntry>},
        {"posBarcodeGenerationRuleEntries", &schemaOf<PosBarcodeGenerationRuleEntry>},
        {"posBarcodeLabelTemplateEntries", &schemaOf<PosBarcodeLabelTemplateEntry>},
        {"posCustomerEntries", &schemaOf<PosCustomerEntry>},
        {"posCartEntries", &schemaOf<PosCartEntry>},
        {"posCartLineEntries", &schemaOf<PosCartLineEntry>},
        {"posSaleEntries", &schemaOf<PosSaleEntry>},
        {"documentsLocalEntries", &schemaOf<DocumentsLocalEntry>},
        {"documentLinesLocalEntries", &schemaOf<DocumentLinesLocalEntry>},
        {"documentRelationsLocalEntries", &schemaOf<DocumentRelationsLocalEntry>},
        {"documentActivityLocalEntries", &schemaOf<DocumentActivityLocalEntry>},
        {"documentSyncStateEntries", &schemaOf<DocumentSyncStateEntry>},
        {"documentVersionEntries", &schemaOf<DocumentVersionEntry>},
        {"approvalStateLocalEntries", &schemaOf<ApprovalStateLocalEntry>},
        {"documentCommandOutboxEntries", &schemaOf<DocumentCommandOutboxEntry>},
        {"documentCommandAckEntries", &schemaOf<DocumentCommandAckEntry>},
        {"documentServerIdentityEntries", &schemaOf<DocumentServerIdentityEntry>},
        {"branchSnapshotEntries", &schemaOf<BranchSnapshotEntry>},
        {"inventorySnapshotEntries", &schemaOf<InventorySnapshotEntry>},
        {"inventoryMovementSnapshotEntries", &schemaOf<InventoryMovementSnapshotEntry>},
        {"reorderSuggestionSnapshotEntries", &schemaOf<ReorderSuggestionSnapshotEntry>},
        {"supplierSnapshotEntries", &schemaOf<SupplierSnapshotEntry>},
        {"purchaseOrderSnapshotEntries", &schemaOf<PurchaseOrderSnapshotEntry>},
        {"purchaseEntrySnapshotEntries", &schemaOf<PurchaseEntrySnapshotEntry>},
        {"purchaseReturnSnapshotEntries", &schemaOf<PurchaseReturnSnapshotEntry>},
        {"stockTransferSnapshotEntries", &schemaOf<StockTransferSnapshotEntry>},
        {"operationsDraftEntries", &schemaOf<OperationsDraftEntry>},
        {"marketplaceProfileSnapshotEntries", &schemaOf<MarketplaceProfileSnapshotEntry>},
        {"marketplaceMerchantSnapshotEntries", &schemaOf<MarketplaceMerchantSnapshotEntry>},
        {"marketplaceListingSnapshotEntries", &schemaOf<MarketplaceListingSnapshotEntry>},
        {"marketplaceRequestSnapshotEntries", &schemaOf<MarketplaceRequestSnapshotEntry>},
        {"marketplaceOfferSnapshotEntries", &schemaOf<MarketplaceOfferSnapshotEntry>},
        {"marketplaceThreadSnapshotEntries", &schemaOf<MarketplaceThreadSnapshotEntry>},
        {"marketplaceMessageSnapshotEntries", &schemaOf<MarketplaceMessageSnapshotEntry>},
        {"marketplaceOrderSnapshotEntries", &schemaOf<MarketplaceOrderSnapshotEntry>},
        {"marketplaceDraftEntries", &schemaOf<MarketplaceDraftEntry>},
        {"featureCacheEntries", &schemaOf<FeatureCacheEntry>},
        {"registerSnapshotEntries", &schemaOf<RegisterSnapshotEntry>},
        {"expenseSnapshotEntries", &schemaOf<ExpenseSnapshotEntry>},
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
    // The global search's indexes, one set per table so each exists wherever its table does.
    // The sale data's product search reads one store's rows in name order to build its index.
    registry.addIndexSet({"product search index",
                          {"pos_product_entries"},
                          {localProductSearchTable().indexStatement(),
                           "CREATE INDEX IF NOT EXISTS idx_pos_products_store_name "
                           "ON pos_product_entries (store_id, name, id)",
                           // The barcode manager's first rows find each product's duplicates by it.
                           "CREATE INDEX IF NOT EXISTS idx_pos_products_store_identity "
                           "ON pos_product_entries (store_id, deduplication_key)",
                           // ... and takes the names that sort first from it. The key alone: every
                           // product of a catalogue download is written into it, and the few ties
                           // of a first page are ordered from their rows.
                           "DROP INDEX IF EXISTS idx_pos_products_store_name_sort",
                           "CREATE INDEX IF NOT EXISTS idx_pos_products_store_sort_key "
                           "ON pos_product_entries (store_id, name_sort_key)"}});
    registry.addIndexSet(productSearchSnapshotIndexSet());
    registry.addIndexSet(
        {"customer search index", {"pos_customer_entries"}, {localCustomerSearchTable().indexStatement()}});
    // A cart's line rows are one range of the table's key, which starts with the cart id; the index
    // on cart id and position that files of earlier builds hold only cost every line write a page.
    registry.addIndexSet({"cart line index",
                          {"pos_cart_line_entries"},
                          {"DROP INDEX IF EXISTS idx_pos_cart_lines_cart_position"}});
    registry.addIndexSet(
        {"sale search index", {"pos_sale_entries"}, {localSaleSearchTable().indexStatement()}});
    registry.addIndexSet(salePeriodIndexSet());
    registry.addIndexSet(saleStatusTextsIndexSet());
    // The home widgets count the sales still to send; beside years of sent ones they are few, and
    // the count should not visit the rest.
    registry.addIndexSet(
        {"unsent sale index",
         {"pos_sale_entries"},
         {"CREATE INDEX IF NOT EXISTS idx_pos_sales_unsent ON pos_sale_entries (sync_status) "
          "WHERE sync_status IN ('pending_sync', 'failed')"}});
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
