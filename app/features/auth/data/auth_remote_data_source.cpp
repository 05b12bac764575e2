/*
 * Turns authentication, device, session and registration calls into REST requests and their
 * answers into session types. Each coroutine prepares its path and body, starts the request on the
 * shared client, waits, and then either decodes the answer or hands it back as raw JSON. Calls
 * made for a signed-in user derive their credentials from the session argument through apiCallFor,
 * so no session is kept here between calls. The passkey flows take two calls: the options answer
 * carries a state text that the matching completion call must send back.
 */
#include "features/auth/data/auth_remote_data_source.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/network/api_path.h"
#include "core/session/session_api_call.h"
#include "core/session/session_api_decoding.h"
#include "features/auth/domain/auth_device.h"

#include <stdexcept>

namespace nelvo {

// Every call copies what it needs before its first wait, so an answer that arrives after the data
// source is gone touches nothing of it. Tasks are made before they are awaited: GCC 12 destroys the
// temporaries of a co_await expression twice.

namespace {

// Reads the bytes as UTF-8, as QString::fromStdString does. It serves the ids that go into request
// paths.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The clock is kept as a pointer and not owned, so it must outlive this object and also the calls
// still waiting, which hold their own copy of the pointer. An empty osVersion is replaced here
// once, so deviceJson never has to ask the platform again.
AuthRemoteDataSource::AuthRemoteDataSource(std::shared_ptr<NelvoApiClient> client, const Clock& clock,
                                           std::string osVersion)
    : client_(std::move(client)),
      clock_(&clock),
      osVersion_(osVersion.empty() ? AuthDevice::platformOsVersion() : std::move(osVersion)) {}

// The braces fill AuthDevice by position: uuid, languageCode, osVersion. All three are strings, so
// a changed field order in the struct would still compile and send values under the wrong keys.
Json AuthRemoteDataSource::deviceJson(const std::string& deviceId, const std::string& languageCode) const {
    return AuthDevice{deviceId, languageCode, osVersion_}.toApi();
}

// Synchronous counterpart to the decoding in login, for a caller that already holds the answer.
// AuthRepository::registerBusiness needs it because it reads two things, the session and the
// registration result, from one raw answer.
AppSession AuthRemoteDataSource::parseSessionPayload(const Json& answer) const {
    return session_api::parseSignInSession(answer, *clock_);
}

QCoro::Task<AppSession> AuthRemoteDataSource::login(std::string credential, std::string password,
                                                    std::string tenantCode, std::string deviceId,
                                                    std::string languageCode) {
    Json body = Json::object();
    body["credential"] = credential;
    body["password"] = password;
    // The key is present in both cases: an empty code sends "tenant": null, while a code such as
    // "t1" sends "tenant": "t1".
    body["tenant"] = tenantCode.empty() ? Json(nullptr) : Json(tenantCode);
    body["scope"] = "tenant";
    body["device"] = deviceJson(deviceId, languageCode);
    // The pointer is copied to the coroutine frame because decoding happens after the wait.
    // Calling parseSessionPayload there instead would read clock_ through this, which may be gone
    // by then.
    const Clock* clock = clock_;
    auto call = client_->postJson(QStringLiteral("auth/login"), std::move(body));
    const Json answer = co_await std::move(call);
    co_return session_api::parseSignInSession(answer, *clock);
}

// The session is taken by value, so it lives in the coroutine frame and its token can still be
// read after the wait. That token is the fallback handed to the parser when the answer brings
// none.
QCoro::Task<AppSession> AuthRemoteDataSource::revalidate(AppSession session) {
    const Clock* clock = clock_;
    auto call = client_->getJson(QStringLiteral("auth/revalidate"), apiCallFor(session));
    const Json answer = co_await std::move(call);
    co_return session_api::parseAppSession(answer, session.token, *clock);
}

// The null stands where a body would go: the token and tenant code in the ApiCall are all that
// identifies what is to be ended. The answer is passed on undecoded.
QCoro::Task<Json> AuthRemoteDataSource::logout(AppSession session) {
    auto call = client_->postJson(QStringLiteral("auth/logout"), nullptr, apiCallFor(session));
    co_return co_await std::move(call);
}

QCoro::Task<Json> AuthRemoteDataSource::logoutAll(AppSession session) {
    auto call = client_->postJson(QStringLiteral("auth/logout-all"), nullptr, apiCallFor(session));
    co_return co_await std::move(call);
}

// The confirmation is sent as given and is not compared with the new password here, so a mismatch
// is left to the service to judge.
QCoro::Task<AppSession> AuthRemoteDataSource::changePassword(std::string currentPassword,
                                                             std::string newPassword,
                                                             std::string confirmation, AppSession session) {
    Json body = Json::object();
    body["current_password"] = currentPassword;
    body["password"] = newPassword;
    body["password_confirmation"] = confirmation;
    auto call =
        client_->postJson(QStringLiteral("auth/change-password"), std::move(body), apiCallFor(session));
    const Json answer = co_await std::move(call);
    // Only the user, server session and device are named as replacements. The token is not among
    // them, so a token in this answer would not be picked up.
    co_return session.copyWith({
        .user = session_api::parseUser(json_api::member(answer, "user")),
        .currentSession = session_api::parseSessionRecord(json_api::member(answer, "current_session")),
        .currentDevice = session_api::parseDevice(json_api::member(answer, "current_device")),
    });
}

// Needs no session, since it runs before anyone is signed in. The answer stays raw JSON because
// the caller has to split it: the options go to the authenticator, the state goes back through
// loginWithPasskey.
QCoro::Task<Json> AuthRemoteDataSource::fetchPasskeyLoginOptions() {
    auto call = client_->getJson(QStringLiteral("auth/passkeys/login/options"));
    co_return co_await std::move(call);
}

QCoro::Task<AppSession> AuthRemoteDataSource::loginWithPasskey(Json credential, std::string deviceId,
                                                               std::string languageCode, std::string state) {
    Json body = Json::object();
    body["state"] = state;
    // The assertion can be a large object and is not needed again, so it is moved into the body.
    // The state must be the one from the options answer that this assertion was made for.
    body["credential"] = std::move(credential);
    body["device"] = deviceJson(deviceId, languageCode);
    const Clock* clock = clock_;
    auto call = client_->postJson(QStringLiteral("auth/passkeys/login"), std::move(body));
    const Json answer = co_await std::move(call);
    co_return session_api::parseSignInSession(answer, *clock);
}

QCoro::Task<Json> AuthRemoteDataSource::fetchPasskeyRegistrationOptions(AppSession session) {
    auto call = client_->getJson(QStringLiteral("auth/passkeys/register/options"), apiCallFor(session));
    co_return co_await std::move(call);
}

// Second half of passkey registration: credential and state belong to one earlier
// fetchPasskeyRegistrationOptions answer. Unlike sign-in, it sends a name for the passkey and no
// device object, and it acts under the given session.
QCoro::Task<PasskeyCredentialSnapshot> AuthRemoteDataSource::registerPasskey(Json credential,
                                                                             std::string name,
                                                                             AppSession session,
                                                                             std::string state) {
    Json body = Json::object();
    body["state"] = state;
    body["name"] = name;
    body["credential"] = std::move(credential);
    auto call =
        client_->postJson(QStringLiteral("auth/passkeys/register"), std::move(body), apiCallFor(session));
    const Json answer = co_await std::move(call);
    // parsePasskey yields an empty optional when there is no passkey to read. The return type here
    // promises a credential, so emptiness is a failure, whereas currentDevice and currentSession
    // pass it on to their callers.
    std::optional<PasskeyCredentialSnapshot> passkey =
        session_api::parsePasskey(json_api::member(answer, "passkey"));
    if (!passkey) {
        throw std::logic_error("Passkey registration response was missing \"passkey\".");
    }
    co_return std::move(*passkey);
}

QCoro::Task<std::vector<PasskeyCredentialSnapshot>> AuthRemoteDataSource::listPasskeys(AppSession session) {
    auto call = client_->getJson(QStringLiteral("auth/passkeys"), apiCallFor(session));
    const Json answer = co_await std::move(call);
    // The passkey list sits under "passkeys" in its answer, while the device and session lists sit
    // under "data". The key has to match the endpoint.
    co_return decodeListMember(answer, "passkeys", "auth/passkeys", session_api::parsePasskey);
}

// The id fills the placeholder in the path: "p1" gives "auth/passkeys/p1". Building the path
// through apiPath keeps the id an argument rather than text joined on by hand.
QCoro::Task<Json> AuthRemoteDataSource::revokePasskey(AppSession session, std::string passkeyId) {
    auto call = client_->deleteJson(apiPath(u"auth/passkeys/{}", {qs(passkeyId)}), apiCallFor(session));
    co_return co_await std::move(call);
}

QCoro::Task<std::vector<DeviceSnapshot>> AuthRemoteDataSource::listDevices(AppSession session) {
    auto call = client_->getJson(QStringLiteral("devices"), apiCallFor(session));
    const Json answer = co_await std::move(call);
    co_return decodeListMember(answer, "data", "devices", session_api::parseDevice);
}

// An empty result means the answer held no device to read; a failed request arrives as an
// exception instead, so the two can be told apart.
QCoro::Task<std::optional<DeviceSnapshot>> AuthRemoteDataSource::currentDevice(AppSession session) {
    auto call = client_->getJson(QStringLiteral("devices/current"), apiCallFor(session));
    const Json answer = co_await std::move(call);
    co_return session_api::parseDevice(json_api::member(answer, "data"));
}

// The device to revoke is named by the path alone, and the session argument only says who is
// asking. The two need not refer to the same device.
QCoro::Task<Json> AuthRemoteDataSource::revokeDevice(AppSession session, std::string deviceId) {
    auto call = client_->deleteJson(apiPath(u"devices/{}", {qs(deviceId)}), apiCallFor(session));
    co_return co_await std::move(call);
}

QCoro::Task<std::vector<SessionRecordSnapshot>> AuthRemoteDataSource::listSessions(AppSession session) {
    auto call = client_->getJson(QStringLiteral("sessions"), apiCallFor(session));
    const Json answer = co_await std::move(call);
    co_return decodeListMember(answer, "data", "sessions", session_api::parseSessionRecord);
}

// Returns the server's record of the session, not an AppSession: it carries no replacement for the
// session the caller passed in.
QCoro::Task<std::optional<SessionRecordSnapshot>> AuthRemoteDataSource::currentSession(AppSession session) {
    auto call = client_->getJson(QStringLiteral("sessions/current"), apiCallFor(session));
    const Json answer = co_await std::move(call);
    co_return session_api::parseSessionRecord(json_api::member(answer, "data"));
}

QCoro::Task<Json> AuthRemoteDataSource::revokeSession(AppSession session, std::string sessionId) {
    auto call = client_->deleteJson(apiPath(u"sessions/{}", {qs(sessionId)}), apiCallFor(session));
    co_return co_await std::move(call);
}

// No session id is sent, neither for the one to keep nor for those to end. The ApiCall made from
// the given session is what tells the service who is calling.
QCoro::Task<Json> AuthRemoteDataSource::revokeOtherSessions(AppSession session) {
    auto call = client_->postJson(QStringLiteral("sessions/revoke-others"), nullptr, apiCallFor(session));
    co_return co_await std::move(call);
}

QCoro::Task<RegistrationOptionsSnapshot> AuthRemoteDataSource::fetchRegistrationOptions() {
    auto call = client_->getJson(QStringLiteral("registration/options"));
    const Json answer = co_await std::move(call);
    co_return RegistrationOptionsSnapshot::fromApi(answer);
}

// The device object takes its language from the payload, so the registration and the device always
// report the same one. The answer is left raw because the caller decodes both a session and a
// registration result from it.
QCoro::Task<Json> AuthRemoteDataSource::registerBusiness(std::string deviceId, RegistrationPayload payload) {
    Json body = payload.toApi(deviceJson(deviceId, payload.language));
    auto call = client_->postJson(QStringLiteral("registration/self-service"), std::move(body));
    co_return co_await std::move(call);
}

}  // namespace nelvo
