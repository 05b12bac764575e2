/*
 * Supplies one fixed, ordered list of table names, built once and shared by reference with whoever
 * creates or walks the schema.
 */
#include "database/core/app_schema_tables.h"

namespace nelvo {

// Position carries meaning here: a header row's table stands ahead of the table for its lines, as
// pos_cart_entries does before pos_cart_line_entries and documents_local_entries before
// document_lines_local_entries. Moving a name changes the order in which a new file is built.
const std::vector<std::string>& appSchemaTableOrder() {
    // A function-local static is filled on the first call, and the language makes other threads
    // wait for that to finish. It also avoids depending on the initialization order of globals in
    // other source files. The returned reference stays valid until static destruction at exit.
    static const std::vector<std::string> order = {
        "sync_outbox_entries",
        "sync_session_entries",
        "sync_failure_entries",
        "sync_cursor_entries",
        "print_profile_entries",
        "pos_category_entries",
        "pos_product_entries",
        "pos_barcode_index_entries",
        "pos_barcode_generation_rule_entries",
        "pos_barcode_label_template_entries",
        "pos_customer_entries",
        "pos_cart_entries",
        "pos_cart_line_entries",
        "pos_sale_entries",
        "documents_local_entries",
        "document_lines_local_entries",
        "document_relations_local_entries",
        "document_activity_local_entries",
        "document_sync_state_entries",
        "document_version_entries",
        "approval_state_local_entries",
        "document_command_outbox_entries",
        "document_command_ack_entries",
        "document_server_identity_entries",
        "branch_snapshot_entries",
        "inventory_snapshot_entries",
        "inventory_movement_snapshot_entries",
        "reorder_suggestion_snapshot_entries",
        "supplier_snapshot_entries",
        "purchase_order_snapshot_entries",
        "purchase_entry_snapshot_entries",
        "purchase_return_snapshot_entries",
        "stock_transfer_snapshot_entries",
        "operations_draft_entries",
        "marketplace_profile_snapshot_entries",
        "marketplace_merchant_snapshot_entries",
        "marketplace_listing_snapshot_entries",
        "marketplace_request_snapshot_entries",
        "marketplace_offer_snapshot_entries",
        "marketplace_thread_snapshot_entries",
        "marketplace_message_snapshot_entries",
        "marketplace_order_snapshot_entries",
        "marketplace_draft_entries",
        "feature_cache_entries",
        "register_snapshot_entries",
        "expense_snapshot_entries",
    };
    return order;
}

}  // namespace nelvo
