#pragma once

#include "database/core/database_action_job.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace nelvo {

class DatabaseHost;

// The one queue of the process through which every write passes, across database instances
// (also before and after a reset): writes run one at a time, in the order submitted, each to its
// end (with its lock retries) before the next starts. A failed write reaches only its own caller.
// Lives on the database thread.
class DatabaseWriteQueue {
public:
    static constexpr int kMaxAttempts = 12;
    static constexpr std::chrono::milliseconds kRetryStep{250};

    // Any thread.
    static void submit(std::shared_ptr<DatabaseHost> host, DatabaseActionJob job);
    // Any thread: runs `control` on the database thread in queue order, outside any transaction.
    static void submitControl(std::shared_ptr<DatabaseHost> host, std::function<void()> control);

private:
    struct Item {
        std::shared_ptr<DatabaseHost> host;
        DatabaseActionJob job;
        std::function<void()> control;
    };

    static DatabaseWriteQueue& instance();
    void push(Item item);
    void scheduleNext();
    void runNext();
    void attempt(int number);

    std::deque<Item> items_;
    bool busy_ = false;
};

}  // namespace nelvo
