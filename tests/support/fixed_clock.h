#pragma once

#include "core/time/clock.h"

namespace nelvo::test {

// A clock that stands still until the test moves it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(TimePoint start = TimePoint(std::chrono::seconds(1'765'000'000))) : now_(start) {}

    TimePoint now() const override { return now_; }
    void set(TimePoint t) { now_ = t; }
    template <class Duration>
    void advance(Duration d) {
        now_ += std::chrono::duration_cast<TimePoint::duration>(d);
    }

private:
    TimePoint now_;
};

}  // namespace nelvo::test
