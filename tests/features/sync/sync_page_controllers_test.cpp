#include "features/sync/presentation/controllers/sync_history_controller.h"
#include "features/sync/presentation/controllers/sync_pending_controller.h"

#include "eventually.h"
#include "gate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using db::SyncSessionEntry;

std::vector<std::string> ids(const std::vector<SyncSessionEntry>& entries) {
    std::vector<std::string> out;
    for (const SyncSessionEntry& entry : entries) {
        out.push_back(entry.id);
    }
    return out;
}

TEST(SyncHistoryControllerTest, AnEarlierAnswerArrivingLastNeitherReplacesNorHidesTheNewerList) {
    auto slow = std::make_shared<test::Gate>();
    int asked = 0;
    SyncHistoryPorts ports;
    ports.sessions = [&asked, slow]() -> QCoro::Task<std::vector<SyncSessionEntry>> {
        const int call = ++asked;
        if (call == 1) {
            co_await slow->wait();
            co_return std::vector<SyncSessionEntry>{SyncSessionEntry{.id = "old"}};
        }
        co_return std::vector<SyncSessionEntry>{SyncSessionEntry{.id = "new"}};
    };
    SyncHistoryController controller(std::move(ports));
    int changes = 0;
    QObject::connect(&controller, &SyncHistoryController::changed, [&changes] { ++changes; });

    controller.reload();
    EXPECT_TRUE(controller.sessions().isLoading());
    controller.reload();
    ASSERT_EVENTUALLY(controller.sessions().data.has_value());
    EXPECT_EQ(ids(*controller.sessions().data), std::vector<std::string>{"new"});
    const int afterNewer = changes;

    slow->open();
    QTest::qWait(20);
    EXPECT_EQ(ids(*controller.sessions().data), std::vector<std::string>{"new"});
    EXPECT_EQ(changes, afterNewer);
}

TEST(SyncHistoryControllerTest, AFailedReadShowsItsErrorAndTheNextReadClearsIt) {
    bool fail = true;
    SyncHistoryPorts ports;
    ports.sessions = [&fail]() -> QCoro::Task<std::vector<SyncSessionEntry>> {
        if (fail) {
            throw std::runtime_error("disk gone");
        }
        co_return std::vector<SyncSessionEntry>{};
    };
    SyncHistoryController controller(std::move(ports));
    controller.reload();
    ASSERT_EVENTUALLY(controller.sessions().error != nullptr);
    EXPECT_FALSE(controller.sessions().data.has_value());

    fail = false;
    controller.reload();
    ASSERT_EVENTUALLY(controller.sessions().data.has_value());
    EXPECT_EQ(controller.sessions().error, nullptr);
}

TEST(SyncPendingControllerTest, AReloadReadsTheOpenKindsAgainAndDocumentsNeverAskForRows) {
    std::vector<std::string> rowsAsked;
    int summaries = 0;
    SyncPendingPorts ports;
    ports.summary = [&summaries]() -> QCoro::Task<std::vector<SyncQueueDomainSummary>> {
        ++summaries;
        co_return std::vector<SyncQueueDomainSummary>{
            {"sale", 3}, {"customer", 1}, {kDocumentQueueDomain, 2}};
    };
    ports.items = [&rowsAsked](std::string domain) -> QCoro::Task<std::vector<SyncOutboxItem>> {
        rowsAsked.push_back(domain);
        co_return std::vector<SyncOutboxItem>{SyncOutboxItem{.id = domain + "-1"}};
    };
    SyncPendingController controller(std::move(ports));
    controller.reload();
    ASSERT_EVENTUALLY(controller.summary().data.has_value());

    controller.setExpanded("sale", true);
    controller.setExpanded(kDocumentQueueDomain, true);
    controller.setExpanded("customer", true);
    controller.setExpanded("customer", false);
    ASSERT_EVENTUALLY(controller.items("sale").data.has_value());
    EXPECT_EQ(rowsAsked, (std::vector<std::string>{"sale", "customer"}));
    EXPECT_TRUE(controller.expanded("sale"));
    EXPECT_TRUE(controller.expanded(kDocumentQueueDomain));
    EXPECT_FALSE(controller.expanded("customer"));

    rowsAsked.clear();
    controller.reload();
    ASSERT_EVENTUALLY(summaries == 2);
    EXPECT_EQ(rowsAsked, std::vector<std::string>{"sale"});
    EXPECT_FALSE(controller.items(kDocumentQueueDomain).data.has_value());
}

}  // namespace
}  // namespace nelvo
