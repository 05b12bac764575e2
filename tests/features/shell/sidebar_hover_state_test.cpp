/*
 * Tests when the sidebar opens and closes as the pointer enters and leaves, and how that combines
 * with the pinned setting. Manual timers let the tests stop just before or at a delay without real
 * waiting. The hooks count changes and collect the pin values that the state asks to have saved,
 * so a test can tell a user's choice from a setting that was merely adopted.
 */
#include "features/shell/domain/sidebar_hover_state.h"

#include "manual_timers.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using namespace std::chrono_literals;

class SidebarHoverStateTest : public ::testing::Test {
protected:
    std::unique_ptr<SidebarHoverState> make(std::optional<bool> pinned) {
        return std::make_unique<SidebarHoverState>(
            pinned, SidebarHoverState::Hooks{[this] { ++changes; }, [this](bool v) { saved.push_back(v); }},
            timers.factory());
    }
    test::ManualTimers timers;
    int changes = 0;
    std::vector<bool> saved;
};

TEST_F(SidebarHoverStateTest, StartsPinnedOpenWhileTheSettingsLoad) {
    // No value means the setting is not known yet, and that counts as pinned.
    EXPECT_TRUE(make(std::nullopt)->isExpanded());
    EXPECT_FALSE(make(false)->isExpanded());
}

// Leaving after 100 ms cancels the opening, so the 500 ms that follow do not bring it back. A
// pointer that stays for 110 ms opens it.
TEST_F(SidebarHoverStateTest, APointerThatOnlyCrossesDoesNotOpenIt) {
    auto state = make(false);
    state->pointerEntered();
    timers.advance(100ms);
    state->pointerLeft();
    timers.advance(500ms);
    EXPECT_FALSE(state->isExpanded());
    state->pointerEntered();
    timers.advance(110ms);
    EXPECT_TRUE(state->isExpanded());
}

// Coming back 130 ms after leaving cancels the closing; staying away for 140 ms completes it.
TEST_F(SidebarHoverStateTest, LeavingForAMomentKeepsItOpen) {
    auto state = make(false);
    state->pointerEntered();
    timers.advance(120ms);
    state->pointerLeft();
    timers.advance(130ms);
    state->pointerEntered();
    timers.advance(500ms);
    EXPECT_TRUE(state->isExpanded());
    state->pointerLeft();
    timers.advance(140ms);
    EXPECT_FALSE(state->isExpanded());
}

// Collapsing also unpins and saves that. While the pointer rests on the sidebar the usual opening
// delay has no effect, even after a second. Being away for 140 ms lifts this hold, and the next
// entry opens it normally.
TEST_F(SidebarHoverStateTest, CollapseHoldsUntilThePointerHasBeenAway) {
    auto state = make(true);
    state->pointerEntered();
    state->collapse();
    EXPECT_FALSE(state->isExpanded());
    EXPECT_EQ(saved, std::vector<bool>{false});
    timers.advance(1s);
    EXPECT_FALSE(state->isExpanded()) << "still on it: stays shut";
    state->pointerLeft();
    timers.advance(140ms);
    state->pointerEntered();
    timers.advance(110ms);
    EXPECT_TRUE(state->isExpanded());
}

TEST_F(SidebarHoverStateTest, UnpinningUnderThePointerStaysOpenUntilItLeaves) {
    auto state = make(true);
    state->pointerEntered();
    state->togglePin();
    EXPECT_FALSE(state->isPinnedOpen());
    EXPECT_TRUE(state->isExpanded());
    state->pointerLeft();
    timers.advance(140ms);
    EXPECT_FALSE(state->isExpanded());
    state->pinOpen();
    EXPECT_TRUE(state->isPinnedOpen());
    // Both choices were saved, in the order they were made.
    EXPECT_EQ(saved, (std::vector<bool>{false, true}));
}

TEST_F(SidebarHoverStateTest, AdoptsASettingChangedElsewhere) {
    auto state = make(true);
    const int before = changes;
    // The arguments are the setting before and after. Saving an adopted value again would write
    // back what was just read.
    state->settingChanged(true, true);
    EXPECT_EQ(changes, before) << "an unchanged setting is not a change";
    state->settingChanged(true, false);
    EXPECT_FALSE(state->isPinnedOpen());
    EXPECT_TRUE(saved.empty()) << "adopting the setting does not save it again";
}

}  // namespace
}  // namespace nelvo
