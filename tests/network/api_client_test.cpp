/*
 * Runs the REST client against a local fake service and checks both sides of each exchange: the
 * requests the service received and the value or failure the caller got. Tests script answers per
 * method and path before they make the call, then inspect the recorded requests and the retry
 * waits kept by the fixture. The main rules covered are that reads are retried on transient
 * failures, writes go out once, and credentials stay with the service's own origin. The closing
 * test uses bare Qt networking to show the resend behaviour that the client has to prevent.
 */
#include "api_client_fixture.h"

#include "core/network/api_path.h"
#include "core/network/multipart_form.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QThread>

#include <optional>
#include <vector>

namespace nelvo::test {
namespace {

using namespace std::chrono_literals;

// Headers that Qt's HTTP layer adds on its own for every request.
const QSet<QByteArray> kTransportHeaders{
    "host", "connection", "content-length", "accept-encoding", "accept-language", "user-agent"};

// Gives a set, so a comparison notices an unexpected header as well as an absent one. Names are
// compared as stored, in lower case like the list above.
QSet<QByteArray> headerNames(const FakeRequest& request) {
    QSet<QByteArray> names;
    for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it) {
        if (!kTransportHeaders.contains(it.key())) {
            names.insert(it.key());
        }
    }
    return names;
}

TEST_F(ApiClientTest, AGetWithoutTokenSendsTheFixedHeaderSet) {
    const Json answer = runTask(client->getJson("echo", {.token = "", .tenantCode = "ACME"}));
    EXPECT_EQ(answer["method"], "GET");
    ASSERT_EQ(service.requests().size(), 1u);
    const FakeRequest& r = service.requests()[0];
    // With an empty token there is no authorization header at all, and with no device id set there
    // is no x-device-id.
    EXPECT_EQ(headerNames(r), (QSet<QByteArray>{"accept", "content-type", "x-tenant-code", "x-locale",
                                                "x-request-id", "x-app-version"}));
    EXPECT_EQ(r.header("accept"), "application/json");
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.header("x-tenant-code"), "ACME");
    EXPECT_EQ(r.header("x-locale"), "en");
    EXPECT_EQ(r.header("x-app-version"), "1.2.7+17");
    // The third group must start with 4, the UUID version, and the fourth with 8, 9, a or b, the
    // variant bits.
    static const QRegularExpression uuidV4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(uuidV4.match(QString::fromLatin1(r.header("x-request-id"))).hasMatch())
        << r.header("x-request-id").constData();
}

TEST_F(ApiClientTest, SessionDeviceAndCommandHeadersWhenKnown) {
    client->setLocaleCode("fr");
    client->setDeviceId(QStringLiteral("device-1"));
    runTask(client->postJson("echo", Json{{"a", 1}}, {.token = "t0k", .tenantCode = ""},
                             QStringLiteral("cmd-9")));
    runTask(client->getJson("echo", {.token = "t0k"}));
    const FakeRequest& post = service.requests()[0];
    EXPECT_EQ(post.header("authorization"), "Bearer t0k");
    EXPECT_FALSE(post.hasHeader("x-tenant-code"));
    EXPECT_EQ(post.header("x-locale"), "fr");
    EXPECT_EQ(post.header("x-device-id"), "device-1");
    EXPECT_EQ(post.header("x-command-id"), "cmd-9");
    EXPECT_EQ(post.json(), (Json{{"a", 1}}));
    EXPECT_FALSE(service.requests()[1].hasHeader("x-command-id"));
    // Two separate calls must differ in request id, whereas the retries of one call share it.
    EXPECT_NE(post.header("x-request-id"), service.requests()[1].header("x-request-id"));
}

TEST_F(ApiClientTest, AGetThatTimesOutTwiceWaitsAndKeepsItsRequestId) {
    // The 5000 ms delay is far beyond the fixture's receive time-out of 1000 ms, so the first two
    // attempts time out and the third gets the real answer.
    service.script("GET", "/slow", FakeResponse::ok(Json::object()).after(5000));
    service.script("GET", "/slow", FakeResponse::ok(Json::object()).after(5000));
    service.script("GET", "/slow", FakeResponse::ok(Json{{"third", true}}));
    const Json answer = runTask(client->getJson("slow"));
    EXPECT_EQ(answer, (Json{{"third", true}}));
    // The wait doubles from 400 to 800 ms. The fixture's retryDelay records these values and
    // returns at once, so the test spends time on the two time-outs but not on the waits.
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{400ms, 800ms}));
    const auto sent = service.requestsTo("GET", "/slow");
    ASSERT_EQ(sent.size(), 3u);
    // A stable id lets the attempts be recognised as one call.
    EXPECT_EQ(sent[0].header("x-request-id"), sent[1].header("x-request-id"));
    EXPECT_EQ(sent[1].header("x-request-id"), sent[2].header("x-request-id"));
}

