#include "fake_pusher_server.h"
#include "fake_service.h"

namespace nelvo::test {
namespace {

// Private-channel authorisation for the fake realtime endpoint. Requests are kept in the request
// log, so tests read which headers and body reached the service.
FakeResponse authorise(const FakeRequest& r, FakeService&) {
    if (!r.header("Authorization").startsWith("Bearer ") || r.header("X-Tenant-Code").isEmpty()) {
        return FakeResponse::json(401, Json{{"message", "Unauthenticated."}});
    }
    const Json body = r.json();
    if (!body.is_object() || !body.contains("socket_id") || !body["socket_id"].is_string() ||
        !body.contains("channel_name") || !body["channel_name"].is_string()) {
        return FakeResponse::json(422, Json{{"message", "socket_id and channel_name are required."}});
    }
    const QString channel = QString::fromStdString(body["channel_name"].get<std::string>());
    if (!channel.startsWith(u"private-")) {
        return FakeResponse::json(403, Json{{"message", "Forbidden."}});
    }
    const QByteArray auth = fakePusherSignature(
        QLatin1String(FakePusherServer::kAppKey), QLatin1String(FakePusherServer::kAppSecret),
        QString::fromStdString(body["socket_id"].get<std::string>()), channel);
    return FakeResponse::ok(Json{{"auth", auth.toStdString()}});
}

const FakeRouteModule realtimeRoutes{
    "realtime", [](FakeService& s) { s.route("POST", "/broadcasting/auth", authorise); }};

}  // namespace
}  // namespace nelvo::test
