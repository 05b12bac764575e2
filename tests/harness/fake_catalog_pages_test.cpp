/*
 * Compares the product pages of the fake service with a direct walk of the list behind them, while
 * that list is changed by requests and in place. everyPage() gathers ids page by page and
 * storeIds() filters the list itself; both obey the inactive flag and must agree in content and
 * order. Further tests cover a branch's stock figures and paging values out of range. The last one
 * opens many requests at once to a route whose bodies are written apart from the service's thread.
 */
#include "fake_catalog.h"
#include "fake_service.h"
#include "fake_shop.h"
#include "fake_shop_client.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace nelvo::test {
namespace {

constexpr const char* kStore = "store-acme-main";
constexpr const char* kCity = "branch-acme-city";

// The catalogue pages of the local service, answered through an index of the store's records kept
// between requests: what they hold must stay what a walk of the whole list gives, whatever changed
// the list in between.
class FakeCatalogPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.signIn();
        seedFakeCatalog(service, kStore, 1050);
        // Another store's products between this store's, which no page of this store shows.
        Json& products = fakeCatalog(service)["products"];
        // Inserting in rising order leaves these records at positions 0, 100 and so on up to 900.
        // Position 0 therefore belongs to the other store, and tests that need a product of this
        // store start from index 1. begin() is read again each round because an insertion can move
        // the array.
        for (int i = 0; i < 10; ++i) {
            products.insert(
                products.begin() + i * 100,
                Json{{"id", "other-" + std::to_string(i)}, {"store_id", "elsewhere"}, {"name", "X"}});
        }
    }

    FakeShopClient::Answer page(const std::string& query) {
        return client.call("GET",
                           QString::fromStdString("/products?store_id=" + std::string(kStore) + "&" + query));
    }

    // The ids a walk of the whole list gives, in list order.
    std::vector<std::string> storeIds() {
        std::vector<std::string> ids;
        for (const Json& product : fakeCatalog(service)["products"]) {
            // A record without is_active counts as active, as the one pushed by a test does.
            if (fakeText(product, "store_id") == kStore && (product.value("is_active", true) || inactive)) {
                ids.push_back(fakeText(product, "id"));
            }
        }
        return ids;
    }

    std::vector<std::string> everyPage() {
        std::vector<std::string> ids;
        for (int number = 1;; ++number) {
            const FakeShopClient::Answer answer = page("per_page=100&page=" + std::to_string(number) +
                                                       (inactive ? "&include_inactive=true" : ""));
            EXPECT_EQ(answer.status, 200);
            for (const Json& product : answer.body.value("data", Json::array())) {
                ids.push_back(fakeText(product, "id"));
            }
            const Json meta = answer.body.value("meta", Json::object());
            // The total is checked on every page, and a missing one reads as -1, which no list
            // size equals.
            EXPECT_EQ(meta.value("total", -1), int(storeIds().size()));
            // The service says which page is last: 1050 records at 100 a page make 11. The limit
            // of 100 ends the loop should that figure be wrong.
            if (number >= meta.value("last_page", 1) || number > 100) {
                break;
            }
        }
        return ids;
    }

    FakeService service;
    // Built from the service, so it has to be declared after it.
    FakeShopClient client{service};
    bool inactive = true;
};

