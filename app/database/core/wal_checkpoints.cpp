#include "database/core/wal_checkpoints.h"

#include "database/core/database_thread.h"
#include "database/core/sql_connection.h"
#include "database/core/wal_background_copy.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace nelvo {

namespace {

using Clock = std::chrono::steady_clock;

struct LogState {
    // Tells a connection apart from a later one opened at the same address.
    std::uint64_t serial = 0;
    // The log's length in frames, as the last commit left it.
    int pages = 0;
    // The pages the last commit added to the log.
    int lastCommitPages = 0;
    // The log's length when the last copy started: what came since is what no copy has taken.
    int copyStartedAt = 0;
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
        if (pages < log.pages) {
            log.copyStartedAt = 0;  // started again from its first frame
        }
        log.lastCommitPages = pages >= log.pages ? pages - log.pages : pages;
        log.pages = pages;
    }
    return SQLITE_OK;
}

void checkpointHere(sqlite3* handle, LogState& state) {
    // Passive: a reader in the middle of its snapshot is not waited for, the next checkpoint
    // copies what it held back. A failure leaves the log as it was; the commits still stand.
    if (sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
        state.copyStartedAt = state.pages;
    }
}

// Hands the log to a copy of its own, or copies it here when no second connection can be had.
void copyBeside(sqlite3* handle, LogState& state) {
    if (state.copy.start(state.copyConnection)) {
        state.copyStartedAt = state.pages;
    } else {
        checkpointHere(handle, state);
    }
}

enum class Step { none, copyBeside, checkpointHere, waitForCopy };

Step stepAfterCommit(const LogState& state, bool copying) {
    using W = WalCheckpoints;
    const int uncopied = state.pages - state.copyStartedAt;
    // A batch that makes up most of the log (a whole catalogue replaced) is never copied here.
    const bool batch =
        state.lastCommitPages >= W::kCommitCheckpointPages && 2 * state.lastCommitPages >= state.pages;
    if (copying) {
        // The writes outrun the copies: hold them until the copy is over.
        return state.pages >= W::kLogLimitPages && !batch ? Step::waitForCopy : Step::none;
    }
    if (batch) {
        return Step::copyBeside;
    }
    if (state.pages >= W::kLogLimitPages ||
        (state.pages >= W::kLogBoundPages && uncopied < W::kCommitCheckpointPages)) {
        return Step::checkpointHere;
    }
    if (state.pages >= W::kCommitCheckpointPages && uncopied >= W::kIdleCheckpointPages) {
        return Step::copyBeside;
    }
    return Step::none;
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
        // Also after a copy that ran beside later commits: it takes what they added.
        copyBeside(handle, state);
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
    // A log that one large write grew (a whole catalogue put in place) is cut back to this when it
    // starts over, instead of keeping the disk it took until the database closes.
    const std::string limit = "PRAGMA journal_size_limit = " + std::to_string(kLogSizeLimitBytes);
    sqlite3_exec(handle, limit.c_str(), nullptr, nullptr, nullptr);
    states().insert_or_assign(handle, std::move(state));
}

void WalCheckpoints::detach(sqlite3* handle) noexcept {
    if (handle == nullptr) {
        return;
    }
    sqlite3_wal_hook(handle, nullptr, nullptr);
    // The copy is waited for and its connection closed as the state goes.
    states().erase(handle);
}

void WalCheckpoints::afterCommit(sqlite3* handle) {
    const auto found = states().find(handle);
    if (found == states().end()) {
        return;
    }
    LogState& state = *found->second;
    state.lastCommit = Clock::now();
    Step step = stepAfterCommit(state, state.copy.running());
    if (step == Step::waitForCopy) {
        state.copy.join();
        step = stepAfterCommit(state, false);
    }
    if (step == Step::copyBeside) {
        copyBeside(handle, state);
    } else if (step == Step::checkpointHere) {
        checkpointHere(handle, state);
    }
    if (state.pages >= kIdleCheckpointPages && !state.waiting) {
        state.waiting = true;
        checkWhenQuiet(handle, state.serial, kQuietPeriod);
    }
}

}  // namespace nelvo
