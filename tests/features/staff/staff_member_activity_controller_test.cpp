/*
 * Drives a StaffMemberActivityController through loads whose answers arrive when the test decides.
 * A ScriptedActivity supplies the controller's fetch function: a call takes the next queued
 * Answer, waits on its gate, then returns the page or throws. The tests queue the answers first,
 * then call load() and open the gates in an order of their choosing, so overlapping, failing and
 * orphaned loads are reproduced without timers.
 */
#include "features/staff/presentation/controllers/staff_member_activity_controller.h"

#include "core/logging/nelvo_logger.h"

#include "gate.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <stdexcept>

namespace nelvo {
namespace {

staff::StaffActivityPage pageOf(const std::string& event) {
    staff::StaffActivityEntry entry;
    entry.event = event;
    return staff::StaffActivityPage{{entry}};
}

// Each load answers when the test opens its gate, with the page or the failure set for it.
struct ScriptedActivity {
    struct Answer {
        test::Gate gate;
        staff::StaffActivityPage page;
        bool fails = false;
    };
    std::vector<std::shared_ptr<Answer>> answers;
    std::size_t next = 0;

    StaffMemberActivityController::Fetch fetch() {
        // The captured this is read only before the wait; afterwards just the local answer is
        // used, which the coroutine keeps alive itself.
        return [this]() -> QCoro::Task<staff::StaffActivityPage> {
            // Answers are matched to calls by order: the first load takes answers[0], the second
            // answers[1]. A load beyond the script throws std::out_of_range.
            std::shared_ptr<Answer> answer = answers.at(next++);
            co_await answer->gate.wait();
            if (answer->fails) {
                throw std::runtime_error("activity unavailable");
            }
            co_return answer->page;
        };
    }
    std::shared_ptr<Answer> add(staff::StaffActivityPage page, bool fails = false) {
        auto answer = std::make_shared<Answer>();
        answer->page = std::move(page);
        answer->fails = fails;
        answers.push_back(answer);
        return answer;
    }
};

TEST(StaffMemberActivityController, AnEarlierLoadAnsweringLateDoesNotReplaceTheNewerOne) {
    QObject context;
    ScriptedActivity script;
    auto first = script.add(pageOf("first"));
    auto second = script.add(pageOf("second"));
    int changes = 0;
    StaffMemberActivityController activity(&context, script.fetch(), [&] { ++changes; });
    EXPECT_FALSE(activity.started());

    activity.load();
    activity.load();
    EXPECT_TRUE(activity.state().loading);
    EXPECT_EQ(activity.requests(), 2);

    // The newer load answers first. The checks follow without an event loop turn, so opening a
    // gate has to resume the load at once.
    second->gate.open();
    ASSERT_EQ(activity.state().entries.size(), 1u);
    EXPECT_EQ(activity.state().entries[0].event, "second");
    EXPECT_FALSE(activity.state().loading);
    first->gate.open();
    EXPECT_EQ(activity.state().entries[0].event, "second") << "the stale answer is dropped";
    EXPECT_EQ(changes, 1);
}

TEST(StaffMemberActivityController, AFailedLoadShowsNoActivityAndIsLogged) {
    log_buffer::clearForTests();
    QObject context;
    ScriptedActivity script;
    auto shown = script.add(pageOf("role.assigned"));
    auto failing = script.add({}, true);
    StaffMemberActivityController activity(&context, script.fetch(), [] {});
    activity.load();
    shown->gate.open();
    ASSERT_EQ(activity.state().entries.size(), 1u);

    // A page is already showing, so the empty entries below prove that a failure clears them.
    activity.load();
    EXPECT_TRUE(activity.state().loading);
    EXPECT_FALSE(activity.state().failed);
    failing->gate.open();
    EXPECT_TRUE(activity.state().failed);
    EXPECT_FALSE(activity.state().loading);
    EXPECT_TRUE(activity.state().entries.empty());
    const auto entries = log_buffer::snapshot();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().event, "staff_member_activity_failed");
    ASSERT_TRUE(entries.back().error.has_value());
    EXPECT_NE(entries.back().error->find("activity unavailable"), std::string::npos);
}

TEST(StaffMemberActivityController, AnAnswerAfterThePageWentIsDropped) {
    auto context = std::make_unique<QObject>();
    ScriptedActivity script;
    auto answer = script.add(pageOf("late"));
    int changes = 0;
    StaffMemberActivityController activity(context.get(), script.fetch(), [&] { ++changes; });
    activity.load();
    // Only the context goes; the controller lives on. Its loading flag stays true because the late
    // answer is dropped before it touches the state.
    context.reset();
    answer->gate.open();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(activity.state().loading);
}

}  // namespace
}  // namespace nelvo
