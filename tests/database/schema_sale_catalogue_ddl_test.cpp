/*
 * Fixes the SQL and the derived names of the category, product, customer, cart and sale tables.
 * The first test compares complete CREATE TABLE statements, the second the ALTER TABLE text for
 * columns added to an existing product table, and the third the naming rules that lead from a
 * getter or SQL name to class and field names. The tests share no state beyond the schemas that
 * schemaOf returns, so they can run in any order. Product columns appear in more than one test, so
 * a change to that table usually touches several expectations.
 */
#include "database/tables/pos_cart_entries.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_customer_entries.h"
#include "database/tables/pos_product_entries.h"
#include "database/tables/pos_sale_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace nelvo::db {
namespace {

// The CREATE TABLE text of every table of the family, written out by hand from the column lists.
TEST(SaleCatalogueSchemaTest, CreateStatementsMatchTheDeclaredColumnsExactly) {
    // Holds only the schema and its SQL; the required fields are checked for the product table
    // alone, in the last test.
    struct Case {
        const TableSchema& schema;
        // Written as adjacent raw literals, which the compiler joins without a separator; the
        // comma and space at the end of a piece belong to the SQL.
        std::string expected;
    };
    // The sale table departs from the others in ways that are easy to lose: its primary key is
    // local_id, sync_status starts as 'pending_sync' instead of 'synced', and sale_json is NOT
    // NULL with no default, so an insert has to supply it. The cart table has no sync_status at
    // all. JSON columns default to '[]' or '{}' according to whether they start as a list or an
    // object, and customer_json and order_discount_json of the cart may be NULL instead.
    const Case cases[] = {
        {schemaOf<PosCategoryEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_category_entries" ("id" TEXT NOT NULL, "store_id" TEXT NULL, )"
         R"("parent_id" TEXT NULL, "name" TEXT NOT NULL, "localized_name_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("slug" TEXT NULL, "sort_order" INTEGER NOT NULL DEFAULT 0, "updated_at" INTEGER NOT NULL, )"
         R"("sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)"},
        {schemaOf<PosProductEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_product_entries" ("id" TEXT NOT NULL, "store_id" TEXT NOT NULL, )"
         R"("category_id" TEXT NULL, "category_name" TEXT NULL, "tax_profile_id" TEXT NULL, )"
         R"("tax_profile_json" TEXT NOT NULL DEFAULT '{}', "central_catalog_item_id" TEXT NULL, )"
         R"("source_type" TEXT NOT NULL DEFAULT 'store_native', "name" TEXT NOT NULL, )"
         R"("localized_name_json" TEXT NOT NULL DEFAULT '{}', "description" TEXT NULL, "sku" TEXT NULL, )"
         R"("local_reference_code" TEXT NULL, "primary_barcode" TEXT NULL, "brand_name" TEXT NULL, )"
         R"("subcategory_name" TEXT NULL, "tags_json" TEXT NOT NULL DEFAULT '[]', )"
         R"("barcodes_json" TEXT NOT NULL DEFAULT '[]', "barcode_details_json" TEXT NOT NULL DEFAULT '[]', )"
         R"("media_json" TEXT NOT NULL DEFAULT '{}', "base_unit_code" TEXT NULL, "sale_unit_code" TEXT NULL, )"
         R"("purchase_unit_code" TEXT NULL, "inventory_unit_code" TEXT NULL, )"
         R"("quantity_precision" INTEGER NOT NULL DEFAULT 0, )"
         R"("track_inventory" INTEGER NOT NULL DEFAULT 0 CHECK ("track_inventory" IN (0, 1)), )"
         R"("is_customizable" INTEGER NOT NULL DEFAULT 0 CHECK ("is_customizable" IN (0, 1)), )"
         R"("is_sellable" INTEGER NOT NULL DEFAULT 1 CHECK ("is_sellable" IN (0, 1)), )"
         R"("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("price" REAL NOT NULL DEFAULT 0.0, "compare_at_price" REAL NULL, "cost" REAL NOT NULL DEFAULT 0.0, )"
         R"("stock_on_hand" REAL NOT NULL DEFAULT 0.0, "stock_threshold_low" REAL NOT NULL DEFAULT 0.0, )"
         R"("stock_threshold_high" REAL NULL, "units_json" TEXT NOT NULL DEFAULT '[]', )"
         R"("variants_json" TEXT NOT NULL DEFAULT '[]', "packaging_levels_json" TEXT NOT NULL DEFAULT '[]', )"
         R"("modifier_groups_json" TEXT NOT NULL DEFAULT '[]', "branch_settings_json" TEXT NOT NULL DEFAULT '[]', )"
         R"("attributes_json" TEXT NOT NULL DEFAULT '{}', "inherited_snapshot_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("override_map_json" TEXT NOT NULL DEFAULT '{}', "expiry_date" INTEGER NULL, )"
         R"("important_dates_json" TEXT NOT NULL DEFAULT '[]', "last_synced_at" INTEGER NULL, )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', )"
         R"("search_text" TEXT NULL, "deduplication_key" TEXT NULL, "deduplication_score" INTEGER NULL, )"
         R"("filter_text" TEXT NULL, "name_sort_key" TEXT NULL, PRIMARY KEY ("id"));)"},
        {schemaOf<PosCustomerEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_customer_entries" ("id" TEXT NOT NULL, "store_id" TEXT NOT NULL, )"
         R"("branch_id" TEXT NULL, "customer_code" TEXT NOT NULL, "reference_code" TEXT NULL, )"
         R"("name" TEXT NOT NULL, "phone" TEXT NULL, "email" TEXT NULL, )"
         R"("credit_limit" REAL NOT NULL DEFAULT 0.0, "prepaid_balance" REAL NOT NULL DEFAULT 0.0, )"
         R"("debt_balance" REAL NOT NULL DEFAULT 0.0, "net_balance" REAL NOT NULL DEFAULT 0.0, )"
         R"("current_balance" REAL NOT NULL DEFAULT 0.0, "credit_days" INTEGER NULL, )"
         R"("debt_due_date" INTEGER NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("notes" TEXT NULL, "preferred_locale" TEXT NULL, "preferred_currency" TEXT NULL, )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, )"
         R"("sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)"},
        {schemaOf<PosCartEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_cart_entries" ("id" TEXT NOT NULL, "store_id" TEXT NULL, )"
         R"("branch_id" TEXT NULL, "customer_id" TEXT NULL, "customer_json" TEXT NULL, )"
         R"("lines_json" TEXT NOT NULL DEFAULT '[]', "order_discount_json" TEXT NULL, )"
         R"("fees_json" TEXT NOT NULL DEFAULT '[]', "note" TEXT NULL, "totals_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)"},
        {schemaOf<PosSaleEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_sale_entries" ("local_id" TEXT NOT NULL, "remote_sale_id" TEXT NULL, )"
         R"("remote_invoice_id" TEXT NULL, "sale_number" TEXT NULL, "local_sale_number" TEXT NOT NULL, )"
         R"("invoice_number" TEXT NULL, "local_invoice_number" TEXT NULL, "store_id" TEXT NOT NULL, )"
         R"("branch_id" TEXT NULL, "customer_id" TEXT NULL, "customer_name" TEXT NULL, )"
         R"("subtotal" REAL NOT NULL DEFAULT 0.0, "discount_total" REAL NOT NULL DEFAULT 0.0, )"
         R"("tax_total" REAL NOT NULL DEFAULT 0.0, "fee_total" REAL NOT NULL DEFAULT 0.0, )"
         R"("grand_total" REAL NOT NULL DEFAULT 0.0, "paid_total" REAL NOT NULL DEFAULT 0.0, )"
         R"("change_total" REAL NOT NULL DEFAULT 0.0, "due_total" REAL NOT NULL DEFAULT 0.0, )"
         R"("customer_balance_applied" REAL NOT NULL DEFAULT 0.0, "debt_amount" REAL NOT NULL DEFAULT 0.0, )"
         R"("status" TEXT NOT NULL DEFAULT 'completed', "sync_status" TEXT NOT NULL DEFAULT 'pending_sync', )"
         R"("sync_source" TEXT NOT NULL DEFAULT 'offline', "sale_json" TEXT NOT NULL, )"
         R"("remote_payload_json" TEXT NULL, "sold_at" INTEGER NOT NULL, "synced_at" INTEGER NULL, )"
         R"("created_at" INTEGER NOT NULL, PRIMARY KEY ("local_id"));)"},
    };
    for (const Case& c : cases) {
        // A mismatch prints both statements in full; the table name added here saves searching
        // them for the one that failed.
        EXPECT_EQ(c.schema.createTableSql(), c.expected) << c.schema.sqlName();
    }
}

TEST(SaleCatalogueSchemaTest, AddedColumnsAreWrittenAsTheTableDeclaresThem) {
    const TableSchema& products = schemaOf<PosProductEntry>();
    // SQLite accepts a NOT NULL column in ALTER TABLE ADD COLUMN only with a non-NULL default,
    // which rows already stored then read back. The '[]' therefore has to be part of this
    // statement, and the column definition matches the one in the CREATE TABLE text, so upgraded
    // and new files end up with the same column.
    EXPECT_EQ(
        products.addColumnSql("packaging_levels_json"),
        R"(ALTER TABLE "pos_product_entries" ADD COLUMN "packaging_levels_json" TEXT NOT NULL DEFAULT '[]';)");
    // A nullable column needs no default; existing rows read NULL for it.
    EXPECT_EQ(products.addColumnSql("expiry_date"),
              R"(ALTER TABLE "pos_product_entries" ADD COLUMN "expiry_date" INTEGER NULL;)");
    // An unknown column name throws instead of producing a statement, so a misspelt name is caught
    // before any SQL reaches the database.
    EXPECT_THROW(products.addColumnSql("no_such_column"), std::out_of_range);
}

TEST(SaleCatalogueSchemaTest, NamesDeriveFromTheGetterAndTheSqlNames) {
    // Looked up through the companion type, while the other tests use the row type; both lead to
    // the schema of pos_product_entries.
    const TableSchema& products = schemaOf<PosProductEntriesCompanion>();
    EXPECT_EQ(products.sqlName(), "pos_product_entries");
    // The declared name is the getter with its first letter raised; the companion and table class
    // names append a suffix to it, and the row class turns the plural Entries into Entry.
    EXPECT_EQ(products.declaredName(), "PosProductEntries");
    EXPECT_EQ(products.rowClassName(), "PosProductEntry");
    EXPECT_EQ(products.companionClassName(), "PosProductEntriesCompanion");
    EXPECT_EQ(products.tableClassName(), "PosProductEntriesTable");
    // Adding or removing a product column changes this count as well as the CREATE TABLE text
    // above.
    EXPECT_EQ(products.columns().size(), 53u);
    // Positions start at zero: id is 0, store_id 1, category_id 2, category_name 3, tax_profile_id
    // 4, tax_profile_json 5, so 6 is central_catalog_item_id. Inserting a column before it would
    // shift the expectation.
    EXPECT_EQ(products.column(6).fieldName, "centralCatalogItemId");
    // Shows that the key is taken from the declaration and not assumed to be called id.
    EXPECT_EQ(schemaOf<PosSaleEntry>().primaryKeyColumn().sqlName, "local_id");
    // Each underscore goes and the letter after it is raised, while the digit in gs1 stays where
    // it is.
    EXPECT_EQ(snakeToLowerCamel("gs1_company_prefix"), "gs1CompanyPrefix");
    // Only the ending becomes singular: documentsLocalEntries keeps the s of documents and gives
    // DocumentsLocalEntry.
    EXPECT_EQ(rowClassName("documentsLocalEntries"), "DocumentsLocalEntry");

    std::vector<std::string> required;
    for (const ColumnSchema& column : products.columns()) {
        if (column.isRequired()) {
            required.push_back(column.fieldName);
        }
    }
    // Four of the 53 columns are left, because the others are nullable or have a default.
    // source_type, for example, is NOT NULL but falls back to 'store_native'.
    EXPECT_EQ(required, (std::vector<std::string>{"id", "storeId", "name", "updatedAt"}));
}

}  // namespace
}  // namespace nelvo::db
