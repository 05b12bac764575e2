/*
 * Builds each request in memory and passes it straight to the service's answer(). call() turns
 * JSON into bytes and send() fills in the request and parses the reply, so sign-in and
 * registration take the same path as other calls. Those two store the tenant code and token that
 * send() puts into the headers of later requests.
 */
#include "fake_shop_client.h"

#include <QUrl>

namespace nelvo::test {

// The reference points into this Answer or to one shared empty object, so it must not outlive the
// Answer. A "data" that is null or an array also reads as empty.
const Json& FakeShopClient::Answer::data() const {
    static const Json none = Json::object();
    const auto found = body.find("data");
    return found != body.end() && found->is_object() ? *found : none;
}

void FakeShopClient::signIn(std::string tenant, std::string credential, std::string password) {
    tenant_ = std::move(tenant);
    const Answer session = call("POST", "/auth/login",
                                Json{{"credential", credential},
                                     {"password", password},
                                     {"tenant", tenant_},
                                     {"device", {{"uuid", "shop-back-office"}, {"name", "Back office"}}}});
    const auto token = session.body.find("token");
    // A refused login empties the token, so later calls go out without an authorization header
    // instead of under the previous session.
    token_ = token != session.body.end() && token->is_string() ? token->get<std::string>() : std::string();
}

FakeShopClient::Answer FakeShopClient::registerBusiness(const Json& registration) {
    Json body{{"owner_name", "New Owner"},
              {"owner_email", "owner@new.test"},
              {"owner_phone", nullptr},
              {"owner_username", nullptr},
              {"password", "new-owner-2026"},
              {"password_confirmation", "new-owner-2026"},
              {"business_name", "New Shop"},
              {"legal_name", nullptr},
              {"store_name", nullptr},
              {"branch_name", nullptr},
              {"country_code", "MW"},
              {"timezone", "Africa/Blantyre"},
              {"currency", "MWK"},
              {"language", "en"},
              {"theme_mode", "system"},
              {"bot_trap", ""},
              {"device", {{"uuid", "new-shop-till"}, {"name", "Till"}}}};
    // Given fields replace defaults whole: a "device" passed in drops the default uuid and name
    // together.
    for (const auto& [key, value] : registration.items()) {
        body[key] = value;
    }
    // Registration goes out with neither header. When it is refused both stay empty, so the client
    // is then signed out.
    token_.clear();
    tenant_.clear();
    const Answer answer = call("POST", "/registration/self-service", body);
    const Json& tenant = answer.body.value("registration", Json::object());
    if (tenant.is_object() && tenant.contains("tenant_code") && tenant["tenant_code"].is_string()) {
        tenant_ = tenant["tenant_code"].get<std::string>();
        token_ = answer.body.value("token", std::string());
    }
    return answer;
}

FakeShopClient::Answer FakeShopClient::call(const QByteArray& method, const QString& path, const Json& body,
                                            const QByteArray& commandId) {
    // A null body sends no bytes, while an empty object sends "{}".
    return send(method, path, "application/json",
                body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()), commandId);
}

FakeShopClient::Answer FakeShopClient::send(const QByteArray& method, const QString& path,
                                            const QByteArray& contentType, const QByteArray& body,
                                            const QByteArray& commandId) {
    FakeRequest request;
    request.method = method;
    request.rawTarget = QStringLiteral("/api/v1") + path;
    // The host only lets QUrl split the target: "/a%20b?page=2" gives path "/a b", encoded path
    // "/a%20b" and query "page=2".
    const QUrl url(QStringLiteral("http://shop") + path);
    request.path = url.path();
    request.encodedPath = url.path(QUrl::FullyEncoded);
    request.query = QUrlQuery(url.query());
    request.headers.insert("content-type", contentType);
    if (!tenant_.empty()) {
        request.headers.insert("x-tenant-code", QByteArray::fromStdString(tenant_));
    }
    if (!token_.empty()) {
        request.headers.insert("authorization", "Bearer " + QByteArray::fromStdString(token_));
    }
    if (!commandId.isEmpty()) {
        request.headers.insert("x-command-id", commandId);
    }
    request.body = body;
    const FakeResponse answer = service_.answer(std::move(request));
    // With exceptions off, a reply that is not JSON parses to a discarded value, so body becomes
    // an empty object and bytes still holds what was sent.
    Json parsed =
        Json::parse(answer.body.constData(), answer.body.constData() + answer.body.size(), nullptr, false);
    return {answer.status, parsed.is_object() ? std::move(parsed) : Json::object(), answer.body};
}

// An id that is not text, such as a number, gives an empty string.
std::string FakeShopClient::idOf(const Answer& answer) {
    const Json& data = answer.data();
    const auto id = data.is_object() ? data.find("id") : data.end();
    return data.is_object() && id != data.end() && id->is_string() ? id->get<std::string>() : std::string();
}

}  // namespace nelvo::test
