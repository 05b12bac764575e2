#include "platform/system_sound/system_click.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The scan confirmation must start and return at once, with or without a sound device.
TEST(SystemClickWin32, StartsTheSystemSoundAndReturns) {
    EXPECT_TRUE(playSystemClick());
}

}  // namespace
}  // namespace nelvo
