/*
 * Drives the scan sound service with plain functions as its click, so the tests can count how
 * often it is called and check that what it throws stays inside the service.
 */
#include "features/pos_core/data/services/pos_scan_sound_service.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

TEST(PosScanSoundServiceTest, EachScanClicksOnceUntilDisposed) {
    int clicks = 0;
    PosScanSoundService service([&] { ++clicks; });
    test::runTask(service.preloadSuccessSound());
    EXPECT_EQ(clicks, 0);
    test::runTask(service.playSuccess());
    service.playSuccessUnawaited();
    EXPECT_EQ(clicks, 2);
    test::runTask(service.dispose());
    test::runTask(service.playSuccess());
    service.playSuccessUnawaited();
    EXPECT_EQ(clicks, 2);
}

// Both ways of playing are tried, since an awaited task could rethrow where it is awaited and an
// unawaited one at the call.
TEST(PosScanSoundServiceTest, AFailingClickNeverReachesTheCaller) {
    PosScanSoundService service([] { throw std::runtime_error("no audio device"); });
    EXPECT_NO_THROW(test::runTask(service.playSuccess()));
    EXPECT_NO_THROW(service.playSuccessUnawaited());
}

}  // namespace
}  // namespace nelvo
