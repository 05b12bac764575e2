#pragma once

#include <functional>
#include <string_view>

namespace nelvo {

// Named steps on the road of a sale where a crash must neither lose nor repeat work. The
// application installs no hook, so reaching a point does nothing; the reliability suite's child
// process installs one that kills the process at the point it was told, and proves what the next
// start recovers.
using FaultPointHook = std::function<void(std::string_view point)>;

namespace fault_points {
// Inside the checkout's transaction, after every row of the sale has been written.
inline constexpr std::string_view kCheckoutBeforeCommit = "checkout.before_commit";
// The checkout's transaction has committed; nothing after it has run.
inline constexpr std::string_view kCheckoutAfterCommit = "checkout.after_commit";
// The service's answer to a sale push has been read; no row has been marked yet.
inline constexpr std::string_view kSalePushAnswerRead = "sale_push.answer_read";
}  // namespace fault_points

// For the whole process; set once before any sale, never while one runs (points are reached on the
// database thread too).
void installFaultPointHook(FaultPointHook hook);
void reachFaultPoint(std::string_view point);

}  // namespace nelvo
