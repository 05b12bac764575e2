/*
 * Gives the program one typed table object per database table and, beside it, a static list that
 * turns those tables into registry entries. SchemaEntity pairs an accessor's name with a function
 * returning its schema; allSchemaEntities() keeps the entries that have one, and registerTables()
 * passes each through tableEntryOf() before adding the index sets. The static half reads no
 * instance field, so registration works without an AppDatabaseBase object. The two halves are
 * joined by hand: a new table needs its include, accessor, field and a row in schemaEntityList(),
 * and without that row the code still compiles but the table is not registered here.
 */
#pragma once

#include "database/core/table_registry.h"
#include "database/schema/table_schema.h"
#include "database/tables/approval_state_local_entries.h"
#include "database/tables/branch_snapshot_entries.h"
#include "database/tables/document_activity_local_entries.h"
#include "database/tables/document_command_ack_entries.h"
#include "database/tables/document_command_outbox_entries.h"
#include "database/tables/document_lines_local_entries.h"
#include "database/tables/document_relations_local_entries.h"
#include "database/tables/document_server_identity_entries.h"
#include "database/tables/document_sync_state_entries.h"
#include "database/tables/document_version_entries.h"
#include "database/tables/documents_local_entries.h"
#include "database/tables/expense_snapshot_entries.h"
#include "database/tables/feature_cache_entries.h"
#include "database/tables/inventory_movement_snapshot_entries.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "database/tables/marketplace_draft_entries.h"
#include "database/tables/marketplace_listing_snapshot_entries.h"
#include "database/tables/marketplace_merchant_snapshot_entries.h"
#include "database/tables/marketplace_message_snapshot_entries.h"
#include "database/tables/marketplace_offer_snapshot_entries.h"
#include "database/tables/marketplace_order_snapshot_entries.h"
#include "database/tables/marketplace_profile_snapshot_entries.h"
#include "database/tables/marketplace_request_snapshot_entries.h"
#include "database/tables/marketplace_thread_snapshot_entries.h"
#include "database/tables/operations_draft_entries.h"
#include "database/tables/pos_barcode_generation_rule_entries.h"
#include "database/tables/pos_barcode_index_entries.h"
#include "database/tables/pos_barcode_label_template_entries.h"
#include "database/tables/pos_cart_entries.h"
#include "database/tables/pos_cart_line_entries.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_customer_entries.h"
#include "database/tables/pos_product_entries.h"
#include "database/tables/pos_sale_entries.h"
#include "database/tables/print_profile_entries.h"
#include "database/tables/purchase_entry_snapshot_entries.h"
#include "database/tables/purchase_order_snapshot_entries.h"
#include "database/tables/purchase_return_snapshot_entries.h"
#include "database/tables/register_snapshot_entries.h"
#include "database/tables/reorder_suggestion_snapshot_entries.h"
#include "database/tables/stock_transfer_snapshot_entries.h"
#include "database/tables/supplier_snapshot_entries.h"
#include "database/tables/sync_cursor_entries.h"
#include "database/tables/sync_failure_entries.h"
#include "database/tables/sync_outbox_entries.h"
#include "database/tables/sync_session_entries.h"

#include <string_view>
#include <vector>

namespace nelvo::db {

// One place of the schema list: a table's getter and, once its family is built, its schema.
struct SchemaEntity {
    // A view owns no characters, so it must point at text that outlives the list;
    // schemaEntityList() uses string literals, which last for the whole program. The text repeats
    // an accessor's name, as "posCartEntries" does for posCartEntries(), and the compiler does not
    // check that the two agree, so a renamed accessor needs its row changed by hand.
    std::string_view getter;
    // Holds the function and not the schema, so building the list calls none of them; a schema is
    // fetched when allSchemaEntities() writes entity.schema(). That is a call through this
    // pointer, and on a null pointer it is undefined behaviour, so isBuilt() has to be checked
    // first.
    const TableSchema& (*schema)() = nullptr;  // null while the table is not built

