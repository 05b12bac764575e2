#pragma once

#include "database/core/sql_connection.h"

#include <atomic>
#include <thread>

namespace nelvo {

// Copies a large log back into the database file on a thread and a connection of its own, so the
// write that filled the log returns once its commit is synced, and later reads and writes on the
// database thread's connection go on while the pages are copied (WAL lets a checkpoint run beside
// readers and writers). The connection is handed over open and keyed, and is closed by the copy.
class WalBackgroundCopy {
public:
    WalBackgroundCopy() = default;
    ~WalBackgroundCopy() { join(); }
    WalBackgroundCopy(const WalBackgroundCopy&) = delete;
    WalBackgroundCopy& operator=(const WalBackgroundCopy&) = delete;

    // Whether a copy started and has not finished yet.
    bool running() const { return thread_.joinable() && !finished_.load(std::memory_order_acquire); }
    // Starts copying with `connection`; the caller checks `running()` first.
    void start(SqlConnection connection);
    // Waits for a started copy to end (before the database's own connection closes: the last
    // connection to close is the one that takes the log with it).
    void join() noexcept;

private:
    std::thread thread_;
    std::atomic<bool> finished_{false};
};

}  // namespace nelvo
