#pragma once

#include "database/schema/column_def.h"
#include "database/schema/value_kind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo::db {

// One column as the schema knows it at run time.
struct ColumnSchema {
    std::string sqlName;
    std::string fieldName;  // the SQL name in lower camel case
    ValueKind kind = ValueKind::text;
    bool nullable = false;
    std::optional<std::string> defaultSql;  // the default as an SQL literal
    std::optional<std::string> check;       // booleans only: CHECK ("col" IN (0, 1))

    // NOT NULL without a default: an insert must give it.
    bool isRequired() const { return !nullable && !defaultSql; }
    // "name" TYPE NOT NULL|NULL [DEFAULT literal] [CHECK (...)]
    std::string definitionSql() const;
};

// A table's names, columns in declaration order and primary key; built once per table.
class TableSchema {
public:
    TableSchema(std::string_view getter, std::string_view primaryKey, std::vector<ColumnSchema> columns);

    const std::string& getterName() const { return getter_; }
    const std::string& sqlName() const { return sqlName_; }
    const std::string& declaredName() const { return declaredName_; }
    const std::string& tableClassName() const { return tableClassName_; }
    const std::string& rowClassName() const { return rowClassName_; }
    const std::string& companionClassName() const { return companionClassName_; }

    const std::vector<ColumnSchema>& columns() const { return columns_; }
    const ColumnSchema& column(std::size_t index) const { return columns_.at(index); }
    // Throws std::out_of_range for a name the table does not have.
    std::size_t columnIndex(std::string_view sqlName) const;
    const ColumnSchema* findColumn(std::string_view sqlName) const;
    std::size_t primaryKeyIndex() const { return primaryKeyIndex_; }
    const ColumnSchema& primaryKeyColumn() const { return columns_[primaryKeyIndex_]; }

    // CREATE TABLE IF NOT EXISTS "t" (<definitions>, PRIMARY KEY ("key"));
    std::string createTableSql() const;
    // ALTER TABLE "t" ADD COLUMN <definition>; throws std::out_of_range for an unknown column.
    std::string addColumnSql(std::string_view columnSqlName) const;

private:
    std::string getter_;
    std::string sqlName_;
    std::string declaredName_;
    std::string tableClassName_;
    std::string rowClassName_;
    std::string companionClassName_;
    std::vector<ColumnSchema> columns_;
    std::size_t primaryKeyIndex_ = 0;
};

// The SQL literal of a constant default ('synced', 1, 0, 0.0).
std::optional<std::string> defaultLiteralSql(const ColumnDefault& value);
// A column of the schema from its declaration.
ColumnSchema makeColumnSchema(std::string_view sqlName, ValueKind kind, bool nullable,
                              const ColumnDefault& def);

}  // namespace nelvo::db
