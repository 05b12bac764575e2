/*
 * Checks how the JSON body of a session answer becomes an AppSession: which members are read,
 * which defaults fill the gaps, and which wrong kinds raise JsonDecodeError with the path of the
 * member. Most tests go through the fixture's decode, which hands parseAppSession an optional
 * fallback token and a fixed clock. parseSignInSession is stricter and also demands a token and a
 * user. The local time zone is pinned before the first test because some of the times are local
 * ones.
 */
#include "core/session/session_api_decoding.h"
#include "core/json/json_decode_error.h"
#include "fixed_clock.h"
#include "local_time_zone.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using session_api::parseAppSession;

class SessionApiDecodingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::pinLocalTimeZone(); }

    // The fallback is the token already held, used when the body brings none; with neither, the
    // token decodes to empty text.
    AppSession decode(const Json& body, std::optional<std::string> fallback = std::nullopt) {
        return parseAppSession(body, fallback, clock_);
    }

    // The time of authentication is taken from this clock, so it can be compared exactly with
    // DateTime::now(clock_).
    test::FixedClock clock_;
};

TEST_F(SessionApiDecodingTest, DecodesAFullAnswer) {
    // Some members hold numbers where the session holds text: tenant id 7, role code 1 and
    // os_version 10 must come out as "7", "1" and "10".
    const Json body = Json::parse(R"({
        "token": "tok", "scope": "tenant",
        "tenant": {"id": 7, "code": "ACME", "name": "Acme", "currency": "MWK"},
        "store": {"id": "s-1", "code": "MAIN", "name": "Main", "currency_code": "MWK", "display_name": "M"},
        "branch": {"id": "b-1", "name": "Limbe"},
        "user": {"id": "u-1", "name": "Ann", "username": "ann", "email": "ann@example.com",
                 "last_login_at": "2025-03-01T09:30:00.123456Z",
                 "role_codes": [1, "cashier"], "permission_codes": ["tenant.sales.manage"]},
        "current_session": {"id": "sess", "scope": "tenant", "status": "active", "is_current": true,
                            "expires_at": "soon", "started_at": "2025-03-01 09:30:00",
                            "device": {"id": "d-1", "device_uuid": "uuid", "is_current": true}},
        "current_device": {"id": "d-1", "device_uuid": "uuid", "device_name": "Till 1", "app_code": "pos",
                           "platform": "windows", "os_version": 10, "is_revoked": "true"}
    })");
    const AppSession session = decode(body);
    EXPECT_EQ(session.token, "tok");
    EXPECT_EQ(session.tenant->id, "7");
    EXPECT_EQ(session.tenant->currency, "MWK");
    EXPECT_FALSE(session.tenant->locale);
    EXPECT_EQ(session.store->code, "MAIN");
    EXPECT_FALSE(session.store->currencyCode);  // the service's workspace extras are not read
    EXPECT_FALSE(session.store->displayName);
    EXPECT_FALSE(session.branch->code);
    EXPECT_EQ(session.user.roleCodes, (std::vector<std::string>{"1", "cashier"}));
    EXPECT_EQ(session.user.lastLoginAt, DateTime::tryParse("2025-03-01T09:30:00.123456Z"));
    // The body gives the user no locale or timezone, so these are the defaults.
    EXPECT_EQ(session.user.locale, "en");
    EXPECT_EQ(session.user.timezone, "UTC");
    EXPECT_TRUE(session.currentSession->isCurrent);
    EXPECT_FALSE(session.currentSession->expiresAt);  // text that is no date: absent, no error
    // The text has a space in place of the T and no Z at its end; it is still read, but as a local
    // time.
    EXPECT_FALSE(session.currentSession->startedAt->isUtc());
    EXPECT_EQ(session.currentSession->device->deviceUuid, "uuid");
    // A missing device name becomes empty text, whereas the missing branch code above stays
    // absent.
    EXPECT_EQ(session.currentSession->device->deviceName, "");
    EXPECT_EQ(session.currentDevice->osVersion, "10");
    EXPECT_FALSE(session.currentDevice->isRevoked);  // only JSON true counts
    EXPECT_EQ(session.authenticatedAt, DateTime::now(clock_));
    EXPECT_FALSE(session.authenticatedAt->isUtc());
}

TEST_F(SessionApiDecodingTest, TokenAndScopeDefaults) {
    EXPECT_EQ(decode(Json::object(), "old-token").token, "old-token");  // revalidation keeps the token
    EXPECT_EQ(decode(Json{{"token", nullptr}}, "old-token").token, "old-token");
    EXPECT_EQ(decode(Json::object()).token, "");  // sign-in without a token
    EXPECT_EQ(decode(Json{{"token", "new"}}, "old-token").token, "new");
    // The same empty body that leaves the token blank still gets a scope, and a number is accepted
    // there as text.
    EXPECT_EQ(decode(Json::object()).scope, "tenant");
    EXPECT_EQ(decode(Json{{"scope", 7}}).scope, "7");
    EXPECT_EQ(decode(Json{{"scope", "platform"}}).scope, "platform");
}

