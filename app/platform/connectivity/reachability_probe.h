#pragma once

#include "core/time/clock.h"

#include <QCoroTask>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

// Whether the service answers at all, checked at most once per interval: 10 s while it answers;
// after each failure the interval doubles while below 60 s, then stays at 120 s.
class ReachabilityProbe : public std::enable_shared_from_this<ReachabilityProbe> {
public:
    using ProbeOnce = std::function<QCoro::Task<bool>()>;

    static std::shared_ptr<ReachabilityProbe> create(ProbeOnce probeOnce,
                                                     const Clock& clock = SystemClock::shared());

    QCoro::Task<bool> isReachable();

    std::chrono::milliseconds currentInterval() const { return interval_; }

private:
    ReachabilityProbe(ProbeOnce probeOnce, const Clock& clock);

    ProbeOnce probeOnce_;
    const Clock* clock_;
    std::optional<Clock::TimePoint> lastCheck_;
    bool lastResult_ = false;
    std::chrono::milliseconds interval_{10'000};
};

// One GET of `url` with "accept: application/json" over a fresh connection: yes for any HTTP
// answer (whatever its status), no for a failure or no answer within `timeout` for connecting and
// again for the answer.
QCoro::Task<bool> probeServiceOnce(QUrl url, std::chrono::milliseconds timeout = std::chrono::seconds(3));

}  // namespace nelvo
