/*
 * Answers five HTTP methods on "/echo" with a JSON copy of the request that arrived, so a client
 * test can compare what it sent with what was received, and answers GET "/" with a fixed body.
 */
#include "fake_service.h"

namespace nelvo::test {
namespace {

// Echoes what arrived: method, headers (lower-case names) and body, for the REST client's tests.
FakeResponse echo(const FakeRequest& request, FakeService&) {
    // Starting from an object keeps "headers" as {} rather than null when the request carries
    // none.
    Json headers = Json::object();
    for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it) {
        headers[it.key().toStdString()] = it.value().toStdString();
    }
    return FakeResponse::ok(Json{{"method", request.method.toStdString()},
                                 {"path", request.path.toStdString()},
                                 {"headers", headers},
                                 {"body", request.body.toStdString()}});
}

const FakeRouteModule networkRoutes{"network", [](FakeService& s) {
                                        // One handler serves these methods, since the "method"
                                        // member of its answer tells them apart.
                                        for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
                                            s.route(method, "/echo", echo);
                                        }
                                        s.route("GET", "/", [](const FakeRequest&, FakeService&) {
                                            return FakeResponse::ok(Json{{"service", "fake"}});
                                        });
                                    }};

}  // namespace
}  // namespace nelvo::test
