/*
 * Pins the exact CREATE TABLE text of six tables (barcode index, barcode generation rules, label
 * templates, inventory snapshots, feature cache and print profiles) and the fields an insert into
 * each must supply. The single test walks an array of cases, each pairing the schema from schemaOf
 * with hand-written SQL and a list of field names. The SQL is compared as one whole string, so
 * column order, quoting, defaults and spacing all count. requiredFields reads the same schema
 * column by column, so a change of nullability or default shows up in both comparisons.
 */
#include "database/tables/feature_cache_entries.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "database/tables/pos_barcode_generation_rule_entries.h"
#include "database/tables/pos_barcode_index_entries.h"
#include "database/tables/pos_barcode_label_template_entries.h"
#include "database/tables/print_profile_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo::db {
namespace {

// Keeps the columns that report isRequired, under their camel-case field names and not their SQL
// names. The expected lists show which ones these are: NOT NULL columns without a DEFAULT. In
// print_profile_entries, id, name and type qualify, while locale_code falls back to 'en' and
// options_json to '{}', so the result is id, name, type.
std::vector<std::string> requiredFields(const TableSchema& schema) {
    std::vector<std::string> required;
    for (const ColumnSchema& column : schema.columns()) {
        if (column.isRequired()) {
            // Appending keeps the declaration order, which the vector comparison in the test
            // relies on: the same names in another order would not be equal.
            required.push_back(column.fieldName);
        }
    }
    return required;
}

// Each statement written out by hand from the column lists; the required fields are what an
// insert must carry.
TEST(BarcodeStockCacheSchemaTest, CreateStatementsAndRequiredColumnsMatchTheDeclarations) {
    struct Case {
        // Held by reference, so building the array copies no schema.
        const TableSchema& schema;
        // Adjacent raw literals join into one string with nothing between them, so each piece but
        // the last carries its own trailing comma and space. Dropping that space would make the
        // comparison fail.
        std::string expected;
        // Field names in column order, as requiredFields returns them.
        std::vector<std::string> required;
    };
    // A changed declaration needs its SQL piece changed here, and the name list too when
    // nullability or default changes. If renderer of the label templates lost its default 'pdf',
    // the list would have to read id, storeId, code, name, renderer, updatedAt. Flag columns are
    // INTEGER with a CHECK that admits 0 and 1, and their default keeps them out of the lists.
    const Case cases[] = {
        {schemaOf<PosBarcodeIndexEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_barcode_index_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "product_id" TEXT NOT NULL, "barcode_entry_id" TEXT NULL, )"
         R"("barcode" TEXT NOT NULL, "normalized_barcode" TEXT NOT NULL, "barcode_type" TEXT NULL, )"
         R"("source_type" TEXT NULL, "purpose" TEXT NULL, "context_type" TEXT NOT NULL DEFAULT 'item', )"
         R"("context_reference" TEXT NULL, "unit_code" TEXT NULL, "variant_id" TEXT NULL, )"
         R"("variant_key" TEXT NULL, "packaging_level_id" TEXT NULL, )"
         R"("is_primary" INTEGER NOT NULL DEFAULT 0 CHECK ("is_primary" IN (0, 1)), )"
         R"("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("archived_at" INTEGER NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "productId", "barcode", "normalizedBarcode", "updatedAt"}},
        {schemaOf<PosBarcodeGenerationRuleEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_barcode_generation_rule_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "code" TEXT NOT NULL, "name" TEXT NOT NULL, )"
         R"("entity_scope" TEXT NOT NULL, "barcode_type" TEXT NOT NULL, "source_type" TEXT NOT NULL, )"
         R"("purpose" TEXT NOT NULL, "prefix" TEXT NULL, "suffix" TEXT NULL, )"
         R"("sequence_length" INTEGER NOT NULL DEFAULT 8, "start_value" INTEGER NOT NULL DEFAULT 1, )"
         R"("step" INTEGER NOT NULL DEFAULT 1, "padding_character" TEXT NOT NULL DEFAULT '0', )"
         R"("numeric_only" INTEGER NOT NULL DEFAULT 1 CHECK ("numeric_only" IN (0, 1)), )"
         R"("include_check_digit" INTEGER NOT NULL DEFAULT 0 CHECK ("include_check_digit" IN (0, 1)), )"
         R"("format_template" TEXT NULL, "gs1_company_prefix" TEXT NULL, )"
         R"("is_default" INTEGER NOT NULL DEFAULT 0 CHECK ("is_default" IN (0, 1)), )"
         R"("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("archived_at" INTEGER NULL, "metadata_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "storeId", "code", "name", "entityScope", "barcodeType", "sourceType", "purpose",
          "updatedAt"}},
        {schemaOf<PosBarcodeLabelTemplateEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "pos_barcode_label_template_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "code" TEXT NOT NULL, "name" TEXT NOT NULL, )"
         R"("renderer" TEXT NOT NULL DEFAULT 'pdf', "paper_width_mm" REAL NULL, "paper_height_mm" REAL NULL, )"
         R"("dpi" INTEGER NULL, "columns" INTEGER NULL, "rows" INTEGER NULL, "template_body" TEXT NULL, )"
         R"("settings_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("is_default" INTEGER NOT NULL DEFAULT 0 CHECK ("is_default" IN (0, 1)), )"
         R"("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("archived_at" INTEGER NULL, "metadata_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "storeId", "code", "name", "updatedAt"}},
        {schemaOf<InventorySnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "inventory_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "branch_id" TEXT NOT NULL, "store_product_id" TEXT NOT NULL, )"
         R"("product_name" TEXT NOT NULL, "sku" TEXT NULL, "barcode" TEXT NULL, "category_name" TEXT NULL, )"
         R"("status" TEXT NOT NULL DEFAULT 'healthy', "on_hand_quantity" REAL NOT NULL DEFAULT 0.0, )"
         R"("available_quantity" REAL NOT NULL DEFAULT 0.0, "reorder_level" REAL NOT NULL DEFAULT 0.0, )"
         R"("minimum_level" REAL NOT NULL DEFAULT 0.0, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "storeId", "branchId", "storeProductId", "productName", "updatedAt"}},
        {schemaOf<FeatureCacheEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "feature_cache_entries" ("key" TEXT NOT NULL, )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, PRIMARY KEY ("key"));)",
         {"key", "updatedAt"}},
        {schemaOf<PrintProfileEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "print_profile_entries" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, )"
         R"("type" TEXT NOT NULL, "locale_code" TEXT NOT NULL DEFAULT 'en', )"
         R"("options_json" TEXT NOT NULL DEFAULT '{}', PRIMARY KEY ("id"));)",
         {"id", "name", "type"}},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT lets the remaining tables run after a mismatch, and the
        // streamed SQL name tells which table failed.
        EXPECT_EQ(c.schema.createTableSql(), c.expected) << c.schema.sqlName();
        EXPECT_EQ(requiredFields(c.schema), c.required) << c.schema.sqlName();
    }
}

}  // namespace
}  // namespace nelvo::db
