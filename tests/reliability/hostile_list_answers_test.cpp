#include "core/json/paged_list_loop.h"
#include "features/intelligence/data/intelligence_remote_data_source.h"
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/pos_core/data/datasources/pos_local_data_source.h"
#include "features/pos_core/data/datasources/pos_remote_data_source.h"
#include "features/pos_core/data/repositories/pos_repository.h"
#include "features/staff/data/staff_remote_data_source.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// The bounds of these reads: a list that never ends reaches them in a few hundred pages.
constexpr PagedListBounds kTestBounds{
    .records = 100'000, .bytes = std::size_t(256) << 20, .pages = 300, .time = std::chrono::minutes(1)};
constexpr ServiceListBounds kBounds{.held = kTestBounds, .streamed = kTestBounds};

Json withPage(Json data, Json meta) {
    return Json{{"data", std::move(data)}, {"meta", std::move(meta)}};
}

Json pageMeta(Json current, Json last) {
    return Json{{"current_page", std::move(current)}, {"last_page", std::move(last)}};
}

QByteArray deeplyNested(int levels) {
    return "{\"data\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}";
}

std::size_t peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::size_t(usage.ru_maxrss) / 1024;
}

// One list reader of the application: the route it reads, a record it takes, how to read it, and
// for the lists it stores, how many rows the device holds.
struct ListReader {
    const char* name;
    const char* route;
    bool paged;
    Json record;
    std::function<void()> read;
    std::function<std::size_t()> stored;
};

// One hostile answer to every page request.
struct HostileShape {
    const char* name;
    bool pagingOnly;
    std::function<FakeResponse(int page, const Json& record)> answer;
};

class HostileListAnswersTest : public test::SignedInStoreTest {
protected:
    HostileListAnswersTest() : SignedInStoreTest(kStore) {}
};

