#include "database/staging/scratch_tables.h"

#include "core/logging/nelvo_logger.h"
#include "database/core/sql_statement.h"
#include "database/schema/schema_names.h"

#include <atomic>
#include <cstdint>
#include <exception>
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
        dropScratchTable(connection, quoteIdentifier(name));
    }
}

void dropScratchTable(SqlConnection& connection, const std::string& quotedName) {
    const std::int64_t wiping = connection.queryValue<std::int64_t>("PRAGMA secure_delete").value_or(1);
    // FAST still clears what is deleted from pages that are written anyway; it writes no freed page.
    connection.exec("PRAGMA secure_delete = FAST");
    try {
        connection.exec("DROP TABLE IF EXISTS " + quotedName);
    } catch (...) {
        connection.exec("PRAGMA secure_delete = " + std::to_string(wiping));
        throw;
    }
    connection.exec("PRAGMA secure_delete = " + std::to_string(wiping));
}

QCoro::Task<void> dropAfterCommit(QCoro::Task<void> dropping, std::string logger, std::string_view event) {
    try {
        co_await std::move(dropping);
    } catch (const std::exception& error) {
        NelvoLogger(std::move(logger)).warning(event, Json::object(), errorText(error));
    }
}

}  // namespace nelvo::db
