/*
 * Runs MarketplaceRemoteDataSource against a local fake HTTP service and checks both directions:
 * what the data source sends (paths, queries, bodies) and what it makes of the answers. The
 * fixture signs in to a fake store, builds the data source from that client and session, then
 * forgets the requests made so far, so tests count their own traffic. Answers are either scripted
 * one by one or computed by a route handler. Failures are checked together with the number of
 * requests sent, because where a read stops matters as much as that it fails.
 */
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/auth/data/auth_local_data_source.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::runTask;

// A null meta leaves the key out, so this helper builds the "no meta" answer. An answer whose meta
// is present but null has to be written out by hand.
Json page(Json items, Json meta) {
    Json answer = Json::object();
    answer["data"] = std::move(items);
    if (!meta.is_null()) {
        answer["meta"] = std::move(meta);
    }
    return answer;
}

Json item(const char* id) {
    return Json{{"id", id}};
}

// An object without an id yields an empty string, so a lost id shows up in the comparison instead
// of shortening the list.
std::vector<std::string> idsOf(const std::vector<Json>& items) {
    std::vector<std::string> ids;
    for (const Json& object : items) {
        ids.push_back(object.value("id", ""));
    }
    return ids;
}

class MarketplaceRemoteDataSourceTest : public test::TempDirTest {
protected:
    // The base set-up comes first because filePath is used for the session file. The service must
    // run before the sign-in, which talks to it, and the requests are cleared last so that none
    // from the sign-in enter a test's counts.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        signedIn = test::signInToFakeStore(service, filePath("secure.json"), "store-acme-main");
        remote = std::make_shared<MarketplaceRemoteDataSource>(signedIn.client, signedIn.auth);
        service.clearRequests();
    }

    // Returns the page parameters in the order they were asked, as text; a request without one
    // gives an empty string. The page size of 100 is checked on the way, so every test that uses
    // this helper covers it as well.
    std::vector<std::string> pagesAsked(const QString& path) const {
        std::vector<std::string> pages;
        for (const FakeRequest& request : service.requestsTo("GET", path)) {
            pages.push_back(request.query.queryItemValue("page").toStdString());
            EXPECT_EQ(request.query.queryItemValue("per_page"), "100");
        }
        return pages;
    }

    // Members are destroyed in reverse order, so the service outlives the client and the data
    // source that talk to it.
    test::FakeService service;
    test::FakeSignedInStore signedIn;
    std::shared_ptr<MarketplaceRemoteDataSource> remote;
};

