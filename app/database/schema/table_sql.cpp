/*
 * Builds the SQL text for writing, reading and counting the rows of one table. The schema supplies
 * quoted names, column indexes pick what a write touches, and a shared helper adds the WHERE
 * clause. Nothing is executed or bound here, so whoever binds must follow the order of the
 * placeholders in the text.
 */
#include "database/schema/table_sql.h"

#include "database/schema/schema_names.h"

#include <stdexcept>

namespace nelvo::db {

namespace {

// An empty condition adds nothing, so an update or delete built with one applies to every row of
// the table.
void appendWhere(std::string& sql, const Condition& where) {
    if (!where.isEmpty()) {
        sql += " WHERE ";
        sql += where.sql();
    }
}

}  // namespace

std::string insertSql(const TableSchema& schema, const std::vector<std::size_t>& columns, bool upsert,
                      const Condition& updateWhere) {
    std::string sql = "INSERT INTO " + quoteIdentifier(schema.sqlName());
    // With no columns there is no name list to write, and an upsert would also have an empty SET
    // list, so only the plain insert has a valid form.
    if (columns.empty()) {
        if (upsert) {
            throw std::logic_error("an upsert needs at least its key column");
        }
        return sql + " DEFAULT VALUES";
    }
    std::string names;
    std::string params;
    for (std::size_t index : columns) {
        if (!names.empty()) {
            names += ", ";
            params += ", ";
        }
        names += quoteIdentifier(schema.column(index).sqlName);
        params += '?';
    }
    sql += " (" + names + ") VALUES (" + params + ")";
    // The SET list reads the proposed values through excluded, so each column value is bound once;
    // parameters of updateWhere come after them. With columns a and b, the first two placeholders
    // are theirs and the condition starts at the third. If the condition is not met, SQLite leaves
    // the stored row as it is and reports no error.
    if (upsert) {
        sql += " ON CONFLICT (" + quoteIdentifier(schema.primaryKeyColumn().sqlName) + ") DO UPDATE SET ";
        bool first = true;
        for (std::size_t index : columns) {
            const std::string name = quoteIdentifier(schema.column(index).sqlName);
            if (!first) {
                sql += ", ";
            }
            first = false;
            sql += name + " = excluded." + name;
        }
        appendWhere(sql, updateWhere);
    }
    return sql;
}

// The SET placeholders come first, in the order of `columns`, followed by those of the condition.
// An empty list is refused because SET needs at least one assignment.
std::string updateSql(const TableSchema& schema, const std::vector<std::size_t>& columns,
                      const Condition& where) {
    if (columns.empty()) {
        throw std::logic_error("an update needs at least one present column");
    }
    std::string sql = "UPDATE " + quoteIdentifier(schema.sqlName()) + " SET ";
    bool first = true;
    for (std::size_t index : columns) {
        if (!first) {
            sql += ", ";
        }
        first = false;
        sql += quoteIdentifier(schema.column(index).sqlName) + " = ?";
    }
    appendWhere(sql, where);
    return sql;
}

std::string deleteSql(const TableSchema& schema, const Condition& where) {
    std::string sql = "DELETE FROM " + quoteIdentifier(schema.sqlName());
    appendWhere(sql, where);
    return sql;
}

std::string selectSql(const TableSchema& schema, const Condition& where,
                      const std::vector<OrderTerm>& orderBy, std::optional<std::int64_t> limit) {
    std::string sql = "SELECT ";
    bool first = true;
    for (const ColumnSchema& column : schema.columns()) {
        if (!first) {
            sql += ", ";
        }
        first = false;
        sql += quoteIdentifier(column.sqlName);
    }
    sql += " FROM " + quoteIdentifier(schema.sqlName());
    appendWhere(sql, where);
    if (!orderBy.empty()) {
        sql += " ORDER BY ";
        for (std::size_t i = 0; i < orderBy.size(); ++i) {
            if (i > 0) {
                sql += ", ";
            }
            // The lookup by name makes an unknown order column throw std::out_of_range here. Left
            // to SQLite, an unknown name in double quotes may be read as a string literal, and the
            // rows would come back unsorted without an error.
            sql += quoteIdentifier(schema.column(schema.columnIndex(orderBy[i].column)).sqlName);
            sql += orderBy[i].descending ? " DESC" : " ASC";
        }
    }
    // The limit is written as digits, not as a parameter. Zero yields no rows, and SQLite treats a
    // negative limit as no limit.
    if (limit) {
        sql += " LIMIT " + std::to_string(*limit);
    }
    return sql;
}

std::string countSql(const TableSchema& schema, const Condition& where) {
    std::string sql = "SELECT COUNT(*) FROM " + quoteIdentifier(schema.sqlName());
    appendWhere(sql, where);
    return sql;
}

}  // namespace nelvo::db
