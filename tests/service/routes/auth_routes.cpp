/*
 * Plays the account side of the service, with tenants, users, devices, sessions and passkeys kept
 * as JSON. Password sign-in, passkey sign-in and registration all end in openSession, which
 * records the device and stores a session under a new token, and in sessionAnswer, which builds
 * the reply. Later calls find their session through fakeSessionOf and take the user from it.
 * Sessions and devices are revoked by marking them, while passkeys are erased. The seed has to run
 * before any handler, because the handlers index the containers it creates.
 */
#include "fake_auth_session.h"
#include "fake_service.h"
#include "fake_shop.h"
#include "features/settings/presentation/store_config_options.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

#include <string>

// Sign-in, passkeys, devices, sessions, self-service registration and the user's preferences,
// over accounts(). The seed (see tests/service/README.md) lets a person sign in by hand:
// store code ACME, credential "owner" (or owner@acme.test), password "acme-owner-2025".

namespace nelvo::test {
namespace {

// Accounts are reached apart from s.state(): registerBusiness still reads the new tenant through
// here while it is switched to that tenant's state.
Json& auth(FakeService& s) {
    return s.accounts();
}

std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// Keeps the first 8 hex digits of a random UUID after the prefix, so newId("sess") gives an id
// shaped like sess-3f2a91bc.
std::string newId(const char* prefix) {
    return std::string(prefix) + "-" +
           QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower().toStdString();
}

// Trims as well as raising the case, so " acme " finds the tenant stored under ACME.
std::string upper(const std::string& text) {
    return QString::fromStdString(text).trimmed().toUpper().toStdString();
}

// The "errors" member is sent only when the caller gives one, so a refusal that concerns no single
// field has no such member, not even an empty one.
FakeResponse failure(int status, const std::string& message, const std::string& code, Json errors = nullptr) {
    Json body{{"message", message}, {"error_code", code}};
    if (!errors.is_null()) {
        body["errors"] = std::move(errors);
    }
    return FakeResponse::json(status, body);
}

FakeResponse unauthenticated() {
    return failure(401, "Unauthenticated.", "auth_unauthenticated");
}

// A missing key, a null and a value of another kind all read as empty text, so validation treats
// {"password": 5} like a missing password and nothing throws.
std::string textOf(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An owner holds the management rights of the whole store, as the service grants them: checkout
// discounts, fees and fiscal cards, costs, stock and catalogue.
// A shop owner holds every right the till asks for, so a local run reaches every screen.
Json ownerPermissionCodes() {
    // Used for the seeded owner and for registered ones. Each user record holds its own copy, so
    // tests can change one user's rights without touching the others.
    return Json::array({"tenant.finance.manage",
                        "tenant.products.manage",
                        "tenant.inventory.manage",
                        "tenant.purchases.manage",
                        "tenant.reports.read",
                        "tenant.checkout.discount.apply",
                        "tenant.checkout.fee.apply",
                        "tenant.checkout.relief.apply",
                        "tenant.checkout.tin_authorization.apply",
                        "tenant.checkout.credit.apply",
                        "tenant.checkout.prepaid.apply",
                        "tenant.customers.manage",
                        "tenant.sales.manage",
                        "tenant.sales.void",
                        "tenant.sales.refund",
                        "tenant.suppliers.manage",
                        "tenant.transfers.manage",
                        "tenant.branches.manage",
                        "tenant.documents.manage",
                        "tenant.documents.approve",
                        "tenant.documents.print",
                        "tenant.invoices.print",
                        "tenant.printing.manage",
                        "tenant.staff.manage",
                        "tenant.settings.manage",
                        "tenant.market.operate"});
}

// Replaces every container outright, so a second call would drop registered businesses, sessions
// and passkeys.
void seed(FakeService& s) {
    Json& a = auth(s);
    // Keys are upper-case codes. login raises the case of what was typed before it looks here, so
    // a tenant stored under a lower-case key would not be found.
    a["tenants"] = Json::object();
    a["tenants"]["ACME"] = {
        {"id", "tenant-acme"},
        {"code", "ACME"},
        {"name", "Acme Stores"},
        {"locale", "en"},
        {"currency", "MWK"},
        {"timezone", "Africa/Blantyre"},
        {"store", {{"id", "store-acme-main"}, {"code", "MAIN"}, {"name", "Acme Main Store"}}},
        {"branch", {{"id", "branch-acme-city"}, {"code", "CITY"}, {"name", "City Centre"}}}};
    a["users"] = Json::array();
    a["users"].push_back({{"id", "user-acme-owner"},
                          {"tenant", "ACME"},
                          {"name", "Ada Owner"},
                          {"username", "owner"},
                          {"email", "owner@acme.test"},
                          {"phone", "+265 999 000 001"},
                          {"staff_code", "1001"},
                          {"password", "acme-owner-2025"},
                          {"locale", "en"},
                          {"timezone", "Africa/Blantyre"},
                          {"must_change_password", false},
                          {"is_active", true},
                          {"is_locked", false},
                          {"role_codes", {"store_owner"}},
                          {"permission_codes", ownerPermissionCodes()}});
    a["sessions"] = Json::object();  // token -> session record with "user_id" and "device_uuid"
    a["devices"] = Json::object();   // device uuid -> device record with "user_id"
    a["passkeys"] = Json::array();
    // States handed out by passkeyOptions and not yet used; consumeState removes them.
    a["passkey_states"] = Json::array();
    a["preferences"] = Json::object();  // user id -> {"locale", "shortcut_preferences", ...}
}

// The pointer goes into the users array and is valid until a user is added. Callers that pass an
// id from a session or passkey dereference it unchecked, which holds because no handler here
// removes users. Code that deletes a user would have to delete that user's sessions and passkeys
// too.
Json* findUserById(FakeService& s, const std::string& id) {
    for (Json& user : auth(s)["users"]) {
        if (user["id"] == id) {
            return &user;
        }
    }
    return nullptr;
}

Json* findUserByCredential(FakeService& s, const std::string& tenant, const std::string& credential) {
    const std::string wanted = QString::fromStdString(credential).trimmed().toLower().toStdString();
    for (Json& user : auth(s)["users"]) {
        // The search stays within one tenant, so two businesses may each have a user named
        // "owner".
        if (user["tenant"] != tenant) {
            continue;
        }
        for (const char* key : {"username", "email", "staff_code"}) {
            if (QString::fromStdString(user[key].get<std::string>()).toLower().toStdString() == wanted) {
                return &user;
            }
        }
    }
    return nullptr;
}

// Names each member it sends, which keeps the password and the internal tenant key out of answers.
// A new user member has to be added here before clients see it. "last_login_at" is null until the
// first sign-in.
Json userJson(const Json& user) {
    return {{"id", user["id"]},
            {"name", user["name"]},
            {"username", user["username"]},
            {"email", user["email"]},
            {"phone", user["phone"]},
            {"locale", user["locale"]},
            {"timezone", user["timezone"]},
            {"must_change_password", user["must_change_password"]},
            {"is_active", user["is_active"]},
            {"is_locked", user["is_locked"]},
            {"last_login_at", user.value("last_login_at", Json(nullptr))},
            {"role_codes", user["role_codes"]},
            {"permission_codes", user["permission_codes"]}};
}

Json deviceJson(FakeService& s, const std::string& uuid, const std::string& currentUuid) {
    const Json& devices = auth(s)["devices"];
    // The check has to come first: operator[] on a const value must not be given a missing key. An
    // unknown device is answered as null.
    if (!devices.contains(uuid)) {
        return nullptr;
    }
    // A copy, so that adding "is_current" and dropping the owner leave the stored device
    // unchanged.
    Json device = devices[uuid];
    device["is_current"] = uuid == currentUuid;
    device.erase("user_id");
    return device;
}

// Works on a copy, so the stored session keeps its owner, device and token. With the token erased,
// a list of sessions does not carry their bearer tokens.
Json sessionRecordJson(FakeService& s, const Json& session, const std::string& currentId) {
    Json record = session;
    record["is_current"] = session["id"] == currentId;
    // The empty current uuid leaves the nested device unmarked; the session's own "is_current"
    // tells which one the caller is using.
    record["device"] = deviceJson(s, session["device_uuid"].get<std::string>(), "");
    record.erase("user_id");
    record.erase("device_uuid");
    record.erase("token");
    return record;
}

// The session answer of sign-in, revalidation and registration: members at the top level.
Json sessionAnswer(FakeService& s, const Json& session, bool withToken) {
    const Json& user = *findUserById(s, session["user_id"].get<std::string>());
    const Json& tenant = auth(s)["tenants"][user["tenant"].get<std::string>()];
    const std::string uuid = session["device_uuid"].get<std::string>();
    Json answer = Json::object();
    // Sign-in and registration ask for the token. Revalidation and the password change do not,
    // since their caller already holds it.
    if (withToken) {
        answer["token"] = session["token"];
    }
    answer["scope"] = "tenant";
    // Copied member by member, so "own_state" stays internal, and the store and branch go out
    // beside the tenant, not inside it.
    answer["tenant"] = {
        {"id", tenant["id"]},         {"code", tenant["code"]},         {"name", tenant["name"]},
        {"locale", tenant["locale"]}, {"currency", tenant["currency"]}, {"timezone", tenant["timezone"]}};
    answer["store"] = tenant["store"];
    answer["branch"] = tenant["branch"];
    answer["user"] = userJson(user);
    answer["current_session"] = sessionRecordJson(s, session, session["id"].get<std::string>());
    answer["current_device"] = deviceJson(s, uuid, uuid);
    return answer;
}

// Registers or refreshes the device and opens a session on it.
Json& openSession(FakeService& s, Json& user, const Json& device) {
    // A device without a text "uuid" gets a generated one, so each such sign-in registers a new
    // device. A client that sends the same uuid again comes back to its earlier record.
    const std::string uuid = device.is_object() && device.contains("uuid") && device["uuid"].is_string()
                                 ? device["uuid"].get<std::string>()
                                 : newId("device");
    Json& devices = auth(s)["devices"];
    // Runs once per uuid. Later sign-ins keep the record's id, so sessions opened on one device
    // share the same "registered_device_id".
    if (!devices.contains(uuid)) {
        devices[uuid] = {{"id", newId("dev")},
                         {"device_uuid", uuid},
                         {"user_id", user["id"]},
                         {"trust_status", "trusted"},
                         {"is_revoked", false}};
    }
    Json& stored = devices[uuid];
    // The request's "name" is stored as "device_name"; the other members keep their keys. All of
    // them are rewritten at each sign-in, so a member that is not sent becomes empty text even if
    // an earlier sign-in had filled it.
    for (const char* key : {"name", "platform", "app_code", "device_model", "os_version", "language_code"}) {
        const std::string wire = std::string(key) == "name" ? "device_name" : key;
        stored[wire] = device.is_object() ? device.value(key, Json("")) : Json("");
    }
    stored["last_login_at"] = nowText();
    stored["last_seen_at"] = nowText();
    user["last_login_at"] = nowText();

    // The token is both the key of the session and a member of it: the key serves lookups, and the
    // member lets sessionAnswer return it from the record alone.
    const std::string token = "fake-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    Json& session = auth(s)["sessions"][token];
    // The status "active" is what the bulk revocations look for. The session is dated to end 30
    // days after it starts, and that time is written in whole seconds while the other times carry
    // milliseconds.
    session = {
        {"id", newId("sess")},
        {"token", token},
        {"user_id", user["id"]},
        {"device_uuid", uuid},
        {"scope", "tenant"},
        {"status", "active"},
        {"is_impersonated", false},
        {"registered_device_id", stored["id"]},
        {"started_at", nowText()},
        {"last_activity_at", nowText()},
        {"expires_at", QDateTime::currentDateTimeUtc().addDays(30).toString(Qt::ISODate).toStdString()}};
    return session;
}

// The record is marked and kept, so listSessions still shows it with its time and reason.
void revoke(Json& session, const char* reason) {
    session["status"] = "revoked";
    session["revoked_at"] = nowText();
    session["revocation_reason"] = reason;
}

// Refusals of a user who may not sign in, or nothing when the user may.
std::optional<FakeResponse> refusalFor(const Json& user) {
    // A lock is reported before inactivity, so a user who is both gets 423. Only a true
    // "is_locked" locks the account, whereas any "is_active" other than true counts as inactive.
    if (user["is_locked"] == true) {
        return failure(423, "This account is locked.", "auth_locked");
    }
    if (user["is_active"] != true) {
        return failure(403, "This account is inactive.", "auth_inactive");
    }
    return std::nullopt;
}

FakeResponse login(const FakeRequest& r, FakeService& s) {
    const Json body = r.json();
    if (!body.is_object()) {
        return failure(422, "The given data was invalid.", "VALIDATION_FAILED");
    }
    // Errors are gathered before answering, so an empty object gets all three field errors in one
    // 422.
    Json errors = Json::object();
    if (textOf(body, "credential").empty()) {
        errors["credential"] = {"The credential field is required."};
    }
    if (textOf(body, "password").empty()) {
        errors["password"] = {"The password field is required."};
    }
    if (!body.contains("tenant") || !body["tenant"].is_string()) {
        errors["tenant"] = {"The tenant field is required."};
    }
    if (!errors.empty()) {
        return failure(422, "The given data was invalid.", "VALIDATION_FAILED", errors);
    }
    // From here each check returns at once. The tenant has to be known first, because users are
    // searched within it.
    const std::string tenant = upper(body["tenant"].get<std::string>());
    if (!auth(s)["tenants"].contains(tenant)) {
        return failure(422, "The selected store code is invalid.", "tenant_invalid",
                       Json{{"tenant", {"The selected store code is invalid."}}});
    }
    Json* user = findUserByCredential(s, tenant, textOf(body, "credential"));
    // An unknown user and a wrong password get the same answer, so a client cannot tell which of
    // the two was wrong. The null test must come first, as the password is read through the
    // pointer.
    if (!user || (*user)["password"] != textOf(body, "password")) {
        return failure(401, "These credentials do not match our records.", "auth_invalid_credentials");
    }
    // Asked after the password has matched: a wrong password on a locked account gives 401, the
    // right one gives 423.
    if (auto refusal = refusalFor(*user)) {
        return *refusal;
    }
    // The device is optional; without it an empty object is passed on, and openSession makes up a
    // uuid.
    return FakeResponse::ok(
        sessionAnswer(s, openSession(s, *user, body.value("device", Json::object())), true));
}

FakeResponse revalidate(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    // The user is judged again on each revalidation, so an account locked after sign-in is refused
    // here although its session record stays active.
    const Json& user = *findUserById(s, (*session)["user_id"].get<std::string>());
    if (auto refusal = refusalFor(user)) {
        return *refusal;
    }
    (*session)["last_activity_at"] = nowText();
    // The service leaves the token out: the client keeps the one it has.
    return FakeResponse::ok(sessionAnswer(s, *session, false));
}

FakeResponse logout(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    // Ends this session alone; the user's sessions on other devices go on, unlike with logoutAll.
    revoke(*session, "logout");
    return FakeResponse::ok(Json{{"message", "Signed out."}});
}

FakeResponse logoutAll(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    const Json userId = (*session)["user_id"];
    // The caller's own session matches too, so the token used for this call ends with the rest.
    // Sessions revoked earlier are skipped and keep their first time and reason.
    for (auto& [token, other] : auth(s)["sessions"].items()) {
        if (other["user_id"] == userId && other["status"] == "active") {
            revoke(other, "logout_all");
        }
    }
    return FakeResponse::ok(Json{{"message", "Signed out everywhere."}});
}

FakeResponse changePassword(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    Json& user = *findUserById(s, (*session)["user_id"].get<std::string>());
    const Json body = r.json();
    const std::string current = textOf(body, "current_password");
    const std::string password = textOf(body, "password");
    // The checks run in a fixed order, current password, length, then confirmation, and the first
    // that fails is the only one reported.
    if (current != user["password"]) {
        return failure(422, "The provided password is invalid.", "VALIDATION_FAILED",
                       Json{{"current_password", {"The provided password is invalid."}}});
    }
    // The length is taken from the QString, not from the UTF-8 bytes: six letters "é" are 12 bytes
    // but count as 6 and are refused.
    if (QString::fromStdString(password).size() < 12) {
        return failure(422, "The password must be at least 12 characters.", "VALIDATION_FAILED",
                       Json{{"password", {"The password must be at least 12 characters."}}});
    }
    if (password != textOf(body, "password_confirmation")) {
        return failure(422, "The password confirmation does not match.", "VALIDATION_FAILED",
                       Json{{"password", {"The password confirmation does not match."}}});
    }
    user["password"] = password;
    // Cleared before the answer is built, so the returned user already shows that no further
    // change is needed.
    user["must_change_password"] = false;
    const Json answer = sessionAnswer(s, *session, false);
    return FakeResponse::ok(Json{{"message", "Password changed."},
                                 {"user", answer["user"]},
                                 {"current_session", answer["current_session"]},
                                 {"current_device", answer["current_device"]}});
}

// Starts a passkey exchange. The state is remembered here, sent to the client and handed back in
// the completing call, where consumeState accepts it once.
Json passkeyOptions(FakeService& s, const char* kind, const Json& extra) {
    const std::string state = newId(kind);
    auth(s)["passkey_states"].push_back(state);
    // The challenge is derived from the state, so each options call gives a different one. The 32
    // hash bytes become 43 characters of URL-safe base64 without padding, the form WebAuthn JSON
    // uses for binary values.
    Json options{
        {"challenge", QCryptographicHash::hash(QByteArray::fromStdString(state), QCryptographicHash::Sha256)
                          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                          .toStdString()},
        {"rpId", "127.0.0.1"},
        {"timeout", 60000},
        {"userVerification", "preferred"}};
    // Members of extra are laid over the common ones, so a caller could also override a default
    // such as the timeout.
    options.update(extra);
    return Json{{"state", state}, {"options", options}};
}

// Takes a state issued by an options call; each state is good for one completion.
bool consumeState(FakeService& s, const Json& body) {
    Json& states = auth(s)["passkey_states"];
    for (auto it = states.begin(); it != states.end(); ++it) {
        // A body without a state is compared as empty text, which newId does not produce, so it
        // matches nothing. The body has to be an object, as value() throws otherwise; both callers
        // test that first.
        if (*it == body.value("state", Json(""))) {
            // Erasing invalidates the iterator, hence the return straight after it.
            states.erase(it);
            return true;
        }
    }
    return false;
}

FakeResponse passkeyLogin(const FakeRequest& r, FakeService& s) {
    const Json body = r.json();
    // The state is spent even when the sign-in fails further down, so another attempt needs a
    // fresh options call.
    if (!body.is_object() || !consumeState(s, body)) {
        return failure(422, "The passkey challenge has expired.", "VALIDATION_FAILED");
    }
    const Json credential = body.value("credential", Json::object());
    // A credential that is not an object, or has no id, is looked up as null, which avoids an
    // exception on a malformed body.
    const Json credentialId = credential.is_object() ? credential.value("id", Json(nullptr)) : Json(nullptr);
    // The passkey is found by its credential id alone, so a test can sign in without a real
    // authenticator.
    for (Json& passkey : auth(s)["passkeys"]) {
        if (passkey["credential_id"] == credentialId) {
            Json& user = *findUserById(s, passkey["user_id"].get<std::string>());
            // The same refusals as with a password. They come before "last_used_at" is set, so a
            // refused attempt does not count as a use.
            if (auto refusal = refusalFor(user)) {
                return *refusal;
            }
            passkey["last_used_at"] = nowText();
            return FakeResponse::ok(
                sessionAnswer(s, openSession(s, user, body.value("device", Json::object())), true));
        }
    }
    return failure(401, "This passkey is not registered.", "auth_invalid_credentials");
}

// Leaves out the owner and the credential id. "last_used_at" is null until the first sign-in with
// the passkey.
Json passkeyJson(const Json& passkey) {
    return {{"id", passkey["id"]},
            {"name", passkey["name"]},
            {"authenticator", passkey["authenticator"]},
            {"created_at", passkey["created_at"]},
            {"last_used_at", passkey.value("last_used_at", Json(nullptr))}};
}

FakeResponse registerPasskey(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    const Json body = r.json();
    // As in passkeyLogin, the state is used up before the credential is looked at, so a refused
    // credential needs new options as well.
    if (!body.is_object() || !consumeState(s, body)) {
        return failure(422, "The passkey challenge has expired.", "VALIDATION_FAILED");
    }
    const Json credential = body.value("credential", Json::object());
    // The id is required because passkeyLogin finds the passkey by it.
    if (!credential.is_object() || !credential.contains("id")) {
        return failure(422, "The credential is invalid.", "VALIDATION_FAILED",
                       Json{{"credential", {"The credential is invalid."}}});
    }
    // The owner is taken from the session, not from the body. A missing or empty name becomes
    // "Passkey".
    Json passkey{{"id", newId("pk")},
                 {"user_id", (*session)["user_id"]},
                 {"credential_id", credential["id"]},
                 {"name", textOf(body, "name").empty() ? "Passkey" : textOf(body, "name")},
                 {"authenticator", "platform"},
                 {"created_at", nowText()}};
    auth(s)["passkeys"].push_back(passkey);
    return FakeResponse::json(201, Json{{"passkey", passkeyJson(passkey)}});
}

FakeResponse listPasskeys(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    Json list = Json::array();
    for (const Json& passkey : auth(s)["passkeys"]) {
        if (passkey["user_id"] == (*session)["user_id"]) {
            list.push_back(passkeyJson(passkey));
        }
    }
    return FakeResponse::ok(Json{{"passkeys", list}});
}

FakeResponse revokePasskey(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    Json& passkeys = auth(s)["passkeys"];
    for (auto it = passkeys.begin(); it != passkeys.end(); ++it) {
        // Id and owner must both match, so a passkey of another user answers 404 just like an
        // unknown id.
        if ((*it)["id"] == r.params.value("id").toStdString() && (*it)["user_id"] == (*session)["user_id"]) {
            // Erased, not marked: it leaves the list, and passkeyLogin no longer finds it.
            // Sessions opened with it are not touched.
            passkeys.erase(it);
            return FakeResponse::ok(Json{{"message", "Passkey removed."}});
        }
    }
    return failure(404, "Passkey not found.", "NOT_FOUND");
}

FakeResponse listDevices(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    Json list = Json::array();
    for (auto& [uuid, device] : auth(s)["devices"].items()) {
        // Revoked devices stay in the list, and "is_revoked" tells them apart.
        if (device["user_id"] == (*session)["user_id"]) {
            list.push_back(deviceJson(s, uuid, (*session)["device_uuid"].get<std::string>()));
        }
    }
    return FakeResponse::ok(Json{{"data", list}});
}

FakeResponse currentDevice(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    const std::string uuid = (*session)["device_uuid"].get<std::string>();
    return FakeResponse::ok(Json{{"data", deviceJson(s, uuid, uuid)}});
}

FakeResponse revokeDevice(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    const std::string id = r.params.value("id").toStdString();
    for (auto& [uuid, device] : auth(s)["devices"].items()) {
        // The id compared here is the record's "id", such as dev-3f2a91bc, not the uuid that keys
        // the devices.
        if (device["id"] == id && device["user_id"] == (*session)["user_id"]) {
            device["is_revoked"] = true;
            // Ends the active sessions opened on the device. The caller's own is among them when
            // it revokes the device it is using.
            for (auto& [token, other] : auth(s)["sessions"].items()) {
                if (other["device_uuid"] == uuid && other["status"] == "active") {
                    revoke(other, "device_revoked");
                }
            }
            return FakeResponse::ok(Json{{"message", "Device revoked."}});
        }
    }
    return failure(404, "Device not found.", "NOT_FOUND");
}

FakeResponse listSessions(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    Json list = Json::array();
    for (auto& [token, other] : auth(s)["sessions"].items()) {
        // Status is not tested, so revoked sessions are listed beside the active ones.
        if (other["user_id"] == (*session)["user_id"]) {
            list.push_back(sessionRecordJson(s, other, (*session)["id"].get<std::string>()));
        }
    }
    return FakeResponse::ok(Json{{"data", list}});
}

FakeResponse currentSession(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    return FakeResponse::ok(
        Json{{"data", sessionRecordJson(s, *session, (*session)["id"].get<std::string>())}});
}

FakeResponse revokeSession(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    const std::string id = r.params.value("id").toStdString();
    for (auto& [token, other] : auth(s)["sessions"].items()) {
        // The caller may name its own session, which then ends like any other. One that is already
        // revoked is accepted again and gets a new time and reason.
        if (other["id"] == id && other["user_id"] == (*session)["user_id"]) {
            revoke(other, "revoked");
            return FakeResponse::ok(Json{{"message", "Session revoked."}});
        }
    }
    return failure(404, "Session not found.", "NOT_FOUND");
}

FakeResponse revokeOtherSessions(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    int count = 0;
    for (auto& [token, other] : auth(s)["sessions"].items()) {
        // Only sessions this call ends are counted. With three active sessions and one revoked
        // earlier, a call from one of the active ones answers "revoked": 2.
        if (other["user_id"] == (*session)["user_id"] && other["id"] != (*session)["id"] &&
            other["status"] == "active") {
            revoke(other, "revoked_by_user");
            ++count;
        }
    }
    return FakeResponse::ok(Json{{"message", "Other sessions revoked."}, {"revoked", count}});
}

// Every currency a store can be kept in, labelled by its English name.
Json registrationCurrencies() {
    Json currencies = Json::array();
    const auto texts = lookupAppLocalizations(AppLocale::parse(QStringLiteral("en")));
    for (const StoreConfigOption& option : storeCurrencyOptions(*texts)) {
        // The label reads "KWD – Kuwaiti Dinar"; the wizard puts the code before it itself.
        QString label = option.label;
        const QString prefix = option.code + QStringLiteral(" – ");
        // Cut only when the prefix is really there, so a label in another form is sent whole. For
        // KWD the prefix is 6 characters: the code, two spaces and the dash.
        if (label.startsWith(prefix)) {
            label = label.mid(prefix.size());
        }
        currencies.push_back({{"code", option.code.toStdString()}, {"label", label.toStdString()}});
    }
    return currencies;
}

// Needs no session, as someone registering a business has none yet.
FakeResponse registrationOptions(const FakeRequest&, FakeService&) {
    return FakeResponse::ok(
        Json{{"data",
              {{"countries",
                {{{"code", "MW"}, {"name", "Malawi"}, {"timezones", {"Africa/Blantyre"}}},
                 {{"code", "ZA"}, {"name", "South Africa"}, {"timezones", {"Africa/Johannesburg"}}},
                 {{"code", "MZ"}, {"name", "Mozambique"}, {"timezones", {"Africa/Maputo"}}},
                 {{"code", "SN"}, {"name", "Senegal"}, {"timezones", {"Africa/Dakar"}}},
                 {{"code", "KW"}, {"name", "Kuwait"}, {"timezones", {"Asia/Kuwait"}}},
                 {{"code", "BH"}, {"name", "Bahrain"}, {"timezones", {"Asia/Bahrain"}}}}},
               {"currencies", registrationCurrencies()},
               {"timezones",
                {{{"code", "Africa/Blantyre"}, {"label", "Blantyre (UTC+2)"}},
                 {{"code", "Africa/Johannesburg"}, {"label", "Johannesburg (UTC+2)"}},
                 {{"code", "Africa/Maputo"}, {"label", "Maputo (UTC+2)"}},
                 {{"code", "Africa/Dakar"}, {"label", "Dakar (UTC+0)"}},
                 {{"code", "Asia/Kuwait"}, {"label", "Kuwait (UTC+3)"}},
                 {{"code", "Asia/Bahrain"}, {"label", "Bahrain (UTC+3)"}}}},
               {"languages",
                {{{"code", "en"}, {"label", "English"}},
                 {{"code", "fr"}, {"label", "Français"}},
                 {{"code", "pt"}, {"label", "Português"}},
                 {{"code", "ar"}, {"label", "العربية"}},
                 {{"code", "ny"}, {"label", "Chichewa"}}}}}}});
}

// A tenant code from the business name: its letters and digits in upper case, made unique.
std::string newTenantCode(FakeService& s, const std::string& businessName) {
    // "Joe's Café 24" becomes JOESCAF24 once the apostrophe, the spaces and the accented letter
    // are gone, and JOESCAF2 after the cut to 8.
    QString base = QString::fromStdString(businessName).toUpper();
    base.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
    base = base.left(8);
    // A name without Latin letters or digits, for example one in Arabic, leaves nothing to build a
    // code from.
    if (base.isEmpty()) {
        base = QStringLiteral("SHOP");
    }
    std::string code = base.toStdString();
    // The number is added to the uncounted base: a second business called Acme gets ACME2 and a
    // third ACME3. It comes after the cut, so a code can be longer than 8 characters.
    for (int n = 2; auth(s)["tenants"].contains(code); ++n) {
        code = base.toStdString() + std::to_string(n);
    }
    return code;
}

FakeResponse registerBusiness(const FakeRequest& r, FakeService& s) {
    const Json body = r.json();
    if (!body.is_object()) {
        return failure(422, "The given data was invalid.", "VALIDATION_FAILED");
    }
    Json errors = Json::object();
    // The length is measured after trimming, so a business name of " A " counts as 1 and fails its
    // minimum of 2. Text that is too short gets the same message as text that is missing.
    const auto require = [&](const char* key, int minimum) {
        if (QString::fromStdString(textOf(body, key)).trimmed().size() < minimum) {
            errors[key] = {"The " + std::string(key) + " field is required."};
        }
    };
    require("owner_name", 2);
    require("owner_email", 3);
    require("business_name", 2);
    require("country_code", 2);
    require("currency", 3);
    // Skipped when the address is already reported as missing, so that message is not overwritten.
    if (!errors.contains("owner_email") && textOf(body, "owner_email").find('@') == std::string::npos) {
        errors["owner_email"] = {"The owner email must be a valid email address."};
    }
    const std::string password = textOf(body, "password");
    // One message at most: the confirmation is compared only once the length is accepted.
    if (QString::fromStdString(password).size() < 12) {
        errors["password"] = {"The password must be at least 12 characters."};
    } else if (password != textOf(body, "password_confirmation")) {
        errors["password"] = {"The password confirmation does not match."};
    }
    // This field has to stay empty; any text in it refuses the registration.
    if (!textOf(body, "bot_trap").empty()) {
        errors["bot_trap"] = {"Invalid submission."};
    }
    // Emails are compared across all tenants, whereas sign-in looks users up within one tenant.
    for (const Json& user : auth(s)["users"]) {
        if (user["email"] == textOf(body, "owner_email")) {
            errors["owner_email"] = {"The owner email has already been taken."};
        }
    }
    if (!errors.empty()) {
        // The main message repeats the first entry of errors, and each entry is a list holding one
        // text. Nothing has been stored up to this point, so a refused registration leaves no
        // trace.
        return failure(422, errors.begin().value()[0].get<std::string>(), "VALIDATION_FAILED", errors);
    }

    const std::string code = newTenantCode(s, textOf(body, "business_name"));
    // Text of blanks alone counts as missing and gives the fallback; other values are stored
    // trimmed.
    const auto orDefault = [&](const char* key, const std::string& fallback) {
        const std::string value = QString::fromStdString(textOf(body, key)).trimmed().toStdString();
        return value.empty() ? fallback : value;
    };
    const std::string businessName = orDefault("business_name", code);
    // The new business keeps its records apart from every other (own_state): its catalogue, sales,
    // figures and document numbers start empty.
    auth(s)["tenants"][code] = {
        {"id", newId("tenant")},
        {"code", code},
        {"name", businessName},
        {"locale", orDefault("language", "en")},
        {"currency", upper(textOf(body, "currency"))},
        {"timezone", orDefault("timezone", "UTC")},
        {"own_state", true},
        {"store",
         {{"id", newId("store")}, {"code", "MAIN"}, {"name", orDefault("store_name", businessName)}}},
        {"branch",
         {{"id", newId("branch")}, {"code", "MAIN"}, {"name", orDefault("branch_name", "Main Branch")}}}};
    // Adding a user can move the array, so pointers from findUserById taken earlier must not be
    // used after this. Without an "owner_username" the email also serves as the username.
    auth(s)["users"].push_back({{"id", newId("user")},
                                {"tenant", code},
                                {"name", textOf(body, "owner_name")},
                                {"username", orDefault("owner_username", textOf(body, "owner_email"))},
                                {"email", textOf(body, "owner_email")},
                                {"phone", body.value("owner_phone", Json(nullptr))},
                                {"staff_code", ""},
                                {"password", password},
                                {"locale", orDefault("language", "en")},
                                {"timezone", orDefault("timezone", "UTC")},
                                {"must_change_password", false},
                                {"is_active", true},
                                {"is_locked", false},
                                {"role_codes", {"store_owner"}},
                                {"permission_codes", ownerPermissionCodes()}});
    // The new shop's first branch is one of its store's branches from the start.
    s.asTenant(code, [&] {
        // The tenant record is handed over here, so it must already have been stored above.
        fakeEnsureTenantBranch(s, auth(s)["tenants"][code]);
        // The service keeps what the business was registered with as the tenant's store
        // configuration and its language, as the settings page reads them back.
        Json& settings = s.state()["analytics"]["settings"];
        // This is the document the "/settings/advanced" routes read from the state, and its
        // default has to keep the shape they use.
        if (!settings.is_object()) {
            settings = {{"settings", Json::object()}, {"domains", Json::array()}};
        }
        settings["settings"]["store_config"] = {{"country_code", textOf(body, "country_code")},
                                                {"currency_code", textOf(body, "currency")}};
        settings["settings"]["localization"] = {{"language", orDefault("language", "en")}};
    });
    // back() is the new owner because nothing was added to the users since the push above.
    Json& owner = auth(s)["users"].back();
    // The owner is signed in at once: the answer matches that of login, plus the new tenant code,
    // which later sign-ins need.
    Json answer = sessionAnswer(s, openSession(s, owner, body.value("device", Json::object())), true);
    answer["registration"] = {{"tenant_code", code}};
    return FakeResponse::json(201, answer);
}

FakeResponse updatePreferences(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    const Json body = r.json();
    if (!body.is_object() || !body.contains("locale") || !body["locale"].is_string()) {
        return failure(422, "The locale field is required.", "VALIDATION_FAILED",
                       Json{{"locale", {"The locale field is required."}}});
    }
    const std::string userId = (*session)["user_id"].get<std::string>();
    Json& stored = auth(s)["preferences"][userId];
    if (!stored.is_object()) {
        stored = Json::object();
    }
    stored["locale"] = body["locale"];
    // The language is kept in two places: the preferences answer reads the stored copy, while
    // userJson reads the user record. Both have to change together.
    findUserById(s, userId)->operator[]("locale") = body["locale"];
    // A change of the language alone leaves the shortcut copy as it was.
    if (const auto shortcuts = body.find("shortcut_preferences"); shortcuts != body.end()) {
        if (!shortcuts->is_object()) {
            return failure(422, "The shortcut preferences must be an object.", "VALIDATION_FAILED",
                           Json{{"shortcut_preferences", {"The shortcut preferences must be an object."}}});
        }
        // The new object replaces the old one as a whole; shortcuts it does not mention are not
        // carried over.
        stored["shortcut_preferences"] = *shortcuts;
    }
    if (const auto notifications = body.find("notification_ui_preferences"); notifications != body.end()) {
        if (!notifications->is_object()) {
            return failure(
                422, "The notification preferences must be an object.", "VALIDATION_FAILED",
                Json{{"notification_ui_preferences", {"The notification preferences must be an object."}}});
        }
        stored["notification_ui_preferences"] = *notifications;
    }
    return FakeResponse::ok(Json{{"data", stored}});
}

// The signed-in user with the shortcut and notification preferences the service keeps for them
// (null when none).
FakeResponse me(const FakeRequest& r, FakeService& s) {
    Json* session = fakeSessionOf(r, s);
    if (!session) {
        return unauthenticated();
    }
    const std::string userId = (*session)["user_id"].get<std::string>();
    Json user = userJson(*findUserById(s, userId));
    // value() returns a temporary copy, which the const reference keeps alive to the end of the
    // function. A user who has saved no preferences gets an empty object, and the lookups below
    // give null.
    const Json& stored = auth(s)["preferences"].value(userId, Json::object());
    user["shortcut_preferences"] = stored.value("shortcut_preferences", Json(nullptr));
    user["notification_ui_preferences"] = stored.value("notification_ui_preferences", Json(nullptr));
    return FakeResponse::ok(Json{{"user", std::move(user)}});
}

const FakeRouteModule authRoutes{
    "auth", [](FakeService& s) {
        seed(s);
        s.route("POST", "/auth/login", login);
        s.route("GET", "/auth/revalidate", revalidate);
        s.route("POST", "/auth/logout", logout);
        s.route("POST", "/auth/logout-all", logoutAll);
        s.route("POST", "/auth/change-password", changePassword);
        s.route("PUT", "/auth/preferences", updatePreferences);
        s.route("GET", "/auth/me", me);
        // Asks for no session, since the person is not signed in yet. The empty "allowCredentials"
        // names no credential, so in WebAuthn the authenticator may offer any passkey it holds for
        // this rpId.
        s.route("GET", "/auth/passkeys/login/options", [](const FakeRequest&, FakeService& svc) {
            return FakeResponse::ok(passkeyOptions(svc, "login", Json{{"allowCredentials", Json::array()}}));
        });
        s.route("POST", "/auth/passkeys/login", passkeyLogin);
        s.route("GET", "/auth/passkeys/register/options", [](const FakeRequest& r, FakeService& svc) {
            if (!fakeSessionOf(r, svc)) {
                return unauthenticated();
            }
            // The "rp" id must stay equal to the "rpId" in passkeyOptions, because a passkey made
            // for one id cannot sign in under another. In the COSE registry, alg -7 is ES256.
            return FakeResponse::ok(
                passkeyOptions(svc, "register",
                               Json{{"rp", {{"id", "127.0.0.1"}, {"name", "Nelvo POS"}}},
                                    {"pubKeyCredParams", {{{"type", "public-key"}, {"alg", -7}}}}}));
        });
        s.route("POST", "/auth/passkeys/register", registerPasskey);
        s.route("GET", "/auth/passkeys", listPasskeys);
        s.route("DELETE", "/auth/passkeys/:id", revokePasskey);
        s.route("GET", "/devices", listDevices);
        // "current" cannot be taken for a device id here, since the route with ":id" answers
        // DELETE only. The session routes are arranged the same way.
        s.route("GET", "/devices/current", currentDevice);
        s.route("DELETE", "/devices/:id", revokeDevice);
        s.route("GET", "/sessions", listSessions);
        s.route("GET", "/sessions/current", currentSession);
        s.route("DELETE", "/sessions/:id", revokeSession);
        s.route("POST", "/sessions/revoke-others", revokeOtherSessions);
        s.route("GET", "/registration/options", registrationOptions);
        s.route("POST", "/registration/self-service", registerBusiness);
    }};

}  // namespace
}  // namespace nelvo::test
