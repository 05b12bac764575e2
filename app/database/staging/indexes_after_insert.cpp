#include "database/staging/indexes_after_insert.h"

#include "database/core/sql_statement.h"
#include "database/schema/schema_names.h"

#include <stdexcept>
#include <utility>

namespace nelvo::db {

IndexesAfterInsert::IndexesAfterInsert(SqlConnection& connection, std::string_view table)
    : connection_(connection) {
    if (!connection.inTransaction()) {
        // Committed on their own, the drops would leave the table without its indexes if the
        // write stopped before they were made again.
        throw std::logic_error("indexes are set aside only inside a transaction");
    }
    SqlStatement anyRow = connection.prepare("SELECT 1 FROM " + quoteIdentifier(table) + " LIMIT 1");
    if (anyRow.step()) {
        return;
    }
    // A key's own index has no statement; it stays, and the inserts find their conflicts by it.
    std::vector<std::pair<std::string, std::string>> indexes;
    SqlStatement list = connection.prepare(
        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL "
        "ORDER BY rowid");
    list.bindText(1, table);
    while (list.step()) {
        indexes.emplace_back(list.columnText(0), list.columnText(1));
    }
    for (auto& [name, statement] : indexes) {
        connection.exec("DROP INDEX " + quoteIdentifier(name));
        statements_.push_back(std::move(statement));
    }
}

void IndexesAfterInsert::makeAgain() {
    std::vector<std::string> statements = std::exchange(statements_, {});
    for (const std::string& statement : statements) {
        connection_.exec(statement);
    }
}

}  // namespace nelvo::db
