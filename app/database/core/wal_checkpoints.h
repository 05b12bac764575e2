#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

struct sqlite3;

namespace nelvo {

class SqlConnection;

// Checkpoints of a write connection's log, copied on a connection and thread of their own so that
// a commit waits only for its own pages to reach the disk, never for the log to be copied into
// the file. The commit still syncs the log (synchronous stays FULL), so a committed write survives
// a crash whenever its checkpoint runs.
//
// - Once writes have gone quiet, a log of `kIdleCheckpointPages` or more is copied: the writes of
//   a till, with pauses between them, are all retired this way.
// - A log of `kCommitCheckpointPages` or more (a run of writes without pauses, a whole catalogue
//   replaced) is copied at once, beside the writes that follow, and again whenever a copy has
//   ended and more pages came in.
// - The log starts over from its first frame only at a commit that finds every frame copied,
//   which a copy running beside a run of writes seldom leaves. So that the log stays bounded, the
//   commit that finds it at `kLogBoundPages` with no copy running and less than
//   `kCommitCheckpointPages` not yet copied checkpoints on the writing connection: the copies have
//   already taken nearly everything, that checkpoint copies only the last few commits, and the
//   next commit starts the log over. At `kLogLimitPages` the commit
//   waits for a copy still running and does the same, whatever is left: the log never holds much
//   more than that.
// Without a second connection every checkpoint runs on the writing connection. Database thread
// only.
class WalCheckpoints {
public:
    static constexpr int kIdleCheckpointPages = 100;
    static constexpr int kCommitCheckpointPages = 1000;
    static constexpr int kLogBoundPages = 3000;
    static constexpr int kLogLimitPages = 6000;
    static constexpr std::chrono::milliseconds kQuietPeriod{250};
    // The bytes a log file keeps once it starts over (more than kLogLimitPages of 4 kB pages).
    static constexpr std::int64_t kLogSizeLimitBytes = 32 * 1024 * 1024;

    // A second connection to the same database, opened and keyed, for copying the log. Opened on
    // the database thread the first time a copy is needed, kept until `detach`.
    using CopyConnection = std::function<SqlConnection()>;

    // Takes over from SQLite's automatic checkpoint on `handle`.
    static void attach(sqlite3* handle, CopyConnection copyConnection = {});
    // Before `handle` closes; a checkpoint still waiting for it is dropped, a copy still running
    // is waited for and its connection closed.
    static void detach(sqlite3* handle) noexcept;
    // After each committed write unit on `handle`.
    static void afterCommit(sqlite3* handle);
};

}  // namespace nelvo
