/*
 * Checks a scripted HTTP service from the client's side: requests go out through
 * QNetworkAccessManager, and the tests compare what came back with what the service logged. send()
 * turns the asynchronous request into a blocking call by running a local event loop. The service
 * must be started, and its route or script set, before the request that is to meet it.
 */
#include "fake_service.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace nelvo::test {
namespace {

struct Reply {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray retryAfter;
};

Reply send(QNetworkAccessManager& nam, const QByteArray& method, const QString& url,
           const QByteArray& body = {}) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("X-Tenant-Code", "ACME");
    QNetworkReply* reply = nam.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after five seconds if finished never comes; the values below are then read as
    // they stand. With the loop as context, the timer cannot fire once the loop is gone.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP answer the status attribute is an invalid QVariant, whose toInt() gives 0.
    Reply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
              reply->error(), reply->rawHeader("Retry-After")};
    reply->deleteLater();
    return out;
}

TEST(FakeService, RoutesLogsAndScriptsAnswers) {
    FakeService service;
    ASSERT_TRUE(service.start());
    service.route("POST", "/items/:id", [](const FakeRequest& r, FakeService&) {
        return FakeResponse::ok(Json{{"id", r.params.value("id").toStdString()}, {"echo", r.json()}});
    });
    QNetworkAccessManager nam;

    // baseUrl() ends in a slash, so paths are added without one.
    Reply ok = send(nam, "POST", service.baseUrl() + "items/42?x=1", R"({"a":1})");
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(Json::parse(ok.body.toStdString()), (Json{{"id", "42"}, {"echo", {{"a", 1}}}}));
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].path, "/items/42");
    EXPECT_EQ(service.requests()[0].query.queryItemValue("x"), "1");
    // Sent as X-Tenant-Code and found in lower case: the lookup ignores case.
    EXPECT_EQ(service.requests()[0].header("x-tenant-code"), "ACME");

    service.script("POST", "/items/:id",
                   FakeResponse::json(503, Json::array()).withHeader("Retry-After", "7").after(20));
    Reply scripted = send(nam, "POST", service.baseUrl() + "items/1");
    EXPECT_EQ(scripted.status, 503);
    EXPECT_EQ(scripted.retryAfter, "7");
    EXPECT_EQ(send(nam, "POST", service.baseUrl() + "items/1").status, 200);  // the script was used once

    EXPECT_EQ(send(nam, "GET", service.baseUrl() + "nowhere").status, 404);
    EXPECT_EQ(service.requestsTo("GET", "/nowhere").size(), 1u);
}

TEST(FakeService, DroppedConnectionReachesTheClientAsAnError) {
    FakeService service;
    ASSERT_TRUE(service.start());
    service.script("POST", "/ping", FakeResponse::dropped());
    // Qt may resend a request whose connection closed before any answer. This second script drops
    // the resend too; otherwise it would meet no route and bring a 404.
    service.script("POST", "/ping", FakeResponse::dropped());
    QNetworkAccessManager nam;
    Reply reply = send(nam, "POST", service.baseUrl() + "ping");
    EXPECT_NE(reply.error, QNetworkReply::NoError);
    EXPECT_EQ(reply.status, 0);
    EXPECT_GE(service.requestsTo("POST", "/ping").size(), 1u);
}

TEST(FakeService, AnswerCutOffMidwayFailsWithoutAResend) {
    FakeService service;
    ASSERT_TRUE(service.start());
    service.script("POST", "/ping", FakeResponse::cutOffMidAnswer());
    QNetworkAccessManager nam;
    Reply reply = send(nam, "POST", service.baseUrl() + "ping");
    EXPECT_NE(reply.error, QNetworkReply::NoError);
    EXPECT_EQ(service.requestsTo("POST", "/ping").size(), 1u);
}

}  // namespace
}  // namespace nelvo::test
