#pragma once

#include "database/core/sql_connection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

// A whole-store replacement dirties far more index pages than SQLite's default cache holds; pages
// pushed out mid-transaction are written to the log, read back and decrypted again. The size is
// the connection's again once the write is done.
class BulkWriteCacheSize {
public:
    explicit BulkWriteCacheSize(SqlConnection& connection)
        : connection_(connection), previous_(connection.queryValue<std::int64_t>("PRAGMA cache_size")) {
        connection_.exec("PRAGMA cache_size = -131072");
    }
    ~BulkWriteCacheSize() {
        if (!previous_) {
            return;
        }
        try {
            connection_.exec("PRAGMA cache_size = " + std::to_string(*previous_));
        } catch (...) {
            // Only the cache's size is left larger; the write's outcome stands either way.
        }
    }
    BulkWriteCacheSize(const BulkWriteCacheSize&) = delete;
    BulkWriteCacheSize& operator=(const BulkWriteCacheSize&) = delete;

private:
    SqlConnection& connection_;
    std::optional<std::int64_t> previous_;
};

}  // namespace nelvo
