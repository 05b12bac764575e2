/*
 * Turns column declarations into a table's run-time schema and the DDL text built from it.
 * makeColumnSchema fixes the default and any CHECK as finished SQL, the TableSchema constructor
 * rejects unusable column lists, and the two statement builders reuse definitionSql. A column
 * therefore reads the same whether its table is created with it or extended by it later.
 */
#include "database/schema/table_schema.h"

#include "core/json/json_text.h"
#include "database/schema/schema_names.h"

#include <stdexcept>

namespace nelvo::db {

// An empty result means definitionSql writes no DEFAULT clause at all. A boolean default becomes 1
// or 0, which fits the INTEGER storage and meets the column's CHECK.
std::optional<std::string> defaultLiteralSql(const ColumnDefault& value) {
    switch (value.kind) {
        case ColumnDefault::Kind::none:
            return std::nullopt;
        case ColumnDefault::Kind::text:
            return quoteText(value.text);
        case ColumnDefault::Kind::integer:
            return std::to_string(value.integer);
        case ColumnDefault::Kind::real:
            return formatDouble(value.real);
        case ColumnDefault::Kind::boolean:
            return value.boolean ? "1" : "0";
    }
    return std::nullopt;
}

ColumnSchema makeColumnSchema(std::string_view sqlName, ValueKind kind, bool nullable,
                              const ColumnDefault& def) {
    ColumnSchema column;
    column.sqlName = std::string(sqlName);
    column.fieldName = snakeToLowerCamel(sqlName);
    column.kind = kind;
    column.nullable = nullable;
    column.defaultSql = defaultLiteralSql(def);
    // INTEGER storage alone would accept other numbers. A nullable boolean still takes NULL: NULL
    // IN (0, 1) is NULL, and SQLite fails a CHECK only when it is false.
    if (kind == ValueKind::boolean) {
        column.check = "CHECK (" + quoteIdentifier(sqlName) + " IN (0, 1))";
    }
    return column;
}

// For example, a NOT NULL boolean is_paid with default false gives "is_paid" INTEGER NOT NULL
// DEFAULT 0 CHECK ("is_paid" IN (0, 1)).
std::string ColumnSchema::definitionSql() const {
    std::string sql = quoteIdentifier(sqlName);
    sql += ' ';
    sql += sqlTypeOf(kind);
    sql += nullable ? " NULL" : " NOT NULL";
    if (defaultSql) {
        sql += " DEFAULT ";
        sql += *defaultSql;
    }
    if (check) {
        sql += ' ';
        sql += *check;
    }
    return sql;
}

TableSchema::TableSchema(std::string_view getter, std::string_view primaryKey,
                         std::vector<ColumnSchema> columns)
    : getter_(getter),
      sqlName_(lowerCamelToSnake(getter)),
      declaredName_(nelvo::db::declaredTableName(getter)),
      tableClassName_(nelvo::db::tableClassName(getter)),
      rowClassName_(nelvo::db::rowClassName(getter)),
      companionClassName_(nelvo::db::companionClassName(getter)),
      columns_(std::move(columns)) {
    // Each column is compared with those before it; findColumn returns the first match, so a
    // second column of the same name could never be reached.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (columns_[j].sqlName == columns_[i].sqlName) {
                throw std::logic_error("table " + sqlName_ + " declares column " + columns_[i].sqlName +
                                       " twice");
            }
        }
    }
    const ColumnSchema* key = findColumn(primaryKey);
    if (key == nullptr || key->kind != ValueKind::text || key->nullable) {
        throw std::logic_error("table " + sqlName_ + " needs a NOT NULL text primary key " +
                               std::string(primaryKey));
    }
    // Kept as an index because the key pointer would dangle once the schema is copied or moved and
    // the original is gone.
    primaryKeyIndex_ = static_cast<std::size_t>(key - columns_.data());
}

const ColumnSchema* TableSchema::findColumn(std::string_view sqlName) const {
    for (const ColumnSchema& column : columns_) {
        if (column.sqlName == sqlName) {
            return &column;
        }
    }
    return nullptr;
}

std::size_t TableSchema::columnIndex(std::string_view sqlName) const {
    if (const ColumnSchema* column = findColumn(sqlName)) {
        return static_cast<std::size_t>(column - columns_.data());
    }
    throw std::out_of_range("table " + sqlName_ + " has no column " + std::string(sqlName));
}

std::string TableSchema::createTableSql() const {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoteIdentifier(sqlName_) + " (";
    for (const ColumnSchema& column : columns_) {
        sql += column.definitionSql();
        sql += ", ";
    }
    // The loop leaves ", " after the last definition, and this clause completes it.
    sql += "PRIMARY KEY (" + quoteIdentifier(columns_[primaryKeyIndex_].sqlName) + "));";
    return sql;
}

// SQLite refuses to add a NOT NULL column that has no non-null default, so a column meant for an
// upgrade must be nullable or carry a default.
std::string TableSchema::addColumnSql(std::string_view columnSqlName) const {
    const ColumnSchema& column = columns_[columnIndex(columnSqlName)];
    return "ALTER TABLE " + quoteIdentifier(sqlName_) + " ADD COLUMN " + column.definitionSql() + ";";
}

}  // namespace nelvo::db
