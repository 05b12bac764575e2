/*
 * Drives the remote data source against a fake HTTP service and checks both the requests it sends
 * and what it makes of the answers. The fixture starts the service, signs in and drops the traffic
 * recorded so far, so a test counts its requests from zero. Tests queue single answers with script
 * or install a standing handler with route, run the coroutine to its end with runTask and then
 * read the recorded requests. They cover the paging loop and what ends it, answers of the wrong
 * shape, bodies that cannot be read, and how ids, branches and decisions end up in paths and
 * queries.
 */
#include "features/operations/data/operations_remote_data_source.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/auth/data/auth_local_data_source.h"

#include "fake_operations.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_secure_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// A null meta leaves the key out altogether instead of sending "meta": null, so a case can
// describe an answer that has no page numbers.
Json page(Json items, Json meta) {
    Json answer{{"data", std::move(items)}};
    if (!meta.is_null()) {
        answer["meta"] = std::move(meta);
    }
    return answer;
}

class OperationsRemoteDataSourceTest : public test::TempDirTest {
protected:
    // The order matters: the service must be listening before the sign-in, and the source is built
    // from the client and session that the sign-in yields.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        signedIn = test::signInToFakeStore(service, filePath("secure.json"), kStore);
        remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        // Drops whatever signing in has sent, because tests count requests from zero, down to
        // expecting none at all.
        service.clearRequests();
    }

    test::FakeService service;
    test::FakeSignedInStore signedIn;
    std::shared_ptr<OperationsRemoteDataSource> remote;
};

// A missing id becomes an empty string, but value throws on an element that is no object, so a
// stray string or number let through by the source would fail the test here.
std::vector<std::string> idsOf(const std::vector<Json>& items) {
    std::vector<std::string> ids;
    for (const Json& item : items) {
        ids.push_back(item.value("id", ""));
    }
    return ids;
}

