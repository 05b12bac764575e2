/*
 * Checks that the database base class, its table getters and the global registry agree on the same
 * set of tables. Order is part of the contract: the entity list and the built schemas are both
 * compared with appSchemaTableOrder element by element.
 */
#include "database/core/app_schema_tables.h"
#include "database/core/table_registry.h"
#include "database/schema/app_database_base.h"
#include "database/schema/schema_names.h"

#include <gtest/gtest.h>

namespace nelvo::db {
namespace {

TEST(AppDatabaseBaseTest, ListsEveryTableInCreationOrderUnderItsGetter) {
    const std::vector<SchemaEntity>& list = AppDatabaseBase::schemaEntityList();
    std::vector<std::string> sqlNames;
    for (const SchemaEntity& entity : list) {
        // Getters are camel case and the order list holds SQL names, so posSaleEntries has to
        // become pos_sale_entries before comparing.
        sqlNames.push_back(lowerCamelToSnake(entity.getter));
        // schema() is asked for only once the entity reports itself built.
        if (entity.isBuilt()) {
            EXPECT_EQ(entity.schema().getterName(), entity.getter);
        }
    }
    EXPECT_EQ(sqlNames, appSchemaTableOrder());

    std::vector<std::string> built;
    for (const TableSchema* schema : AppDatabaseBase::allSchemaEntities()) {
        built.push_back(schema->sqlName());
    }
    // Every place of the schema has its table declared.
    EXPECT_EQ(built, appSchemaTableOrder());
}

TEST(AppDatabaseBaseTest, GettersShareOneInstanceAndTheRegistryHoldsTheTables) {
    const AppDatabaseBase base;
    EXPECT_EQ(&base.posProductEntries(), &base.posProductEntries());
    EXPECT_EQ(base.posSaleEntries().aliasedName(), "pos_sale_entries");
    // An alias replaces the table name in qualified columns; "excluded" is SQLite's name for the
    // rejected row in an upsert.
    EXPECT_EQ(base.posCartEntries().createAlias("excluded").columns()[0].qualifiedSql(),
              R"("excluded"."id")");

    const TableEntry* products = TableRegistry::global().find("pos_product_entries");
    // Fatal on null, because the lines below dereference the pointer.
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(products->createStatement, schemaOf<PosProductEntry>().createTableSql());
    for (const char* added :
         {"local_reference_code", "barcode_details_json", "inventory_unit_code", "inherited_snapshot_json",
          "override_map_json", "packaging_levels_json", "expiry_date", "important_dates_json"}) {
        const ColumnAddition* addition = products->findColumnAddition(added);
        ASSERT_NE(addition, nullptr) << added;
        EXPECT_EQ(addition->statement, schemaOf<PosProductEntry>().addColumnSql(added));
    }
    // A column with no registered addition yields null, not an exception.
    EXPECT_EQ(products->findColumnAddition("name"), nullptr);
}

}  // namespace
}  // namespace nelvo::db
