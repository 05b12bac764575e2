/*
 * Checks how the shortcuts repository reconciles two copies of a user's shortcut preferences: one
 * in the device store, one held by the fake service. Each test seeds one or both copies, runs a
 * load through the container's repository provider, then looks at the returned value, the stored
 * text and the requests the service recorded. The copies are compared by their update time, so the
 * seeded timestamps decide the outcome. The remaining tests cover a missing server copy, no
 * session, an unreadable device copy and a service that answers 503.
 */
#include "shortcuts_fixture.h"

#include "core/logging/nelvo_logger.h"
#include "core/session/user_preference_key.h"

namespace nelvo::test {
namespace {

// Spelled out as a literal so the tests also pin the storage key format. Writes go through
// userPreferenceKey(session) and are read back here, so a changed format fails the merge test.
const QString kOwnerKey = QStringLiteral("nelvo_pos.shortcuts.ACME.user-acme-owner");

// The time must parse, because the optional is dereferenced unchecked. The hints flag tells two
// copies apart even when their times are equal.
UserShortcutsPreferences stamped(const char* time, bool hints) {
    UserShortcutsPreferences prefs;
    prefs.showShortcutHints = hints;
    prefs.updatedAt = *DateTime::tryParse(time);
    return prefs;
}

class ShortcutsRepositoryTest : public ShortcutsTest {
protected:
    // Edits the fake's state directly, so seeding a server copy leaves no PUT in the request log.
    void putServerCopy(const Json& prefs) {
        service.state()["auth"]["preferences"]["user-acme-owner"]["shortcut_preferences"] = prefs;
    }
    UserShortcutsPreferences load(const std::optional<AppSession>& session) {
        auto repository = shortcutsContainer().read(shortcutsRepositoryProvider);
        return runTask(repository->load(session));
    }
    std::vector<FakeRequest> puts() const { return service.requestsTo("PUT", "/auth/preferences"); }
};

TEST_F(ShortcutsRepositoryTest, NewerCopyWinsTheMerge) {
    struct Case {
        const char* name;
        const char* device;
        const char* server;
        bool serverWins;
        bool pushed;
    };
    const Case cases[] = {
        {"newer server copy is written to the device only", "2026-01-01T00:00:00Z", "2026-02-01T00:00:00Z",
         true, false},
        {"newer device copy is sent to the service", "2026-02-01T00:00:00Z", "2026-01-01T00:00:00Z", false,
         true},
        {"equal times keep the device copy", "2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z", false, false},
    };
    const AppSession session = storeSignedInSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserShortcutsPreferences device = stamped(c.device, true);
        const UserShortcutsPreferences server = stamped(c.server, false);
        shortcutsContainer()
            .read(shortcutsLocalDataSourceProvider)
            ->write(userPreferenceKey(session), device);
        putServerCopy(server.toJson());
        // The service logs requests across loop rounds. Without clearing, the PUT of the second
        // case would still be counted in the third, which expects none.
        service.clearRequests();

        const UserShortcutsPreferences loaded = load(session);

        EXPECT_EQ(loaded, c.serverWins ? server : device);
        EXPECT_EQ(UserShortcutsPreferences::fromJson(Json::parse(storedText(kOwnerKey)->toStdString())),
                  c.serverWins ? server : device);
        if (c.pushed) {
            // The load can return before the push arrives, so the PUT is polled for instead of
            // being checked at once.
            ASSERT_EVENTUALLY(puts().size() == 1u);
            const Json body = puts()[0].json();
            EXPECT_EQ(body["locale"], "en");
            EXPECT_EQ(UserShortcutsPreferences::fromJson(body["shortcut_preferences"]), device);
            EXPECT_EQ(puts()[0].header("authorization"),
                      "Bearer " + QByteArray::fromStdString(session.token));
        } else {
            // An absent request cannot be polled for, so the test gives a late push 50 ms to show
            // up before it checks.
            QTest::qWait(50);
            EXPECT_TRUE(puts().empty());
        }
    }
}

TEST_F(ShortcutsRepositoryTest, WithoutAServerCopyNothingIsWrittenAnywhere) {
    const AppSession session = storeSignedInSession();
    EXPECT_EQ(load(session), UserShortcutsPreferences{});
    QTest::qWait(50);
    EXPECT_FALSE(storedText(kOwnerKey).has_value());
    EXPECT_TRUE(puts().empty());
    EXPECT_EQ(service.requestsTo("GET", "/auth/me").size(), 1u);
}

TEST_F(ShortcutsRepositoryTest, SignedOutUsesTheAnonymousKeyAndNeverAsksTheService) {
    const UserShortcutsPreferences device = stamped("2026-01-01T00:00:00Z", false);
    shortcutsContainer()
        .read(shortcutsLocalDataSourceProvider)
        ->write(userPreferenceKey(std::nullopt), device);
    EXPECT_EQ(load(std::nullopt), device);
    EXPECT_TRUE(storedText(QStringLiteral("nelvo_pos.shortcuts.local.anonymous")).has_value());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ShortcutsRepositoryTest, ADamagedDeviceCopyFailsTheLoadWithAWarningUntilPreferencesAreSavedAgain) {
    const AppSession session = storeSignedInSession();
    // Valid JSON of the wrong shape: overrides is an array where the decoder wants an object, so
    // reading it fails although parsing succeeds.
    prefsStore->setString(kOwnerKey, QStringLiteral(R"({"overrides": [1, 2]})"));
    // Entries left from earlier work could hold the same event and make the check below pass
    // without this load having warned.
    log_buffer::clearForTests();
    putServerCopy(stamped("2026-02-01T00:00:00Z", false).toJson());

    auto repository = shortcutsContainer().read(shortcutsRepositoryProvider);
    EXPECT_ANY_THROW(runTask(repository->load(session)));
    bool warned = false;
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        warned = warned || entry.event == "shortcuts.local_preferences_unreadable";
    }
    EXPECT_TRUE(warned);
    EXPECT_EQ(storedText(kOwnerKey), QStringLiteral(R"({"overrides": [1, 2]})")) << "nothing overwrote it";

    const UserShortcutsPreferences saved = stamped("2026-03-01T00:00:00Z", false);
    runTask(repository->save("en", saved, session));
    EXPECT_FALSE(load(session).showShortcutHints);
}

TEST_F(ShortcutsRepositoryTest, AnUnreachableServiceLeavesTheDeviceCopyAlone) {
    const AppSession session = storeSignedInSession();
    const UserShortcutsPreferences device = stamped("2026-01-01T00:00:00Z", false);
    shortcutsContainer().read(shortcutsLocalDataSourceProvider)->write(userPreferenceKey(session), device);
    // Scripted answers are used up one per request, so four of them cover a load that tries the
    // GET up to four times.
    service.script("GET", "/auth/me", FakeResponse::json(503, Json{{"message", "down"}}));
    service.script("GET", "/auth/me", FakeResponse::json(503, Json{{"message", "down"}}));
    service.script("GET", "/auth/me", FakeResponse::json(503, Json{{"message", "down"}}));
    service.script("GET", "/auth/me", FakeResponse::json(503, Json{{"message", "down"}}));
    EXPECT_EQ(load(session), device);
}

}  // namespace
}  // namespace nelvo::test