TEST_F(SessionApiDecodingTest, UserFlagsAndDefaults) {
    struct Case {
        const char* user;
        bool isActive;
        bool mustChangePassword;
        bool isLocked;
    };
    // is_active defaults to true and the other two flags to false, and only JSON booleans change
    // them. The text "false" and the number 0 leave a user active, just as "true" and 1 neither
    // demand a new password nor lock the account.
    const Case cases[] = {
        {R"({})", true, false, false},
        {R"({"is_active": false})", false, false, false},
        {R"({"is_active": "false", "is_locked": 1})", true, false, false},
        {R"({"is_active": 0, "must_change_password": "true"})", true, false, false},
        {R"({"must_change_password": true, "is_locked": true})", true, true, true},
        {R"(null)", true, false, false},
    };
    for (const Case& c : cases) {
        const AppSession session = decode(Json{{"user", Json::parse(c.user)}});
        EXPECT_EQ(session.user.isActive, c.isActive) << c.user;
        EXPECT_EQ(session.user.mustChangePassword, c.mustChangePassword) << c.user;
        EXPECT_EQ(session.user.isLocked, c.isLocked) << c.user;
    }
    const UserProfileSnapshot missing = decode(Json::object()).user;
    // Comparing the whole snapshot also shows that the members not named here keep their own
    // initial values when the user is missing.
    EXPECT_EQ(missing, (UserProfileSnapshot{.locale = "en", .timezone = "UTC", .isActive = true}));
    // A null list reads as an empty one, while text or an object in its place is an error, as the
    // wrong-kind cases show.
    EXPECT_EQ(decode(Json{{"user", {{"role_codes", nullptr}}}}).user.roleCodes, std::vector<std::string>{});
}

TEST_F(SessionApiDecodingTest, EmptyOrNullNestedObjectsGiveNone) {
    const Json body = Json::parse(R"({"tenant": {}, "store": {}, "branch": null,
                                      "current_session": {}, "current_device": null})");
    // An empty object means the same as null, so callers can test the optional alone and need not
    // look for a tenant or store with a blank id.
    const AppSession session = decode(body);
    EXPECT_FALSE(session.tenant);
    EXPECT_FALSE(session.store);
    EXPECT_FALSE(session.branch);
    EXPECT_FALSE(session.currentSession);
    EXPECT_FALSE(session.currentDevice);
    EXPECT_FALSE(session_api::parsePasskey(Json::object()));
    EXPECT_EQ(session_api::parsePasskey(Json{{"id", 5}})->id, "5");
    EXPECT_FALSE(session_api::parseDevice(nullptr));
}

TEST_F(SessionApiDecodingTest, WrongKindsFailWithTheMemberNamed) {
    struct Case {
        const char* body;
        const char* path;
    };
    // Paths run from the root of the body and are joined by dots, so text in place of the device
    // inside current_session gives "current_session.device". Leniency has limits: a number passes
    // as a scope or an id but not as a token, and an empty array is refused for the store where an
    // empty object means none.
    const Case cases[] = {
        {R"({"token": 5})", "token"},
        {R"({"tenant": "acme"})", "tenant"},
        {R"({"store": []})", "store"},
        {R"({"user": "ann"})", "user"},
        {R"({"user": {"role_codes": "cashier"}})", "user.role_codes"},
        {R"({"user": {"permission_codes": {}}})", "user.permission_codes"},
        {R"({"current_session": {"id": "s", "device": "d-1"}})", "current_session.device"},
        {R"({"current_device": 3})", "current_device"},
    };
    for (const Case& c : cases) {
        // EXPECT_THROW would not give access to the exception's path, so it is caught by hand.
        // ADD_FAILURE marks a case that did not throw and lets the remaining cases run.
        try {
            decode(Json::parse(c.body));
            ADD_FAILURE() << c.body << ": decoded without error";
        } catch (const JsonDecodeError& e) {
            EXPECT_EQ(e.path(), c.path) << c.body;
        }
    }
    // With the wrong kind at the root there is no member to name, so only the type of the
    // exception is checked.
    EXPECT_THROW(decode(Json::array()), JsonDecodeError);
    EXPECT_THROW(session_api::parsePasskey(Json("x")), JsonDecodeError);
}

TEST_F(SessionApiDecodingTest, ASignInAnswerWithoutATokenOrAUserIsNoSession) {
    struct Case {
        const char* body;
        const char* path;
    };
    // The token is checked before the user: {"unexpected": true} lacks both and the error names
    // the token. An empty token, and an empty or null user, count as missing, although decode
    // fills in defaults for a missing token or user.
    const Case cases[] = {
        {R"({"unexpected": true})", "token"},        {R"({"token": "", "user": {"id": "u-1"}})", "token"},
        {R"({"user": {"id": "u-1"}})", "token"},     {R"({"token": "t-1"})", "user"},
        {R"({"token": "t-1", "user": {}})", "user"}, {R"({"token": "t-1", "user": null})", "user"},
    };
    for (const Case& c : cases) {
        try {
            session_api::parseSignInSession(Json::parse(c.body), clock_);
            ADD_FAILURE() << c.body << ": decoded without error";
        } catch (const JsonDecodeError& e) {
            EXPECT_EQ(e.path(), c.path) << c.body;
        }
    }
    // An id alone is enough to make the user object count as a user.
    const AppSession session =
        session_api::parseSignInSession(Json::parse(R"({"token": "t-1", "user": {"id": "u-1"}})"), clock_);
    EXPECT_EQ(session.token, "t-1");
    EXPECT_EQ(session.user.id, "u-1");
}

}  // namespace
}  // namespace nelvo