TEST_F(HostileListAnswersTest, EveryListReaderFailsOnEveryHostileShapeAndKeepsWhatIsStored) {
    auto local = std::make_shared<PosLocalDataSource>(database);
    PosRepositoryCollaborators collaborators;
    collaborators.local = local;
    const auto remote = std::make_shared<PosRemoteDataSource>(signedIn.client, signedIn.auth, kBounds);
    collaborators.remote = remote;
    collaborators.outbox = outbox;
    PosRepository pos(std::move(collaborators));
    OperationsRemoteDataSource operations(signedIn.client, signedIn.auth, kBounds);
    MarketplaceRemoteDataSource marketplace(signedIn.client, signedIn.auth, kBounds);
    StaffRemoteDataSource staff(signedIn.client, signedIn.auth);
    IntelligenceRemoteDataSource intelligence(signedIn.client);
    const std::optional<AppSession> session = runTask(signedIn.auth->readSession());
    ASSERT_TRUE(session.has_value());
    const ApiCall call{QString::fromStdString(session->token), QStringLiteral("ACME")};

    std::vector<PosProduct> oldProducts;
    std::vector<PosCustomer> oldCustomers;
    for (int i = 0; i < 3; ++i) {
        oldProducts.push_back(PosProduct{.id = "old-" + std::to_string(i), .storeId = kStore, .name = "Old"});
        oldCustomers.push_back(
            PosCustomer{.id = "old-" + std::to_string(i), .storeId = kStore, .name = "Old"});
    }
    runTask(local->replaceCatalog({}, oldProducts, kStore));
    runTask(local->replaceCustomers(oldCustomers, kStore));
    TenantIntelligenceState cached;
    cached.alerts = alertRecordsFrom(Json::parse(R"([{"id":"a1"},{"id":"a2"},{"id":"a3"}])"));

    const Json product{{"id", "p1"},
                       {"store_id", kStore},
                       {"name", "Tea"},
                       {"stock_on_hand", 1},
                       {"cost", 1.5},
                       {"last_synced_at", "2025-01-01T00:00:00Z"},
                       {"category", {{"id", "cat-1"}, {"name", "Dairy"}}}};
    const Json customer{{"id", "c1"}, {"store_id", kStore}, {"name", "Ada"}};
    const Json plain{{"id", "r1"}};
    const ListReader readers[] = {
        {"catalogue", "/products", true, product, [&] { runTask(pos.bootstrapCatalog(kStore)); },
         [&] { return runTask(local->readProducts(true, kStore)).size(); }},
        {"customers", "/customers", true, customer, [&] { runTask(pos.bootstrapCustomers(kStore)); },
         [&] { return runTask(local->readCustomers(true, kStore)).size(); }},
        {"stock", "/inventory/stocks", true, plain,
         [&] {
             runTask(operations.fetchInventoryStockPages(
                 std::nullopt, kStore, [](std::vector<Json>) -> QCoro::Task<void> { co_return; }));
         },
         nullptr},
        {"purchases", "/purchase-orders", true, plain,
         [&] { runTask(operations.fetchPurchaseOrders(std::nullopt, kStore)); }, nullptr},
        {"suppliers", "/suppliers", true, plain, [&] { runTask(operations.fetchSuppliers()); }, nullptr},
        {"transfers", "/transfers", true, plain, [&] { runTask(operations.fetchTransfers(kStore)); },
         nullptr},
        {"branches", "/branches", true, plain, [&] { runTask(operations.fetchBranches(kStore)); }, nullptr},
        {"marketplace listings", "/marketplace/listings", true, plain,
         [&] { runTask(marketplace.fetchListings()); }, nullptr},
        {"categories", "/product-categories", false, Json{{"id", "cat-1"}, {"name", "Dairy"}},
         [&] { runTask(remote->fetchCategories(kStore)); }, nullptr},
        {"roles", "/roles", false, Json{{"id", "r1"}, {"code", "cashier"}, {"name", "Cashier"}},
         [&] { runTask(staff.fetchRolesList()); }, nullptr},
        // The tenant's intelligence keeps each part it could not read as it was cached (an answer
        // that is not JSON reads as none); a part read wrongly fails the whole snapshot.
        {"alerts", "/alerts", false, Json{{"id", "a9"}},
         [&] {
             const TenantIntelligenceState fetched = runTask(intelligence.fetchSnapshot(call, cached));
             if (fetched.alerts == cached.alerts) {
                 throw std::runtime_error("the cached alerts were kept");
             }
             EXPECT_EQ(fetched.alerts.size(), 1u);
         },
         nullptr},
    };
    // One body for every reader: the service here shares the process, and its copies count too.
    const QByteArray hugeText = "{\"data\":\"" + QByteArray(50 << 20, 'x') + "\"}";
    const HostileShape shapes[] = {
        {"data null", false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"data", nullptr}});
         }},
        {"data missing", false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"meta", pageMeta(1, 1)}});
         }},
        {"data text", false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"data", "none"}});
         }},
        {"data a number", false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"data", 7}});
         }},
        {"data an object", false,
         [](int, const Json& r) {
             return FakeResponse::ok(Json{{"data", r}});
         }},
        {"items that are not records", false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"data", Json::array({1, "two", nullptr})}});
         }},
        {"5,000 levels deep", false,
         [](int, const Json&) { return FakeResponse::raw(200, deeplyNested(5000), "application/json"); }},
        {"invalid UTF-8", false,
         [](int, const Json&) {
             return FakeResponse::raw(200, "{\"data\":[{\"id\":\"\xff\xfe\"}]}", "application/json");
         }},
        {"a 50 MB text", false,
         [&](int, const Json&) { return FakeResponse::raw(200, hugeText, "application/json"); }},
        {"a page that does not advance", true,
         [](int, const Json& r) { return FakeResponse::ok(withPage(Json::array({r}), pageMeta(1, 3))); }},
        {"last page as text", true,
         [](int, const Json& r) { return FakeResponse::ok(withPage(Json::array({r}), pageMeta(1, "3"))); }},
        {"last page 2^63-1", true,
         [](int, const Json& r) {
             return FakeResponse::ok(withPage(Json::array({r}), pageMeta(1, INT64_MAX)));
         }},
        {"endless pages", true,
         [](int page, const Json& r) {
             Json record = r;
             record["id"] = "r" + std::to_string(page);
             return FakeResponse::ok(withPage(Json::array({record}), pageMeta(page, page + 1)));
         }},
    };
    for (const ListReader& reader : readers) {
        SCOPED_TRACE(reader.name);
        const std::size_t storedBefore = reader.stored ? reader.stored() : 0;
        for (const HostileShape& shape : shapes) {
            if (shape.pagingOnly && !reader.paged) {
                continue;
            }
            SCOPED_TRACE(shape.name);
            service.route("GET", reader.route, [&](const test::FakeRequest& r, test::FakeService&) {
                return shape.answer(std::max(1, r.query.queryItemValue("page").toInt()), reader.record);
            });
            service.clearRequests();
            const auto started = std::chrono::steady_clock::now();
            std::string failure;
            try {
                reader.read();
            } catch (const std::exception& error) {
                failure = error.what();
            }
            const auto seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            EXPECT_FALSE(failure.empty()) << "the read went through";
            if (reader.stored) {
                EXPECT_EQ(reader.stored(), storedBefore);
            }
            EXPECT_LT(seconds, 60.0);
            std::cout << "[figures] " << reader.name << ", " << shape.name << ": "
                      << service.requestsTo("GET", reader.route).size() << " requests, " << seconds << " s, "
                      << failure << "\n";
        }
        // The reader itself works: one good page is read and, for a stored list, replaces the rows.
        service.route("GET", reader.route, [&](const test::FakeRequest&, test::FakeService&) {
            return FakeResponse::ok(withPage(Json::array({reader.record}), pageMeta(1, 1)));
        });
        EXPECT_NO_THROW(reader.read()) << "a good answer";
        if (reader.stored) {
            EXPECT_EQ(reader.stored(), 1u);
        }
    }
    // Printed, not checked: the service answering these reads runs in this process, and its own
    // copies of the 50 MB answer count in the peak beside the reader's.
    std::cout << "[figures] peak resident memory " << peakResidentMegabytes() << " MB\n";
}

}  // namespace
}  // namespace nelvo
