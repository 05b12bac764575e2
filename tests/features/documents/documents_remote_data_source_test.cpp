/*
 * Drives the remote data source against a fake service that records requests and can be scripted
 * with a fixed answer. The tests pin both directions: how a query, an id or a batch of commands
 * looks in the request, and which answers become documents or acknowledgements and which throw.
 * Nothing is stored locally here; the recorded requests and the returned values are the evidence.
 */
#include "documents_service_fixture.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class DocumentsRemoteDataSourceTest : public test::DocumentsServiceTest {};

TEST_F(DocumentsRemoteDataSourceTest, TheListIsOnePageOfAHundredWithOnlyTheFiltersGiven) {
    for (int i = 0; i < 250; ++i) {
        addServiceDocument(Json{{"id", "d" + std::to_string(i)},
                                {"store_id", "store-1"},
                                {"document_type", "invoice"},
                                {"document_number", "INV-" + std::to_string(i)}});
    }
    DocumentRemoteQuery query;
    query.storeId = "store-1";
    // An empty status and a search of blanks count as not given, so neither may show up in the
    // query string checked below.
    query.status = "";
    query.search = "   ";
    EXPECT_EQ(runTask(remote->fetchDocuments(query)).size(), 100u);
    const test::FakeRequest first = service.requestsTo("GET", "/documents").back();
    EXPECT_EQ(first.query.toString(QUrl::FullyDecoded), "store_id=store-1&per_page=100");

    query.search = "  INV-24 ";
    query.documentType = "invoice";
    const auto found = runTask(remote->fetchDocuments(query));
    EXPECT_EQ(service.requestsTo("GET", "/documents").back().query.queryItemValue("q"), "INV-24");
    EXPECT_EQ(found.size(), 11u);  // INV-24 and INV-240 .. INV-249
}

TEST_F(DocumentsRemoteDataSourceTest, AListAnswerOfTheWrongShapeFailsAndNonObjectsAreNeverDocuments) {
    DocumentRemoteQuery query;
    query.storeId = "store-1";
    // The last case is an array that has entries but no object among them. It fails like the
    // others, so a broken answer cannot pass for a store without documents; a truly empty array is
    // accepted further down.
    const Json malformed[] = {
        Json{{"data", "text"}},
        Json{{"data", {{"x", 1}}}},
        Json{{"data", 42}},
        Json{{"data", nullptr}},
        Json{{"meta", {{"current_page", 1}}}},
        Json{{"data", Json::array({"x", 4, nullptr})}},
    };
    for (const Json& answer : malformed) {
        service.script("GET", "/documents", test::FakeResponse::ok(answer));
        EXPECT_THROW(runTask(remote->fetchDocuments(query)), JsonDecodeError) << answer.dump();
    }
    // One usable object is enough for the answer to be accepted: the text, the number and the null
    // are dropped, and the two objects keep their order.
    service.script("GET", "/documents",
                   test::FakeResponse::ok(Json{
                       {"data", Json::array({"x", Json{{"id", "d1"}}, 7, Json{{"id", "d2"}}, nullptr})}}));
    const auto kept = runTask(remote->fetchDocuments(query));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, "d1");
    EXPECT_EQ(kept[1].id, "d2");
    service.script("GET", "/documents", test::FakeResponse::ok(Json{{"data", Json::array()}}));
    EXPECT_TRUE(runTask(remote->fetchDocuments(query)).empty()) << "a store with no documents";
}

TEST_F(DocumentsRemoteDataSourceTest, OneDocumentIsAskedForByItsIdAsOneSegment) {
    addServiceDocument(Json{{"id", "a/b?c"}, {"store_id", "store-1"}, {"title", "Slashed"}});
    EXPECT_EQ(runTask(remote->fetchDocument("a/b?c")).title, "Slashed");
    ASSERT_FALSE(service.requests().empty());
    // Unescaped, the slash would split the id into two path segments and the question mark would
    // start a query, so the request would name another resource.
    EXPECT_TRUE(service.requests().back().encodedPath.endsWith("/documents/a%2Fb%3Fc"))
        << service.requests().back().encodedPath.toStdString();
    EXPECT_THROW(runTask(remote->fetchDocument("missing")), NelvoApiException);
}

TEST_F(DocumentsRemoteDataSourceTest, ThePushAnswersOneAcknowledgementPerCommandAndAnEmptyPushSendsNothing) {
    DocumentCommandEnvelope create;
    create.id = "c1";
    create.aggregateLocalId = "l1";
    create.commandType = "create_quotation";
    create.idempotencyKey = "k1";
    create.payload =
        Json{{"store_id", "store-1"}, {"lines", Json::array({{{"quantity", 2}, {"unit_price", 5}}})}};
    const auto acks = runTask(remote->pushCommands({create}));
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].serverStatus, "accepted");
    EXPECT_EQ(acks[0].commandId, "c1");
    EXPECT_EQ(acks[0].serverVersionNo, 1);
    // Quantity 2 at a unit price of 5 gives 10. The acknowledgement carries the service's document
    // along in its response.
    EXPECT_EQ(acks[0].response.at("data").at("total"), 10.0);
    const test::FakeRequest push = service.requestsTo("POST", "/sync/commands/push").back();
    EXPECT_FALSE(push.hasHeader("X-Command-Id"));

    // Signing out first shows that an empty push returns before a session is needed: it succeeds
    // here, while the summary request in the same state throws without sending anything.
    runTask(signedIn.auth->clearSession());
    service.clearRequests();
    EXPECT_TRUE(runTask(remote->pushCommands({})).empty());
    EXPECT_TRUE(service.requests().empty());
    try {
        runTask(remote->fetchSummary({.storeId = "store-1"}));
        FAIL() << "no session, no request";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message(), "No authenticated session is available.");
    }
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace nelvo
