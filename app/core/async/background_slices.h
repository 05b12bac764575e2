#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace nelvo {

// Runs a producer of slices on a helper thread while the caller consumes them in order, at most
// `ahead` slices in between: a bulk write builds its next rows while the database thread inserts
// the last ones. The producer hands each slice to its callback, which blocks while the queue is full and
// answers false once the consumer has gone (the producer should then return). A producer's
// exception is rethrown by the `next` that would have received its slice. Destroying the object
// stops the producer and waits for it, so nothing it touches may go before this object does.
template <class Slice>
class BackgroundSlices {
public:
    using HandOn = std::function<bool(Slice)>;

    explicit BackgroundSlices(std::function<void(const HandOn&)> produce, std::size_t ahead = 2)
        : ahead_(ahead == 0 ? 1 : ahead) {
        thread_ = std::thread([this, produce = std::move(produce)] {
            try {
                produce([this](Slice slice) { return push(std::move(slice)); });
            } catch (...) {
                std::lock_guard lock(mutex_);
                failure_ = std::current_exception();
            }
            std::lock_guard lock(mutex_);
            finished_ = true;
            changed_.notify_all();
        });
    }

    ~BackgroundSlices() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            changed_.notify_all();
        }
        thread_.join();
    }

    BackgroundSlices(const BackgroundSlices&) = delete;
    BackgroundSlices& operator=(const BackgroundSlices&) = delete;

    // The next slice in the producer's order; none once it returned and every slice was taken.
    std::optional<Slice> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queue_.empty() || finished_; });
        if (!queue_.empty()) {
            Slice slice = std::move(queue_.front());
            queue_.pop_front();
            changed_.notify_all();
            return slice;
        }
        if (failure_) {
            std::rethrow_exception(std::exchange(failure_, nullptr));
        }
        return std::nullopt;
    }

private:
    bool push(Slice slice) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queue_.size() < ahead_ || stopped_; });
        if (stopped_) {
            return false;
        }
        queue_.push_back(std::move(slice));
        changed_.notify_all();
        return true;
    }

    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Slice> queue_;
    std::exception_ptr failure_;
    bool finished_ = false;
    bool stopped_ = false;
    std::thread thread_;
};

// Several producers of one sequence of slices, each on its own helper thread, consumed in the
// sequence's order: lane k of n makes slices k, k + n, k + 2n and so on. For rows that take longer
// to build than to insert. The first lane with nothing more ends the sequence; a lane's exception
// is rethrown where its slice would have come.
template <class Slice>
class InterleavedBackgroundSlices {
public:
    using HandOn = typename BackgroundSlices<Slice>::HandOn;
    using Produce = std::function<void(std::size_t lane, std::size_t lanes, const HandOn&)>;

    InterleavedBackgroundSlices(Produce produce, std::size_t lanes, std::size_t ahead = 2) {
        const std::size_t count = lanes == 0 ? 1 : lanes;
        for (std::size_t lane = 0; lane < count; ++lane) {
            lanes_.push_back(std::make_unique<BackgroundSlices<Slice>>(
                [produce, lane, count](const HandOn& handOn) { produce(lane, count, handOn); }, ahead));
        }
    }

    std::optional<Slice> next() {
        if (ended_) {
            return std::nullopt;
        }
        std::optional<Slice> slice = lanes_[turn_]->next();
        turn_ = (turn_ + 1) % lanes_.size();
        ended_ = !slice;
        return slice;
    }

private:
    std::vector<std::unique_ptr<BackgroundSlices<Slice>>> lanes_;
    std::size_t turn_ = 0;
    bool ended_ = false;
};

}  // namespace nelvo