TEST_F(OperationsRemoteDataSourceTest, PagesFollowTheServicesPageNumbers) {
    struct Case {
        const char* name;
        std::vector<Json> answers;
        // The page values in the order they were requested, as text because they are compared with
        // the raw query values.
        std::vector<std::string> pagesAsked;
        std::vector<std::string> ids;
    };
    // The next page is the answered current_page plus one, not the requested page plus one. In the
    // last case page 1 is asked, the answer calls itself page 2 of 3, and so page 3 is asked next
    // and page 2 is not. In the first case the text element beside record b is dropped without
    // failing the page. Without a last page the read ends after one request.
    const Case cases[] = {
        {"meta names two pages",
         {page(Json::array({{{"id", "a"}}}), {{"current_page", 1}, {"last_page", 2}}),
          page(Json::array({{{"id", "b"}}, "no object"}), {{"current_page", 2}, {"last_page", 2}})},
         {"1", "2"},
         {"a", "b"}},
        {"no last page", {page(Json::array({{{"id", "a"}}}), nullptr)}, {"1"}, {"a"}},
        {"page numbers inside data",
         {Json{{"data", {{"data", Json::array({{{"id", "a"}}})}, {"current_page", 1}, {"last_page", 2}}}},
          Json{{"data", {{"data", Json::array({{{"id", "b"}}})}, {"current_page", 2}, {"last_page", 2}}}}},
         {"1", "2"},
         {"a", "b"}},
        {"the service skips ahead",
         {page(Json::array({{{"id", "a"}}}), {{"current_page", 2}, {"last_page", 3}}),
          page(Json::array({{{"id", "c"}}}), {{"current_page", 3}, {"last_page", 3}})},
         {"1", "3"},
         {"a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        // The answers are queued before the read starts and are taken in order, one for each
        // request. A request too many or too few shows up in the list of pages compared below.
        for (const Json& answer : c.answers) {
            service.script("GET", "/purchase-orders", FakeResponse::ok(answer));
        }
        const std::vector<Json> items = runTask(remote->fetchPurchaseOrders(std::nullopt, kStore));
        EXPECT_EQ(idsOf(items), c.ids);
        const auto requests = service.requestsTo("GET", "/purchase-orders");
        std::vector<std::string> pages;
        for (const FakeRequest& request : requests) {
            // The page size and the store must be repeated on each follow-up request, not just on
            // the first, so they are checked inside the loop.
            pages.push_back(request.query.queryItemValue("page").toStdString());
            EXPECT_EQ(request.query.queryItemValue("per_page"), "100");
            EXPECT_EQ(request.query.queryItemValue("store_id"), kStore);
        }
        EXPECT_EQ(pages, c.pagesAsked);
    }
}

TEST_F(OperationsRemoteDataSourceTest, APageThatNamesNoNewPageFailsAfterTheSecondRequest) {
    // A standing handler answers page 2 just as it answers page 1. The first answer, page 1 of 5,
    // leads to a request for page 2, and that answer names page 1 again. Following it would ask
    // for page 2 for ever, so the read fails after exactly two requests.
    service.route("GET", "/transfers", [](const FakeRequest&, test::FakeService&) {
        return FakeResponse::ok(page(Json::array({{{"id", "t"}}}), {{"current_page", 1}, {"last_page", 5}}));
    });
    EXPECT_THROW(runTask(remote->fetchTransfers(kStore)), std::runtime_error);
    EXPECT_EQ(service.requestsTo("GET", "/transfers").size(), 2u);

    // Page numbers out of range are a malformed answer, not a count to step on from.
    for (const Json& current : {Json(1e300), Json("2"), Json(9223372036854775807.0 * 4)}) {
        // 1e300 and about 3.7e19 are beyond the range of a 64-bit integer, where converting a
        // double is undefined in C++, so the range has to be checked before the conversion. The
        // text "2" is refused although it reads as a number. A last page of 3 means that an
        // accepted value could lead to further requests.
        service.script("GET", "/suppliers",
                       FakeResponse::ok(page(Json::array(), {{"current_page", current}, {"last_page", 3}})));
        EXPECT_THROW(runTask(remote->fetchSuppliers()), std::runtime_error) << current.dump();
    }
}

// A list of the wrong shape fails the read, so the refresh that asked for it keeps the stored rows
// instead of replacing them with an empty page.
TEST_F(OperationsRemoteDataSourceTest, AListAnswerWithoutAListFails) {
    // The shapes are wrong at different depths: data of another type, data that is null or absent,
    // and a paged wrapper whose inner data is text. The list holding "x", 4 and null fails because
    // it has elements but not one object, whereas a single stray element beside a real record is
    // merely dropped, as the paging test shows.
    const Json answers[] = {
        Json{{"data", "text"}},
        Json{{"data", {{"x", 1}}}},
        Json{{"data", 42}},
        Json{{"data", nullptr}},
        Json{{"meta", {{"current_page", 1}}}},
        Json{{"data", Json::array({"x", 4, nullptr})}},
        Json{{"data", {{"data", "text"}, {"current_page", 1}}}},
    };
    for (const Json& answer : answers) {
        service.script("GET", "/purchase-orders", FakeResponse::ok(answer));
        EXPECT_THROW(runTask(remote->fetchPurchaseOrders(std::nullopt, kStore)), JsonDecodeError)
            << answer.dump();
    }
    // An empty list is a real answer: the store has none.
    service.script("GET", "/purchase-orders", FakeResponse::ok(page(Json::array(), nullptr)));
    EXPECT_TRUE(runTask(remote->fetchPurchaseOrders(std::nullopt, kStore)).empty());
}

// A service that keeps naming one more page is not followed until memory runs out: the read stops
// at its bound of bytes, and a page that brings nothing while naming more stops it at once.
TEST_F(OperationsRemoteDataSourceTest, AnEndlessListStopsAtItsBoundInsteadOfGatheringForEver) {
    // One hundred such notes make a page of a little over 500,000 bytes. 128 MB, or 134,217,728
    // bytes, divided by that is about 268 pages, so the limit of 280 requests leaves a small
    // margin.
    const std::string note(5000, 'n');
    struct Case {
        const char* name;
        std::function<Json(std::int64_t page)> answer;
        std::size_t mostRequests;
    };
    const Case cases[] = {
        {"pages of large records up to a last page of 2^63-1",
         [&](std::int64_t page) {
             // Ids join page and position, such as "3-0" to "3-99", so no two records are alike
             // and repetition cannot be what ends the read.
             Json items = Json::array();
             for (int i = 0; i < 100; ++i) {
                 items.push_back({{"id", std::to_string(page) + "-" + std::to_string(i)}, {"note", note}});
             }
             // Naming the requested page as the current one makes each answer look like progress,
             // so the check for a page that names no new page does not apply here and the bound on
             // bytes has to end the read.
             return Json{
                 {"data", std::move(items)},
                 {"meta", {{"current_page", page}, {"last_page", std::numeric_limits<std::int64_t>::max()}}}};
         },
         // 128 MB of records at about half a megabyte a page.
         280},
        {"a page of nothing that names further pages",
         [](std::int64_t page) {
             return Json{{"data", Json::array()}, {"meta", {{"current_page", page}, {"last_page", 1000000}}}};
         },
         1},
        {"a page of no object that names further pages",
         [](std::int64_t page) {
             // None of these elements is an object, so the page yields no record and counts as
             // bringing nothing, just like the empty list above.
             return Json{{"data", Json::array({1, "two", nullptr})},
                         {"meta", {{"current_page", page}, {"last_page", 1000000}}}};
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        // Setting the route again replaces the handler of the previous case. The handler keeps a
        // reference to the case, which is valid because the array lives until the test ends.
        service.route("GET", "/suppliers", [&c](const FakeRequest& request, test::FakeService&) {
            return FakeResponse::ok(c.answer(request.query.queryItemValue("page").toLongLong()));
        });
        EXPECT_THROW(runTask(remote->fetchSuppliers()), std::runtime_error);
        const std::size_t asked = service.requestsTo("GET", "/suppliers").size();
        EXPECT_LE(asked, c.mostRequests);
        // The lower bound makes sure the failure came from reading an answer and not from a read
        // that failed before it sent a request.
        EXPECT_GE(asked, 1u);
    }
}

TEST_F(OperationsRemoteDataSourceTest, AnAnswerThatIsNoJsonOrTooDeepOrHugeFailsTheRead) {
    // The brackets are balanced, so depth is the only thing wrong with this text. Code that calls
    // itself once for each level could exhaust the stack on input like this.
    QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
    QByteArray invalidText = R"({"data": [{"id": "po-1", "purchase_number": ")";
    // The bytes 0xff and 0xfe cannot occur in UTF-8. The JSON around them is well formed, which
    // leaves the encoding as the only reason to fail.
    invalidText += "\xff\xfe";
    invalidText += R"("}]})";
    // 50 MB where the list belongs.
    QByteArray huge = R"({"data": ")" + QByteArray(50 * 1024 * 1024, 'x') + R"("})";
    const std::pair<const char*, QByteArray> answers[] = {
        {"5,000 levels deep", R"({"data": )" + deep + "}"},
        {"invalid UTF-8", invalidText},
        {"50 MB of text", huge},
        {"cut short", R"({"data": [{"id": "po-1")"},
    };
    for (const auto& [name, body] : answers) {
        service.script("GET", "/purchase-orders", FakeResponse::raw(200, body, "application/json"));
        // The bodies fail at different stages, so the test requires a failure but leaves its type
        // open.
        EXPECT_ANY_THROW(runTask(remote->fetchPurchaseOrders(std::nullopt, kStore))) << name;
    }
}

