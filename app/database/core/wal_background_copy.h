#pragma once

#include "database/core/sql_connection.h"

#include <atomic>
#include <functional>
#include <thread>

namespace nelvo {

// Copies the log back into the database file on a thread and a connection of its own, so the
// write that filled the log returns once its commit is synced, and later reads and writes on the
// database thread's connection go on while the pages are copied (WAL lets a checkpoint run beside
// readers and writers). The connection is opened on the caller's thread the first time it is
// needed and kept for later copies: keying a connection of an encrypted file costs more than a
// small copy. One copy at a time; the caller's thread only.
class WalBackgroundCopy {
public:
    using OpenConnection = std::function<SqlConnection()>;

    WalBackgroundCopy() = default;
    // Waits for a copy still running, then closes the connection.
    ~WalBackgroundCopy() { join(); }
    WalBackgroundCopy(const WalBackgroundCopy&) = delete;
    WalBackgroundCopy& operator=(const WalBackgroundCopy&) = delete;

    // Whether a copy started and has not finished yet.
    bool running() const { return thread_.joinable() && !finished_.load(std::memory_order_acquire); }
    // Starts a copy; false (and nothing started) when no connection could be had. The caller
    // checks `running()` first. A connection whose last copy failed for another reason than a
    // checkpoint already running elsewhere is opened again.
    bool start(const OpenConnection& open);
    // Waits for a started copy to end (before the database's own connection closes: the last
    // connection to close is the one that takes the log with it).
    void join() noexcept;

private:
    SqlConnection connection_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    std::atomic<int> lastResult_{0};
};

}  // namespace nelvo
