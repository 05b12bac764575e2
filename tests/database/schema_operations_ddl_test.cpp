/*
 * Pins the CREATE TABLE text and the mandatory insert fields of eleven operations tables:
 * purchasing, stock movement and transfer, suppliers, branches, drafts, registers and expenses.
 * One test runs over a case array in which schemaOf supplies the schema and the expectation is
 * typed out by hand. Since the expected text does not come from the code that generates it, an
 * error in the generator cannot hide in both sides. The helper requiredFields derives the second
 * value from the columns themselves, independently of the SQL string.
 */
#include "database/tables/branch_snapshot_entries.h"
#include "database/tables/expense_snapshot_entries.h"
#include "database/tables/inventory_movement_snapshot_entries.h"
#include "database/tables/operations_draft_entries.h"
#include "database/tables/purchase_entry_snapshot_entries.h"
#include "database/tables/purchase_order_snapshot_entries.h"
#include "database/tables/purchase_return_snapshot_entries.h"
#include "database/tables/register_snapshot_entries.h"
#include "database/tables/reorder_suggestion_snapshot_entries.h"
#include "database/tables/stock_transfer_snapshot_entries.h"
#include "database/tables/supplier_snapshot_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo::db {
namespace {

// Filters the schema's columns by isRequired and returns their field names in declaration order.
// Judging by the expected lists, NOT NULL alone is not enough, since a DEFAULT lifts the
// requirement. In operations_draft_entries, status is NOT NULL but defaults to 'draft', so the
// result is id, type, title, createdAt, updatedAt.
std::vector<std::string> requiredFields(const TableSchema& schema) {
    std::vector<std::string> required;
    for (const ColumnSchema& column : schema.columns()) {
        if (column.isRequired()) {
            // fieldName is the camel-case form, so from_branch_id appears in the lists as
            // fromBranchId.
            required.push_back(column.fieldName);
        }
    }
    // A schema without required columns would give an empty vector; the tables here have at least
    // an id and updated_at to report.
    return required;
}

// Each statement written out by hand from the column lists of the operations tables; the required
// fields are what an insert must carry.
TEST(OperationsSchemaTest, CreateStatementsAndRequiredColumnsMatchTheDeclarations) {
    // One table per case: the schema under test and the two values it must produce. Members are
    // filled by position, so the order of the braces below follows the order of these fields.
    struct Case {
        const TableSchema& schema;
        // The whole statement, including IF NOT EXISTS, the closing PRIMARY KEY clause and the
        // final semicolon.
        std::string expected;
        // Stays in step with the SQL above it: a NOT NULL column without DEFAULT there has to
        // appear here, at the same relative position.
        std::vector<std::string> required;
    };
    // Tables that look alike differ in details worth keeping. The status column is required in the
    // purchase, transfer and reorder tables, but defaults to 'unknown' for registers and 'draft'
    // for drafts, so it is missing from those two lists. branch_id is nullable for drafts,
    // registers and expenses and mandatory in the purchase, movement and reorder tables. Suppliers
    // carry neither store_id nor branch_id. sync_status exists in the purchase order, entry,
    // return, transfer and supplier tables and not in the other six. Copying one case to start
    // another therefore needs each of these columns checked.
    const Case cases[] = {
        {schemaOf<PurchaseOrderSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "purchase_order_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NOT NULL, "purchase_number" TEXT NOT NULL, )"
         R"("status" TEXT NOT NULL, "supplier_name" TEXT NULL, "total" REAL NOT NULL DEFAULT 0.0, )"
         R"("ordered_at" INTEGER NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "storeId", "branchId", "purchaseNumber", "status", "updatedAt"}},
        {schemaOf<PurchaseEntrySnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "purchase_entry_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NOT NULL, "entry_number" TEXT NOT NULL, )"
         R"("status" TEXT NOT NULL, "supplier_name" TEXT NULL, "grand_total" REAL NOT NULL DEFAULT 0.0, )"
         R"("issued_at" INTEGER NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "storeId", "branchId", "entryNumber", "status", "updatedAt"}},
        {schemaOf<PurchaseReturnSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "purchase_return_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NOT NULL, "return_number" TEXT NOT NULL, )"
         R"("status" TEXT NOT NULL, "supplier_name" TEXT NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "storeId", "branchId", "returnNumber", "status", "updatedAt"}},
        {schemaOf<StockTransferSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "stock_transfer_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "from_branch_id" TEXT NOT NULL, "to_branch_id" TEXT NOT NULL, )"
         R"("transfer_number" TEXT NOT NULL, "status" TEXT NOT NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "storeId", "fromBranchId", "toBranchId", "transferNumber", "status", "updatedAt"}},
        {schemaOf<SupplierSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "supplier_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("name" TEXT NOT NULL, "supplier_code" TEXT NULL, "phone" TEXT NULL, "email" TEXT NULL, )"
         R"("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, )"
         R"("sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "name", "updatedAt"}},
        {schemaOf<InventoryMovementSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "inventory_movement_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NOT NULL, "inventory_stock_id" TEXT NOT NULL, )"
         R"("store_product_id" TEXT NOT NULL, "movement_type" TEXT NOT NULL, "direction" TEXT NOT NULL, )"
         R"("occurred_at" INTEGER NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "branchId", "inventoryStockId", "storeProductId", "movementType", "direction",
          "updatedAt"}},
        {schemaOf<ReorderSuggestionSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "reorder_suggestion_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NOT NULL, "product_id" TEXT NOT NULL, )"
         R"("product_name" TEXT NOT NULL, "status" TEXT NOT NULL, "suggested_quantity" REAL NOT NULL DEFAULT 0.0, )"
         R"("supplier_name" TEXT NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "branchId", "productId", "productName", "status", "updatedAt"}},
        {schemaOf<BranchSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "branch_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "name" TEXT NOT NULL, "code" TEXT NULL, )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "name", "updatedAt"}},
        {schemaOf<OperationsDraftEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "operations_draft_entries" ("id" TEXT NOT NULL, )"
         R"("type" TEXT NOT NULL, "title" TEXT NOT NULL, "branch_id" TEXT NULL, )"
         R"("status" TEXT NOT NULL DEFAULT 'draft', "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("created_at" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "type", "title", "createdAt", "updatedAt"}},
        {schemaOf<RegisterSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "register_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NULL, "status" TEXT NOT NULL DEFAULT 'unknown', )"
         R"("cash_in_drawer" REAL NOT NULL DEFAULT 0.0, "cash_total" REAL NOT NULL DEFAULT 0.0, )"
         R"("card_total" REAL NOT NULL DEFAULT 0.0, "mobile_money_total" REAL NOT NULL DEFAULT 0.0, )"
         R"("last_shift_closed_at" INTEGER NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "updatedAt"}},
        {schemaOf<ExpenseSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "expense_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NULL, "business_date" INTEGER NOT NULL, )"
         R"("total_expenses" REAL NOT NULL DEFAULT 0.0, "top_category" TEXT NULL, )"
         R"("top_category_amount" REAL NOT NULL DEFAULT 0.0, "remaining_cash_estimate" REAL NULL, )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "businessDate", "updatedAt"}},
    };
    // Bound by const reference, so the strings and vectors of a case are not copied on each pass.
    for (const Case& c : cases) {
        // Compares text and not meaning: SQL that SQLite would treat alike, such as DEFAULT 0 in
        // place of DEFAULT 0.0, still fails.
        EXPECT_EQ(c.schema.createTableSql(), c.expected) << c.schema.sqlName();
        // Runs even when the SQL check above has failed, so one run shows whether a wrong
        // declaration also changed what inserts must supply. For register_snapshot_entries the
        // expected value is id, storeId, updatedAt: the four money totals default to 0.0, and
        // branch_id and last_shift_closed_at may be NULL.
        EXPECT_EQ(requiredFields(c.schema), c.required) << c.schema.sqlName();
    }
}

}  // namespace
}  // namespace nelvo::db
