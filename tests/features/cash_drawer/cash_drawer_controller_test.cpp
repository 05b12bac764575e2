/*
 * Tests CashDrawerController against ports, a set of functions that stand in for the service and
 * the permission check. Each test starts from the working ports of drawer(), replaces those it
 * wants to fail or refuse, and runs the controller's tasks to their end. It then checks what the
 * controller kept: the shift, the reviews, the load error, the busy flag and the events it logged.
 */
#include "features/cash_drawer/presentation/controllers/cash_drawer_controller.h"

#include "core/logging/nelvo_logger.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

using test::runTask;

// Only the id and the status are set; the other fields keep their defaults.
CashSessionView shift(std::string id, std::string status) {
    CashSessionView view;
    view.id = std::move(id);
    view.status = std::move(status);
    return view;
}

// Searches everything still in the buffer, so a test has to clear the buffer first, or an event
// from an earlier test would count.
bool logged(const std::string& event) {
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        if (entry.event == event) {
            return true;
        }
    }
    return false;
}

// A drawer with an open shift "s1" and two closed shifts waiting for a review.
CashDrawerPorts drawer() {
    // Only the reading ports and the permission are filled in. A test that closes a shift,
    // approves one or pushes sales has to set that port itself.
    CashDrawerPorts ports;
    ports.current = []() -> QCoro::Task<std::optional<CashSessionView>> {
        co_return std::optional<CashSessionView>(shift("s1", "open"));
    };
    ports.pendingReviews = []() -> QCoro::Task<std::vector<CashSessionView>> {
        co_return std::vector<CashSessionView>{shift("r1", "closed"), shift("r2", "closed")};
    };
    ports.mayApprove = [] { return true; };
    return ports;
}

TEST(CashDrawerControllerTest, AFailedReadOfTheReviewsAloneStillShowsTheShiftAndIsLogged) {
    log_buffer::clearForTests();
    CashDrawerPorts ports = drawer();
    ports.pendingReviews = []() -> QCoro::Task<std::vector<CashSessionView>> {
        throw std::runtime_error("reviews unavailable");
        // Never reached, but it makes the lambda a coroutine, so the error is carried by the task
        // instead of leaving the call itself.
        co_return std::vector<CashSessionView>{};
    };
    CashDrawerController controller(std::move(ports));
    runTask(controller.load());
    EXPECT_FALSE(controller.loading());
    EXPECT_EQ(controller.loadError(), nullptr);
    ASSERT_TRUE(controller.session());
    EXPECT_EQ(controller.session()->id, "s1");
    EXPECT_TRUE(controller.reviews().empty());
    EXPECT_TRUE(logged("pending_reviews_read_failed"));
}

TEST(CashDrawerControllerTest, OnlyApproversReadTheReviewsAndAFailedShiftReadIsTheLoadError) {
    CashDrawerPorts ports = drawer();
    ports.mayApprove = [] { return false; };
    // Passed without a move, because the ports are changed and used again below. The reviews port
    // would return two shifts, so an empty list shows that the permission was respected.
    CashDrawerController cashier(ports);
    runTask(cashier.load());
    EXPECT_TRUE(cashier.reviews().empty());

    ports.current = []() -> QCoro::Task<std::optional<CashSessionView>> {
        throw std::runtime_error("offline");
        co_return std::nullopt;
    };
    CashDrawerController offline(ports);
    runTask(offline.load());
    EXPECT_FALSE(offline.loading());
    EXPECT_NE(offline.loadError(), nullptr);
    EXPECT_FALSE(offline.session());
}

TEST(CashDrawerControllerTest, AClosedShiftLeavesTheDrawerClosedAndAFailedChangeKeepsTheShift) {
    CashDrawerPorts ports = drawer();
    bool refuse = true;
    // Captured by reference, so the same port refuses the first close and accepts the second.
    ports.close = [&refuse](std::string id, double) -> QCoro::Task<CashSessionView> {
        if (refuse) {
            throw std::runtime_error("count refused");
        }
        co_return shift(id, "closed");
    };
    CashDrawerController controller(std::move(ports));
    int failures = 0;
    QObject::connect(&controller, &CashDrawerController::failed,
                     [&failures](std::exception_ptr) { ++failures; });
    runTask(controller.load());

    // A refused close gives an empty result, emits failed once, clears the busy flag and keeps the
    // shift for another try.
    EXPECT_FALSE(runTask(controller.close("s1", 10.0)));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(controller.busy());
    ASSERT_TRUE(controller.session());

    refuse = false;
    const std::optional<CashSessionView> closed = runTask(controller.close("s1", 10.0));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->status, "closed");
    EXPECT_FALSE(controller.session());
}

TEST(CashDrawerControllerTest, AnApprovalRemovesOnlyItsShiftAndAFailedPushCountsNothingPending) {
    log_buffer::clearForTests();
    CashDrawerPorts ports = drawer();
    ports.approveVariance = [](std::string id, std::string) -> QCoro::Task<CashSessionView> {
        co_return shift(id, "closed");
    };
    ports.pushPendingSales = []() -> QCoro::Task<std::int64_t> {
        throw std::runtime_error("service unreachable");
        // The 5 is never returned, so the 0 expected below is the controller's own answer to a
        // failed push.
        co_return 5;
    };
    CashDrawerController controller(std::move(ports));
    runTask(controller.load());
    ASSERT_EQ(controller.reviews().size(), 2u);

    // Of r1 and r2 only r2 may remain, and a lookup of r1 then gives null.
    EXPECT_TRUE(runTask(controller.approve("r1", "counted twice")));
    ASSERT_EQ(controller.reviews().size(), 1u);
    EXPECT_EQ(controller.reviews()[0].id, "r2");
    EXPECT_EQ(controller.review("r1"), nullptr);

    EXPECT_EQ(runTask(controller.pushPendingSales()), 0);
    EXPECT_TRUE(logged("pending_sales_push_failed"));
}

}  // namespace
}  // namespace nelvo
