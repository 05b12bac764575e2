/*
 * Times one awaited probe and sorts its outcome three ways: a normal return, a NelvoApiException,
 * and anything else thrown. The clock is held by reference across the await, so it must outlive
 * the task.
 */
#include "features/sync/domain/sync_api_health.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/logging/nelvo_logger.h"

#include <chrono>

namespace nelvo {

QCoro::Task<ApiHealth> checkApiHealth(std::function<QCoro::Task<void>()> probe, const Clock& clock) {
    const Clock::TimePoint started = clock.now();
    const auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - started).count();
    };
    ApiHealth health;
    try {
        co_await probe();
        health.reachable = true;
        health.latencyMs = elapsedMs();
    } catch (const NelvoApiException& error) {
        health.statusCode = error.statusCode();
        // The status code tells an answer from silence: 503 is reachable with a latency, no code
        // is unreachable without one.
        health.reachable = error.statusCode().has_value();
        if (health.reachable) {
            health.latencyMs = elapsedMs();
        }
    } catch (...) {
        // Not an answer of the service: read as unreachable, and kept in the log.
        static const NelvoLogger logger("SyncApiHealth");
        logger.warning("api_health.probe_failed", nullptr, errorText(std::current_exception()));
        health = ApiHealth{};
    }
    // Set last, because the reset above would wipe it; it marks the end of the probe, not its
    // start.
    health.checkedAt = DateTime::fromTimePoint(clock.now());
    co_return health;
}

}  // namespace nelvo
