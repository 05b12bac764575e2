#pragma once

#include "database/core/sql_connection.h"

#include <string>
#include <string_view>
#include <vector>

namespace nelvo::db {

// The secondary indexes of a table that a bulk insert fills from empty, made after its rows rather
// than kept up row by row. Rows that arrive in an order no index follows land on scattered pages of
// every index; once the indexes outgrow the page cache, each of those pages is written out, read
// back and written again many times over. An index made after the rows is sorted once and written
// page by page, each page once.
//
// Both steps run inside the one transaction that inserts the rows, so a write stopped anywhere in
// between is rolled back with its indexes as they were.
class IndexesAfterInsert {
public:
    // Drops the indexes of `table` that a statement made (its keys' own indexes stay) when the
    // table holds no row, and keeps their statements; a table with rows keeps its indexes. Throws
    // outside a transaction.
    IndexesAfterInsert(SqlConnection& connection, std::string_view table);
    IndexesAfterInsert(const IndexesAfterInsert&) = delete;
    IndexesAfterInsert& operator=(const IndexesAfterInsert&) = delete;

    // Makes the dropped indexes again, in the same transaction; a second call does nothing.
    void makeAgain();

    // How many indexes were dropped.
    std::size_t dropped() const { return statements_.size(); }

private:
    SqlConnection& connection_;
    std::vector<std::string> statements_;
};

}  // namespace nelvo::db
