#pragma once

#include <chrono>

namespace nelvo {

// The source of "now" for everything that stamps or compares times, so tests can fix it.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
    static const SystemClock& shared() {
        static const SystemClock clock;
        return clock;
    }
};

}  // namespace nelvo
