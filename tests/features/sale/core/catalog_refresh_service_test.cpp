#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/state/state.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sync/data/outbox_repository.h"

#include "fake_catalog.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "local_stores.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

Json serviceProduct(std::string id, std::string name, double stock, std::string syncedAt) {
    return Json{{"id", std::move(id)},
                {"store_id", kStore},
                {"name", std::move(name)},
                {"stock_on_hand", stock},
                {"cost", 1.5},
                {"last_synced_at", std::move(syncedAt)},
                {"category", {{"id", "cat-1"}, {"name", "Dairy"}}}};
}

std::vector<std::string> ids(const std::vector<PosProduct>& products) {
    std::vector<std::string> out;
    for (const auto& p : products) {
        out.push_back(p.id);
    }
    return out;
}

// The catalogue refresh of one store against the fake service on loopback, into a fresh local
// database, signed in as the seeded owner.
class CatalogRefreshServiceTest : public test::SignedInStoreTest {
protected:
    CatalogRefreshServiceTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<CatalogueLocalStore>(database);
        PosRepositoryCollaborators collaborators;
        collaborators.catalogue = local;
        nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
        collaborators.remote = std::make_shared<PosRemoteDataSource>(signedIn.client, signedIn.auth);
        collaborators.outbox = outbox;
        repository = std::make_shared<PosRepository>(std::move(collaborators));
    }

    Json& products() { return test::fakeCatalog(service)["products"]; }
    std::vector<PosProduct> stored() { return runTask(local->readProducts(true, kStore)); }
    std::size_t productPagesAsked() { return service.requestsTo("GET", "/products").size(); }

    std::shared_ptr<CatalogueLocalStore> local;
    std::shared_ptr<PosRepository> repository;
};

TEST_F(CatalogRefreshServiceTest, EveryPageIsFetchedInTurnAndStored) {
    test::seedFakeCatalog(service, kStore, 250);
    runTask(repository->bootstrapCatalog(kStore));
    EXPECT_EQ(productPagesAsked(), 3u);
    EXPECT_EQ(stored().size(), 250u);
    EXPECT_EQ(runTask(local->readCategories(kStore)).size(), 8u);
    const auto found = runTask(repository->productIds(false, kStore, " SUGAR 248 PACK 248 "));
    EXPECT_EQ(found, std::vector<std::string>{"prod-248"});
}

TEST_F(CatalogRefreshServiceTest, AnAnswerWithoutMetaEndsTheFetchAfterPageOne) {
    test::seedFakeCatalog(service, kStore, 250);
    service.script("GET", "/products",
                   FakeResponse::ok(Json{
                       {"data", Json::array({serviceProduct("p1", "Milk", 1, "2025-01-01T00:00:00Z")})}}));
    runTask(repository->bootstrapCatalog(kStore));
    EXPECT_EQ(productPagesAsked(), 1u);
    EXPECT_EQ(ids(stored()), std::vector<std::string>{"p1"});
}

// A shop of more products than a list held in memory may have comes down whole: the catalogue is
// bounded as a list written page by page.
TEST_F(CatalogRefreshServiceTest, ACatalogueOfMorePagesThanAnyCountBoundDownloadsWhole) {
    runTask(local->replaceCatalog({}, {PosProduct{.id = "old", .storeId = kStore, .name = "Old"}}, kStore));
    static constexpr int kPages = 10'001;
    service.route("GET", "/products", [](const test::FakeRequest& r, test::FakeService&) {
        const int page = r.query.queryItemValue("page").toInt();
        return FakeResponse::ok(Json{
            {"data", Json::array({serviceProduct("p" + std::to_string(page), "Tea " + std::to_string(page), 1,
                                                 "2025-01-01T00:00:00Z")})},
            {"meta", {{"current_page", page}, {"last_page", kPages}}}});
    });
    runTask(repository->bootstrapCatalog(kStore));
    EXPECT_EQ(productPagesAsked(), std::size_t(kPages));
    const auto after = stored();
    EXPECT_EQ(after.size(), std::size_t(kPages));
    EXPECT_EQ(runTask(repository->productIds(false, kStore, "tea 10001")),
              std::vector<std::string>{"p10001"});
    EXPECT_TRUE(runTask(repository->productIds(false, kStore, "old")).empty());
}

