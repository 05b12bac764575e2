/*
 * Maps elapsed time to an eased value, rounds it to a step and searches ahead for the next change,
 * keeping no state.
 */
#include "features/sale/presentation/pages/empty_cart_motion.h"

#include <cmath>

namespace nelvo {

double EmptyCartMotion::valueAt(std::int64_t elapsedMs) {
    const std::int64_t round = 2 * kHalfMs;
    // The remainder keeps the sign in C++, hence the second one: -100 becomes 6,700, which is 100
    // ms before the round ends.
    const std::int64_t into = ((elapsedMs % round) + round) % round;
    const double linear = into < kHalfMs ? double(into) / kHalfMs : double(round - into) / kHalfMs;
    // Ease in and out, cubic.
    return linear < 0.5 ? 4 * linear * linear * linear : 1 - std::pow(-2 * linear + 2, 3) / 2;
}

int EmptyCartMotion::stepAt(std::int64_t elapsedMs) {
    return int(std::lround(valueAt(elapsedMs) * kSteps));
}

std::int64_t EmptyCartMotion::msToNextStep(std::int64_t elapsedMs) {
    const int now = stepAt(elapsedMs);
    for (std::int64_t ahead = 1; ahead < 2 * kHalfMs; ++ahead) {
        if (stepAt(elapsedMs + ahead) != now) {
            return ahead;
        }
    }
    return 2 * kHalfMs;
}

}  // namespace nelvo