    // allSchemaEntities() skips a place for which this is false, and the others keep their
    // relative order: of places A, B and C with B not built, the result is A, C. The index sets in
    // registerTables() are added without asking this, so they are not held back by an unbuilt
    // place.
    bool isBuilt() const { return schema != nullptr; }
};

// The database base: one shared instance per table, reached through its getter, and the list of
// schema entities in the order a new file creates them. The database core creates and upgrades
// the tables through the registry this list feeds.
class AppDatabaseBase {
public:
    // These accessors return a reference to a field of this object, so no table is copied and the
    // reference is valid only while the database object lives.
    const PrintProfileEntriesTable& printProfileEntries() const { return printProfileEntries_; }
    // The four sync tables are the first rows of schemaEntityList(), ahead of printProfileEntries.
    // The order of accessors and fields in this class has no effect on the order of creation; the
    // list sets that.
    const SyncOutboxEntriesTable& syncOutboxEntries() const { return syncOutboxEntries_; }
    const SyncSessionEntriesTable& syncSessionEntries() const { return syncSessionEntries_; }
    const SyncFailureEntriesTable& syncFailureEntries() const { return syncFailureEntries_; }
    const SyncCursorEntriesTable& syncCursorEntries() const { return syncCursorEntries_; }
    const PosCategoryEntriesTable& posCategoryEntries() const { return posCategoryEntries_; }
    // registerTables() gives this table its search index and three more that begin with store_id,
    // followed by name and id, by deduplication_key, or by name_sort_key. That SQL names the
    // columns as plain text, so renaming one of them means changing the statements there as well.
    const PosProductEntriesTable& posProductEntries() const { return posProductEntries_; }
    const PosBarcodeIndexEntriesTable& posBarcodeIndexEntries() const { return posBarcodeIndexEntries_; }
    const PosBarcodeGenerationRuleEntriesTable& posBarcodeGenerationRuleEntries() const {
        return posBarcodeGenerationRuleEntries_;
    }
    const PosBarcodeLabelTemplateEntriesTable& posBarcodeLabelTemplateEntries() const {
        return posBarcodeLabelTemplateEntries_;
    }
    const PosCustomerEntriesTable& posCustomerEntries() const { return posCustomerEntries_; }
    const PosCartEntriesTable& posCartEntries() const { return posCartEntries_; }
    // The cart line set in registerTables() creates no index and drops an older one, relying on
    // the table's key to find a cart's rows. That works while the key starts with the cart id;
    // with another first column, reading one cart would need an index again.
    const PosCartLineEntriesTable& posCartLineEntries() const { return posCartLineEntries_; }
    // The unsent sale index on this table is partial: it holds the rows whose sync_status is
    // pending_sync or failed. With 10,000 sales of which 3 are waiting it has 3 entries, and a
    // sale drops out once its status changes to another value. A further unsent status would have
    // to be added to its WHERE clause, and because the statement says IF NOT EXISTS, files that
    // already hold the index keep the old clause unless it is dropped or given a new name.
    const PosSaleEntriesTable& posSaleEntries() const { return posSaleEntries_; }
    // Its row in the list comes right after branchSnapshotEntries, among the operations tables,
    // not beside the sales as here.
    const InventorySnapshotEntriesTable& inventorySnapshotEntries() const {
        return inventorySnapshotEntries_;
    }
    // Third from last in the list, between marketplaceDraftEntries and registerSnapshotEntries.
    const FeatureCacheEntriesTable& featureCacheEntries() const { return featureCacheEntries_; }
    // The operations tables.
    const BranchSnapshotEntriesTable& branchSnapshotEntries() const { return branchSnapshotEntries_; }
    // From here to operationsDraftEntries() the accessors follow the same sequence as their rows
    // in schemaEntityList(), so the two can be compared side by side when a table is added.
    const InventoryMovementSnapshotEntriesTable& inventoryMovementSnapshotEntries() const {
        return inventoryMovementSnapshotEntries_;
    }
    const ReorderSuggestionSnapshotEntriesTable& reorderSuggestionSnapshotEntries() const {
        return reorderSuggestionSnapshotEntries_;
    }
    const SupplierSnapshotEntriesTable& supplierSnapshotEntries() const { return supplierSnapshotEntries_; }
    const PurchaseOrderSnapshotEntriesTable& purchaseOrderSnapshotEntries() const {
        return purchaseOrderSnapshotEntries_;
    }
    const PurchaseEntrySnapshotEntriesTable& purchaseEntrySnapshotEntries() const {
        return purchaseEntrySnapshotEntries_;
    }
    const PurchaseReturnSnapshotEntriesTable& purchaseReturnSnapshotEntries() const {
        return purchaseReturnSnapshotEntries_;
    }
    const StockTransferSnapshotEntriesTable& stockTransferSnapshotEntries() const {
        return stockTransferSnapshotEntries_;
    }
    const OperationsDraftEntriesTable& operationsDraftEntries() const { return operationsDraftEntries_; }
    // The marketplace tables.
    const MarketplaceProfileSnapshotEntriesTable& marketplaceProfileSnapshotEntries() const {
        return marketplaceProfileSnapshotEntries_;
    }
    const MarketplaceMerchantSnapshotEntriesTable& marketplaceMerchantSnapshotEntries() const {
        return marketplaceMerchantSnapshotEntries_;
    }
    const MarketplaceListingSnapshotEntriesTable& marketplaceListingSnapshotEntries() const {
        return marketplaceListingSnapshotEntries_;
    }
    const MarketplaceRequestSnapshotEntriesTable& marketplaceRequestSnapshotEntries() const {
        return marketplaceRequestSnapshotEntries_;
    }
    const MarketplaceOfferSnapshotEntriesTable& marketplaceOfferSnapshotEntries() const {
        return marketplaceOfferSnapshotEntries_;
    }
    const MarketplaceThreadSnapshotEntriesTable& marketplaceThreadSnapshotEntries() const {
        return marketplaceThreadSnapshotEntries_;
    }
    const MarketplaceMessageSnapshotEntriesTable& marketplaceMessageSnapshotEntries() const {
        return marketplaceMessageSnapshotEntries_;
    }
    const MarketplaceOrderSnapshotEntriesTable& marketplaceOrderSnapshotEntries() const {
        return marketplaceOrderSnapshotEntries_;
    }
    const MarketplaceDraftEntriesTable& marketplaceDraftEntries() const { return marketplaceDraftEntries_; }
    const RegisterSnapshotEntriesTable& registerSnapshotEntries() const { return registerSnapshotEntries_; }
    const ExpenseSnapshotEntriesTable& expenseSnapshotEntries() const { return expenseSnapshotEntries_; }
    // The ten accessors from here on have rows 15 to 24 of the 46 in the list, directly after
    // posSaleEntries, so a new file creates these tables before the branch, inventory and
    // marketplace ones.
    const DocumentsLocalEntriesTable& documentsLocalEntries() const { return documentsLocalEntries_; }
    const DocumentLinesLocalEntriesTable& documentLinesLocalEntries() const {
        return documentLinesLocalEntries_;
    }
    const DocumentRelationsLocalEntriesTable& documentRelationsLocalEntries() const {
        return documentRelationsLocalEntries_;
    }
    const DocumentActivityLocalEntriesTable& documentActivityLocalEntries() const {
        return documentActivityLocalEntries_;
    }
    const DocumentSyncStateEntriesTable& documentSyncStateEntries() const {
        return documentSyncStateEntries_;
    }
    const DocumentVersionEntriesTable& documentVersionEntries() const { return documentVersionEntries_; }
    const ApprovalStateLocalEntriesTable& approvalStateLocalEntries() const {
        return approvalStateLocalEntries_;
    }
    const DocumentCommandOutboxEntriesTable& documentCommandOutboxEntries() const {
        return documentCommandOutboxEntries_;
    }
    const DocumentCommandAckEntriesTable& documentCommandAckEntries() const {
        return documentCommandAckEntries_;
    }
    const DocumentServerIdentityEntriesTable& documentServerIdentityEntries() const {
        return documentServerIdentityEntries_;
    }

