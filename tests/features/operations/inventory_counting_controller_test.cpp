/*
 * Drives InventoryCountingController through fake ports, with no window, database or service
 * behind it. FakeCounting supplies a ticker, a refresh, a category read and an error sink, and
 * records what reaches each. The tests fire the ticker and open the gate by hand, so they choose
 * when a poll happens and when a read answers. The ports capture the fake's address, so it is
 * declared before the controller and outlives it.
 */
#include "features/operations/presentation/components/counting/inventory_counting_controller.h"

#include "eventually.h"
#include "gate.h"
#include "platform/connectivity/periodic_ticker.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

// A ticker the test fires by hand; it fires whether started or not, as a late timer would.
class HandTicker final : public PeriodicTicker {
public:
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override {
        running = true;
        this->interval = interval;
        callback = std::move(onTick);
    }
    void stop() override { running = false; }
    void fire() {
        if (callback) {
            callback();
        }
    }

    bool running = false;
    std::chrono::milliseconds interval{0};
    std::function<void()> callback;
};

struct FakeCounting {
    HandTicker* ticker = nullptr;
    // Holds a category read open until the test opens it, so the state between the press and the
    // answer can be checked.
    test::Gate carriersGate;
    bool carriersFail = false;
    int refreshes = 0;
    int carrierReads = 0;
    std::vector<std::exception_ptr> reported;

    CountingPorts ports() {
        CountingPorts ports;
        ports.ticker = [this] {
            auto made = std::make_unique<HandTicker>();
            // Ownership leaves with the returned pointer; the fake keeps a bare one, usable only
            // while the receiver keeps the ticker.
            ticker = made.get();
            return made;
        };
        ports.refresh = [this]() -> QCoro::Task<void> {
            ++refreshes;
            co_return;
        };
        ports.categoryCarriers = [this](std::string) -> QCoro::Task<std::vector<PosProduct>> {
            // Counted before the wait, so a read that is still held at the gate already shows.
            ++carrierReads;
            co_await carriersGate.wait();
            if (carriersFail) {
                throw std::runtime_error("database closed");
            }
            PosProduct product;
            product.id = "p1";
            co_return std::vector<PosProduct>{product};
        };
        ports.reportError = [this](std::exception_ptr error) { reported.push_back(error); };
        return ports;
    }
};

TEST(InventoryCountingControllerTest, PollsOnlyBetweenStartAndStopAndWhileShown) {
    FakeCounting fake;
    bool shown = true;
    InventoryCountingController controller(fake.ports());
    ASSERT_NE(fake.ticker, nullptr);
    controller.startPolling(std::chrono::milliseconds(45000), [&] { return shown; });
    // Differs from the first start in both interval and condition: had it taken over, the interval
    // would be 1 ms and the hidden tick below would refresh.
    controller.startPolling(std::chrono::milliseconds(1), [] { return true; });
    EXPECT_TRUE(controller.polling());
    EXPECT_EQ(fake.ticker->interval, std::chrono::milliseconds(45000)) << "a second start changes nothing";
    fake.ticker->fire();
    EXPECT_EVENTUALLY_EQ(fake.refreshes, 1);
    // The condition captured `shown` by reference, so the next tick sees this change.
    shown = false;
    fake.ticker->fire();
    controller.stopPolling();
    EXPECT_FALSE(fake.ticker->running);
    EXPECT_FALSE(controller.polling());
    EXPECT_EQ(fake.refreshes, 1) << "a hidden workspace asks nothing";
}

TEST(InventoryCountingControllerTest, OneCategoryReadAtATimeAndAFailureStillOpensTheSheet) {
    // With fail set, the read throws after the gate: ready still runs once, with 0 carriers, and
    // one error is reported. Without it, ready gets 1 carrier and nothing is reported.
    for (const bool fail : {false, true}) {
        FakeCounting fake;
        fake.carriersFail = fail;
        InventoryCountingController controller(fake.ports());
        std::vector<std::vector<PosProduct>> readies;
        const auto ready = [&](std::vector<PosProduct> carriers) { readies.push_back(std::move(carriers)); };
        EXPECT_TRUE(controller.prepareCreateSession("MAIN", ready));
        EXPECT_TRUE(controller.preparingCreate());
        EXPECT_FALSE(controller.prepareCreateSession("MAIN", ready))
            << "a second press opens no second sheet";
        EXPECT_EQ(fake.carrierReads, 1);
        fake.carriersGate.open();
        ASSERT_EVENTUALLY(readies.size() == 1u);
        EXPECT_FALSE(controller.preparingCreate());
        EXPECT_EQ(readies[0].size(), fail ? 0u : 1u);
        EXPECT_EQ(fake.reported.size(), fail ? 1u : 0u);
    }
}

}  // namespace
}  // namespace nelvo
