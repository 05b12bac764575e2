/*
 * Checks how an AppSession and the snapshots inside it are written to JSON, read back, printed,
 * copied and compared. Most tests start from a fresh fullSession(), change one part of the session
 * or its JSON, and look at what that change does to the result. The fixture pins the local time
 * zone first, because some expected texts hold local clock times. The fixture's values are
 * repeated literally in those expectations, so a changed name, order or timestamp has to be
 * followed through the tests.
 */
#include "core/session/app_session.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"
#include "core/session/passkey_credential_snapshot.h"
#include "local_time_zone.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace nelvo {
namespace {

// The flag marks the value as UTC, which is why its text ends in Z: 1'740'800'000'000'007 is
// written as 2025-03-01T03:33:20.000007Z.
DateTime utcAt(std::int64_t micros) {
    return DateTime::fromMicrosecondsSinceEpoch(micros, true);
}

// Counts from the same epoch as utcAt but reads in the pinned local zone, so 1'740'821'400'654'321
// is written as 2025-03-01T11:30:00.654321, without a Z.
DateTime localAt(std::int64_t micros) {
    return DateTime::fromMicrosecondsSinceEpoch(micros, false);
}

// One time is UTC and the other local, so a round trip that lost the kind of either would no
// longer compare equal. The session holds this device twice, under currentSession and as
// currentDevice, and the tests spoil the two places separately.
DeviceSnapshot fullDevice() {
    return DeviceSnapshot{.id = "dev-1",
                          .deviceUuid = "6f1c2c3e-0d7a-4c1e-9a51-1f0e2b3c4d5e",
                          .deviceName = "Nelvo POS windows",
                          .appCode = "pos",
                          .platform = "windows",
                          .deviceModel = "windows",
                          .osVersion = "10.0.22631",
                          .appVersion = "1.2.7+17",
                          .languageCode = "ny",
                          .trustStatus = "trusted",
                          .isRevoked = false,
                          .isCurrent = true,
                          .lastLoginAt = utcAt(1'740'821'400'123'456),
                          .lastSeenAt = localAt(1'740'821'401'000'001)};
}

// A session with every field set, times in both kinds and with microseconds.
AppSession fullSession() {
    // Several values are picked for a test: the spaces around displayName show whether text is
    // trimmed, the two branding members allow a swap of order, and the second role code gives a
    // list index to spoil. The branch sets only id and name, leaving its other members at their
    // defaults.
    return AppSession{
        .token = "secret-bearer-token",
        .scope = "tenant",
        .tenant = TenantContextSnapshot{.id = "t-1",
                                        .code = "ACME",
                                        .name = "Acme Stores",
                                        .locale = "en",
                                        .currency = "MWK",
                                        .timezone = "Africa/Blantyre"},
        .store = WorkspaceContextSnapshot{.id = "s-1",
                                          .code = "MAIN",
                                          .name = "Main store",
                                          .displayName = " Main ",
                                          .currencyCode = "MWK",
                                          .timezone = "Africa/Blantyre",
                                          .receiptFooter = "Thank you",
                                          .branding = Json{{"primary", "#112233"}, {"logo", nullptr}},
                                          .taxSettings = Json{{"vat", 16.5}, {"inclusive", true}},
                                          .metadata = Json::object()},
        .branch = WorkspaceContextSnapshot{.id = "b-1", .name = "Limbe"},
        .user = UserProfileSnapshot{.id = "u-1",
                                    .name = "Chikondi Banda",
                                    .username = "chikondi",
                                    .email = "chikondi@example.com",
                                    .phone = "+265 999 123 456",
                                    .locale = "ny",
                                    .timezone = "Africa/Blantyre",
                                    .mustChangePassword = false,
                                    .isActive = true,
                                    .isLocked = false,
                                    .lastLoginAt = utcAt(1'740'800'000'000'007),
                                    .roleCodes = {"store_admin", "cashier"},
                                    .permissionCodes = {"tenant.sales.manage"}},
        .currentSession = SessionRecordSnapshot{.id = "sess-1",
                                                .scope = "tenant",
                                                .status = "active",
                                                .isCurrent = true,
                                                .isImpersonated = false,
                                                .registeredDeviceId = "dev-1",
                                                .startedAt = utcAt(1'740'821'400'000'000),
                                                .lastActivityAt = localAt(1'740'821'400'999'999),
                                                .expiresAt = utcAt(1'743'413'400'000'000),
                                                .device = fullDevice()},
        .currentDevice = fullDevice(),
        .authenticatedAt = localAt(1'740'821'400'654'321),
    };
}

// Holds no state of its own; each test builds its own session.
class AppSessionTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Without it the expected local times, such as
    // 11:30 for an instant that is 09:30 in UTC, would depend on the machine's zone.
    static void SetUpTestSuite() { test::pinLocalTimeZone(); }
};

TEST_F(AppSessionTest, RoundTripThroughStoredTextIsEqual) {
    // The second session clears its optional members, so absent values take the same trip through
    // text as present ones.
    const AppSession sessions[] = {
        fullSession(),
        fullSession().copyWith({.tenant = std::nullopt,
                                .store = std::nullopt,
                                .branch = std::nullopt,
                                .currentSession = std::nullopt,
                                .currentDevice = std::nullopt,
                                .authenticatedAt = std::nullopt}),
    };
    for (const AppSession& session : sessions) {
        // Going through dump() and the parser, not just the Json value, also covers what text
        // could lose, such as escapes and number forms.
        const std::string stored = session.toJson().dump();
        const AppSession read = AppSession::fromJson(*tryParseJson(stored));
        EXPECT_EQ(read, session);
        // Equal sessions must hash equally, or a hashed container could not find a session that
        // was read back.
        EXPECT_EQ(std::hash<AppSession>{}(read), std::hash<AppSession>{}(session));
        ASSERT_TRUE(read.currentSession.has_value() == session.currentSession.has_value());
    }
    // Equality alone would not show which part of a time was lost, so the parts are checked
    // directly. Of the fraction .654321, microsecond() gives only the last three digits, 321, and
    // the UTC flag must survive in both states.
    const AppSession read = AppSession::fromJson(fullSession().toJson());
    EXPECT_EQ(read.authenticatedAt->microsecond(), 321);
    EXPECT_FALSE(read.authenticatedAt->isUtc());
    EXPECT_TRUE(read.currentSession->startedAt->isUtc());
}

TEST_F(AppSessionTest, WritesMembersInTableOrderWithNullsForAbsentValues) {
    // Naming a member with nullopt clears it, while members left out of the braces keep their
    // value.
    const Json json = fullSession().copyWith({.store = std::nullopt, .branch = std::nullopt}).toJson();
    std::vector<std::string> keys;
    // Iteration follows the order in which members were written, so this comparison fails on a
    // moved member as well as on a missing or extra one.
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"token", "scope", "tenant", "store", "branch", "user",
                                              "currentSession", "currentDevice", "authenticatedAt"}));
    // An absent value is still written as a member holding null; the key list above therefore
    // keeps store and branch.
    EXPECT_TRUE(json["store"].is_null());
    EXPECT_TRUE(json["branch"].is_null());
    EXPECT_EQ(json["authenticatedAt"], "2025-03-01T11:30:00.654321");
    EXPECT_EQ(json["user"]["lastLoginAt"], "2025-03-01T03:33:20.000007Z");

    // The workspace snapshot writes its keys in snake case, unlike the camel case of the session
    // around it. Stored text depends on these exact spellings.
    const Json store = fullSession().store->toJson();
    std::vector<std::string> storeKeys;
    for (const auto& [key, value] : store.items()) {
        storeKeys.push_back(key);
    }
    EXPECT_EQ(storeKeys,
              (std::vector<std::string>{"id", "code", "name", "display_name", "currency_code", "timezone",
                                        "receipt_footer", "branding", "tax_settings", "metadata"}));
}

TEST_F(AppSessionTest, OptionalMembersMissingOrNullReadAsAbsentOrDefault) {
    // Erased members and members set to null are mixed on purpose: both must read alike, giving an
    // empty optional, an empty list or a false flag depending on the member.
    Json json = fullSession().toJson();
    json.erase("store");
    json["branch"] = nullptr;
    json["user"].erase("roleCodes");
    json["user"]["permissionCodes"] = nullptr;
    json["user"].erase("phone");
    json["currentSession"]["device"] = nullptr;
    json["currentSession"].erase("isCurrent");
    json["currentDevice"].erase("isRevoked");
    const AppSession read = AppSession::fromJson(json);
    EXPECT_FALSE(read.store);
    EXPECT_FALSE(read.branch);
    EXPECT_TRUE(read.user.roleCodes.empty());
    EXPECT_TRUE(read.user.permissionCodes.empty());
    EXPECT_FALSE(read.user.phone);
    EXPECT_FALSE(read.currentSession->device);
    EXPECT_FALSE(read.currentSession->isCurrent);
    EXPECT_FALSE(read.currentDevice->isRevoked);
    // Absence is written back as null, so reading and writing again does not drop the member.
    EXPECT_EQ(read.currentSession->toJson()["device"], nullptr);
    EXPECT_EQ(AppSession::fromJson(fullSession().toJson()).currentSession->device, fullDevice());
}

TEST_F(AppSessionTest, MalformedStoredSessionFailsNamingTheMember) {
    // One way to break a valid session: spoil edits the JSON in place, and path is the member the
    // error must name, with dots between levels and an index in brackets for list elements.
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* path;
    };
    // Optional members may be missing or null, but a value of the wrong kind is still an error. So
    // isCurrent may be erased, as the test above does, yet the number 1 is refused instead of
    // being taken as true.
    const Case cases[] = {
        {"missing flag", [](Json& j) { j["user"].erase("mustChangePassword"); }, "user.mustChangePassword"},
        {"token not text", [](Json& j) { j["token"] = 5; }, "token"},
        {"scope missing", [](Json& j) { j.erase("scope"); }, "scope"},
        {"user missing", [](Json& j) { j.erase("user"); }, "user"},
        {"user null", [](Json& j) { j["user"] = nullptr; }, "user"},
        {"tenant not object", [](Json& j) { j["tenant"] = "acme"; }, "tenant"},
        {"tenant code missing", [](Json& j) { j["tenant"].erase("code"); }, "tenant.code"},
        {"bad date", [](Json& j) { j["authenticatedAt"] = "yesterday"; }, "authenticatedAt"},
        {"date not text", [](Json& j) { j["currentDevice"]["lastSeenAt"] = 17; }, "currentDevice.lastSeenAt"},
        {"nested device", [](Json& j) { j["currentSession"]["device"].erase("deviceUuid"); },
         "currentSession.device.deviceUuid"},
        {"role code kind", [](Json& j) { j["user"]["roleCodes"][1] = 3; }, "user.roleCodes[1]"},
        {"branding kind", [](Json& j) { j["store"]["branding"] = Json::array(); }, "store.branding"},
        {"flag as text", [](Json& j) { j["user"]["isActive"] = "true"; }, "user.isActive"},
        {"optional flag kind", [](Json& j) { j["currentSession"]["isCurrent"] = 1; },
         "currentSession.isCurrent"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's damage cannot cause the error expected from the
        // next.
        Json json = fullSession().toJson();
        c.spoil(json);
        // Caught by hand because the path inside the error is compared too. Reaching the line
        // after fromJson means the damage went unnoticed, and ADD_FAILURE records that while
        // letting the remaining cases run.
        try {
            AppSession::fromJson(json);
            ADD_FAILURE() << c.name << ": read without error";
        } catch (const JsonDecodeError& e) {
            EXPECT_EQ(e.path(), c.path) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << c.name;
        }
    }
    // Here the root itself is of the wrong kind, so only the error type is checked.
    EXPECT_THROW(AppSession::fromJson(Json::array()), JsonDecodeError);
    EXPECT_THROW(AppSession::fromJson(Json("text")), JsonDecodeError);
}

TEST_F(AppSessionTest, ErrorMessagesAreReadable) {
    Json json = fullSession().toJson();
    json["user"].erase("mustChangePassword");
    try {
        AppSession::fromJson(json);
        FAIL();
    } catch (const JsonDecodeError& e) {
        EXPECT_STREQ(e.what(), "JSON member \"user.mustChangePassword\" is missing");
    }
    // Starts over from a valid session; otherwise the flag erased above would still be missing and
    // could be reported in place of the token.
    json = fullSession().toJson();
    json["token"] = 5;
    try {
        AppSession::fromJson(json);
        FAIL();
    } catch (const JsonDecodeError& e) {
        EXPECT_STREQ(e.what(), "JSON member \"token\" must be text, found number");
    }
}

TEST_F(AppSessionTest, TextFormNeverShowsTheToken) {
    const AppSession session = fullSession();
    const std::string text = session.toString();
    // Searches the whole text, so the token may not turn up in any nested part either.
    EXPECT_EQ(text.find("secret-bearer-token"), std::string::npos);
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // check.
    EXPECT_EQ(
        text.rfind("AppSession(token: <hidden>, scope: tenant, tenant: TenantContextSnapshot(id: t-1, ", 0),
        0u)
        << text;
    std::ostringstream streamed;
    streamed << session;
    EXPECT_EQ(streamed.str(), text);
    // The display name is printed as stored, with its spaces, hence the two blanks after the
    // colon; trimming belongs to resolvedName().
    EXPECT_EQ(
        session.store->toString().rfind("WorkspaceContextSnapshot(id: s-1, code: MAIN, name: Main store, "
                                        "displayName:  Main , currencyCode: MWK",
                                        0),
        0u);
    EXPECT_NE(session.user.toString().find("roleCodes: [store_admin, cashier]"), std::string::npos);
    // The closing bracket right after the time shows that lastSeenAt is printed last and, being
    // local, without a Z.
    EXPECT_NE(session.currentDevice->toString().find("lastSeenAt: 2025-03-01T11:30:01.000001)"),
              std::string::npos);
}

TEST_F(AppSessionTest, CopyWithKeepsUnnamedSetsNamedAndClearsNamedWithoutValue) {
    const AppSession session = fullSession();
    // An empty set of changes must give an equal copy.
    EXPECT_EQ(session.copyWith({}), session);

    const AppSession changed = session.copyWith({.token = "new-token", .currentDevice = std::nullopt});
    EXPECT_EQ(changed.token, "new-token");
    EXPECT_FALSE(changed.currentDevice);
    EXPECT_EQ(changed.currentSession, session.currentSession);
    EXPECT_EQ(changed.tenant, session.tenant);
    EXPECT_EQ(changed.user, session.user);
    EXPECT_EQ(changed.authenticatedAt, session.authenticatedAt);

    // An empty optional held in a variable must clear the member just as a literal nullopt does,
    // and not be taken as "not named".
    const std::optional<SessionRecordSnapshot> noRecord;
    UserProfileSnapshot user = session.user;
    user.roleCodes = {"cashier"};
    const AppSession replaced = session.copyWith({.user = user, .currentSession = noRecord});
    EXPECT_EQ(replaced.roleCodes(), std::vector<std::string>{"cashier"});
    EXPECT_FALSE(replaced.currentSession);
    EXPECT_NE(replaced, session);
    // The source session keeps both of its roles, since copyWith changes only the copy.
    EXPECT_EQ(session.roleCodes(), (std::vector<std::string>{"store_admin", "cashier"}));
}

TEST_F(AppSessionTest, EqualityCoversEveryFieldIncludingTheUtcFlagAndMapOrder) {
    const AppSession session = fullSession();
    AppSession other = session;
    // Both values stand for one instant, 09:30 in UTC and 11:30 local, but they are written
    // differently, so equality must tell them apart.
    other.authenticatedAt = session.authenticatedAt->toUtc();  // same instant, other reading
    EXPECT_NE(other, session);
    // Restored before each change, so that every inequality rests on a single difference.
    other = session;
    other.store->branding = Json{{"logo", nullptr}, {"primary", "#112233"}};  // same members, other order
    EXPECT_NE(other, session);
    other = session;
    other.token = "x";
    EXPECT_NE(other, session);
}

TEST_F(AppSessionTest, WorkspaceResolvedName) {
    struct Case {
        std::optional<std::string> displayName;
        const char* resolved;
    };
    // The display name wins once trimmed, and the plain name steps in when nothing is left: three
    // blanks give "Main store", " Main " gives "Main". The no-break space U+00A0 counts as a blank
    // too, not only ASCII ones.
    const Case cases[] = {
        {std::nullopt, "Main store"}, {"   ", "Main store"},      {"", "Main store"},
        {" Main ", "Main"},           {"\u00A0Kiosk\t", "Kiosk"}, {"Kiosk", "Kiosk"},
    };
    for (const Case& c : cases) {
        const WorkspaceContextSnapshot store{.id = "s", .name = "Main store", .displayName = c.displayName};
        EXPECT_EQ(store.resolvedName(), c.resolved) << c.displayName.value_or("<none>");
    }
}

TEST_F(AppSessionTest, PasskeyWritesItsMembersInOrder) {
    // An instant with no microsecond part is written with three fraction digits, .000Z, where the
    // times above needed six. The two members left unset appear as null in their usual place.
    const PasskeyCredentialSnapshot passkey{.id = "pk-1", .name = "Laptop", .createdAt = utcAt(0)};
    EXPECT_EQ(passkey.toJson().dump(),
              R"({"id":"pk-1","name":"Laptop","authenticator":null,"createdAt":"1970-01-01T00:00:00.000Z",)"
              R"("lastUsedAt":null})");
}

}  // namespace
}  // namespace nelvo
