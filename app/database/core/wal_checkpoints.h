#pragma once

#include <chrono>
#include <functional>

struct sqlite3;

namespace nelvo {

class SqlConnection;

// Checkpoints of a write connection's log taken once its writes have gone quiet, instead of by the
// commit that happens to fill the log: a commit then waits only for its own pages to reach the
// disk. The commit still syncs the log (synchronous stays FULL), so a committed write survives a
// crash whenever its checkpoint runs. A log that keeps growing through a long run of writes is
// still checkpointed by the commit that takes it past `kCommitCheckpointPages` (SQLite's own
// automatic threshold): a longer log makes every later commit dearer, as each one extends the file
// and looks its pages up in a bigger log index. A single commit of that size or more (a whole
// catalogue replaced) has its log copied on a connection and thread of their own, so neither that
// write nor the reads and writes after it wait for hundreds of megabytes to be copied; the next
// commit checkpoints inline again once that copy is over, which keeps the log bounded.
// Database thread only.
class WalCheckpoints {
public:
    // The log size from which a quiet connection checkpoints, well under the commit threshold so
    // that the writes of a till, which come with pauses between them, rarely meet it.
    static constexpr int kIdleCheckpointPages = 100;
    static constexpr int kCommitCheckpointPages = 1000;
    static constexpr std::chrono::milliseconds kQuietPeriod{250};

    // A second connection to the same database, opened and keyed, for copying a large log.
    using CopyConnection = std::function<SqlConnection()>;

    // Takes over from SQLite's automatic checkpoint on `handle`. Without `copyConnection` every
    // checkpoint runs on `handle`.
    static void attach(sqlite3* handle, CopyConnection copyConnection = {});
    // Before `handle` closes; a checkpoint still waiting for it is dropped, a copy still running
    // is waited for.
    static void detach(sqlite3* handle) noexcept;
    // After each committed write unit on `handle`.
    static void afterCommit(sqlite3* handle);
};

}  // namespace nelvo
