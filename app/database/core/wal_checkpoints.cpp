#include "database/core/wal_checkpoints.h"

#include "database/core/database_thread.h"
#include "database/core/sql_connection.h"
#include "database/core/wal_background_copy.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace nelvo {

namespace {

using Clock = std::chrono::steady_clock;

struct LogState {
    // Tells a connection apart from a later one opened at the same address.
    std::uint64_t serial = 0;
    int pages = 0;
    // The pages the last commit added to the log.
    int lastCommitPages = 0;
    bool waiting = false;
    Clock::time_point lastCommit{};
    WalCheckpoints::CopyConnection copyConnection;
    WalBackgroundCopy copy;
};

// Touched by the database thread only; the nodes stay where they are while the hook points at them.
std::unordered_map<sqlite3*, std::unique_ptr<LogState>>& states() {
    static std::unordered_map<sqlite3*, std::unique_ptr<LogState>> map;
    return map;
}

int recordLogSize(void* state, sqlite3*, const char* database, int pages) {
    if (std::strcmp(database, "main") == 0) {
        auto& log = *static_cast<LogState*>(state);
        // A log smaller than before was started again from its first frame.
        log.lastCommitPages = pages >= log.pages ? pages - log.pages : pages;
        log.pages = pages;
    }
    return SQLITE_OK;
}

void checkpoint(sqlite3* handle, LogState& state) {
    // Passive: a reader in the middle of its snapshot is not waited for, the next quiet spell
    // copies what it held back. A failure leaves the log as it was; the commits still stand.
    if (sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
        state.pages = 0;
    }
}

// Hands the log to a copy of its own; false when no second connection could be had.
bool copyInBackground(LogState& state) {
    if (state.copy.running()) {
        return true;  // it copies this commit's pages too, or the next checkpoint does
    }
    if (!state.copyConnection) {
        return false;
    }
    try {
        state.copy.start(state.copyConnection());
    } catch (...) {
        return false;
    }
    return true;
}

void checkWhenQuiet(sqlite3* handle, std::uint64_t serial, std::chrono::milliseconds delay) {
    DatabaseThread::shared().postAfter(delay, [handle, serial] {
        const auto found = states().find(handle);
        if (found == states().end() || found->second->serial != serial) {
            return;  // closed meanwhile
        }
        LogState& state = *found->second;
        const auto quietFor = Clock::now() - state.lastCommit;
        if (state.copy.running()) {
            checkWhenQuiet(handle, serial, WalCheckpoints::kQuietPeriod);
            return;
        }
        if (quietFor < WalCheckpoints::kQuietPeriod) {
            checkWhenQuiet(
                handle, serial,
                std::chrono::ceil<std::chrono::milliseconds>(WalCheckpoints::kQuietPeriod - quietFor));
            return;
        }
        state.waiting = false;
        checkpoint(handle, state);
    });
}

}  // namespace

void WalCheckpoints::attach(sqlite3* handle, CopyConnection copyConnection) {
    static std::uint64_t serials = 0;
    auto state = std::make_unique<LogState>();
    state->serial = ++serials;
    state->copyConnection = std::move(copyConnection);
    // A log hook replaces SQLite's automatic checkpoint.
    sqlite3_wal_hook(handle, &recordLogSize, state.get());
    states().insert_or_assign(handle, std::move(state));
}

void WalCheckpoints::detach(sqlite3* handle) noexcept {
    if (handle == nullptr) {
        return;
    }
    sqlite3_wal_hook(handle, nullptr, nullptr);
    // The copy is waited for as the state goes.
    states().erase(handle);
}

void WalCheckpoints::afterCommit(sqlite3* handle) {
    const auto found = states().find(handle);
    if (found == states().end()) {
        return;
    }
    LogState& state = *found->second;
    state.lastCommit = Clock::now();
    // After a copy in the background the quiet checkpoint still follows: it copies what a reader
    // held back from the copy, and what later commits added.
    if (state.pages >= kCommitCheckpointPages &&
        (state.lastCommitPages < kCommitCheckpointPages || !copyInBackground(state))) {
        checkpoint(handle, state);
    } else if (state.pages >= kIdleCheckpointPages && !state.waiting) {
        state.waiting = true;
        checkWhenQuiet(handle, state.serial, kQuietPeriod);
    }
}

}  // namespace nelvo
