/*
 * Feeds customer directories straight to the controller and checks which one ends up indexed when
 * the reads of the extra columns finish late or fail. SetUp overrides the active store and the
 * extras reader in the container, so the controller's reads go to readExtras. The reads counter
 * and holdFirst decide whether a read suspends at the gate, so holdFirst has to be set before the
 * first take.
 */
#include "features/customers/presentation/pages/customers_page_controller.h"

#include "features/customers/presentation/controllers/customer_page_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "gate.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

std::shared_ptr<const CustomerDirectory> directoryOf(const std::string& id) {
    return std::make_shared<const CustomerDirectory>(std::vector<CustomerDirectoryEntry>{{id, "Name " + id}});
}

QCoro::Task<CustomerPageExtras> readExtras(std::string storeId, test::Gate* gate) {
    if (gate) {
        co_await gate->wait();
    }
    if (storeId == "broken") {
        throw std::runtime_error("no extras table");
    }
    CustomerPageExtras extras;
    extras["a"].creditLimitMinor = 500;
    co_return extras;
}

// The extra columns of each read: the first waits at the gate when held, a store named "broken"
// fails.
class CustomersPageControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("S1"));
        container.overrideWithValue(customerPageExtrasReaderProvider,
                                    CustomerPageExtrasReader([this](std::string storeId) {
                                        // The counter goes up before holdFirst is looked at, so it
                                        // counts every read, held or not. With holdFirst set, read
                                        // 1 gets the gate and read 2 gets a null pointer and runs
                                        // to its end without suspending.
                                        const bool wait = ++reads == 1 && holdFirst;
                                        return readExtras(std::move(storeId), wait ? &gate : nullptr);
                                    }));
    }

    ProviderContainer container;
    test::Gate gate;
    bool holdFirst = false;
    int reads = 0;
};

TEST_F(CustomersPageControllerTest, AnIndexWhoseExtrasLandAfterANewerDirectoryIsDropped) {
    holdFirst = true;
    CustomersPageController controller(&container, nullptr);
    QSignalSpy indexed(&controller, &CustomersPageController::indexChanged);
    const auto first = directoryOf("a");
    const auto second = directoryOf("b");
    controller.take(CustomersPageController::DirectoryValue::data(first));
    EXPECT_FALSE(controller.index()) << "no index before its extras are read";
    // This second read is not held, so the index must be there as soon as take returns, while the
    // first read still waits.
    controller.take(CustomersPageController::DirectoryValue::data(second));
    ASSERT_TRUE(controller.index());
    EXPECT_EQ(controller.index()->directory(), second);

    gate.open();
    EXPECT_EQ(controller.index()->directory(), second) << "the older directory's late read is dropped";
    EXPECT_EQ(indexed.count(), 1);

    controller.take(CustomersPageController::DirectoryValue::data(second));
    EXPECT_EQ(reads, 2) << "the same directory is not indexed twice";
    // A null directory must clear the index instead of leaving the last one standing.
    controller.take(CustomersPageController::DirectoryValue::data(nullptr));
    EXPECT_FALSE(controller.index());
}

TEST_F(CustomersPageControllerTest, AFailedExtrasReadStillIndexesTheDirectory) {
    // Replaces the store "S1" from SetUp before the controller exists, so that readExtras throws.
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("broken"));
    CustomersPageController controller(&container, nullptr);
    controller.take(CustomersPageController::DirectoryValue::data(directoryOf("a")));
    ASSERT_TRUE(controller.index());
    EXPECT_EQ(controller.index()->size(), 1u);
}

}  // namespace
}  // namespace nelvo
