#include "database/core/app_schema.h"

#include "core/text/name_sort_key.h"
#include "database/core/sql_connection.h"
#include "database/core/sql_statement.h"

#include <string>
#include <utility>
#include <vector>

namespace nelvo::app_schema {

namespace {

// The retired queue table of the first schema versions moves into the outbox: sales first in
// priority, failures kept failed, everything else pending again; its id keeps deduplicating.
constexpr char kCopyQueueIntoOutbox[] =
    "INSERT INTO sync_outbox_entries (id, aggregate_type, aggregate_id, event_type, operation, payload_json, "
    "priority, status, attempt_count, created_at, available_at, idempotency_key) "
    "SELECT id, aggregate_type, aggregate_id, aggregate_type || '.' || operation, operation, payload_json, "
    "CASE WHEN aggregate_type = 'sale' THEN 1 ELSE 2 END, "
    "CASE WHEN status = 'failed' THEN 'failed' ELSE 'pending' END, "
    "attempt_count, created_at, created_at, id "
    "FROM sync_queue_entries";

void copyQueueIntoOutbox(SqlConnection& connection) {
    // A file that lost the retired table has nothing to carry over; the step must not fail the
    // open for it.
    const auto exists = connection.queryValue<std::int64_t>(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sync_queue_entries'");
    if (exists.value_or(0) == 0) {
        return;
    }
    connection.exec(kCopyQueueIntoOutbox);
}

// Every row gets the barcode manager's sort key from its name, so the manager's first rows read its
// index rather than every name: rows written before the key existed, and rows holding the wider key
// an earlier version wrote, which orders differently byte by byte against the current one.
void fillNameSortKeys(SqlConnection& connection) {
    // A registry may declare the product table without the column (a stand-in of the tests).
    const auto declared = connection.queryValue<std::int64_t>(
        "SELECT count(*) FROM pragma_table_info('pos_product_entries') WHERE name = 'name_sort_key'");
    if (declared.value_or(0) == 0) {
        return;
    }
    // Read first: the rows being updated are the ones the read selects.
    std::vector<std::pair<std::string, std::string>> rows;
    SqlStatement names = connection.prepare("SELECT id, name FROM pos_product_entries");
    while (names.step()) {
        rows.emplace_back(names.columnText(0), names.columnText(1));
    }
    SqlStatement fill = connection.prepare("UPDATE pos_product_entries SET name_sort_key = ?1 WHERE id = ?2");
    for (const auto& [id, name] : rows) {
        fill.reset();
        fill.bindAll(nameSortKey(name), id);
        fill.step();
    }
}

std::vector<SchemaAction> create(std::initializer_list<const char*> tables) {
    std::vector<SchemaAction> actions;
    for (const char* table : tables) {
        actions.push_back(SchemaAction::createTable(table));
    }
    return actions;
}

std::vector<SchemaAction> addColumns(const char* table, std::initializer_list<const char*> columns) {
    std::vector<SchemaAction> actions;
    for (const char* column : columns) {
        actions.push_back(SchemaAction::addColumn(table, column));
    }
    return actions;
}

std::vector<SchemaAction> concat(std::vector<SchemaAction> a, std::vector<SchemaAction> b) {
    a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
    return a;
}

}  // namespace

const std::vector<UpgradeStep>& upgradeSteps() {
    static const std::vector<UpgradeStep> steps = [] {
        std::vector<UpgradeStep> s;
        s.push_back({2, create({"pos_category_entries", "pos_product_entries", "pos_customer_entries",
                                "pos_cart_entries", "pos_sale_entries"})});
        s.push_back({3, create({"branch_snapshot_entries", "inventory_snapshot_entries",
                                "inventory_movement_snapshot_entries", "reorder_suggestion_snapshot_entries",
                                "supplier_snapshot_entries", "purchase_order_snapshot_entries",
                                "purchase_entry_snapshot_entries", "purchase_return_snapshot_entries",
                                "stock_transfer_snapshot_entries", "operations_draft_entries"})});
        s.push_back({4, addColumns("pos_product_entries",
                                   {"local_reference_code", "barcode_details_json", "inventory_unit_code",
                                    "inherited_snapshot_json", "override_map_json"})});
        s.push_back(
            {5, create({"marketplace_profile_snapshot_entries", "marketplace_merchant_snapshot_entries",
                        "marketplace_listing_snapshot_entries", "marketplace_request_snapshot_entries",
                        "marketplace_offer_snapshot_entries", "marketplace_thread_snapshot_entries",
                        "marketplace_message_snapshot_entries", "marketplace_order_snapshot_entries",
                        "marketplace_draft_entries"})});
        s.push_back({7, create({"feature_cache_entries"})});
        s.push_back({8, concat(addColumns("pos_product_entries", {"packaging_levels_json"}),
                               create({"pos_barcode_index_entries", "pos_barcode_generation_rule_entries",
                                       "pos_barcode_label_template_entries"}))});
        s.push_back({9, create({"documents_local_entries", "document_lines_local_entries",
                                "document_relations_local_entries", "document_activity_local_entries",
                                "document_sync_state_entries", "document_version_entries",
                                "approval_state_local_entries", "document_command_outbox_entries",
                                "document_command_ack_entries", "document_server_identity_entries"})});
        s.push_back({10, create({"register_snapshot_entries", "expense_snapshot_entries"})});
        auto step11 = create({"sync_outbox_entries", "sync_session_entries"});
        step11.push_back(SchemaAction::custom("copy sync_queue_entries into sync_outbox_entries",
                                              {"sync_outbox_entries"}, &copyQueueIntoOutbox));
        step11.push_back(SchemaAction::statement("DROP TABLE IF EXISTS sync_queue_entries"));
        s.push_back({11, std::move(step11)});
        s.push_back({13, addColumns("pos_product_entries", {"expiry_date", "important_dates_json"})});
        s.push_back({14, addColumns("pos_product_entries",
                                    {"search_text", "deduplication_key", "deduplication_score"})});
        // Carts stored one row per line; a cart row that still holds its lines loads from them and
        // moves its lines into rows on its next save.
        s.push_back({15, create({"pos_cart_line_entries"})});
        // The rows of a push whose answer never came stay one batch, to go again under one command.
        s.push_back({16, addColumns("sync_outbox_entries", {"batch_id"})});
        // The products page filters by its own texts, stored with the row like search_text.
        s.push_back({17, addColumns("pos_product_entries", {"filter_text"})});
        s.push_back({18, addColumns("pos_product_entries", {"name_sort_key"})});
        s.push_back({19,
                     {SchemaAction::custom("fill pos_product_entries.name_sort_key", {"pos_product_entries"},
                                           &fillNameSortKeys)}});
        return s;
    }();
    return steps;
}

const std::vector<IndexSet>& indexSets() {
    static const std::vector<IndexSet> sets = {
        {"barcode indexes",
         {"pos_barcode_index_entries", "pos_barcode_generation_rule_entries",
          "pos_barcode_label_template_entries"},
         {
             "CREATE INDEX IF NOT EXISTS idx_pos_barcode_index_store_barcode "
             "ON pos_barcode_index_entries (store_id, normalized_barcode)",
             "CREATE INDEX IF NOT EXISTS idx_pos_barcode_index_product ON pos_barcode_index_entries "
             "(product_id)",
             "CREATE INDEX IF NOT EXISTS idx_pos_barcode_rules_store "
             "ON pos_barcode_generation_rule_entries (store_id, is_active)",
             "CREATE INDEX IF NOT EXISTS idx_pos_barcode_label_templates_store "
             "ON pos_barcode_label_template_entries (store_id, is_active)",
         }},
        {"document indexes",
         {"documents_local_entries", "document_lines_local_entries", "document_relations_local_entries",
          "document_activity_local_entries", "document_sync_state_entries", "document_version_entries",
          "approval_state_local_entries", "document_command_outbox_entries", "document_command_ack_entries",
          "document_server_identity_entries"},
         {
             "CREATE INDEX IF NOT EXISTS idx_documents_local_store_type_status "
             "ON documents_local_entries (store_id, document_type, status)",
             "CREATE INDEX IF NOT EXISTS idx_documents_local_branch_date "
             "ON documents_local_entries (branch_id, document_date)",
             "CREATE INDEX IF NOT EXISTS idx_documents_local_server_id ON documents_local_entries "
             "(server_id)",
             "CREATE INDEX IF NOT EXISTS idx_document_lines_local_document "
             "ON document_lines_local_entries (document_local_id, position)",
             "CREATE INDEX IF NOT EXISTS idx_document_relations_local_document "
             "ON document_relations_local_entries (document_local_id, direction)",
             "CREATE INDEX IF NOT EXISTS idx_document_activity_local_document "
             "ON document_activity_local_entries (document_local_id, created_at)",
             "CREATE INDEX IF NOT EXISTS idx_document_sync_state_document "
             "ON document_sync_state_entries (document_local_id, sync_status)",
             "CREATE INDEX IF NOT EXISTS idx_document_versions_document "
             "ON document_version_entries (document_local_id, version_no)",
             "CREATE INDEX IF NOT EXISTS idx_approval_state_local_document "
             "ON approval_state_local_entries (document_local_id, approval_status)",
             "CREATE UNIQUE INDEX IF NOT EXISTS idx_document_command_outbox_idempotency "
             "ON document_command_outbox_entries (idempotency_key)",
             "CREATE INDEX IF NOT EXISTS idx_document_command_outbox_status "
             "ON document_command_outbox_entries (status, created_at)",
             "CREATE INDEX IF NOT EXISTS idx_document_command_outbox_aggregate "
             "ON document_command_outbox_entries (aggregate_type, aggregate_local_id)",
             "CREATE INDEX IF NOT EXISTS idx_document_command_ack_command "
             "ON document_command_ack_entries (command_id, received_at)",
             "CREATE UNIQUE INDEX IF NOT EXISTS idx_document_server_identity_local "
             "ON document_server_identity_entries (aggregate_type, local_id)",
             "CREATE UNIQUE INDEX IF NOT EXISTS idx_document_server_identity_server "
             "ON document_server_identity_entries (aggregate_type, server_id)",
         }},
        {"inventory indexes",
         {"inventory_snapshot_entries"},
         {
             // A product save rewrites that product's stock rows among every branch's.
             "CREATE INDEX IF NOT EXISTS idx_inventory_snapshot_product "
             "ON inventory_snapshot_entries (store_product_id)",
             // A sale's adjustment reads one branch's rows of a product, not every row of the store.
             "CREATE INDEX IF NOT EXISTS idx_inventory_snapshot_branch_product "
             "ON inventory_snapshot_entries (store_id, branch_id, store_product_id)",
             // The stock watches read a store's or a branch's rows by status, then product name:
             // in index order, not through a sort of every stored stock object.
             "CREATE INDEX IF NOT EXISTS idx_inventory_snapshot_store_order "
             "ON inventory_snapshot_entries (store_id, status, product_name)",
             "CREATE INDEX IF NOT EXISTS idx_inventory_snapshot_branch_order "
             "ON inventory_snapshot_entries (store_id, branch_id, status, product_name)",
             // The branches page sums every branch's rows from this index alone, in its order,
             // without reading the stored stock objects: the low-stock test and the value are kept
             // as computed (a flag takes no space), so the index is as small as it can be.
             "DROP INDEX IF EXISTS idx_inventory_snapshot_branch_figures",
             "CREATE INDEX IF NOT EXISTS idx_inventory_snapshot_branch_totals "
             "ON inventory_snapshot_entries (store_id, branch_id, store_product_id, "
             "(status IN ('low', 'critical', 'out_of_stock')), on_hand_quantity, "
             "CAST(json_extract(payload_json, '$.inventory_value') AS REAL))",
             // The home page counts the rows that want reordering among a store's 100,000, of the
             // store or of one branch, and shows the most severe three: it ranks and counts them from
             // these alone, in their order (the levels are here because SQLite checks the condition
             // again on every row), and reads only the three shown.
             std::string(
                 "CREATE INDEX IF NOT EXISTS idx_inventory_snapshot_store_wants_reorder "
                 "ON inventory_snapshot_entries (store_id, status, available_quantity, reorder_level, "
                 "minimum_level) WHERE ") +
                 kInventoryWantsReorder,
             std::string("CREATE INDEX IF NOT EXISTS idx_inventory_snapshot_branch_wants_reorder "
                         "ON inventory_snapshot_entries (store_id, branch_id, status, available_quantity, "
                         "reorder_level, minimum_level) WHERE ") +
                 kInventoryWantsReorder,
         }},
        {"sync outbox indexes",
         {"sync_outbox_entries", "sync_session_entries"},
         {
             "CREATE UNIQUE INDEX IF NOT EXISTS idx_sync_outbox_idempotency ON sync_outbox_entries "
             "(idempotency_key)",
             "CREATE INDEX IF NOT EXISTS idx_sync_outbox_status_available "
             "ON sync_outbox_entries (status, priority, available_at)",
             // No query reads these two, yet every queued sale wrote a page of each, and the planner
             // took the aggregate index for the claim, walking every sale ever queued.
             "DROP INDEX IF EXISTS idx_sync_outbox_aggregate",
             "DROP INDEX IF EXISTS idx_sync_outbox_batch",
             "CREATE INDEX IF NOT EXISTS idx_sync_session_started ON sync_session_entries (started_at)",
         }},
    };
    return sets;
}

}  // namespace nelvo::app_schema
