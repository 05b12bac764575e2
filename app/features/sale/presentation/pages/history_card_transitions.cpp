/*
 * Turns expand and collapse state into eased positions computed from elapsed time, so no per-frame
 * value is stored. A toggle records the end state and a motion for that id; reading a frame
 * evaluates the motion, or falls back to the recorded end state once the motion is gone. The timer
 * moves nothing itself: it drops motions whose time is up and tells listeners which ids to read
 * again.
 */
#include "features/sale/presentation/pages/history_card_transitions.h"

#include "core/startup/easing.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

double progress(std::int64_t elapsedMs, int durationMs) {
    // A track that starts at its target has duration 0; it counts as complete here, which also
    // avoids a division by zero.
    if (durationMs <= 0) {
        return 1.0;
    }
    return std::clamp(double(elapsedMs) / double(durationMs), 0.0, 1.0);
}

std::int64_t steadyMilliseconds() {
    // Started on the first call and shared by every instance, so readings mean something only as
    // differences.
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

}  // namespace

HistoryCardTransitions::HistoryCardTransitions(Clock clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)) {
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &HistoryCardTransitions::tick);
}

std::int64_t HistoryCardTransitions::now() const {
    return clock_ ? clock_() : steadyMilliseconds();
}

HistoryCardTransitions::Frame HistoryCardTransitions::frameAt(const Motion& motion, std::int64_t at) const {
    const std::int64_t elapsed = at - motion.startedMs;
    auto value = [elapsed](const Track& track) {
        return track.from +
               (track.to - track.from) * easing::easeInOutCubic(progress(elapsed, track.durationMs));
    };
    return {value(motion.size), value(motion.decoration), value(motion.arrow)};
}

bool HistoryCardTransitions::finishedAt(const Motion& motion, std::int64_t at) const {
    const int longest =
        std::max({motion.size.durationMs, motion.decoration.durationMs, motion.arrow.durationMs});
    return at - motion.startedMs >= longest;
}

void HistoryCardTransitions::toggle(const QString& id, bool expanded) {
    // Read before open_ and moving_ change, since frame() answers from both; afterwards a resting
    // card would already report its target.
    const Frame from = frame(id);
    const double to = expanded ? 1.0 : 0.0;
    if (expanded) {
        open_.insert(id);
    } else {
        open_.remove(id);
    }
    // A reversal part-way takes only the time the rest of the way needs.
    auto track = [to](double start, int fullMs) {
        // A size of 0.4 collapsing to 0 gets |0 - 0.4| * 300 = 120 ms.
        return Track{start, to, int(std::lround(std::abs(to - start) * fullMs))};
    };
    Motion motion;
    motion.size = track(from.size, kSizeMs);
    motion.decoration = track(from.decoration, kDecorationMs);
    motion.arrow = track(from.arrow, kArrowMs);
    motion.startedMs = now();
    moving_.insert(id, motion);
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void HistoryCardTransitions::settle(const QSet<QString>& expanded) {
    open_ = expanded;
    moving_.clear();
    timer_.stop();
}

HistoryCardTransitions::Frame HistoryCardTransitions::frame(const QString& id) const {
    const auto motion = moving_.constFind(id);
    if (motion != moving_.cend()) {
        return frameAt(*motion, now());
    }
    const double rest = open_.contains(id) ? 1.0 : 0.0;
    return {rest, rest, rest};
}

void HistoryCardTransitions::tick() {
    const std::int64_t at = now();
    QSet<QString> changed;
    for (auto it = moving_.begin(); it != moving_.end();) {
        changed.insert(it.key());
        if (finishedAt(*it, at)) {
            it = moving_.erase(it);
        } else {
            ++it;
        }
    }
    if (moving_.isEmpty()) {
        timer_.stop();
    }
    // Emitted after the loop, so a slot may call toggle() or settle() without invalidating the
    // iterator.
    if (!changed.isEmpty()) {
        emit advanced(changed);
    }
}

}  // namespace nelvo
