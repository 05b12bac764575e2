#include "database/core/wal_background_copy.h"

#include <sqlite3.h>

namespace nelvo {

void WalBackgroundCopy::start(SqlConnection connection) {
    join();
    finished_.store(false, std::memory_order_release);
    thread_ = std::thread([this, connection = std::move(connection)]() mutable {
        // Passive: no reader or writer is waited for; what a reader still holds back is copied by
        // a later checkpoint. A failure leaves the log as it was, the commits in it still stand.
        sqlite3_wal_checkpoint_v2(connection.handle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        connection.close();
        finished_.store(true, std::memory_order_release);
    });
}

void WalBackgroundCopy::join() noexcept {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace nelvo
