#pragma once

#include "database/core/sql_statement.h"
#include "database/schema/schema_names.h"
#include "database/schema/table.h"

#include <string>
#include <vector>

namespace nelvo::db {

// The statements of a scratch table that holds a real table's columns (as they are bound, without
// the real table's types) beside the staging's own.
template <TableRow R>
class StagedRows : public Table<R> {
public:
    using Base = Table<R>;
    using Companion = typename Base::Companion;

    // The real table's columns, quoted, each after `qualifier` when one is given.
    static std::string columnList(const std::string& qualifier = {}) {
        std::string list;
        for (const ColumnSchema& column : Base::schema().columns()) {
            if (!list.empty()) {
                list += ", ";
            }
            if (!qualifier.empty()) {
                list += qualifier + ".";
            }
            list += quoteIdentifier(column.sqlName);
        }
        return list;
    }
    static std::string quotedName() { return quoteIdentifier(Base::schema().sqlName()); }

    // "INSERT INTO <table> (<columns>, <own>) VALUES (?, ...)": the real columns bind first.
    static std::string insertSql(const std::string& table, const std::vector<std::string>& own) {
        std::string sql = "INSERT INTO " + table + " (" + columnList();
        std::string values;
        for (std::size_t i = 0; i < Base::schema().columns().size() + own.size(); ++i) {
            values += i == 0 ? "?" : ", ?";
        }
        for (const std::string& column : own) {
            sql += ", " + column;
        }
        return sql + ") VALUES (" + values + ")";
    }

    // Binds every real column of the row from parameter 1; gives the next parameter's index.
    int bind(SqlStatement& statement, const Companion& row) const {
        this->requireValid(row, true);
        return Base::bindColumns(statement, row, Base::allColumns());
    }
};

}  // namespace nelvo::db