TEST_F(OperationsRemoteDataSourceTest, WithoutAStoredSessionNothingIsSent) {
    // The data source was built with this same auth object, so it meets the cleared session on its
    // next call.
    runTask(signedIn.auth->clearSession());
    try {
        runTask(remote->fetchSuppliers());
        FAIL() << "no failure";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message().toStdString(), "No authenticated session is available.");
        // An empty status code marks a failure that came before any HTTP answer, which lets a
        // caller tell it from a refusal by the service.
        EXPECT_EQ(error.statusCode(), std::nullopt);
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(OperationsRemoteDataSourceTest, IdsArePathSegmentsAndQueriesCarryOnlyWhatIsGiven) {
    // Without an id the save is a POST that creates, and with an id it is a PUT to that record.
    const Json saved = runTask(remote->saveSupplier(Json{{"name", "Acme"}}, std::nullopt));
    EXPECT_EQ(saved.value("name", ""), "Acme");
    // The slash in the id is deliberate: unescaped, it would split the path into one segment more.
    // This supplier lands at index 1 because the save above has already put Acme at index 0.
    test::fakeOperations(service)["suppliers"].push_back(Json{{"id", "s/2"}, {"name", "Old"}});
    runTask(remote->saveSupplier(Json{{"name", "New"}}, "s/2"));
    ASSERT_EQ(service.requestsTo("POST", "/suppliers").size(), 1u);
    std::vector<FakeRequest> puts;
    for (const FakeRequest& request : service.requests()) {
        if (request.method == "PUT") {
            puts.push_back(request);
        }
    }
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].encodedPath, "/suppliers/s%2F2");
    EXPECT_EQ(puts[0].json(), (Json{{"name", "New"}}));
    EXPECT_EQ(test::fakeOperations(service)["suppliers"][1]["name"], "New");

    // An empty branch means no branch filter, so the parameter must be left out and not sent with
    // an empty value.
    runTask(remote->fetchPurchaseEntries("", kStore));
    runTask(remote->fetchInventoryMovements("b1", kStore));
    EXPECT_FALSE(service.requestsTo("GET", "/purchase-entries")[0].query.hasQueryItem("branch_id"));
    EXPECT_EQ(service.requestsTo("GET", "/inventory/movements")[0].query.queryItemValue("branch_id"), "b1");
    runTask(remote->fetchSuppliers());
    EXPECT_EQ(service.requestsTo("GET", "/suppliers")[0].query.queryItemValue("include_inactive"), "true");
}

