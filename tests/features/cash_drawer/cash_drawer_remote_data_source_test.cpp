/*
 * Checks the requests that the cash drawer's data source sends and how it decodes the answers,
 * against a fake service. Each test runs a call to its end and then reads the recorded query, path
 * or body. The session is read through a lambda at each call, so changing signedIn between calls
 * changes the next request. Failures come from entries under the service's "fail" state, from
 * scripted answers or from a missing session.
 */
#include "features/cash_drawer/data/cash_drawer_remote_data_source.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/sale/core/pos_sync_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class CashDrawerRemoteDataSourceTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        // The lambda reads the member when a call is made, not now, so signedIn may be filled on
        // the next line.
        source = std::make_shared<CashDrawerRemoteDataSource>(client, [this] { return signedIn; });
        signedIn = session;
    }
    Json& cash() { return service.state()["cash_sessions"]; }
    // Returns the newest post to the path, or a null value when there was none, so earlier calls
    // in a test do not disturb the check.
    Json lastBody(const QString& path) {
        const auto requests = service.requestsTo("POST", path);
        return requests.empty() ? Json() : requests.back().json();
    }
    // The first session opened this way gets the id cs-1, which the paths in the tests rely on.
    CashSessionView openOne(double amount = 50) { return runTask(source->open(amount)); }

    std::optional<AppSession> signedIn;
    std::shared_ptr<CashDrawerRemoteDataSource> source;
};

TEST_F(CashDrawerRemoteDataSourceTest, WithoutASessionNothingIsSent) {
    signedIn.reset();
    try {
        runTask(source->current());
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Sign in to use the cash drawer.");
    }
    EXPECT_THROW(runTask(source->close("cs-1", 5)), std::runtime_error);
    // Looks at all requests, not one path, so it shows that both calls stopped before reaching the
    // network.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(CashDrawerRemoteDataSourceTest, ReadsAskForTheSessionBranchOnlyWhenItHasAnId) {
    EXPECT_EQ(runTask(source->current()), std::nullopt);
    EXPECT_EQ(service.requestsTo("GET", "/cash-sessions/current").back().query.queryItemValue("branch_id"),
              "CITY");
    // The branch object stays and only its id is emptied. Reads then leave the parameter out,
    // while opening still sends the empty id.
    signedIn->branch->id.clear();
    runTask(source->pendingReviews());
    const auto listed = service.requestsTo("GET", "/cash-sessions").back().query;
    EXPECT_FALSE(listed.hasQueryItem("branch_id"));
    EXPECT_EQ(listed.queryItemValue("status"), "closed");
    EXPECT_EQ(listed.queryItemValue("review_status"), "pending");
    runTask(source->open(0));
    const Json body = lastBody("/cash-sessions");
    EXPECT_EQ(body["branch_id"], "") << "a branch without an id is still the session's branch";
    EXPECT_EQ(body["store_id"], "MAIN");
    EXPECT_EQ(body["opening_float"], 0.0);
    EXPECT_TRUE(body["client_reference"].is_string());
    // With no store in the session the key is left out of the body, not sent as null.
    signedIn->store.reset();
    signedIn->branch->id = "NORTH";
    runTask(source->open(5));
    EXPECT_FALSE(lastBody("/cash-sessions").contains("store_id"));
}

TEST_F(CashDrawerRemoteDataSourceTest, MovementsCloseAndApprovalSendWhatTheServiceExpects) {
    const CashSessionView opened = openOne();
    const CashSessionView paidIn = runTask(source->recordMovement(opened.id, "pay_in", 10, "   "));
    EXPECT_FALSE(lastBody("/cash-sessions/cs-1/movements").contains("reason"))
        << "a blank reason is left out";
    runTask(source->recordMovement(opened.id, "pay_out", 4, "  float top-up "));
    const Json payOut = lastBody("/cash-sessions/cs-1/movements");
    EXPECT_EQ(payOut["reason"], "float top-up");
    EXPECT_EQ(payOut.begin().key(), "type") << "keys in the service's order";
    // This is the answer to the first movement, so it holds one entry although a second movement
    // was recorded afterwards.
    ASSERT_EQ(paidIn.movements.size(), 1u);
    // The drawer should hold 50 + 10 - 4 = 56. Counting 50 gives a variance of -6, so the closed
    // session waits for review.
    const CashSessionView closed = runTask(source->close(opened.id, 50));
    EXPECT_FALSE(closed.isOpen());
    EXPECT_TRUE(closed.awaitsReview());
    EXPECT_DOUBLE_EQ(*closed.variance, -6.0);
    runTask(source->approveVariance(opened.id, "  counted twice  "));
    EXPECT_EQ(lastBody("/cash-sessions/cs-1/approve-variance")["note"], "counted twice");
}

