/*
 * Tests the service that clicks on a successful scan. Each test passes in its own click function,
 * which counts or throws, so no sound device is needed. Playing can be awaited or not, and either
 * way a failing click stays inside the service and disposal ends the clicking. The last test takes
 * the service from a provider container and checks that it is disposed along with it.
 */
#include "features/sale/data/services/pos_scan_sound_service.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/provider_container.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace nelvo {
namespace {

TEST(PosScanSoundServiceTest, EachScanClicksOnceUntilDisposed) {
    int clicks = 0;
    PosScanSoundService service([&] { ++clicks; });
    test::runTask(service.preloadSuccessSound());
    // Preloading must not be heard: only the two plays that follow may raise the count.
    EXPECT_EQ(clicks, 0);
    test::runTask(service.playSuccess());
    service.playSuccessUnawaited();
    EXPECT_EQ(clicks, 2);
    test::runTask(service.dispose());
    test::runTask(service.playSuccess());
    service.playSuccessUnawaited();
    EXPECT_EQ(clicks, 2);
}

TEST(PosScanSoundServiceTest, AFailingClickNeverReachesTheCaller) {
    PosScanSoundService service([] { throw std::runtime_error("no audio device"); });
    EXPECT_NO_THROW(test::runTask(service.playSuccess()));
    EXPECT_NO_THROW(service.playSuccessUnawaited());
}

TEST(PosScanSoundServiceTest, AFailingClickIsLoggedWithItsReason) {
    log_buffer::clearForTests();
    PosScanSoundService service([] { throw std::runtime_error("no audio device"); });
    test::runTask(service.playSuccess());
    const std::vector<NelvoLogEntry> logged = log_buffer::snapshot();
    // Looks the entry up by its event, as the log may hold others.
    const auto click = std::find_if(logged.begin(), logged.end(), [](const NelvoLogEntry& entry) {
        return entry.event == "scan_click_failed";
    });
    ASSERT_NE(click, logged.end());
    EXPECT_NE(click->error.value_or("").find("no audio device"), std::string::npos);
}

// The product editor asks for the sound as it opens and must not wait for it, even where the
// platform has no sound at all.
TEST(PosScanSoundServiceTest, PreloadingIsDoneAtOnceAndNeverClicks) {
    int attempts = 0;
    PosScanSoundService service([&] {
        ++attempts;
        throw std::runtime_error("no audio device");
    });
    QCoro::Task<void> preloading = service.preloadSuccessSound();
    // Checked before the task is run by the helper, which would otherwise wait for it and hide a
    // delay.
    EXPECT_TRUE(preloading.isReady());
    EXPECT_NO_THROW(test::runTask(std::move(preloading)));
    // The click function throws, so a count of 0 shows that it was never tried, not merely that
    // its failure was swallowed.
    EXPECT_EQ(attempts, 0);
    EXPECT_FALSE(service.isDisposed());
}

TEST(PosScanSoundServiceTest, TheContainersServiceFallsSilentWhenTheContainerGoes) {
    auto container = std::make_unique<ProviderContainer>();
    // The test holds its own reference, so the service can still be asked for its state after the
    // container is disposed.
    const std::shared_ptr<PosScanSoundService> service = container->read(posScanSoundServiceProvider);
    EXPECT_EQ(container->read(posScanSoundServiceProvider), service);
    EXPECT_FALSE(service->isDisposed());
    container->dispose();
    EXPECT_TRUE(service->isDisposed());
}

}  // namespace
}  // namespace nelvo
