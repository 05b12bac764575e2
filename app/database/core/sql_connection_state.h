#pragma once

// Private to the connection layer: what a connection and its statements share.

#include <sqlite3.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo::detail {

struct SqlConnectionState {
    sqlite3* db = nullptr;
    QString path;
    // Prepared statements not in use, by SQL text; reused by prepare().
    std::unordered_multimap<std::string, sqlite3_stmt*> idleStatements;
    static constexpr std::size_t kMaxIdleStatements = 64;
    // Open transaction units, outermost first: "" for BEGIN, else a savepoint name.
    std::vector<std::string> transactionUnits;
    int savepointCounter = 0;
    bool trackChanges = false;
    std::set<std::string> changedTables;
    std::string lastChangedTable;
    // Tables whose changed rowids are kept, so a cache of one can patch itself instead of being
    // built again. A table whose change was not reported row by row, or that changed more rows
    // than are kept, is marked incomplete.
    std::set<std::string, std::less<>> rowTrackedTables;
    std::map<std::string, std::vector<std::int64_t>, std::less<>> changedRows;
    std::set<std::string, std::less<>> incompleteRows;
    static constexpr std::size_t kMaxChangedRows = 4096;

    // Finalizes the idle statements and closes the file. Statements still in use are finalized by
    // their owners; close_v2 keeps the handle alive until they are.
    void closeNow() noexcept;
};

}  // namespace nelvo::detail
