/*
 * Checks DataTransferRemoteDataSource on the wire: what it sends to a fake HTTP service, how it
 * decodes the answers and which message a failure carries. Plain tests cover the tolerant JSON
 * decoding and the choice of a failure message without any service. The fixture builds a real
 * client with a fully filled session, and some tests clear parts of that session before a call to
 * see what disappears from the request. Calls are run to their end with runTask, so the recorded
 * requests can be read straight afterwards.
 */
#include "core/errors/nelvo_api_exception.h"
#include "core/network/http_client.h"
#include "core/network/http_failure.h"
#include "core/network/nelvo_api_client.h"
#include "features/data_transfer/data/data_transfer_remote_data_source.h"

#include "fake_service.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace nelvo::test {
namespace {

using data_transfer::ImportPreview;

// Headers that belong to the HTTP connection rather than to the feature. Leaving them out lets the
// tests compare the rest as an exact set. The names are in lower case, and the recorded keys have
// to be so too in order to match.
const QSet<QByteArray> kTransportHeaders{
    "host", "connection", "content-length", "accept-encoding", "accept-language", "user-agent"};

QSet<QByteArray> headerNames(const FakeRequest& request) {
    QSet<QByteArray> names;
    for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it) {
        if (!kTransportHeaders.contains(it.key())) {
            names.insert(it.key());
        }
    }
    return names;
}

// The message of the failure `call` ends with; empty when it succeeds.
template <class Call>
QString failureOf(Call&& call) {
    // Just the two expected error types are caught, so anything else still escapes and fails the
    // test.
    try {
        call();
    } catch (const DataTransferError& e) {
        return e.message();
    } catch (const NelvoApiException& e) {
        return e.message();
    }
    return {};
}

class DataTransferRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.start());
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(3000);
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        client->setLocaleCode(QStringLiteral("fr"));
        AppSession s;
        s.token = "token-1";
        s.tenant = TenantContextSnapshot{.id = "tenant-acme", .code = "ACME", .name = "Acme"};
        // With store and branch set, the preview sends store_id and branch_id; one test resets
        // them to see both parts go.
        s.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main"};
        s.branch = WorkspaceContextSnapshot{.id = "branch-1", .name = "City"};
        session = s;
        // The callback returns the member as it is at the time of the call, so a test can change
        // the session after this point.
        remote = std::make_shared<DataTransferRemoteDataSource>(client, [this] { return session; });
    }

    ImportPreview preview(QByteArray csv, std::optional<ImportColumnMapping> mapping = std::nullopt,
                          std::string type = "products") {
        return runTask(
            remote->preview(std::move(csv), QStringLiteral("items.csv"), std::move(mapping), type));
    }

    FakeService service;
    std::shared_ptr<NelvoApiClient> client;
    std::optional<AppSession> session;
    std::shared_ptr<DataTransferRemoteDataSource> remote;
};

TEST(ImportPreviewDecoding, IsTolerantOfEveryMemberShape) {
    // The odd members show the rules one by one. In rows the bare 4 is skipped, line "12" reads as
    // 12 and 13.9 as 13, an errors text becomes an empty list and a data array an empty object. In
    // header the "x" is skipped, but the object without a column name stays with an empty one. The
    // number 5 in an errors list becomes the text "5".
    const Json answer = Json::parse(R"({
        "token": "t1", "type": "products",
        "summary": {"create": "3", "update": 2.0, "total": 9},
        "ignored_columns": ["colour", 7],
        "rows": [4, {"line": "12", "action": "create", "data": {"name": "Tea"}, "errors": "bad"},
                 {"line": 13.9, "action": "oops", "data": [1], "errors": ["No name", 5]}],
        "header": [{"column": "name", "field": "name"}, "x", {"field": null}],
        "fields": "name"
    })");
    const ImportPreview p = ImportPreview::fromApi(answer);
    EXPECT_EQ(p.token, "t1");
    EXPECT_EQ(p.fileName, "");
    EXPECT_EQ(p.createCount, 3);
    EXPECT_EQ(p.updateCount, 2);
    EXPECT_EQ(p.errorCount, 0);
    EXPECT_EQ(p.ignoredColumns, (std::vector<std::string>{"colour", "7"}));
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].line, 12);
    EXPECT_TRUE(p.rows[0].errors.empty());
    EXPECT_EQ(p.rows[1].line, 13);
    EXPECT_EQ(p.rows[1].data, Json::object());
    EXPECT_EQ(p.rows[1].errors, (std::vector<std::string>{"No name", "5"}));
    ASSERT_EQ(p.columns.size(), 2u);
    EXPECT_EQ(p.columns[0].field, std::optional<std::string>("name"));
    EXPECT_EQ(p.columns[1].column, "");
    EXPECT_EQ(p.columns[1].field, std::nullopt);
    EXPECT_TRUE(p.fields.empty());

    // A member of the wrong container type counts as absent: the summary array gives 0 and the
    // rows object gives no rows.
    const ImportPreview odd = ImportPreview::fromApi(Json::parse(R"({"summary": [1], "rows": {}})"));
    EXPECT_EQ(odd.createCount, 0);
    EXPECT_TRUE(odd.rows.empty());
}

