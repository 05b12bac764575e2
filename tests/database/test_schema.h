#pragma once

#include "database/core/table_registry.h"
#include "database/schema/app_database_base.h"

#include <string>
#include <vector>

namespace nelvo::test {

// Stand-ins for table families that are not built yet: just the columns the core's upgrade steps
// and index sets touch, written as the table layer writes its statements.
inline TableEntry standInTable(const std::string& name, const std::vector<std::string>& columns) {
    std::string statement = "CREATE TABLE IF NOT EXISTS \"" + name + "\" (\"id\" TEXT NOT NULL, ";
    for (const std::string& column : columns) {
        statement += "\"" + column + "\" TEXT NULL, ";
    }
    statement += "PRIMARY KEY (\"id\"));";
    return TableEntry{name, statement, {}};
}

inline const std::vector<std::string>& laterProductColumns() {
    static const std::vector<std::string> columns = {
        "local_reference_code", "barcode_details_json",  "inventory_unit_code", "inherited_snapshot_json",
        "override_map_json",    "packaging_levels_json", "expiry_date",         "important_dates_json",
        "search_text",          "deduplication_key",     "deduplication_score", "filter_text"};
    return columns;
}

// pos_product_entries with the columns that upgrade steps 4, 8, 13 and 14 add.
inline TableEntry standInProductTable() {
    std::vector<std::string> columns = {"store_id", "name"};
    columns.insert(columns.end(), laterProductColumns().begin(), laterProductColumns().end());
    TableEntry table = standInTable("pos_product_entries", columns);
    for (const std::string& column : laterProductColumns()) {
        table.columnAdditions.push_back(
            {column, "ALTER TABLE \"pos_product_entries\" ADD COLUMN \"" + column + "\" TEXT NULL;"});
    }
    return table;
}

// The sync tables alone, as the database base registers them.
inline void registerSyncTables(TableRegistry& registry) {
    registry.addTable(db::tableEntryOf(db::schemaOf<db::SyncOutboxEntry>()));
    registry.addTable(db::tableEntryOf(db::schemaOf<db::SyncSessionEntry>()));
    registry.addTable(db::tableEntryOf(db::schemaOf<db::SyncFailureEntry>()));
    registry.addTable(db::tableEntryOf(db::schemaOf<db::SyncCursorEntry>()));
}

// The sync and document tables as built, plus stand-ins for the product and barcode tables, so
// that every index set of the core applies.
inline TableRegistry testRegistry() {
    TableRegistry registry;
    registerSyncTables(registry);
    registry.addTable(standInProductTable());
    registry.addTable(
        standInTable("pos_barcode_index_entries", {"store_id", "normalized_barcode", "product_id"}));
    registry.addTable(standInTable("pos_barcode_generation_rule_entries", {"store_id", "is_active"}));
    registry.addTable(standInTable("pos_barcode_label_template_entries", {"store_id", "is_active"}));
    for (const db::TableSchema* schema :
         {&db::schemaOf<db::DocumentsLocalEntry>(), &db::schemaOf<db::DocumentLinesLocalEntry>(),
          &db::schemaOf<db::DocumentRelationsLocalEntry>(), &db::schemaOf<db::DocumentActivityLocalEntry>(),
          &db::schemaOf<db::DocumentSyncStateEntry>(), &db::schemaOf<db::DocumentVersionEntry>(),
          &db::schemaOf<db::ApprovalStateLocalEntry>(), &db::schemaOf<db::DocumentCommandOutboxEntry>(),
          &db::schemaOf<db::DocumentCommandAckEntry>(), &db::schemaOf<db::DocumentServerIdentityEntry>()}) {
        registry.addTable(db::tableEntryOf(*schema));
    }
    registry.addTable(standInTable("feature_cache_entries", {"value"}));
    return registry;
}

}  // namespace nelvo::test
