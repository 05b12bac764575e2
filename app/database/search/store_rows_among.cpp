/*
 * Looks rows up by rowid in batches, each with an IN list built to its own length, so a long list
 * becomes several statements and an empty one prepares none.
 */
#include "database/search/store_rows_among.h"

#include "database/core/sql_connection.h"
#include "database/core/sql_statement.h"

#include <algorithm>

namespace nelvo::db {

std::string sqlPlaceholders(std::size_t count) {
    std::string marks;
    marks.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        marks += i == 0 ? "?" : ",?";
    }
    return marks;
}

void forEachStoreRowAmong(SqlConnection& connection, const std::string& selectWhereStore,
                          const std::string& storeId, std::span<const std::int64_t> rowids,
                          const std::function<void(const SqlStatement&)>& each) {
    constexpr std::size_t kRowidsPerStatement = 500;
    // For example, 1200 rowids make parts of 500, 500 and 200; the last is cut to what remains.
    for (std::size_t from = 0; from < rowids.size(); from += kRowidsPerStatement) {
        const std::span<const std::int64_t> part =
            rowids.subspan(from, std::min(kRowidsPerStatement, rowids.size() - from));
        SqlStatement statement =
            connection.prepare(selectWhereStore + " AND rowid IN (" + sqlPlaceholders(part.size()) + ")");
        // Incremented before each bind: the store takes parameter 1 and the rowids follow from 2,
        // matching the order of the marks.
        int index = 0;
        statement.bindText(++index, storeId);
        for (const std::int64_t rowid : part) {
            statement.bindInt64(++index, rowid);
        }
        while (statement.step()) {
            each(statement);
        }
    }
}

}  // namespace nelvo::db