TEST_F(MarketplaceRemoteDataSourceTest, ListsFollowThePageNumbersTheServiceReports) {
    // One case is a queue of answers, the pages that must be asked for in turn, and either the ids
    // returned or a failure.
    struct Case {
        const char* name;
        std::vector<Json> answers;
        std::vector<std::string> pages;
        std::vector<std::string> ids;  // empty with `fails`
        bool fails = false;
    };
    // The next page is one past the page the service reports, not one past the page asked for. In
    // "the service skips ahead" the first answer claims page 2 of 3, so page 3 follows and page 2
    // is never requested. Reported 1.7 and 2.2 count as 1 and 2, so one more page is read. A stray
    // non-object among objects is dropped, but a list made of nothing else fails. A page reported
    // twice ends the read after the third request, with no partial list returned.
    const Case cases[] = {
        {"three pages",
         {page(Json::array({item("a")}), {{"current_page", 1}, {"last_page", 3}}),
          page(Json::array({item("b"), "not an object"}), {{"current_page", 2}, {"last_page", 3}}),
          page(Json::array({item("c")}), {{"current_page", 3}, {"last_page", 3}})},
         {"1", "2", "3"},
         {"a", "b", "c"}},
        {"no meta", {page(Json::array({item("a")}), nullptr)}, {"1"}, {"a"}},
        // A list that is not there is a malformed answer: reading it as empty would replace the
        // stored listings with nothing.
        {"null data and meta", {Json{{"data", nullptr}, {"meta", nullptr}}}, {"1"}, {}, true},
        {"only elements that are not objects",
         {page(Json::array({"x", 4, nullptr}), nullptr)},
         {"1"},
         {},
         true},
        {"the service skips ahead",
         {page(Json::array({item("a")}), {{"current_page", 2}, {"last_page", 3}}),
          page(Json::array({item("c")}), {{"current_page", 3}, {"last_page", 3}})},
         {"1", "3"},
         {"a", "c"}},
        {"fractional page numbers are truncated",
         {page(Json::array({item("a")}), {{"current_page", 1.7}, {"last_page", 2.2}}),
          page(Json::array({item("b")}), {{"current_page", 2}, {"last_page", 2}})},
         {"1", "2"},
         {"a", "b"}},
        {"a page repeated fails the list",
         {page(Json::array({item("a")}), {{"current_page", 1}, {"last_page", 3}}),
          page(Json::array({item("b")}), {{"current_page", 2}, {"last_page", 3}}),
          page(Json::array({item("b")}), {{"current_page", 2}, {"last_page", 3}})},
         {"1", "2", "3"},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the pages of the previous case would be counted again below.
        service.clearRequests();
        for (const Json& answer : c.answers) {
            service.script("GET", "/marketplace/threads", FakeResponse::ok(answer));
        }
        if (c.fails) {
            EXPECT_THROW(runTask(remote->fetchThreads()), std::runtime_error);
        } else {
            EXPECT_EQ(idsOf(runTask(remote->fetchThreads())), c.ids);
        }
        // Checked after failures too: it shows how far the read went before it gave up.
        EXPECT_EQ(pagesAsked("/marketplace/threads"), c.pages);
    }
}

TEST_F(MarketplaceRemoteDataSourceTest, AServiceThatNeverStopsNamingPagesIsCutOff) {
    // A last page past the bound of a held list stops the read at its first page, whatever the page
    // brings; so does a page of nothing that names more pages.
    const std::pair<Json, int> cases[] = {{Json::array({{{"id", "o"}}}), 1}, {Json::array(), 1}};
    for (const auto& [items, expected] : cases) {
        SCOPED_TRACE(items.dump());
        // The handler holds references to this round's counter and items, so it is registered anew
        // in each round and must not be called after it.
        int asked = 0;
        service.route(
            "GET", "/marketplace/orders", [&asked, &items](const FakeRequest& r, test::FakeService&) {
                ++asked;
                // Echoing the page asked for keeps the answers consistent, so the failure comes
                // from the huge last page and not from a repeated page.
                const int current = r.query.queryItemValue("page").toInt();
                return FakeResponse::ok(page(items, {{"current_page", current}, {"last_page", 1000000}}));
            });
        EXPECT_THROW(runTask(remote->fetchOrders()), std::runtime_error);
        EXPECT_EQ(asked, expected);
    }
}

TEST_F(MarketplaceRemoteDataSourceTest, ListAnswersOfTheWrongShapeFail) {
    // The four shapes are an object as data, a string as meta, a page number given as a string and
    // one given as a boolean. The last three carry a valid empty list, so it is the meta alone
    // that fails them.
    for (const Json& answer :
         {Json{{"data", Json::object()}}, Json{{"data", Json::array()}, {"meta", "1"}},
          page(Json::array(), {{"current_page", "2"}}), page(Json::array(), {{"last_page", true}})}) {
        service.script("GET", "/marketplace/merchants", FakeResponse::ok(answer));
        EXPECT_THROW(runTask(remote->fetchMerchantDirectory()), JsonDecodeError) << answer.dump();
    }
    // A single object without "data", or with another kind of "data", reads as an empty object.
    service.script("GET", "/marketplace/profile", FakeResponse::ok(Json{{"message", "ok"}}));
    EXPECT_EQ(runTask(remote->fetchProfile()), Json::object());
    service.script("GET", "/marketplace/listings/l1", FakeResponse::ok(Json{{"data", Json::array()}}));
    EXPECT_EQ(runTask(remote->fetchListing("l1")), Json::object());
}

TEST_F(MarketplaceRemoteDataSourceTest, ListQueriesAndWriteBodies) {
    // The default call must leave "mine" out altogether; it does not send it as false.
    runTask(remote->fetchListings());
    runTask(remote->fetchListings(true));
    runTask(remote->fetchRequests(true));
    runTask(remote->fetchOffers());
    const auto listings = service.requestsTo("GET", "/marketplace/listings");
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_FALSE(listings[0].query.hasQueryItem("mine"));
    EXPECT_EQ(listings[1].query.queryItemValue("mine"), "true");
    EXPECT_EQ(service.requestsTo("GET", "/marketplace/requests").at(0).query.queryItemValue("mine"), "true");
    EXPECT_EQ(service.requestsTo("GET", "/marketplace/offers").at(0).query.queryItemValue("direction"),
              "all");

    // A note of blanks is trimmed to nothing and its key is left out, while " Too dear " below
    // goes out as "Too dear". Both answers go to the same path, hence the indexes 0 and 1.
    runTask(remote->respondOffer("accepted", "off-1", "   "));
    EXPECT_EQ(service.requestsTo("POST", "/marketplace/offers/off-1/respond").at(0).json(),
              (Json{{"decision", "accepted"}}));
    runTask(remote->respondOffer("rejected", "off-1", " Too dear "));
    EXPECT_EQ(service.requestsTo("POST", "/marketplace/offers/off-1/respond").at(1).json(),
              (Json{{"decision", "rejected"}, {"response_note", "Too dear"}}));

    // A blank listing id counts as absent, so the offer id is the one key sent.
    runTask(remote->resolveThread(MarketplaceThreadContext{.listingId = "  ", .offerId = "off-1"}));
    EXPECT_EQ(service.requestsTo("POST", "/marketplace/threads").at(0).json(), (Json{{"offer_id", "off-1"}}));
    runTask(remote->resolveThread(MarketplaceThreadContext{
        .merchantProfileId = "mp-zomba", .message = " Hello ", .subject = "Tomatoes"}));
    // Comparing the text also fixes the key order: subject goes before message although the
    // initializer names them the other way round.
    EXPECT_EQ(service.requestsTo("POST", "/marketplace/threads").at(1).json().dump(),
              R"({"merchant_profile_id":"mp-zomba","subject":"Tomatoes","message":"Hello"})");

    // The missing third argument adds no key, and the quantity 2 is written as 2.0.
    runTask(remote->initiateOrder("lst-lil-1", "bag", std::nullopt, 2));
    EXPECT_EQ(service.requestsTo("POST", "/marketplace/orders/initiate").at(0).json().dump(),
              R"({"listing_id":"lst-lil-1","unit_code":"bag","quantity":2.0})");

    // Unlike notes and thread messages, the body of a reply keeps its surrounding blanks.
    runTask(remote->sendMessage("  Hi  ", "thr-1"));
    EXPECT_EQ(service.requestsTo("POST", "/marketplace/threads/thr-1/messages").at(0).json(),
              (Json{{"body", "  Hi  "}}));
}

TEST_F(MarketplaceRemoteDataSourceTest, SavesPostNewObjectsAndPutExistingOnesUnderOneSegment) {
    MarketplaceListingInput input;
    input.title = "Salt";
    input.productName = "Salt";
    const Json created = runTask(remote->saveListing(input, std::nullopt));
    EXPECT_EQ(service.requestsTo("POST", "/marketplace/listings").size(), 1u);
    const std::string id = created.value("id", "");
    // The update below needs the id the service gave; with an empty one it would no longer name a
    // listing.
    ASSERT_FALSE(id.empty());
    runTask(remote->saveListing(input, id));
    EXPECT_EQ(service.requestsTo("PUT", "/marketplace/listings/" + QString::fromStdString(id)).size(), 1u);

    // An id cannot reach into another path, and an empty one is not sent at all.
    service.clearRequests();
    // The slashes are escaped, so the id stays one path segment and the service receives
    // a%2F..%2Fb instead of a path that climbs to another resource.
    EXPECT_THROW(runTask(remote->saveRequest(MarketplaceRequestInput{}, std::string("a/../b"))),
                 NelvoApiException);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].encodedPath, "/marketplace/requests/a%2F..%2Fb");
    service.clearRequests();
    EXPECT_THROW(runTask(remote->fetchThread("")), std::invalid_argument);
    EXPECT_THROW(runTask(remote->sendMessage("Hi", "")), std::invalid_argument);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(MarketplaceRemoteDataSourceTest, WithoutAStoredSessionNothingIsSent) {
    runTask(signedIn.auth->clearSession());
    // Caught by hand because the message, the missing status and the transient flag are checked,
    // not just the type. FAIL returns from the test, so it cannot fall through to the checks after
    // the block.
    try {
        runTask(remote->fetchProfile());
        FAIL() << "no failure";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message().toStdString(), "No authenticated session is available.");
        EXPECT_EQ(error.statusCode(), std::nullopt);
        EXPECT_FALSE(error.isTransient());
    }
    EXPECT_THROW(runTask(remote->fetchListings()), NelvoApiException);
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace nelvo
