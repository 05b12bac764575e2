#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace nelvo {

// The one thread of the process on which SQLite runs. Every connection of the database layer is
// opened, used and closed here, one job at a time, in the order posted; delayed jobs (lock retry
// waits) run when due, and other jobs keep running meanwhile. Jobs must not throw.
//
// The thread starts with the first job and is stopped when the application object goes away (or
// at process exit), after it has run every job already posted, so no queued write is dropped.
class DatabaseThread {
public:
    using Job = std::function<void()>;

    static DatabaseThread& shared();

    DatabaseThread() = default;
    ~DatabaseThread();
    DatabaseThread(const DatabaseThread&) = delete;
    DatabaseThread& operator=(const DatabaseThread&) = delete;

    void post(Job job);
    void postAfter(std::chrono::milliseconds delay, Job job);

    // Whether the caller runs on this thread (on any DatabaseThread).
    static bool isCurrent();

    // Runs every job posted so far (and the jobs they post), then ends the thread. A later post
    // starts it again.
    void stop();

private:
    void ensureStarted();  // with mutex_ held
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::multimap<std::chrono::steady_clock::time_point, Job> delayed_;
    std::thread thread_;
    bool stopping_ = false;
    bool running_ = false;
};

}  // namespace nelvo
