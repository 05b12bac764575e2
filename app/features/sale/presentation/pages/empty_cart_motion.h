#pragma once

#include <cstdint>

namespace nelvo {

// The drift of the empty cart's glows and badge: 0 to 1 and back, each way 3,400 ms, eased in and
// out, without end. It is drawn in whole steps of the glows' travel, so a repaint happens only when
// something on screen moves by a step, not on every frame of the display.
struct EmptyCartMotion {
    static constexpr std::int64_t kHalfMs = 3400;
    // The glows travel 22 pixels from one end to the other, two at a step: each step repaints the
    // glows' squares and what lies in them, and half as many steps halve that idle cost.
    static constexpr int kSteps = 11;

    // The eased value after `elapsedMs` of showing.
    static double valueAt(std::int64_t elapsedMs);
    // That value in whole steps, 0 to kSteps.
    static int stepAt(std::int64_t elapsedMs);
    // Milliseconds from `elapsedMs` until the step next changes: the card wakes then, and not in
    // between (a steady tick fast enough for the middle of the drift mostly woke for nothing).
    static std::int64_t msToNextStep(std::int64_t elapsedMs);
    static double valueOfStep(int step) { return double(step) / kSteps; }
};

}  // namespace nelvo