TEST(ImportPreviewDecoding, CountsReadNumbersAndWholeNumberTexts) {
    // A number loses its fraction, so 2.9 gives 2, but a text must be a whole number, so "2.5"
    // gives 0 and not 2. Null and true give 0 as well.
    const struct {
        const char* json;
        std::int64_t count;
    } cases[] = {{"3", 3}, {"2.9", 2}, {"\"7\"", 7}, {"\"2.5\"", 0}, {"\"x\"", 0}, {"null", 0}, {"true", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(data_transfer::countValue(Json::parse(c.json)), c.count) << c.json;
    }
}

TEST_F(DataTransferRemoteTest, PreviewSendsItsPartsInOrderAndDecodesTheAnswer) {
    const ImportPreview p =
        preview("name,sku,colour\nTea,T1,red\nCoffee,EX-2,\n,T3,\n",
                ImportColumnMapping{{"name", "name"}, {"sku", "sku"}, {"colour", std::nullopt}});
    ASSERT_EQ(service.requests().size(), 1u);
    const FakeRequest& r = service.requests().front();
    EXPECT_EQ(r.path, "/data-transfer/imports/preview");
    EXPECT_EQ(r.header("authorization"), "Bearer token-1");
    EXPECT_EQ(r.header("x-tenant-code"), "ACME");
    const QByteArray body = r.body;
    // The search includes the blank line and the value, so a position also proves the content of
    // the part. indexOf gives -1 for a missing part, and the chain below needs type at 0 or later
    // and each next part behind the one before.
    const qsizetype type = body.indexOf("name=\"type\"\r\n\r\nproducts\r\n");
    const qsizetype store = body.indexOf("name=\"store_id\"\r\n\r\nstore-1\r\n");
    const qsizetype branch = body.indexOf("name=\"branch_id\"\r\n\r\nbranch-1\r\n");
    const qsizetype file = body.indexOf("name=\"file\"; filename=\"items.csv\"");
    // An ignored column goes out as an empty string, and the keys keep the order of the given
    // mapping: colour comes last, not first as sorting would put it.
    const qsizetype mapping = body.indexOf(R"(name="mapping")"
                                           "\r\n\r\n"
                                           R"({"name":"name","sku":"sku","colour":""})");
    EXPECT_TRUE(type >= 0 && type < store && store < branch && branch < file && file < mapping)
        << body.toStdString();
    EXPECT_EQ(p.fileName, "items.csv");
    EXPECT_EQ(p.createCount, 1);
    EXPECT_EQ(p.updateCount, 1);
    EXPECT_EQ(p.errorCount, 1);
    EXPECT_EQ(p.ignoredColumns, (std::vector<std::string>{"colour"}));
    ASSERT_EQ(p.rows.size(), 3u);
    // The third data row has no name, which makes it the one error counted above.
    EXPECT_EQ(p.rows[2].errors, (std::vector<std::string>{"The name is required."}));
}

TEST_F(DataTransferRemoteTest, PreviewLeavesOutTheStoreAndBranchTheSessionLacks) {
    session->store.reset();
    session->branch.reset();
    preview("name\nTea\n");
    const QByteArray body = service.requests().front().body;
    EXPECT_FALSE(body.contains("store_id"));
    EXPECT_FALSE(body.contains("branch_id"));
    EXPECT_FALSE(body.contains("mapping"));
}

TEST_F(DataTransferRemoteTest, UnmatchedColumnsFailWithTheColumnsAndFields) {
    try {
        preview("Nom,Prix\nThe,2\n");
        // Reached only if nothing was thrown; without it a successful preview would pass the test
        // unnoticed.
        FAIL() << "the preview should fail";
    } catch (const NelvoApiException& e) {
        EXPECT_EQ(e.statusCode(), 422);
        EXPECT_EQ(e.message(), "We could not match your columns.");
        ASSERT_EQ(e.errors().size(), 2u);
        EXPECT_EQ(e.errors()[0], (std::pair<QString, QStringList>{"columns", {"Nom", "Prix"}}));
        EXPECT_EQ(e.errors()[1].first, "fields");
    }
}

TEST_F(DataTransferRemoteTest, ApplyCommitsByTheTokenAsOnePathSegment) {
    const ImportPreview p = preview("name,sku\nTea,T1\nCoffee,EX-2\n");
    const data_transfer::ImportResult result = runTask(remote->apply(p.token));
    EXPECT_EQ(result, (data_transfer::ImportResult{.created = 1, .updated = 1, .skipped = 0}));
    EXPECT_EQ(service.requests().back().path,
              QString::fromStdString("/data-transfer/imports/" + p.token + "/commit"));

    // A token that looks like a path stays one segment: the commit cannot reach another route.
    EXPECT_EQ(failureOf([&] { runTask(remote->apply("a/../b")); }),
              "This preview has expired. Upload the file again.");
    // The encoded path is compared, since in decoded form %2F could not be told from a real slash.
    EXPECT_EQ(service.requests().back().encodedPath, "/data-transfer/imports/a%2F..%2Fb/commit");
}

TEST_F(DataTransferRemoteTest, AnEmptyTokenOrNoSessionSendsNothing) {
    // Called while the session is still there, so the message is about the empty token and not
    // about signing in.
    EXPECT_EQ(failureOf([&] { runTask(remote->apply("")); }), "There is no preview to apply.");
    session.reset();
    const std::function<void()> calls[] = {
        [&] { preview("name\nTea\n"); },
        [&] { runTask(remote->apply("t1")); },
        [&] { runTask(remote->importTemplate("products")); },
        [&] { runTask(remote->exportAll()); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(failureOf(call), "Sign in to import or export data.");
    }
    // Covers the empty token above too: all five calls stop before the network.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(DataTransferRemoteTest, DownloadsSendOnlyTheirOwnHeaders) {
    const QByteArray csv = runTask(remote->importTemplate("suppliers"));
    EXPECT_EQ(csv, "name,supplier_code,phone,email,contact_person\n");
    const FakeRequest& withTenant = service.requests().back();
    EXPECT_EQ(withTenant.path, "/data-transfer/imports/suppliers/template");
    // The set is exact, so a store or branch header would fail here although the session has both.
    EXPECT_EQ(headerNames(withTenant),
              (QSet<QByteArray>{"authorization", "x-tenant-code", "x-locale", "accept", "content-type"}));
    EXPECT_EQ(withTenant.header("x-locale"), "fr");
    EXPECT_EQ(withTenant.header("accept"), "application/json");

    // Without a tenant just the x-tenant-code header goes away. The two bytes PK come back as they
    // are: this call does not insist on a readable zip.
    session->tenant.reset();
    service.script("GET", "/data-transfer/export", FakeResponse::raw(200, "PK", "application/zip"));
    EXPECT_EQ(runTask(remote->exportAll()), "PK");
    EXPECT_EQ(headerNames(service.requests().back()),
              (QSet<QByteArray>{"authorization", "x-locale", "accept", "content-type"}));
}

TEST_F(DataTransferRemoteTest, FailedDownloadsReportTheBestMessageAndAreNotRetried) {
    // The service's message is used when the body is JSON with a text message; HTML, a number or a
    // broken byte falls back to the status code. An empty body fails even with status 200.
    const struct {
        const char* name;
        FakeResponse answer;
        QString message;
    } cases[] = {
        {"json message", FakeResponse::json(422, Json{{"message", "Bad file"}}), "Bad file"},
        {"html body", FakeResponse::raw(503, "<html>down</html>", "text/html"),
         "The service answered with status 503."},
        {"message not text", FakeResponse::json(500, Json{{"message", 5}}),
         "The service answered with status 500."},
        {"broken utf-8", FakeResponse::raw(500, "{\"message\":\"\xff\"}", "application/octet-stream"),
         "The service answered with status 500."},
        {"empty body", FakeResponse::raw(200, "", "application/zip"), "The download failed."},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the count of 1 below proves there was no second try, not
        // even after the 503.
        service.clearRequests();
        service.script("GET", "/data-transfer/export", c.answer);
        EXPECT_EQ(failureOf([&] { runTask(remote->exportAll()); }), c.message) << c.name;
        EXPECT_EQ(service.requests().size(), 1u) << c.name;
    }
}

TEST(DataTransferMessage, FallsBackToTheDownloadFailedText) {
    // The empty message triggers the fallback here; the second failure brings its own text and
    // keeps it.
    const HttpFailure silent(HttpFailureKind::ConnectionError, HttpRequest{}, QString());
    EXPECT_EQ(DataTransferRemoteDataSource::messageFrom(silent), "The download failed.");
    const HttpFailure timedOut(HttpFailureKind::ReceiveTimeout, HttpRequest{}, QStringLiteral("Timed out."));
    EXPECT_EQ(DataTransferRemoteDataSource::messageFrom(timedOut), "Timed out.");
}

}  // namespace
}  // namespace nelvo::test
