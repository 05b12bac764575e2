#include "database/core/database_thread.h"

#include "core/logging/nelvo_logger.h"

#include <QCoreApplication>

namespace nelvo {

namespace {

thread_local bool onDatabaseThread = false;

void stopSharedThread() {
    DatabaseThread::shared().stop();
}

}  // namespace

DatabaseThread& DatabaseThread::shared() {
    static DatabaseThread thread;
    return thread;
}

DatabaseThread::~DatabaseThread() {
    stop();
}

bool DatabaseThread::isCurrent() {
    return onDatabaseThread;
}

void DatabaseThread::ensureStarted() {
    if (running_) {
        return;
    }
    if (thread_.joinable()) {
        // A thread that has left its loop touches nothing of ours any more.
        thread_.detach();
    }
    stopping_ = false;
    running_ = true;
    thread_ = std::thread([this] { run(); });
    if (this == &shared() && QCoreApplication::instance() != nullptr) {
        // Results are handed to Qt event loops; finish the work while they still exist.
        static const bool hooked = [] {
            qAddPostRoutine(&stopSharedThread);
            return true;
        }();
        (void)hooked;
    }
}

void DatabaseThread::post(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ensureStarted();
    wake_.notify_one();
}

void DatabaseThread::postAfter(std::chrono::milliseconds delay, Job job) {
    std::lock_guard lock(mutex_);
    delayed_.emplace(std::chrono::steady_clock::now() + delay, std::move(job));
    ensureStarted();
    wake_.notify_one();
}

void DatabaseThread::stop() {
    std::thread finishing;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) {
            return;  // nothing runs, or a job asks: it cannot wait for its own thread
        }
        stopping_ = true;
        wake_.notify_one();
        finishing = std::move(thread_);
    }
    finishing.join();
}

void DatabaseThread::run() {
    onDatabaseThread = true;
    static const NelvoLogger logger("DatabaseThread");
    std::unique_lock lock(mutex_);
    for (;;) {
        Job job;
        if (!jobs_.empty()) {
            job = std::move(jobs_.front());
            jobs_.pop_front();
        } else if (!delayed_.empty() && delayed_.begin()->first <= std::chrono::steady_clock::now()) {
            job = std::move(delayed_.begin()->second);
            delayed_.erase(delayed_.begin());
        } else if (stopping_ && delayed_.empty()) {
            running_ = false;
            break;
        } else if (!delayed_.empty()) {
            wake_.wait_until(lock, delayed_.begin()->first);
            continue;
        } else {
            wake_.wait(lock);
            continue;
        }
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            logger.error("database.job_failed", nullptr, errorText(error));
        } catch (...) {
            logger.error("database.job_failed", nullptr, std::string("unknown error"));
        }
        job = nullptr;
        lock.lock();
    }
    lock.unlock();
    // Nothing of this object may be touched from here on: a new thread may already own it.
    onDatabaseThread = false;
}

}  // namespace nelvo
