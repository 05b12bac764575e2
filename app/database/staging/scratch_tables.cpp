#include "database/staging/scratch_tables.h"

#include "database/core/sql_statement.h"
#include "database/schema/schema_names.h"

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

namespace nelvo::db {
namespace {

std::atomic<std::uint64_t> scratchNumber{0};

}  // namespace

std::string newScratchTableName(std::string_view prefix) {
    return std::string(prefix) + std::to_string(++scratchNumber);
}

void dropLeftoverScratchTables(SqlConnection& connection, std::string_view prefix) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> looked;
    {
        const std::lock_guard guard(lock);
        if (!looked.emplace(prefix).second) {
            return;
        }
    }
    std::vector<std::string> names;
    SqlStatement tables =
        connection.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, ?) = ?");
    tables.bindInt64(1, std::int64_t(prefix.size())).bindText(2, std::string(prefix));
    while (tables.step()) {
        names.push_back(tables.columnText(0));
    }
    for (const std::string& name : names) {
        connection.exec("DROP TABLE " + quoteIdentifier(name));
    }
}

}  // namespace nelvo::db
