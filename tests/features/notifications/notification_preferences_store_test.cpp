/*
 * Checks how notification preferences are kept in two places, on the device and at the service,
 * and which copy wins. A load compares the time stamps of both copies, then publishes the newer
 * one and brings the older place up to date. A patch changes the current value, stores it on the
 * device and sends it on in the background, if there is a session. The tests run the real
 * providers against an in-memory store and a scripted service, so they can look at the stored text
 * and at the requests. Sending goes on after a call has returned, hence the waits.
 */
#include "features/auth/auth_fixture.h"
#include "features/notifications/data/notification_preferences_providers.h"
#include "features/notifications/presentation/notification_preferences_controller.h"
#include "platform/preferences_store.h"

#include "eventually.h"
#include "fixed_clock.h"
#include "run_task.h"

#include <QTest>

namespace nelvo::test {
namespace {

// The part after "notifications." is the scope handed to the local data source, here
// "ACME.user-acme-owner"; the data source adds the rest.
const QString kOwnerKey = QStringLiteral("nelvo_pos.notifications.ACME.user-acme-owner");
const QString kAnonymousKey = QStringLiteral("nelvo_pos.notifications.local.anonymous");

// The margin marks which copy a test is looking at, and the time decides which one wins. The time
// must parse, as the result is dereferenced unchecked.
NotificationUIPreferences stamped(const char* time, double margin) {
    NotificationUIPreferences p;
    p.edgeMargin = margin;
    p.updatedAt = *DateTime::tryParse(time);
    return p;
}

// Runs the task to its end and turns an exception into its message, so that a test can compare
// texts. "no failure" stands for a normal return.
std::string failureOf(QCoro::Task<void> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

class NotificationPreferencesStoreTest : public AuthTest {
protected:
    // Hides the setup of the container: the first call puts the test's store and clock in place,
    // later calls just return it. Tests must come through here before they read a preferences
    // provider, or it would be built without them.
    ProviderContainer& c() {
        ProviderContainer& c = container();
        if (!wired_) {
            wired_ = true;
            c.overrideWithValue(preferencesStoreProvider,
                                std::static_pointer_cast<PreferencesStore>(prefsStore));
            c.overrideWithValue(notificationPreferencesClockProvider, static_cast<const Clock*>(&clock));
        }
        return c;
    }
    std::shared_ptr<NotificationPreferencesController> prefs() {
        return c().notifier(notificationPreferencesControllerProvider);
    }
    NotificationUIPreferences loadPrefs() {
        return runTask(c().future(notificationPreferencesControllerProvider));
    }
    // The session is stored first and the overrides are set next, so that restore() finds both in
    // place.
    AppSession signIn() {
        AppSession session = storeSignedInSession();
        c();
        restore();
        return session;
    }
    // Writes into the service's state directly, so no request is recorded.
    void putServerCopy(const Json& json) {
        service.state()["auth"]["preferences"]["user-acme-owner"]["notification_ui_preferences"] = json;
    }
    // Reads the raw store and not the controller, so it shows what was really saved. Nothing under
    // the key gives nullopt.
    std::optional<NotificationUIPreferences> storedAt(const QString& key) const {
        const auto text = prefsStore->getString(key);
        if (!text) {
            return std::nullopt;
        }
        return NotificationUIPreferences::fromJson(Json::parse(text->toStdString()));
    }
    std::vector<FakeRequest> puts() const { return service.requestsTo("PUT", "/auth/preferences"); }

    // Shared with the container, which lets a test see what the providers wrote.
    std::shared_ptr<InMemoryPreferencesStore> prefsStore = std::make_shared<InMemoryPreferencesStore>();
    FixedClock clock;

private:
    bool wired_ = false;
};

// The device copy has a margin of 30 and the server copy 40, so the margin alone tells which was
// taken. On equal times the device copy stays and nothing is sent, which avoids a pointless write
// at each load.
TEST_F(NotificationPreferencesStoreTest, TheStrictlyNewerCopyWins) {
    struct Case {
        const char* name;
        const char* device;
        const char* server;
        bool serverWins;
        bool pushed;
    };
    const Case cases[] = {
        {"a newer server copy is written to the device only", "2026-01-01T00:00:00Z", "2026-02-01T00:00:00Z",
         true, false},
        {"a newer device copy is sent to the service", "2026-02-01T00:00:00Z", "2026-01-01T00:00:00Z", false,
         true},
        {"equal times keep the device copy and send nothing", "2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z",
         false, false},
    };
    const AppSession session = storeSignedInSession();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const NotificationUIPreferences device = stamped(k.device, 30);
        const NotificationUIPreferences server = stamped(k.server, 40);
        c().read(notificationPreferencesLocalDataSourceProvider)->write("ACME.user-acme-owner", device);
        putServerCopy(server.toJson());
        // Drops the requests of the case before, so that its PUT is not counted here.
        service.clearRequests();

        auto repository = c().read(notificationPreferencesRepositoryProvider);
        const NotificationUIPreferences loaded = runTask(repository->load(session));

        EXPECT_EQ(loaded.edgeMargin, k.serverWins ? 40 : 30);
        EXPECT_EQ(storedAt(kOwnerKey)->edgeMargin, k.serverWins ? 40 : 30);
        if (k.pushed) {
            // The load returns without waiting for the push, so the request may arrive a little
            // later.
            ASSERT_EVENTUALLY(puts().size() == 1u);
            const Json body = puts()[0].json();
            EXPECT_EQ(body["locale"], "en");
            EXPECT_EQ(body["notification_ui_preferences"]["edge_margin"], 30.0);
        } else {
            // Gives a PUT that should not happen the time to show up before its absence is
            // checked.
            QTest::qWait(50);
            EXPECT_TRUE(puts().empty());
        }
    }
}

// Without a session the anonymous key is used, and changes stay on the device while still being
// published.
TEST_F(NotificationPreferencesStoreTest, WithoutASessionNothingIsAskedOrSent) {
    c();
    restore();
    loadPrefs();
    runTask(prefs()->patch([](NotificationUIPreferences p) {
        p.offsetX = 12;
        return p;
    }));
    QTest::qWait(50);
    EXPECT_TRUE(service.requests().empty());
    ASSERT_TRUE(storedAt(kAnonymousKey));
    EXPECT_EQ(storedAt(kAnonymousKey)->offsetX, 12);
    EXPECT_EQ(c().read(notificationPreferencesValueProvider).offsetX, 12);
}

// The ten steps give margins from 12 to 8 + 4 * 10 = 48. Each is stored on the device at once, but
// the sends are merged, so the service may miss the values between but must end on 48.
TEST_F(NotificationPreferencesStoreTest, ASliderDragSendsAtMostTwoPutsEndingOnTheLastValue) {
    signIn();
    loadPrefs();
    service.clearRequests();
    for (int step = 1; step <= 10; ++step) {
        runTask(prefs()->patch([step](NotificationUIPreferences p) {
            p.edgeMargin = 8 + 4 * step;
            return p;
        }));
    }
    EXPECT_EQ(storedAt(kOwnerKey)->edgeMargin, 48);
    ASSERT_EVENTUALLY(!puts().empty() &&
                      puts().back().json()["notification_ui_preferences"]["edge_margin"] == 48.0);
    // Leaves time for a surplus third PUT before counting.
    QTest::qWait(100);
    EXPECT_LE(puts().size(), 2u);
    EXPECT_EQ(service.state()["auth"]["preferences"]["user-acme-owner"]["notification_ui_preferences"]
                             ["edge_margin"],
              48.0);
}

// The server copy is stamped far ahead, so it would win any comparison. The save must stand simply
// because it happened after the load had begun.
TEST_F(NotificationPreferencesStoreTest, ALoadThatStartedBeforeASaveNeitherPublishesNorWritesOverIt) {
    signIn();
    putServerCopy(stamped("2030-01-01T00:00:00Z", 44).toJson());
    // The 200 ms delay keeps the load open while the patch below is made and saved.
    service.script(
        "GET", "/auth/me",
        FakeResponse::ok(
            Json{{"user",
                  {{"id", "user-acme-owner"},
                   {"notification_ui_preferences", stamped("2030-01-01T00:00:00Z", 44).toJson()}}}})
            .after(200));
    // Reading the provider is what starts the load.
    EXPECT_TRUE(c().read(notificationPreferencesControllerProvider).isLoading());
    runTask(prefs()->patch([](NotificationUIPreferences p) {
        p.edgeMargin = 10;
        return p;
    }));
    // Longer than the scripted delay, so the late answer has arrived before the checks.
    QTest::qWait(400);
    EXPECT_EQ(service.requestsTo("GET", "/auth/me").size(), 1u) << "the load did run";
    EXPECT_EQ(c().read(notificationPreferencesValueProvider).edgeMargin, 10);
    EXPECT_EQ(storedAt(kOwnerKey)->edgeMargin, 10);
}

TEST_F(NotificationPreferencesStoreTest, ImportAndExport) {
    c();
    restore();
    loadPrefs();
    // This is valid JSON but not an object, so it gets a message of its own. In the next line the
    // text does not parse at all, and just the fact of a failure is checked.
    EXPECT_EQ(failureOf(prefs()->importJson("[1, 2]")), "Expected a JSON object.");
    EXPECT_NE(failureOf(prefs()->importJson("{not json")), "no failure");
    EXPECT_FALSE(storedAt(kAnonymousKey)) << "a failed import saves nothing";

    // A profile exported elsewhere: imported, it is added and made active, the settings stay.
    NotificationUIPreferences elsewhere;
    elsewhere.titleSize = 22;
    // The profile takes over the settings of the moment, so "Floor" carries the title size of 22.
    elsewhere = elsewhere.upsertProfile("Floor", clock);
    c().read(notificationPreferencesLocalDataSourceProvider)->write("local.anonymous", elsewhere);
    // The write above went past the controller, so it has to be made to load again.
    c().invalidate(notificationPreferencesControllerProvider);
    loadPrefs();
    const QString exported = prefs()->exportJson("Floor");
    EXPECT_TRUE(exported.startsWith("{\n  \"export_type\": \"notification_profile\",\n  \"profile\": {"));
    EXPECT_EQ(prefs()->exportJson("Missing"), prefs()->exportJson())
        << "an unknown name gives the whole record";
    EXPECT_EQ(Json::parse(prefs()->exportJson().toStdString())["title_size"], 22.0);

    // Removes "Floor" and sets the title size back to 16, so whatever is found afterwards came
    // from the import.
    runTask(prefs()->resetDefaults());
    runTask(prefs()->importJson(exported));
    const NotificationUIPreferences after = prefs()->current();
    EXPECT_EQ(after.profiles.keys(), (QStringList{"default", "Floor"}));
    EXPECT_EQ(after.activeProfileName, "Floor");
    EXPECT_EQ(after.titleSize, 16) << "the current settings are not replaced";
    EXPECT_EQ(after.profiles.get("Floor")->preferences->titleSize, 22);

    EXPECT_EQ(failureOf(prefs()->importJson(R"({"profile": 3})", true)),
              "The profile member must be a JSON object.");
    // With true the object is taken as a profile even though it is a bare record, and without a
    // name it is called "Profile".
    runTask(prefs()->importJson(R"({"title_size": 11})", true));
    EXPECT_EQ(prefs()->current().activeProfileName, "Profile");
    // Without the flag, a profile member that is not an object does not turn the record into a
    // profile, so the title size of 11 replaces the current one.
    runTask(prefs()->importJson(R"({"title_size": 11, "profile": 3})"));
    EXPECT_EQ(prefs()->current().titleSize, 11) << "a whole record";
    EXPECT_EQ(storedAt(kAnonymousKey)->titleSize, 11);
}

}  // namespace
}  // namespace nelvo::test