TEST_F(ApiClientTest, AGetGivesUpAfterTwoRetries) {
    // Four answers are scripted although three requests are expected: the first attempt and two
    // retries. One retry too many would then meet another 503 and show up in the count.
    for (int i = 0; i < 4; ++i) {
        service.script("GET", "/down", FakeResponse::json(503, Json::array()));
    }
    const NelvoApiException e = failureOf(client->getJson("down"));
    EXPECT_EQ(e.statusCode(), 503);
    EXPECT_EQ(service.requestsTo("GET", "/down").size(), 3u);
    EXPECT_EQ(waits.size(), 2u);
}

TEST_F(ApiClientTest, ClientErrorsAreNotRetried) {
    service.script("GET", "/gone", FakeResponse::json(404, Json{{"message", "No such thing."}}));
    service.script("GET", "/bad", FakeResponse::json(422, Json{{"errors", {{"name", {"Required."}}}}}));
    EXPECT_EQ(failureOf(client->getJson("gone")).code(), QStringLiteral("NOT_FOUND"));
    EXPECT_EQ(failureOf(client->getJson("bad")).code(), QStringLiteral("VALIDATION_FAILED"));
    EXPECT_EQ(service.requests().size(), 2u);
    EXPECT_TRUE(waits.empty());
}

TEST_F(ApiClientTest, APostThatTimesOutFailsAtOnceAsATransientTimeout) {
    service.script("POST", "/sales", FakeResponse::ok(Json::object()).after(5000));
    // A time-out leaves open whether the service has already recorded the sale, so the client must
    // not repeat the write by itself. The failure is still marked transient, which leaves the
    // decision to the caller.
    const NelvoApiException e = failureOf(client->postJson("sales", Json{{"total", 100}}));
    EXPECT_EQ(e.code(), QStringLiteral("connection_timeout"));
    EXPECT_TRUE(e.isTransient());
    EXPECT_FALSE(e.statusCode());
    // The exception carries the id that was sent, so a reported failure can be matched to its
    // request even though no answer, and hence no status code, arrived.
    EXPECT_EQ(e.requestId(), QString::fromLatin1(service.requests().at(0).header("x-request-id")));
    EXPECT_EQ(service.requestsTo("POST", "/sales").size(), 1u);
    EXPECT_TRUE(waits.empty());
}