TEST_F(OperationsRemoteDataSourceTest, AnswerShapesAndDecisionsAreCheckedBeforeTheyAreUsed) {
    // Data required: an answer without a "data" object is a type failure, not a service failure.
    service.script("POST", "/purchase-orders", FakeResponse::ok(Json{{"message", "ok"}}));
    EXPECT_THROW(runTask(remote->createPurchaseOrder(Json{{"store_id", kStore}})), JsonDecodeError);
    // Data or empty: none is an empty object, a list fails.
    service.script("GET", "/inventory/count-sessions/c1", FakeResponse::ok(Json{{"data", nullptr}}));
    EXPECT_EQ(runTask(remote->fetchInventoryCountSession("c1")), Json::object());
    service.script("GET", "/inventory/count-sessions/c1", FakeResponse::ok(Json{{"data", Json::array()}}));
    EXPECT_THROW(runTask(remote->fetchInventoryCountSession("c1")), JsonDecodeError);
    // The insights keep their wrapper.
    const Json insights = runTask(remote->fetchInventoryProductInsights(std::nullopt, "p 1", kStore));
    // The id contains a space, so getting it back unchanged also shows that it was encoded and
    // decoded correctly on the way.
    EXPECT_EQ(insights["data"]["store_product_id"], "p 1");

    service.clearRequests();
    // The decision becomes the last path segment, as the reject request below shows, so an unknown
    // word must be refused before a request is built. With the dots and slashes in this one, the
    // path could name a different resource.
    EXPECT_THROW(runTask(remote->decideInventoryCountSession("approve/../../x", "why", "c1")),
                 std::invalid_argument);
    EXPECT_TRUE(service.requests().empty());
    test::fakeOperations(service)["count_sessions"].push_back(Json{{"id", "c1"}, {"status", "counting"}});
    const Json rejected = runTask(remote->decideInventoryCountSession("reject", "Miscount", "c1"));
    EXPECT_EQ(rejected["status"], "rejected");
    const auto posts = service.requestsTo("POST", "/inventory/count-sessions/c1/reject");
    ASSERT_EQ(posts.size(), 1u);
    // The body carries the reason alone, since the decision is already in the path.
    EXPECT_EQ(posts[0].json(), (Json{{"reason", "Miscount"}}));
}

}  // namespace
}  // namespace nelvo