// A page of nothing that names further pages would be followed for as many pages as it names.
TEST_F(CatalogRefreshServiceTest, APageOfNothingThatNamesMorePagesEndsTheRefreshAndWritesNothing) {
    runTask(local->replaceCatalog({}, {PosProduct{.id = "old", .storeId = kStore, .name = "Old"}}, kStore));
    service.route("GET", "/products", [](const test::FakeRequest& r, test::FakeService&) {
        const int page = r.query.queryItemValue("page").toInt();
        return FakeResponse::ok(
            Json{{"data", Json::array()}, {"meta", {{"current_page", page}, {"last_page", page + 1}}}});
    });
    EXPECT_THROW(runTask(repository->bootstrapCatalog(kStore)), std::runtime_error);
    EXPECT_EQ(productPagesAsked(), 1u);
    EXPECT_EQ(ids(stored()), std::vector<std::string>{"old"});
}

// A page list that names no new page, or page numbers no list can have, ends at once instead of
// being asked again up to the page bound (a page past the bound is no last page); a refresh that
// stops short writes nothing.
TEST_F(CatalogRefreshServiceTest, APageListThatNamesNoNewPageEndsAtOnce) {
    struct Case {
        const char* name;
        std::function<Json(int asked)> meta;
        std::size_t pagesAsked;
        bool fails;
    };
    const Case cases[] = {
        {"the first page again",
         [](int) {
             return Json{{"current_page", 1}, {"last_page", 5}};
         },
         2, true},
        {"a lower page",
         [](int asked) {
             return Json{{"current_page", asked == 1 ? 3 : 2}, {"last_page", 9}};
         },
         2, true},
        {"a page number too large for a float cast",
         [](int) {
             return Json{{"current_page", 1e300}, {"last_page", 1e300}};
         },
         1, true},
        {"a page number at the end of 64 bits",
         [](int) {
             return Json{{"current_page", INT64_MAX}, {"last_page", INT64_MAX}};
         },
         1, true},
        {"a last page at the end of 64 bits",
         [](int) {
             return Json{{"current_page", 1}, {"last_page", INT64_MAX}};
         },
         1, true},
        {"a fraction that stays on its page",
         [](int) {
             return Json{{"current_page", 1.5}, {"last_page", 2.5}};
         },
         2, true},
        {"page numbers as text",
         [](int) {
             return Json{{"current_page", "1"}, {"last_page", "2"}};
         },
         1, true},
        {"a last page of null",
         [](int) {
             return Json{{"current_page", 1}, {"last_page", nullptr}};
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        runTask(
            local->replaceCatalog({}, {PosProduct{.id = "old", .storeId = kStore, .name = "Old"}}, kStore));
        service.route("GET", "/products", [&c](const test::FakeRequest& r, test::FakeService&) {
            const int asked = r.query.queryItemValue("page").toInt();
            return FakeResponse::ok(
                Json{{"data", Json::array({serviceProduct("p" + std::to_string(asked), "Tea", 1,
                                                          "2025-01-01T00:00:00Z")})},
                     {"meta", c.meta(asked)}});
        });
        if (c.fails) {
            EXPECT_THROW(runTask(repository->bootstrapCatalog(kStore)), std::runtime_error);
            EXPECT_EQ(ids(stored()), std::vector<std::string>{"old"});
        } else {
            runTask(repository->bootstrapCatalog(kStore));
            EXPECT_EQ(ids(stored()), std::vector<std::string>{"p1"});
        }
        EXPECT_EQ(productPagesAsked(), c.pagesAsked);
    }
}

// A service that keeps naming further pages, each with records, is followed only as far as the
// bytes of its pages go: the streamed catalogue as far as its disk bound, a gathered list as far as
// its memory bound. Either way the stored rows stay as they were.
TEST_F(CatalogRefreshServiceTest, PagesPastTheByteBoundFailTheRefreshAndKeepTheStoredRows) {
    runTask(local->replaceCatalog({}, {PosProduct{.id = "old", .storeId = kStore, .name = "Old"}}, kStore));
    runTask(nelvo::test::localStoresBeside(local).customers->replaceCustomers(
        {PosCustomer{.id = "old-c", .storeId = kStore, .name = "Old"}}, kStore));
    constexpr std::size_t kBound = 64 * 1024;
    const auto endless = [](const char* prefix) {
        return [prefix](const test::FakeRequest& r, test::FakeService&) {
            const int page = r.query.queryItemValue("page").toInt();
            Json record = serviceProduct(prefix + std::to_string(page), std::string(900, 'x'), 1,
                                         "2025-01-01T00:00:00Z");
            return FakeResponse::ok(Json{{"data", Json::array({std::move(record)})},
                                         {"meta", {{"current_page", page}, {"last_page", page + 1}}}});
        };
    };
    service.route("GET", "/products", endless("p"));
    service.route("GET", "/customers", endless("c"));
    PosRepositoryCollaborators collaborators;
    collaborators.catalogue = local;
    nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
    ServiceListBounds bounds;
    bounds.held.bytes = kBound / 2;
    bounds.streamed.bytes = kBound;
    collaborators.remote = std::make_shared<PosRemoteDataSource>(signedIn.client, signedIn.auth, bounds);
    collaborators.outbox = outbox;
    PosRepository bounded(std::move(collaborators));
    const struct {
        const char* list;
        std::function<void()> refresh;
        std::size_t bound;
    } cases[] = {
        {"/products", [&] { runTask(bounded.bootstrapCatalog(kStore)); }, kBound},
        {"/customers", [&] { runTask(bounded.bootstrapCustomers(kStore)); }, kBound / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        service.clearRequests();
        try {
            c.refresh();
            ADD_FAILURE() << "the refresh went through";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("holds more than"), std::string::npos) << error.what();
        }
        // About a kilobyte a page: the bound, not a count, ended it.
        const std::size_t asked = service.requestsTo("GET", c.list).size();
        EXPECT_GT(asked, c.bound / 2048);
        EXPECT_LE(asked, c.bound / 900 + 1);
    }
    EXPECT_EQ(ids(stored()), std::vector<std::string>{"old"});
    const auto customers =
        runTask(nelvo::test::localStoresBeside(local).customers->readCustomers(true, kStore));
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(customers[0].id, "old-c");
}

// Pages are read while the next is fetched; a bad record still fails the refresh with the error
// of that record, whatever became of the pages after it, and nothing is written.
TEST_F(CatalogRefreshServiceTest, ABadRecordFailsTheRefreshWithItsOwnErrorWhateverTheLaterPagesDo) {
    runTask(local->replaceCatalog({}, {PosProduct{.id = "old", .storeId = kStore, .name = "Old"}}, kStore));
    Json bad = serviceProduct("p3", "Tea", 1, "2025-01-01T00:00:00Z");
    bad["quantity_precision"] = "two";
    std::string expected;
    try {
        PosProduct::fromApi(bad);
    } catch (const JsonDecodeError& error) {
        expected = error.what();
    }
    ASSERT_FALSE(expected.empty());
    const auto onPage = [](Json records, int page) {
        return FakeResponse::ok(
            Json{{"data", std::move(records)}, {"meta", {{"current_page", page}, {"last_page", 3}}}});
    };
    const Json good = serviceProduct("p1", "Milk", 1, "2025-01-01T00:00:00Z");
    const struct {
        const char* thirdPage;
        FakeResponse answer;
    } cases[] = {
        {"served", onPage(Json::array({serviceProduct("p4", "Salt", 1, "2025-01-01T00:00:00Z")}), 3)},
        {"refused", FakeResponse::json(404, Json{{"message", "Gone"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thirdPage);
        service.script("GET", "/products", onPage(Json::array({good}), 1));
        service.script("GET", "/products", onPage(Json::array({good, bad}), 2));
        service.script("GET", "/products", c.answer);
        try {
            runTask(repository->bootstrapCatalog(kStore));
            ADD_FAILURE() << "the refresh went through";
        } catch (const JsonDecodeError& error) {
            EXPECT_EQ(error.what(), expected);
        }
        EXPECT_EQ(ids(stored()), std::vector<std::string>{"old"});
        EXPECT_LE(productPagesAsked(), 3u * (&c - cases + 1));
        service.clearScripts();
    }
}

// A page whose list is not a list fails the refresh and writes nothing; an item that is not a
// record is left out, and the records beside it are stored.
TEST_F(CatalogRefreshServiceTest, APageThatIsNotAListOfRecordsFailsTheRefreshAndWritesNothing) {
    const Json meta{{"current_page", 2}, {"last_page", 2}};
    const struct {
        Json secondPage;
        const char* error;
        std::vector<std::string> stored;
    } cases[] = {
        {Json{{"data", {{"id", "p2"}}}, {"meta", meta}},
         "JSON member \"data\" must be a list, found object",
         {"old"}},
        {Json{{"data", nullptr}, {"meta", meta}}, "JSON member \"data\" must be a list, found null", {"old"}},
        {Json{{"data", Json::array({serviceProduct("p2", "Tea", 1, "2025-01-01T00:00:00Z"), "p3"})},
              {"meta", meta}},
         "",
         {"p1", "p2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondPage.dump());
        runTask(
            local->replaceCatalog({}, {PosProduct{.id = "old", .storeId = kStore, .name = "Old"}}, kStore));
        service.script("GET", "/products",
                       FakeResponse::ok(Json{
                           {"data", Json::array({serviceProduct("p1", "Milk", 1, "2025-01-01T00:00:00Z")})},
                           {"meta", {{"current_page", 1}, {"last_page", 2}}}}));
        service.script("GET", "/products", FakeResponse::ok(c.secondPage));
        std::string error;
        try {
            runTask(repository->bootstrapCatalog(kStore));
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        EXPECT_EQ(error, c.error);
        std::vector<std::string> kept = ids(stored());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.stored);
        service.clearScripts();
    }
}

TEST_F(CatalogRefreshServiceTest, ATransientCategoryFailureFallsBackToLocalAndEmbeddedCategories) {
    runTask(local->replaceCatalog({PosCategory{.id = "local-cat", .storeId = kStore, .name = "Local"}}, {},
                                  kStore));
    products().push_back(serviceProduct("p1", "Milk", 4, "2025-01-01T00:00:00Z"));
    for (int i = 0; i < 5; ++i) {
        service.script("GET", "/product-categories", FakeResponse::json(503, Json{{"message", "Down"}}));
    }
    runTask(repository->bootstrapCatalog(kStore));
    std::vector<std::string> categoryIds;
    for (const PosCategory& c : runTask(local->readCategories(kStore))) {
        categoryIds.push_back(c.id);
    }
    std::sort(categoryIds.begin(), categoryIds.end());
    EXPECT_EQ(categoryIds, (std::vector<std::string>{"cat-1", "local-cat"}));
    EXPECT_EQ(ids(stored()), std::vector<std::string>{"p1"});
}

TEST_F(CatalogRefreshServiceTest, WithNoCategoryToFallBackOnTheRefreshFailsAndWritesNothing) {
    runTask(local->replaceCatalog({}, {PosProduct{.id = "old", .storeId = kStore, .name = "Old"}}, kStore));
    Json bare = serviceProduct("p1", "Milk", 4, "2025-01-01T00:00:00Z");
    bare.erase("category");
    products().push_back(bare);
    for (int i = 0; i < 5; ++i) {
        service.script("GET", "/product-categories", FakeResponse::json(503, Json{{"message", "Down"}}));
    }
    try {
        runTask(repository->bootstrapCatalog(kStore));
        FAIL() << "the refresh went through";
    } catch (const NelvoApiException& error) {
        EXPECT_TRUE(error.isTransient());
    }
    EXPECT_EQ(ids(stored()), std::vector<std::string>{"old"});
}

TEST_F(CatalogRefreshServiceTest, AProductWithAPendingSaleKeepsItsLocalStockEvenWhenTheServiceIsNewer) {
    PosProduct mine{.id = "p1", .storeId = kStore, .name = "Milk"};
    mine.stockOnHand = 3;
    mine.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(0);
    mine.variants = {PosVariant{.id = "v1", .stockOnHand = 2}};
    mine.branchSettings = {PosBranchAvailability{.branchId = "br-1", .stockOnHand = 1}};
    PosProduct other{.id = "p2", .storeId = kStore, .name = "Tea"};
    other.stockOnHand = 3;
    other.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(0);
    runTask(local->replaceCatalog({}, {mine, other}, kStore));
    runTask(outbox->enqueue(OutboxRepository::NewSale{
        .clientReference = "sale-1",
        .payload = Json{{"lines", Json::array({Json{{"store_product_id", "p1"}}})}}}));
    Json milk = serviceProduct("p1", "Milk", 40, "2026-01-01T00:00:00Z");
    milk["variants"] = Json::array({Json{{"id", "v1"}, {"stock_on_hand", 50}}});
    milk["branch_settings"] = Json::array({Json{{"branch_id", "br-1"}, {"stock_on_hand", 60}}});
    products().push_back(milk);
    products().push_back(serviceProduct("p2", "Tea", 40, "2026-01-01T00:00:00Z"));
    runTask(repository->bootstrapCatalog(kStore));
    const auto after = stored();
    ASSERT_EQ(ids(after), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(after[0].stockOnHand, 3);
    ASSERT_EQ(after[0].variants.size(), 1u);
    EXPECT_EQ(after[0].variants[0].stockOnHand, 2);
    ASSERT_EQ(after[0].branchSettings.size(), 1u);
    EXPECT_EQ(after[0].branchSettings[0].stockOnHand, 1);
    EXPECT_EQ(after[1].stockOnHand, 40);
}

TEST_F(CatalogRefreshServiceTest, CustomersArriveByPages) {
    Json& customers = test::fakeCatalog(service)["customers"];
    for (int i = 0; i < 130; ++i) {
        customers.push_back(
            Json{{"id", "c" + std::to_string(i)}, {"store_id", kStore}, {"name", "Customer"}});
    }
    runTask(repository->bootstrapCustomers(kStore));
    EXPECT_EQ(service.requestsTo("GET", "/customers").size(), 2u);
    EXPECT_EQ(runTask(nelvo::test::localStoresBeside(local).customers->readCustomers(true, kStore)).size(),
              130u);
}

TEST_F(CatalogRefreshServiceTest, ACartRefreshTakesEachProductFromTheServiceOrElseFromTheDevice) {
    PosProduct milk;
    milk.id = "p1";
    milk.storeId = kStore;
    milk.name = "Old milk";
    milk.priceMinor = 100;
    PosProduct bread = milk;
    bread.id = "p-local";
    bread.name = "Bread";
    runTask(local->upsertProduct(milk));
    runTask(local->upsertProduct(bread));
    products().push_back(serviceProduct("p1", "Milk", 4, "2025-01-01T00:00:00Z"));

    ProviderContainer container;
    int catalogueBuilds = 0;
    container.overrideWithValue(posRepositoryProvider, repository);
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>(kStore));
    container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
    container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
    container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::one"));
    container.overrideWith(posInventoryBranchStocksProvider,
                           [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
    container.overrideWith(productCatalogProvider, [&](Ref&) -> QCoro::Task<std::vector<PosProduct>> {
        ++catalogueBuilds;
        co_return std::vector<PosProduct>{};
    });
    runTask(container.future(cartControllerProvider));
    runTask(container.future(productCatalogProvider));
    const auto cart = container.notifier(cartControllerProvider);
    ASSERT_TRUE(runTask(cart->addProduct(milk, std::nullopt)));
    ASSERT_TRUE(runTask(cart->addProduct(bread, std::nullopt)));

    runTask(cart->refreshCartProductSnapshotsFromRemote());

    const PosCart stored = runTask(nelvo::test::localStoresBeside(local).carts->readCart("active-cart::one"));
    ASSERT_EQ(stored.lines.size(), 2u);
    EXPECT_EQ(stored.lines[0].productName, "Milk");
    EXPECT_EQ(stored.lines[1].productName, "Bread");
    EXPECT_EQ(runTask(local->readProduct("p1"))->name, "Milk");
    runTask(container.future(productCatalogProvider));
    EXPECT_EQ(catalogueBuilds, 2);

    // Nothing new: nothing is written.
    const std::uint64_t generation = cart->storeGeneration();
    runTask(cart->refreshCartProductSnapshotsFromRemote());
    EXPECT_EQ(cart->storeGeneration(), generation);
}

// Sign-in, the launch pass and the sale page each ask for the catalogue within seconds of one
// another; a download of 100,000 products must happen once, not once for each of them.
TEST_F(CatalogRefreshServiceTest, RefreshesAskedWhileOneRunsShareItsPagesAndItsOutcome) {
    test::seedFakeCatalog(service, kStore, 250);
    const auto together = [](std::shared_ptr<PosRepository> r) -> QCoro::Task<int> {
        QCoro::Task<void> first = r->bootstrapCatalog(kStore);
        QCoro::Task<void> second = r->bootstrapCatalog(kStore);
        QCoro::Task<void> third = r->bootstrapCatalog(kStore);
        int finished = 0;
        std::array<QCoro::Task<void>*, 3> tasks{&first, &second, &third};
        for (QCoro::Task<void>* task : tasks) {
            try {
                co_await std::move(*task);
                ++finished;
            } catch (...) {
            }
        }
        co_return finished;
    };
    EXPECT_EQ(runTask(together(repository)), 3);
    EXPECT_EQ(productPagesAsked(), 3u);
    EXPECT_EQ(stored().size(), 250u);

    // A failure reaches every caller that waited for it; the next refresh starts afresh.
    service.clearRequests();
    service.script("GET", "/products", FakeResponse::json(422, Json{{"message", "No."}}));
    EXPECT_EQ(runTask(together(repository)), 0);
    EXPECT_EQ(productPagesAsked(), 1u);
    EXPECT_EQ(stored().size(), 250u);
    runTask(repository->bootstrapCatalog(kStore));
    EXPECT_EQ(productPagesAsked(), 4u);
}

}  // namespace
}  // namespace nelvo
