#include "platform/notifications/reduced_motion_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

namespace nelvo {
namespace {

// The test runs in a private Wine prefix, but puts the user's setting back anyway.
class ReducedMotionWin32 : public testing::Test {
protected:
    void SetUp() override {
        hadValue_ = SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &saved_, 0) != FALSE;
    }
    void TearDown() override {
        if (hadValue_) {
            set(saved_);
        }
    }
    static bool set(BOOL animate) {
        // The setter takes the value itself in the pointer argument.
        return SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0,
                                     reinterpret_cast<PVOID>(static_cast<INT_PTR>(animate)), 0) != FALSE;
    }

private:
    BOOL saved_ = TRUE;
    bool hadValue_ = false;
};

TEST_F(ReducedMotionWin32, AnimationsTurnedOffAskForReducedMotion) {
    const struct {
        BOOL animate;
        bool reduced;
    } cases[] = {{FALSE, true}, {TRUE, false}};
    for (const auto& c : cases) {
        if (!set(c.animate)) {
            GTEST_SKIP() << "the animation setting cannot be changed here";
        }
        EXPECT_EQ(windowsAsksForReducedMotion(), std::optional<bool>(c.reduced)) << c.animate;
    }
}

}  // namespace
}  // namespace nelvo