TEST_F(FakeCatalogPagesTest, PagesHoldWhatAWalkOfTheListGivesAfterEveryKindOfChange) {
    // This first walk lets the service build its index before anything changes; without it the
    // cases below could not show a stale one.
    EXPECT_EQ(everyPage(), storeIds());
    // A reference, so the cases change the service's own list and not a copy.
    Json& products = fakeCatalog(service)["products"];
    // The cases run in order on one list and their changes add up. The case that makes a record
    // inactive asks without inactive records, since only then does the record leave the pages.
    const struct {
        const char* change;
        std::function<void()> make;
        bool inactive;
    } cases[] = {
        {"a product written through the service",
         [&] {
             ASSERT_EQ(
                 client.call("POST", "/products", Json{{"store_id", kStore}, {"name", "Added"}, {"price", 1}})
                     .status,
                 201);
         },
         true},
        {"a record pushed by a test",
         [&] {
             products.push_back(Json{{"id", "pushed"}, {"store_id", kStore}});
         },
         true},
        {"a record of the first page moved to another store in place",
         [&] { products[3]["store_id"] = "elsewhere"; }, true},
        {"a record of the first page made inactive in place", [&] { products[4]["is_active"] = false; },
         false},
        {"the list replaced by one of the same size",
         [&] {
             // Reversing a copy keeps the size and the records the same, so a check of the size
             // alone would miss the change.
             Json replaced = products;
             std::reverse(replaced.begin(), replaced.end());
             products = std::move(replaced);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        inactive = c.inactive;
        EXPECT_EQ(everyPage(), storeIds());
    }
}

TEST_F(FakeCatalogPagesTest, APageShowsTheStockOfItsBranchAsItStandsNow) {
    const std::string id = fakeText(fakeCatalog(service)["products"][1], "id");
    const auto stockOnFirstPage = [&] {
        const FakeShopClient::Answer first = page("per_page=100&page=1&include_inactive=true");
        for (const Json& product : first.body.value("data", Json::array())) {
            if (fakeText(product, "id") == id) {
                return fakeNumber(product, "stock_on_hand");
            }
        }
        // Means the product is not on the page. It cannot pass by accident: before would be -1
        // too, and the next check would then expect 6.
        return -1.0;
    };
    fakeEnsureTenantBranch(service, service.state()["auth"]["tenants"]["ACME"]);
    // The branch's first row starts from the record's figures.
    const double before = stockOnFirstPage();
    // The changes add up: 7 in and 2 out leave the figure 5 above where it began.
    fakeChangeStock(service, {kStore, kCity, id, {}, 7, "opening_stock", "test"});
    EXPECT_EQ(stockOnFirstPage(), before + 7);
    fakeChangeStock(service, {kStore, kCity, id, {}, -2, "sale", "test"});
    EXPECT_EQ(stockOnFirstPage(), before + 5);
    // Writes the stock rows directly, past fakeChangeStock, so a page that relied on that call to
    // refresh its figures would still show the old one.
    for (Json& row : fakeCatalog(service)["inventory_stocks"]) {
        if (fakeText(row, "store_product_id") == id) {
            row["on_hand_quantity"] = 11;
        }
    }
    EXPECT_EQ(stockOnFirstPage(), 11);
}

// Paging values no list can have are answered, never the end of the service.
TEST_F(FakeCatalogPagesTest, PagingValuesOfEveryKindAreAnswered) {
    // Against 1050 records, page 11 at 100 a page holds the last 50, and a page size of 100000 is
    // held at 500. The first page number does not fit in 64 bits and is answered with a full page.
    // The second is the largest signed 64-bit value, and the third times 500 would overflow, yet
    // both come back empty. Negative and non-numeric values give 100 records.
    const struct {
        const char* query;
        std::size_t records;
    } cases[] = {
        {"page=99999999999999999999&per_page=100", 100},
        {"page=9223372036854775807", 0},
        {"page=4611686018427387904&per_page=500", 0},
        {"page=-3&per_page=-5", 100},
        {"page=abc&per_page=zz", 100},
        {"page=11&per_page=100", 50},
        {"page=1&per_page=100000", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const FakeShopClient::Answer answer = page(std::string(c.query) + "&include_inactive=true");
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body.value("data", Json::array()).size(), c.records);
    }
}

struct Reply {
    int status = 0;
    QByteArray body;
};

// Answers whose bodies are written apart from the service's thread reach every client whole, in
// whatever order they finish, and every request is logged with its query.
TEST(FakeServicePages, AnswersWrittenApartReachEveryClientWhole) {
    FakeService service;
    ASSERT_TRUE(service.start());
    // The letter depends on the page, "d" for page 3, so rows mixed up between answers would show.
    // The 2000 rows make each body well over 80,000 bytes.
    service.route("GET", "/pages", [](const FakeRequest& r, FakeService&) {
        const int number = r.query.queryItemValue("page").toInt();
        Json rows = Json::array();
        for (int i = 0; i < 2000; ++i) {
            rows.push_back(
                Json{{"page", number}, {"row", i}, {"text", std::string(40, char('a' + number % 26))}});
        }
        return FakeResponse::jsonApart(200, Json{{"data", std::move(rows)}});
    });
    std::vector<QString> logged;
    QObject::connect(&service, &FakeService::requestReceived,
                     [&](const QString&, const QString& path, const QString& query) {
                         logged.push_back(path + "?" + query);
                     });
    QNetworkAccessManager nam;
    constexpr int kAtOnce = 12;
    // Sized up front, so each handler writes to its own slot whatever order the replies finish in.
    std::vector<Reply> replies(kAtOnce + 1);
    int finished = 0;
    QEventLoop loop;
    for (int i = 0; i <= kAtOnce; ++i) {
        // The last asks page 0 again: a page asked twice shows twice in the log.
        const int number = i == kAtOnce ? 0 : i;
        QNetworkReply* reply =
            nam.get(QNetworkRequest(QUrl(service.baseUrl() + "pages?page=" + QString::number(number))));
        // The reply and index are captured by value because they change with each round. The loop
        // is the context object, so the connections end with it and no late reply can write to
        // locals that are gone.
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, i] {
            replies[std::size_t(i)] = {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                       reply->readAll()};
            reply->deleteLater();
            if (++finished == kAtOnce + 1) {
                loop.quit();
            }
        });
    }
    // Ends the wait after 20 seconds, so a lost answer fails the count below instead of hanging
    // the test.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(finished, kAtOnce + 1);
    for (int i = 0; i <= kAtOnce; ++i) {
        SCOPED_TRACE(i);
        const int number = i == kAtOnce ? 0 : i;
        EXPECT_EQ(replies[std::size_t(i)].status, 200);
        // Parsing without exceptions turns a damaged body into a value that is not an object, and
        // the next check stops there.
        const Json body = Json::parse(replies[std::size_t(i)].body.toStdString(), nullptr, false);
        ASSERT_TRUE(body.is_object());
        ASSERT_EQ(body["data"].size(), 2000u);
        // The last row is the one a body cut short would lose.
        EXPECT_EQ(
            body["data"][1999],
            (Json{{"page", number}, {"row", 1999}, {"text", std::string(40, char('a' + number % 26))}}));
    }
    EXPECT_EQ(std::count(logged.begin(), logged.end(), QStringLiteral("/pages?page=0")), 2);
    // The service still answers once they are done.
    FakeRequest again;
    again.method = "GET";
    // Sent straight to the service with no query, so the route reads its page number as 0.
    again.path = again.encodedPath = QStringLiteral("/pages");
    EXPECT_EQ(service.answer(again).status, 200);
}

}  // namespace
}  // namespace nelvo::test
