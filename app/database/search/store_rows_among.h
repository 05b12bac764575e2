#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace nelvo {
class SqlConnection;
class SqlStatement;
}  // namespace nelvo

namespace nelvo::db {

// "?,?,…": one placeholder for each of `count` bound values.
std::string sqlPlaceholders(std::size_t count);

// Steps `selectWhereStore` (a "SELECT … FROM table NOT INDEXED WHERE store_id = ?", whose one
// parameter is `storeId`) narrowed to the rows among `rowids`, a few hundred rowids a statement, and
// hands each row to `each`. NOT INDEXED belongs in it: with an index on the store SQLite walks the
// store's every entry to test the rowids instead of looking each one up.
void forEachStoreRowAmong(SqlConnection& connection, const std::string& selectWhereStore,
                          const std::string& storeId, std::span<const std::int64_t> rowids,
                          const std::function<void(const SqlStatement&)>& each);

}  // namespace nelvo::db