TEST_F(CashDrawerRemoteDataSourceTest, IdsGoIntoPathsAsOneSegmentAndAnEmptyIdSendsNothing) {
    // The id has a slash and a space. Left as they are, the slash would split the id into two path
    // segments; encoded, it stays one, as a%2Fb%20c.
    cash()["sessions"] = Json::array({Json{{"id", "a/b c"}, {"status", "open"}, {"branch_id", "CITY"}}});
    runTask(source->recordMovement("a/b c", "drop", 3, "bank"));
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].encodedPath, "/cash-sessions/a%2Fb%20c/movements");
    // Clears the earlier movement, so the final check covers only the two calls with an empty id.
    service.clearRequests();
    EXPECT_ANY_THROW(runTask(source->close("", 5)));
    EXPECT_ANY_THROW(runTask(source->recordMovement("", "drop", 3, "bank")));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(CashDrawerRemoteDataSourceTest, AnswerShapes) {
    // For the current session, null data is a valid answer meaning that no drawer is open.
    service.script("GET", "/cash-sessions/current", test::FakeResponse::ok(Json{{"data", nullptr}}));
    EXPECT_EQ(runTask(source->current()), std::nullopt);
    // A review list of the wrong shape fails, never "nothing waits for review".
    for (const Json& data : {Json::object(), Json(nullptr), Json("text"), Json::array({1, "x"})}) {
        service.script("GET", "/cash-sessions", test::FakeResponse::ok(Json{{"data", data}}));
        EXPECT_THROW(runTask(source->pendingReviews()), JsonDecodeError) << data.dump();
    }
    // One usable entry is enough: the 7 is skipped and the session kept, whereas the list above
    // with no session object in it fails.
    service.script("GET", "/cash-sessions",
                   test::FakeResponse::ok(Json{{"data", Json::array({7, Json{{"id", "cs-9"}}})}}));
    ASSERT_EQ(runTask(source->pendingReviews()).size(), 1u);
    // A close has to answer with the session, so the null that current() accepts is an error here.
    service.script("POST", "/cash-sessions/:id/close", test::FakeResponse::ok(Json{{"data", nullptr}}));
    EXPECT_THROW(runTask(source->close("cs-1", 5)), JsonDecodeError);
    service.script("POST", "/cash-sessions",
                   test::FakeResponse::ok(Json{{"data", Json{{"status", "open"}}}}));
    EXPECT_THROW(runTask(source->open(5)), JsonDecodeError) << "a session without an id, never \"null\"";
    // The id is present, so it is the number in the text field review_note that fails the
    // decoding.
    service.script("GET", "/cash-sessions/current",
                   test::FakeResponse::ok(Json{{"data", Json{{"id", "x"}, {"review_note", 5}}}}));
    EXPECT_THROW(runTask(source->current()), JsonDecodeError);
}

// The client reference lets the service recognise a repeat. It is kept only while the outcome is
// unknown, and a received answer or a different movement brings a new one.
TEST_F(CashDrawerRemoteDataSourceTest, AMovementWhoseAnswerWasLostKeepsItsReference) {
    const CashSessionView opened = openOne();
    cash()["fail"]["movements"] = Json{{"cut_off", true}};
    EXPECT_THROW(runTask(source->recordMovement(opened.id, "pay_out", 7.5, "bank")), NelvoApiException);
    const std::string lost = lastBody("/cash-sessions/cs-1/movements")["client_reference"];
    cash()["fail"].erase("movements");
    // The reason differs only in its outer spaces, so it still counts as the same movement and
    // reuses the reference.
    const CashSessionView again = runTask(source->recordMovement(opened.id, "pay_out", 7.5, " bank "));
    EXPECT_EQ(lastBody("/cash-sessions/cs-1/movements")["client_reference"], lost);
    // The same values again, but the previous try was answered, so this is a second real pay-out
    // and needs its own reference.
    runTask(source->recordMovement(opened.id, "pay_out", 7.5, "bank"));
    EXPECT_NE(lastBody("/cash-sessions/cs-1/movements")["client_reference"], lost)
        << "the answer came: new one";

    // Timed out: the service recorded it, the answer came too late; the repeat is dropped.
    cash()["fail"]["movements"] = Json{{"delay_ms", 4000}};
    EXPECT_THROW(runTask(source->recordMovement(opened.id, "pay_in", 20, "")), NelvoApiException);
    const std::string timedOut = lastBody("/cash-sessions/cs-1/movements")["client_reference"];
    cash()["fail"].erase("movements");
    const CashSessionView repeated = runTask(source->recordMovement(opened.id, "pay_in", 20, ""));
    EXPECT_EQ(lastBody("/cash-sessions/cs-1/movements")["client_reference"], timedOut);
    // Two more than before: the second pay-out and one pay-in. Recording the repeat as well would
    // make it three.
    EXPECT_EQ(repeated.movements.size(), again.movements.size() + 2) << "recorded once, not twice";

    cash()["fail"]["movements"] = Json{{"status", 500}};
    EXPECT_THROW(runTask(source->recordMovement(opened.id, "drop", 2, "safe")), NelvoApiException);
    const std::string refused = lastBody("/cash-sessions/cs-1/movements")["client_reference"];
    // The same drop is now cut off after the 500 answer. Its new reference shows that the refusal
    // had already ended the first one.
    cash()["fail"]["movements"] = Json{{"cut_off", true}};
    EXPECT_THROW(runTask(source->recordMovement(opened.id, "drop", 2, "safe")), NelvoApiException);
    const std::string cut = lastBody("/cash-sessions/cs-1/movements")["client_reference"];
    EXPECT_NE(cut, refused) << "a refusal is an answer";
    cash()["fail"].erase("movements");
    runTask(source->recordMovement(opened.id, "drop", 3, "safe"));
    EXPECT_NE(lastBody("/cash-sessions/cs-1/movements")["client_reference"], cut)
        << "another amount: new one";
}

}  // namespace
}  // namespace nelvo
