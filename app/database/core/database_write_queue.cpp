#include "database/core/database_write_queue.h"

#include "database/core/database_host.h"
#include "database/core/database_thread.h"
#include "database/core/sql_error.h"

namespace nelvo {

namespace {

bool isLockError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return isLockedDatabaseError(e);
    } catch (...) {
        return false;
    }
}

}  // namespace

DatabaseWriteQueue& DatabaseWriteQueue::instance() {
    static DatabaseWriteQueue queue;
    return queue;
}

void DatabaseWriteQueue::submit(std::shared_ptr<DatabaseHost> host, DatabaseActionJob job) {
    DatabaseThread::shared().post(
        [item = Item{std::move(host), std::move(job), {}}]() mutable { instance().push(std::move(item)); });
}

void DatabaseWriteQueue::submitControl(std::shared_ptr<DatabaseHost> host, std::function<void()> control) {
    DatabaseThread::shared().post([item = Item{std::move(host), {}, std::move(control)}]() mutable {
        instance().push(std::move(item));
    });
}

void DatabaseWriteQueue::push(Item item) {
    items_.push_back(std::move(item));
    if (!busy_) {
        busy_ = true;
        runNext();
    }
}

void DatabaseWriteQueue::scheduleNext() {
    // Through the thread's queue rather than a direct call: a long run of writes that finish at
    // once must not nest one call per write.
    DatabaseThread::shared().post([] { instance().runNext(); });
}

void DatabaseWriteQueue::runNext() {
    if (items_.empty()) {
        busy_ = false;
        return;
    }
    if (items_.front().control) {
        Item item = std::move(items_.front());
        items_.pop_front();
        item.control();
        scheduleNext();
        return;
    }
    attempt(1);
}

void DatabaseWriteQueue::attempt(int number) {
    Item& item = items_.front();
    std::exception_ptr error;
    try {
        item.host->runWrite(item.job);
    } catch (...) {
        error = std::current_exception();
    }
    if (error && number < kMaxAttempts && isLockError(error)) {
        // The unit was rolled back as a whole, so trying it again cannot apply any part twice.
        item.host->scheduler()(kRetryStep * number, [this, number] { attempt(number + 1); });
        return;
    }
    Item done = std::move(items_.front());
    items_.pop_front();
    if (error) {
        done.job.fail(error);
    } else {
        done.job.succeed();
    }
    scheduleNext();
}

}  // namespace nelvo
