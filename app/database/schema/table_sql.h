#pragma once

#include "database/schema/condition.h"
#include "database/schema/table_schema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::db {

// The statement texts of a table, built from its schema. Values are never part of the text: every
// one is a "?" parameter.

// INSERT INTO "t" ("a", "b") VALUES (?, ?); with `upsert`, followed by
// ON CONFLICT ("key") DO UPDATE SET "a" = excluded."a", ... for the same columns, and
// WHERE <updateWhere> when that condition is not empty (the stored row must meet it).
std::string insertSql(const TableSchema& schema, const std::vector<std::size_t>& columns, bool upsert,
                      const Condition& updateWhere = {});
// UPDATE "t" SET "a" = ?, ... [WHERE condition]
std::string updateSql(const TableSchema& schema, const std::vector<std::size_t>& columns,
                      const Condition& where);
// DELETE FROM "t" [WHERE condition]
std::string deleteSql(const TableSchema& schema, const Condition& where);
// SELECT "c1", ..., "cN" FROM "t" [WHERE ...] [ORDER BY ...] [LIMIT n]. The columns are named in
// declaration order: a table extended by upgrades keeps its added columns last on disk.
std::string selectSql(const TableSchema& schema, const Condition& where,
                      const std::vector<OrderTerm>& orderBy, std::optional<std::int64_t> limit);
// SELECT COUNT(*) FROM "t" [WHERE ...]
std::string countSql(const TableSchema& schema, const Condition& where);

}  // namespace nelvo::db