// A call keeps its client alive, so the call itself may hold the client's last reference and let go
// of it while Qt is still inside the signal that ended the call: a refused connection's error, or the
// time-out of an answer that never came. The client's network objects must outlive that signal.
TEST_F(ApiClientTest, ACallHoldingItsClientsLastReferenceEndsCleanly) {
    service.script("POST", "/sales", FakeResponse::ok(Json::object()).after(5000));
    // Listening and closing again yields a port number that was just free, so connecting to it is
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refusingUrl = QStringLiteral("http://127.0.0.1:%1/sales").arg(closed.serverPort());
    closed.close();
    const struct {
        const char* name;
        QString url;
        HttpFailureKind failure;
    } cases[] = {
        {"silent service", service.baseUrl() + QStringLiteral("/sales"), HttpFailureKind::ReceiveTimeout},
        {"refused connection", refusingUrl, HttpFailureKind::ConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClientOptions options;
        options.timeouts.receive = std::chrono::milliseconds(300);
        // Without retries the first failure ends the call, so the client is released from within
        // that very signal.
        options.maxRetries = 0;
        std::shared_ptr<HttpClient> http = HttpClient::create(options);
        const std::weak_ptr<HttpClient> watched = http;
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(c.url);
        request.body = "{}";
        request.hasBody = true;
        // The request is passed on and the caller's pointer dropped before the task is run to its
        // end. From then on the coroutine holds the client, which the weak pointer can observe
        // without keeping it alive itself.
        QCoro::Task<HttpResponse> call = http->send(request);
        http.reset();
        ASSERT_FALSE(watched.expired()) << "the call no longer holds its client";
        try {
            runTask(std::move(call));
            ADD_FAILURE() << "the call did not fail";
        } catch (const HttpFailure& failure) {
            EXPECT_EQ(failure.kind(), c.failure) << failure.what();
        }
        // The reference must go with the call; one left behind in a callback or a cycle would keep
        // the client alive here.
        EXPECT_TRUE(watched.expired());
        // What the client left to the event loop goes now, while the test still watches.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Qt sends a request a second time by itself when its connection closes before any answer byte.
// A write must reach the service once, whatever its method or body.
TEST_F(ApiClientTest, AWriteWhoseConnectionDropsReachesTheServiceOnce) {
    // The call is stored as a function because a QCoro task starts running as soon as it is
    // created. Calling it inside the loop makes sure its scripts are in place first.
    struct Case {
        const char* method;
        std::function<QCoro::Task<Json>()> call;
    };
    const std::vector<Case> cases{
        {"POST",
         [&] {
             return client->postJson("w", Json{{"a", 1}});
         }},
        {"POST", [&] { return client->postJson("w"); }},
        {"PUT",
         [&] {
             return client->putJson("w", Json{{"a", 1}});
         }},
        {"PATCH",
         [&] {
             return client->patchJson("w", Json{{"a", 1}});
         }},
        {"DELETE", [&] { return client->deleteJson("w"); }},
        {"POST", [&] { return client->postMultipart("w", MultipartForm().addField("type", "products")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        service.clearRequests();
        // Further drops are scripted so that a repeated send, by Qt or by the client, would meet
        // the same fate and raise the count above one.
        for (int i = 0; i < 4; ++i) {
            service.script(c.method, "/w", FakeResponse::dropped());
        }
        const NelvoApiException e = failureOf(c.call());
        EXPECT_EQ(e.code(), QStringLiteral("connection_error"));
        EXPECT_TRUE(e.isTransient());
        EXPECT_EQ(service.requestsTo(c.method, "/w").size(), 1u);
        // Unused drops are still queued for this method and path. The next case may use the same
        // pair, so they are cleared.
        service.clearScripts();
    }
}

TEST_F(ApiClientTest, AnAnswerCutOffMidwayFailsAWriteOnce) {
    // Unlike a dropped connection, part of the answer has arrived here. The write must still count
    // as failed and must not be repeated.
    service.script("POST", "/w", FakeResponse::cutOffMidAnswer());
    EXPECT_EQ(failureOf(client->postJson("w", Json{{"a", 1}})).code(), QStringLiteral("connection_error"));
    EXPECT_EQ(service.requestsTo("POST", "/w").size(), 1u);
}

TEST_F(ApiClientTest, ADroppedReadIsRetriedAndSucceeds) {
    service.script("GET", "/r", FakeResponse::cutOffMidAnswer());
    service.script("GET", "/r", FakeResponse::ok(Json{{"n", 2}}));
    EXPECT_EQ(runTask(client->getJson("r")), (Json{{"n", 2}}));
    // One wait of 400 ms means one retry, the same first step as after a time-out.
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{400ms}));
}

TEST_F(ApiClientTest, CredentialsGoOnlyToTheServicesOwnOrigin) {
    FakeService other;
    ASSERT_TRUE(other.start());
    client->setDeviceId(QStringLiteral("device-1"));
    // The same call data goes to both services, so the differing headers can come from nothing but
    // the target's origin. The other service runs on its own port, which already makes it another
    // origin.
    const ApiCall call{.token = "secret-token", .tenantCode = "ACME"};
    runTask(client->getJson(other.baseUrl() + "echo", call));
    runTask(client->postJson(other.baseUrl() + "echo", Json::object(), call));
    runTask(client->getJson(service.baseUrl() + "echo", call));
    for (const FakeRequest& r : other.requests()) {
        EXPECT_FALSE(r.hasHeader("authorization"));
        EXPECT_FALSE(r.hasHeader("x-tenant-code"));
        EXPECT_FALSE(r.hasHeader("x-device-id"));
        // The request id identifies a call and not a user, so it is sent to foreign origins too.
        EXPECT_TRUE(r.hasHeader("x-request-id"));
    }
    // The loop above would pass without a single request, so the count has to be checked as well.
    ASSERT_EQ(other.requests().size(), 2u);
    EXPECT_EQ(service.requests().at(0).header("authorization"), "Bearer secret-token");
    EXPECT_EQ(service.requests().at(0).header("x-device-id"), "device-1");
}

TEST_F(ApiClientTest, ARedirectToAnotherOriginIsRefusedOnceAndNotRetried) {
    // The redirect keeps the port and names the host localhost, which is a different origin by
    // name. If it were followed, the request would come back to this fake service and be seen
    // under /other.
    const QByteArray elsewhere =
        QStringLiteral("http://localhost:%1/api/v1/other").arg(service.port()).toUtf8();
    for (int i = 0; i < 3; ++i) {
        service.script("GET", "/moved",
                       FakeResponse::raw(302, "", "text/plain").withHeader("Location", elsewhere));
    }
    const NelvoApiException e = failureOf(client->getJson("moved"));
    EXPECT_FALSE(e.isTransient());
    EXPECT_EQ(service.requestsTo("GET", "/moved").size(), 1u);
    EXPECT_TRUE(service.requestsTo("GET", "/other").empty());
    EXPECT_TRUE(waits.empty());
}

TEST_F(ApiClientTest, OnlyHttpUrlsAreRequested) {
    // The scheme is checked before anything is sent, and the caller gets std::invalid_argument
    // instead of a REST failure.
    EXPECT_THROW(runTask(client->getJson("file:///etc/passwd")), std::invalid_argument);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ApiClientTest, PathsReachTheSameEndpointWithOrWithoutPrefixes) {
    // The client strips outer blanks, a leading slash and an "api/v1" or "v1" prefix before it
    // adds its base, so the prefix is never doubled. All six spellings must count as /echo.
    for (const char* path : {"echo", "/echo", "api/v1/echo", "/api/v1/echo", "v1/echo", "  /v1/echo "}) {
        runTask(client->getJson(QString::fromLatin1(path)));
    }
    EXPECT_EQ(service.requestsTo("GET", "/echo").size(), 6u);
}

TEST_F(ApiClientTest, ValuesInPathsAndQueriesStayOneValue) {
    // The fake service routes by the decoded path, so the one odd segment finds no route (404).
    failureOf(client->getJson(apiPath(u"products/{}/barcodes", {QStringLiteral("a/b?c#d e%")}), {},
                              Json{{"q", "a+b&c=d"}, {"page", 2}, {"only", {"x", "y"}}, {"none", nullptr}}));
    ASSERT_EQ(service.requests().size(), 1u);
    const FakeRequest& r = service.requests()[0];
    // The raw target is checked because decoding would hide the difference between a slash inside
    // the value and a path separator. In "a/b?c#d e%" the slash becomes %2F, the question mark
    // %3F, the hash %23, the blank %20 and the percent sign %25.
    EXPECT_TRUE(r.rawTarget.startsWith("/api/v1/products/a%2Fb%3Fc%23d%20e%25/barcodes?"))
        << r.rawTarget.toStdString();
    EXPECT_EQ(r.query.queryItemValue("q", QUrl::FullyDecoded), "a+b&c=d");
    EXPECT_EQ(r.query.queryItemValue("page"), "2");
    // An array turns into one query item per element under the same name, and a null value leaves
    // its item out.
    EXPECT_EQ(r.query.allQueryItemValues("only"), (QStringList{"x", "y"}));
    EXPECT_FALSE(r.query.hasQueryItem("none"));
    // A ".." segment would be resolved to the parent path and an empty one would address the whole
    // collection, so both are rejected. The last case has two placeholders for one value.
    EXPECT_THROW(apiPath(u"products/{}", {QStringLiteral("..")}), std::invalid_argument);
    EXPECT_THROW(apiPath(u"products/{}", {QString()}), std::invalid_argument);
    EXPECT_THROW(apiPath(u"products/{}/{}", {QStringLiteral("1")}), std::invalid_argument);
}

TEST_F(ApiClientTest, ANonObjectAnswerReadsAsEmptyAndIsCounted) {
    service.script("GET", "/list", FakeResponse::json(200, Json{1, 2, 3}));
    // The list [1,2,3] is not an object, so the caller sees an empty one, but its 7 bytes are
    // counted as received. For a GET the request count is the size of the query as JSON, here
    // {"page":1} with 10 bytes.
    EXPECT_EQ(runTask(client->getJson("list", {}, Json{{"page", 1}})), Json::object());
    EXPECT_EQ(client->responseByteCount(), 7);
    EXPECT_EQ(client->requestByteCount(), static_cast<qint64>(Json{{"page", 1}}.dump().size()));
    service.script("POST", "/fail", FakeResponse::json(500, Json::object()));
    failureOf(client->postJson("fail", Json{{"x", 1}}));
    EXPECT_EQ(client->requestByteCount(), static_cast<qint64>(Json{{"page", 1}}.dump().size()))
        << "failed calls are not counted";
}

TEST_F(ApiClientTest, AnAnswerThatClaimsJsonButIsNotFails) {
    service.script("GET", "/broken", FakeResponse::raw(200, "{not json", "application/json"));
    // Although the service said 200, the failure has no status code. It is not transient either,
    // so the read is not tried again.
    const NelvoApiException e = failureOf(client->getJson("broken"));
    EXPECT_FALSE(e.statusCode());
    EXPECT_FALSE(e.isTransient());
    EXPECT_EQ(service.requestsTo("GET", "/broken").size(), 1u);
}

// The catalogue's pages come through getParsedJson; every answer must read there as getJson reads
// it, failures included.
TEST_F(ApiClientTest, ALargeAnswerLeftUnbuiltReadsAsGetJsonReadsIt) {
    const std::vector<FakeResponse> answers{
        FakeResponse::ok(Json{{"data", Json::array({Json{{"id", "p1"}}})}, {"meta", {{"last_page", 2}}}}),
        FakeResponse::json(200, Json{1, 2, 3}),
        FakeResponse::raw(200, "plain words", "text/plain"),
        FakeResponse::raw(200, "  ", "application/json"),
        FakeResponse::raw(200, "{not json", "application/json"),
        FakeResponse::json(422, Json{{"errors", {{"name", {"Required."}}}}}),
        FakeResponse::json(404, Json{{"message", "No such thing."}}),
    };
    for (std::size_t n = 0; n < answers.size(); ++n) {
        // The same answer is queued twice, once for each of the two readers.
        service.script("GET", "/page", answers[n]);
        service.script("GET", "/page", answers[n]);
        std::optional<Json> whole;
        std::optional<NelvoApiException> wholeFailure;
        try {
            whole = runTask(client->getJson("page"));
        } catch (const NelvoApiException& e) {
            wholeFailure = e;
        }
        std::optional<Json> parsed;
        std::optional<NelvoApiException> parsedFailure;
        try {
            parsed = runTask(client->getParsedJson("page"))->toJson();
        } catch (const NelvoApiException& e) {
            parsedFailure = e;
        }
        // When both calls failed, both optionals are empty and compare equal. The checks below are
        // therefore needed to compare the failures themselves.
        EXPECT_EQ(parsed, whole) << "answer " << n;
        ASSERT_EQ(parsedFailure.has_value(), wholeFailure.has_value()) << "answer " << n;
        if (parsedFailure) {
            EXPECT_EQ(parsedFailure->code(), wholeFailure->code()) << "answer " << n;
            EXPECT_EQ(parsedFailure->statusCode(), wholeFailure->statusCode()) << "answer " << n;
            EXPECT_EQ(parsedFailure->message(), wholeFailure->message()) << "answer " << n;
        }
    }
    // Two requests per answer also prove that none of these failures was retried by either reader.
    EXPECT_EQ(service.requestsTo("GET", "/page").size(), 2 * answers.size());
}

// Copying a parsed JSON value recurses once per level: an answer nested this deep would overflow
// a 1 MB stack (the Windows default) if it got past the parser.
TEST_F(ApiClientTest, AnAnswerNestedFarTooDeepFailsCleanlyOnASmallStack) {
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    service.script("GET", "/deep", FakeResponse::raw(200, deep, "application/json"));
    service.script("GET", "/deep-error", FakeResponse::raw(422, deep, "application/json"));
    std::optional<NelvoApiException> success;
    std::optional<NelvoApiException> refusal;
    QThread* worker = QThread::create([&] {
        // The client is created in the worker because Qt network objects belong to the thread that
        // makes them, and the parsing must run on the small stack.
        const auto smallStackClient = makeClient(service.baseUrl());
        success = failureOf(smallStackClient->getJson("deep"));
        refusal = failureOf(smallStackClient->getJson("deep-error"));
    });
    worker->setStackSize(1024 * 1024);
    QEventLoop loop;
    // Connected before the start, so the end of the thread cannot be missed. The loop also keeps
    // this thread handling events while the worker waits for its answers.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    delete worker;
    ASSERT_TRUE(success && refusal);
    // An unreadable success body leaves no status to report, while the 422 keeps its status even
    // though its body cannot be parsed.
    EXPECT_FALSE(success->statusCode());
    EXPECT_FALSE(success->isTransient());
    EXPECT_EQ(refusal->statusCode(), 422);
}

TEST_F(ApiClientTest, A503WithAListBodyBecomesATransientServerError) {
    for (int i = 0; i < 3; ++i) {
        service.script("GET", "/busy",
                       FakeResponse::json(503, Json::array()).withHeader("Retry-After", "7200"));
    }
    const NelvoApiException e = failureOf(client->getJson("busy"));
    // The list body holds no message or error code, so both come from the client's defaults for
    // the status.
    EXPECT_EQ(e.message(), QStringLiteral("The server could not complete the request."));
    EXPECT_EQ(e.code(), QStringLiteral("INTERNAL_SERVER_ERROR"));
    EXPECT_TRUE(e.isTransient());
    EXPECT_TRUE(e.errors().empty());
    // The service asks for 7200 seconds, but the value is capped at one hour.
    EXPECT_EQ(e.retryAfter(), std::chrono::milliseconds(3600s));
}

TEST_F(ApiClientTest, MultipartFormsArriveWithTheirParts) {
    MultipartForm form;
    form.addField("type", "products").addFile("file", "sku,name\n1,Tea\n", "items \"new\".csv");
    runTask(client->postMultipart("echo", form, {.token = "t"}));
    const FakeRequest& r = service.requests().at(0);
    EXPECT_EQ(r.header("content-type"), "multipart/form-data; boundary=" + form.boundary());
    EXPECT_EQ(r.body, form.toBytes());
    // Quotes inside the file name are written as %22, as a plain quote would end the filename
    // parameter early. A file added without a type is sent as application/octet-stream.
    EXPECT_TRUE(
        r.body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"items %22new%22.csv\"\r\n"
                        "Content-Type: application/octet-stream\r\n\r\nsku,name\n1,Tea\n\r\n"));
}

TEST_F(ApiClientTest, DownloadsSendTheirOwnHeadersAndGiveTheBytes) {
    service.script("GET", "/data-transfer/export",
                   FakeResponse::raw(200, QByteArray("PK\x03\x04zip", 7), "application/zip"));
    client->setDeviceId(QStringLiteral("device-1"));
    const QByteArray bytes =
        runTask(client->downloadBytes("data-transfer/export", {.token = "t", .tenantCode = "ACME"}));
    EXPECT_EQ(bytes, QByteArray("PK\x03\x04zip", 7));
    const FakeRequest& r = service.requests().at(0);
    // Downloads use a smaller header set than JSON calls: no request id or app version, and no
    // device id even though one has been set.
    EXPECT_EQ(headerNames(r),
              (QSet<QByteArray>{"authorization", "x-tenant-code", "x-locale", "accept", "content-type"}));

    service.script("GET", "/data-transfer/export", FakeResponse::json(403, Json{{"message", "Not yours."}}));
    // A failed download surfaces as HttpFailure with the raw response, not as NelvoApiException,
    // so the fixture's failureOf cannot catch it.
    try {
        runTask(client->downloadBytes("data-transfer/export", {.token = "t"}));
        ADD_FAILURE();
    } catch (const HttpFailure& f) {
        EXPECT_EQ(f.kind(), HttpFailureKind::BadResponse);
        // Must stop the test when there is no response, because the next line dereferences it.
        ASSERT_TRUE(f.response());
        EXPECT_EQ(f.response()->body, QByteArray(R"({"message":"Not yours."})"));
    }
}

}  // namespace
}  // namespace nelvo::test

namespace nelvo::test {
namespace {

// The platform fault the one-shot body guards against: a POST with an ordinary buffered body is
// sent a second time by Qt itself when the connection drops before any answer byte. Should a
// later Qt stop doing so, this test says so and docs/http.md can be revised.
TEST(QtNetworkResend, AWriteWithABufferedBodyIsSentTwiceByQtItself) {
    FakeService service;
    ASSERT_TRUE(service.start());
    service.script("POST", "/w", FakeResponse::dropped());
    service.script("POST", "/w", FakeResponse::dropped());
    service.script("POST", "/w", FakeResponse::dropped());
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(service.baseUrl() + "w"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // A QByteArray body stays in memory, so Qt is able to send it again without asking the caller.
    QNetworkReply* reply = manager.post(request, QByteArray(R"({"a":1})"));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    // A lower bound is enough, since the exact number of resends is up to Qt.
    EXPECT_GE(service.requestsTo("POST", "/w").size(), 2u);
    delete reply;
}

}  // namespace
}  // namespace nelvo::test
