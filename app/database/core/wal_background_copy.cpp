#include "database/core/wal_background_copy.h"

#include "core/logging/nelvo_logger.h"

#include <sqlite3.h>

namespace nelvo {

namespace {

const NelvoLogger& walCopyLogger() {
    static const NelvoLogger logger("WalBackgroundCopy");
    return logger;
}

}  // namespace

bool WalBackgroundCopy::start(const OpenConnection& open) {
    join();
    const int last = lastResult_.load(std::memory_order_acquire);
    if (last != SQLITE_OK && last != SQLITE_BUSY) {
        connection_.close();
    }
    if (!connection_.isOpen()) {
        if (!open) {
            return false;
        }
        try {
            connection_ = open();
            // A connection finds the file's log with its first read; until then a checkpoint
            // on it copies nothing.
            connection_.exec("PRAGMA schema_version");
        } catch (...) {
            walCopyLogger().warning("wal_copy.open_failed", nullptr, errorText(std::current_exception()));
            connection_.close();
            return false;
        }
        if (!connection_.isOpen()) {
            return false;
        }
    }
    lastResult_.store(SQLITE_OK, std::memory_order_release);
    finished_.store(false, std::memory_order_release);
    try {
        thread_ = std::thread([this, handle = connection_.handle()] {
            // Passive: no reader or writer is waited for; what a reader or a later commit still
            // holds back is copied by a later checkpoint. A failure leaves the log as it was, the
            // commits in it still stand.
            lastResult_.store(
                sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr),
                std::memory_order_release);
            finished_.store(true, std::memory_order_release);
        });
    } catch (...) {
        walCopyLogger().warning("wal_copy.thread_failed", nullptr, errorText(std::current_exception()));
        finished_.store(true, std::memory_order_release);
        return false;
    }
    return true;
}

void WalBackgroundCopy::join() noexcept {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace nelvo
