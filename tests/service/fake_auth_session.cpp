/*
 * Reads the bearer token and tenant code from a fake request's headers, to find the caller's
 * session or to refuse the call.
 */
#include "fake_auth_session.h"

namespace nelvo::test {

Json* fakeSessionOf(const FakeRequest& request, FakeService& service) {
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer ")) {
        return nullptr;
    }
    Json& sessions = service.accounts()["sessions"];
    // Skips the seven characters of "Bearer "; the rest is the session's key.
    const auto it = sessions.find(header.mid(7).toStdString());
    if (it == sessions.end() || (*it)["status"] != "active") {
        return nullptr;
    }
    // Points into the service's own state, so changes made through it are kept.
    return &*it;
}

std::optional<FakeResponse> fakeTenantCallRefusal(const FakeRequest& request) {
    if (!request.header("Authorization").startsWith("Bearer ") || request.header("X-Tenant-Code").isEmpty()) {
        return FakeResponse::json(401,
                                  Json{{"message", "Unauthenticated."}, {"code", "auth_unauthenticated"}});
    }
    return std::nullopt;
}

}  // namespace nelvo::test
