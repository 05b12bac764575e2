#pragma once

#include "database/core/sql_connection.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace nelvo {

// Runs `action` in BEGIN IMMEDIATE ... COMMIT with a commit that does not wait for the log to reach
// the disk: for rows the database can do without (a copy it can make again). A crash or power cut
// may undo the last such commits, never leave one half done (the log keeps every commit whole),
// and the next synced commit takes them to the disk with its own. The connection's own setting is
// back before this returns or throws. Outside any transaction only: in a write run without one of
// its own (serializedWriteWithoutTransaction). A file without a write-ahead log commits synced.
template <class F>
std::invoke_result_t<F&> unsyncedTransaction(SqlConnection& connection, F&& action) {
    constexpr std::int64_t kNormal = 1;
    const std::int64_t setting = connection.queryValue<std::int64_t>("PRAGMA synchronous").value_or(kNormal);
    // Only a write-ahead log keeps an unsynced commit whole; a rollback journal commits synced.
    if (setting <= kNormal ||
        connection.queryValue<std::string>("PRAGMA journal_mode").value_or("") != "wal") {
        return connection.transaction(action);
    }
    const std::string restore = "PRAGMA synchronous = " + std::to_string(setting);
    connection.exec("PRAGMA synchronous = NORMAL");
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            connection.transaction(action);
            connection.exec(restore);
        } else {
            auto result = connection.transaction(action);
            connection.exec(restore);
            return result;
        }
    } catch (...) {
        // The transaction has ended (committed or rolled back) whatever threw.
        if (!connection.inTransaction()) {
            connection.exec(restore);
        }
        throw;
    }
}

}  // namespace nelvo