    // Every place of the schema, built or not, in creation order.
    static const std::vector<SchemaEntity>& schemaEntityList();
    // The schemas of the built tables, in creation order.
    static std::vector<const TableSchema*> allSchemaEntities();
    // Registers every built table with its CREATE statement and the ADD COLUMN statement of each of
    // its columns that can be added to existing rows (nullable, or with a default).
    static void registerTables(TableRegistry& registry);

private:
    // The tables are held by value, so their classes must be complete at this point; that is why
    // the header includes each table's own header and forward declarations would not do. The
    // fields are constructed in this order with the database object and destroyed in reverse.
    PrintProfileEntriesTable printProfileEntries_;
    SyncOutboxEntriesTable syncOutboxEntries_;
    SyncSessionEntriesTable syncSessionEntries_;
    SyncFailureEntriesTable syncFailureEntries_;
    SyncCursorEntriesTable syncCursorEntries_;
    PosCategoryEntriesTable posCategoryEntries_;
    PosProductEntriesTable posProductEntries_;
    PosBarcodeIndexEntriesTable posBarcodeIndexEntries_;
    PosBarcodeGenerationRuleEntriesTable posBarcodeGenerationRuleEntries_;
    PosBarcodeLabelTemplateEntriesTable posBarcodeLabelTemplateEntries_;
    PosCustomerEntriesTable posCustomerEntries_;
    PosCartEntriesTable posCartEntries_;
    PosCartLineEntriesTable posCartLineEntries_;
    PosSaleEntriesTable posSaleEntries_;
    InventorySnapshotEntriesTable inventorySnapshotEntries_;
    FeatureCacheEntriesTable featureCacheEntries_;
    BranchSnapshotEntriesTable branchSnapshotEntries_;
    InventoryMovementSnapshotEntriesTable inventoryMovementSnapshotEntries_;
    ReorderSuggestionSnapshotEntriesTable reorderSuggestionSnapshotEntries_;
    SupplierSnapshotEntriesTable supplierSnapshotEntries_;
    PurchaseOrderSnapshotEntriesTable purchaseOrderSnapshotEntries_;
    PurchaseEntrySnapshotEntriesTable purchaseEntrySnapshotEntries_;
    PurchaseReturnSnapshotEntriesTable purchaseReturnSnapshotEntries_;
    StockTransferSnapshotEntriesTable stockTransferSnapshotEntries_;
    OperationsDraftEntriesTable operationsDraftEntries_;
    MarketplaceProfileSnapshotEntriesTable marketplaceProfileSnapshotEntries_;
    MarketplaceMerchantSnapshotEntriesTable marketplaceMerchantSnapshotEntries_;
    MarketplaceListingSnapshotEntriesTable marketplaceListingSnapshotEntries_;
    MarketplaceRequestSnapshotEntriesTable marketplaceRequestSnapshotEntries_;
    MarketplaceOfferSnapshotEntriesTable marketplaceOfferSnapshotEntries_;
    MarketplaceThreadSnapshotEntriesTable marketplaceThreadSnapshotEntries_;
    MarketplaceMessageSnapshotEntriesTable marketplaceMessageSnapshotEntries_;
    MarketplaceOrderSnapshotEntriesTable marketplaceOrderSnapshotEntries_;
    MarketplaceDraftEntriesTable marketplaceDraftEntries_;
    RegisterSnapshotEntriesTable registerSnapshotEntries_;
    ExpenseSnapshotEntriesTable expenseSnapshotEntries_;
    // registerTables() does not look at this field or its class. The row for this table names
    // schemaOf<DocumentsLocalEntry>, so the CREATE statement follows the schema of the entry type,
    // and a change of columns has to be made there to reach the file.
    DocumentsLocalEntriesTable documentsLocalEntries_;
    DocumentLinesLocalEntriesTable documentLinesLocalEntries_;
    DocumentRelationsLocalEntriesTable documentRelationsLocalEntries_;
    DocumentActivityLocalEntriesTable documentActivityLocalEntries_;
    DocumentSyncStateEntriesTable documentSyncStateEntries_;
    DocumentVersionEntriesTable documentVersionEntries_;
    ApprovalStateLocalEntriesTable approvalStateLocalEntries_;
    DocumentCommandOutboxEntriesTable documentCommandOutboxEntries_;
    DocumentCommandAckEntriesTable documentCommandAckEntries_;
    // A column added later to any of these tables reaches existing files through the
    // columnAdditions that tableEntryOf() fills. A nullable column, or one with a default, is
    // offered there; a NOT NULL column without a default appears in the CREATE statement alone, so
    // new files would have it and older ones would not get it this way.
    DocumentServerIdentityEntriesTable documentServerIdentityEntries_;
};

// The registry entry of one table.
TableEntry tableEntryOf(const TableSchema& schema);

}  // namespace nelvo::db
