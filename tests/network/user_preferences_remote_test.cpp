/*
 * Follows a user's preferences between the fake service and the classes that read them.
 * UserPreferencesRemote fetches one member of the user record from /auth/me and sends changes to
 * /auth/preferences; the notification and shortcut data sources decode their own member of that
 * same record. Each read answers with a value or with nothing, so the tests also look in the
 * shared log buffer to tell an absent record from one that could not be decoded.
 */
#include "api_client_fixture.h"

#include "core/logging/nelvo_logger.h"
#include "core/session/user_preferences_remote.h"
#include "features/notifications/data/notification_preferences_remote_data_source.h"
#include "features/shortcuts/data/shortcuts_remote_data_source.h"

#include <string>
#include <vector>

namespace nelvo::test {
namespace {

// The token set here is the one expected later as "Bearer tok" in the authorization header.
AppSession signedIn() {
    AppSession session;
    session.token = "tok";
    session.scope = "tenant";
    session.tenant = TenantContextSnapshot{.id = "t1", .code = "ACME", .name = "Acme"};
    return session;
}

// The warnings a logger kept since the buffer was last cleared.
std::vector<std::string> warningsOf(const std::string& loggerName) {
    // Entries are matched by logger name alone, whatever their level, and keep the order of the
    // snapshot.
    std::vector<std::string> events;
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        if (entry.loggerName == loggerName) {
            events.push_back(entry.event);
        }
    }
    return events;
}

class UserPreferencesRemoteTest : public ApiClientTest {
protected:
    // The buffer is cleared after the base set-up, so that entries written during it are dropped
    // as well.
    void SetUp() override {
        ApiClientTest::SetUp();
        log_buffer::clearForTests();
    }
    void TearDown() override { log_buffer::clearForTests(); }
};

TEST_F(UserPreferencesRemoteTest, ReadsTheMemberOnlyWhenTheUserHoldsItAsAnObject) {
    struct Case {
        const char* name;
        Json answer;
        std::optional<Json> expected;
    };
    // Only an object under the asked name counts as held. The last rows break the levels above it,
    // with a string for the user, no user at all and an array for the whole answer, and these must
    // also read as nothing instead of throwing.
    const std::vector<Case> cases{
        {"held", Json{{"user", {{"shortcut_preferences", {{"tutorial_completed", true}}}}}},
         Json{{"tutorial_completed", true}}},
        {"other members only", Json{{"user", {{"notification_ui_preferences", Json::object()}}}},
         std::nullopt},
        {"not an object", Json{{"user", {{"shortcut_preferences", "yes"}}}}, std::nullopt},
        {"null", Json{{"user", {{"shortcut_preferences", nullptr}}}}, std::nullopt},
        {"user not an object", Json{{"user", "dona"}}, std::nullopt},
        {"no user", Json::object(), std::nullopt},
        {"answer not an object", Json::array({1, 2}), std::nullopt},
    };
    const UserPreferencesRemote remote(client, "PreferencesTest");
    for (const Case& c : cases) {
        // One answer is queued for the one call that follows, so a read that called twice would
        // upset the next case.
        service.script("GET", "/auth/me", FakeResponse::ok(c.answer));
        EXPECT_EQ(runTask(remote.readMember(signedIn(), "shortcut_preferences")), c.expected) << c.name;
    }
    // All the reads used the same session, so the last request is enough to check the header.
    EXPECT_EQ(service.requestsTo("GET", "/auth/me").back().header("authorization"), "Bearer tok");
    // A member of the wrong type is treated here like a missing one and leaves no entry under this
    // logger.
    EXPECT_TRUE(warningsOf("PreferencesTest").empty());
}

TEST_F(UserPreferencesRemoteTest, AFailedCallReadsAsNoCopyAndAFailedWriteIsDroppedWithoutAWarningOfItsOwn) {
    service.script("GET", "/auth/me", FakeResponse::json(401, Json{{"message", "expired"}}));
    service.script("PUT", "/auth/preferences", FakeResponse::json(422, Json{{"message", "no"}}));
    const UserPreferencesRemote remote(client, "PreferencesTest");
    EXPECT_EQ(runTask(remote.readMember(signedIn(), "shortcut_preferences")), std::nullopt);
    // An exception let out by the write would come through runTask and fail the test, so the bare
    // call is itself a check.
    runTask(remote.write(Json{{"locale", "pt"}}, signedIn()));
    ASSERT_EQ(service.requestsTo("PUT", "/auth/preferences").size(), 1u);
    // The body is the given object as it stands, with no wrapper around it.
    EXPECT_EQ(service.requestsTo("PUT", "/auth/preferences")[0].json(), (Json{{"locale", "pt"}}));
    // The client already logged both failed calls.
    EXPECT_TRUE(warningsOf("PreferencesTest").empty());
}

// A record the service holds but this client cannot decode is no absence: it reads as no copy, as
// before, and is kept in the log.
TEST_F(UserPreferencesRemoteTest, ARecordThatDoesNotDecodeIsLoggedAndReadsAsNoCopy) {
    // Both members are objects, so they pass the check for presence; the wrong types sit one level
    // deeper, where only the decoder of each data source meets them.
    const Json undecodable{{"user",
                            {{"notification_ui_preferences", {{"variant_colors", "loud"}}},
                             {"shortcut_preferences", {{"overrides", 5}}}}}};
    // Queued twice because each data source makes its own call.
    service.script("GET", "/auth/me", FakeResponse::ok(undecodable));
    service.script("GET", "/auth/me", FakeResponse::ok(undecodable));
    EXPECT_EQ(runTask(NotificationPreferencesRemoteDataSource(client).read(signedIn())), std::nullopt);
    EXPECT_EQ(runTask(ShortcutsRemoteDataSource(client).read(signedIn())), std::nullopt);
    // Exactly one entry for each source, under its own logger name: reading one member must not
    // report the other as broken.
    EXPECT_EQ(warningsOf("NotificationPreferencesRemote"),
              std::vector<std::string>{"preferences.undecodable"});
    EXPECT_EQ(warningsOf("ShortcutsRemote"), std::vector<std::string>{"preferences.undecodable"});

    // The counterpart with a well-formed member: it shows that the empty results above came from
    // the content and not from the way the source reads.
    service.script(
        "GET", "/auth/me",
        FakeResponse::ok(Json{{"user", {{"shortcut_preferences", {{"tutorial_completed", true}}}}}}));
    const auto read = runTask(ShortcutsRemoteDataSource(client).read(signedIn()));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->tutorialCompleted);
}

}  // namespace
}  // namespace nelvo::test
