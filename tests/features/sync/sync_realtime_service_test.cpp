/*
 * Runs a SyncRealtimeService against a fake REST service and a fake Pusher server, and checks how
 * the sync channel is opened, kept alive and closed. The fixture stores a channel config in the
 * REST service, and configureForSession fetches it before a socket is opened. Connecting and
 * authorising go on after that task has returned, so the tests poll for their outcome. Events and
 * status changes arrive through signals and pile up in two vectors, while reconnect delays run on
 * manual timers that a test must advance itself.
 */
#include "features/sync/data/sync_realtime_service.h"

#include "eventually.h"
#include "fake_pusher_server.h"
#include "manual_timers.h"
#include "sync_remote_fixture.h"

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

using namespace std::chrono_literals;
using Status = SyncRealtimeConnectionStatus;

// Pusher channels whose names start with private- need authorisation, so subscribing to this one
// leads to a POST to the auth endpoint.
const QString kChannel = QStringLiteral("private-sync.ACME.MAIN");

class SyncRealtimeServiceTest : public SyncRemoteTest {
protected:
    void SetUp() override {
        SyncRemoteTest::SetUp();
        client->setLocaleCode(QStringLiteral("fr"));
        useConfig(pusher.config(kChannel.toStdString()));
        realtime = std::make_unique<SyncRealtimeService>(remote, client, timers.factory());
        QObject::connect(realtime.get(), &SyncRealtimeService::eventReceived,
                         [this](const RealtimeSyncEvent& event) { events.push_back(event); });
        QObject::connect(realtime.get(), &SyncRealtimeService::statusChanged,
                         [this](const SyncRealtimeStatusSnapshot& status) { statuses.push_back(status); });
    }

    // Takes effect at the next config fetch, so call it before configure().
    void useConfig(Json config) { service.state()["sync"]["realtime"] = std::move(config); }

    // Signs in first, so that the config request already carries the session's credentials. With
    // nullopt only the realtime service hears of it; the earlier sign-in is not undone here.
    void configure(const std::optional<AppSession>& session) {
        if (session) {
            signIn(*session);
        }
        runTask(realtime->configureForSession(session));
    }

    // Waits for both ends: the service's own status, then the server's record of the subscription.
    // An event triggered straight afterwards therefore has a subscriber.
    void connectAndSubscribe() {
        configure(tenantSession());
        ASSERT_EVENTUALLY(realtime->status().status == Status::connected);
        ASSERT_EVENTUALLY(pusher.subscriptions().count(kChannel) == 1);
    }

    // Tells a configure() that started a new round from one that was ignored, since a new round
    // fetches the config again.
    std::size_t configRequests() const {
        return service.requestsTo("GET", QStringLiteral("/sync/realtime-config")).size();
    }

    FakePusherServer pusher{service};
    ManualTimers timers;
    // Declared after the server and the timers, so it is destroyed before them.
    std::unique_ptr<SyncRealtimeService> realtime;
    std::vector<RealtimeSyncEvent> events;
    std::vector<SyncRealtimeStatusSnapshot> statuses;
};

TEST_F(SyncRealtimeServiceTest, ConnectsToTheAppPathAndAuthorisesTheChannelWithTheRestHeaders) {
    connectAndSubscribe();

    EXPECT_EQ(realtime->client()->url(), QUrl(QStringLiteral("ws://127.0.0.1:%1/app/%2")
                                                  .arg(pusher.port())
                                                  .arg(QLatin1String(FakePusherServer::kAppKey))));
    const auto auths = service.requestsTo("POST", QStringLiteral("/broadcasting/auth"));
    ASSERT_EQ(auths.size(), 1u);
    EXPECT_EQ(auths[0].json(), (Json{{"socket_id", realtime->client()->socketId()->toStdString()},
                                     {"channel_name", kChannel.toStdString()}}));
    EXPECT_EQ(auths[0].header("Authorization"), "Bearer token-abc");
    EXPECT_EQ(auths[0].header("X-Tenant-Code"), "ACME");
    EXPECT_EQ(auths[0].header("X-Locale"), "fr");
    EXPECT_EQ(auths[0].header("Content-Type"), "application/json");
    EXPECT_EQ(realtime->status(),
              (SyncRealtimeStatusSnapshot{Status::connected, kChannel.toStdString(), std::nullopt}));
}

TEST_F(SyncRealtimeServiceTest, EventsOfTheConfiguredNameReachTheListener) {
    connectAndSubscribe();

    pusher.trigger(kChannel, QStringLiteral("other.event"), Json(R"({"store_id":"X"})"));
    // Json(...) around text makes a JSON string that needs decoding again, while the braces below
    // make a real object; both forms of payload must work.
    pusher.trigger(kChannel, QStringLiteral("sync.changed"),
                   Json(R"({"store_id":"MAIN","resource":"roles"})"));
    pusher.trigger(kChannel, QStringLiteral("sync.changed"), Json{{"store_id", 7}, {"branch_id", " CITY "}});
    // A payload that is empty or cannot be parsed still yields an event, with no fields set. Five
    // triggers thus give four events, the one lost being other.event.
    pusher.trigger(kChannel, QStringLiteral("sync.changed"), Json(""));
    pusher.trigger(kChannel, QStringLiteral("sync.changed"), Json("{not json"));

    ASSERT_EVENTUALLY(events.size() == 4u);
    EXPECT_EQ(events[0], (RealtimeSyncEvent{"MAIN", std::nullopt, "roles"}));
    EXPECT_EQ(events[1], (RealtimeSyncEvent{"7", "CITY", std::nullopt}));
    EXPECT_EQ(events[2], RealtimeSyncEvent{});
    EXPECT_EQ(events[3], RealtimeSyncEvent{});
}

TEST_F(SyncRealtimeServiceTest, ReconnectsAndSubscribesAgainAfterTheServerDropsIt) {
    connectAndSubscribe();

    pusher.dropAll();
    // The drop must be noticed before the clock moves, so that the retry is already waiting when
    // the second passes.
    ASSERT_EVENTUALLY(realtime->status().status == Status::connecting);
    timers.advance(1s);
    ASSERT_EVENTUALLY(pusher.acceptedCount() == 2 && pusher.subscriptions().count(kChannel) == 1);
    EXPECT_EQ(realtime->status().status, Status::connected);
    // Pusher authorisation is tied to the socket id, so the new connection needs a second one.
    EXPECT_EQ(service.requestsTo("POST", QStringLiteral("/broadcasting/auth")).size(), 2u);

    pusher.trigger(kChannel, QStringLiteral("sync.changed"), Json(R"({"resource":"products"})"));
    ASSERT_EVENTUALLY(events.size() == 1u);
    EXPECT_EQ(events[0].resource, "products");
}

TEST_F(SyncRealtimeServiceTest, AuthEndpointOnAnotherOriginIsNeverSentTheToken) {
    FakeService other;
    ASSERT_TRUE(other.start());
    // The first endpoint names another server, the second asks for https on the service's port,
    // and the third puts a user name before the host.
    const std::string endpoints[] = {
        (other.baseUrl() + QStringLiteral("broadcasting/auth")).toStdString(),
        "https://127.0.0.1:" + std::to_string(service.port()) + "/api/v1/broadcasting/auth",
        "http://user@127.0.0.1:" + std::to_string(service.port()) + "/api/v1/broadcasting/auth",
    };
    for (const std::string& endpoint : endpoints) {
        SCOPED_TRACE(endpoint);
        useConfig(pusher.config(kChannel.toStdString(), endpoint));
        // Clears the previous round's scope, so that the same tenant session is not taken for a
        // repeat.
        configure(std::nullopt);
        configure(tenantSession());
        EXPECT_EQ(realtime->status(),
                  (SyncRealtimeStatusSnapshot{Status::unavailable, kChannel.toStdString(), std::nullopt}));
        EXPECT_EQ(realtime->client(), nullptr);
    }
    // Something that must not happen cannot be polled for, so a late request gets 50 ms to show
    // up.
    QTest::qWait(50);
    EXPECT_TRUE(other.requests().empty());
    EXPECT_TRUE(service.requestsTo("POST", QStringLiteral("/broadcasting/auth")).empty());
    EXPECT_EQ(pusher.acceptedCount(), 0);
}

TEST_F(SyncRealtimeServiceTest, UnusableSettingsOrNoStoreLeaveTheChannelUnconnected) {
    Json noAuth = pusher.config(kChannel.toStdString());
    noAuth.erase("auth_endpoint");
    useConfig(noAuth);
    configure(tenantSession());
    EXPECT_EQ(realtime->status(),
              (SyncRealtimeStatusSnapshot{Status::unavailable, kChannel.toStdString(), std::nullopt}));

    AppSession noStore = tenantSession();
    noStore.store.reset();
    configure(noStore);
    // Without a store the old config is dropped and no new one is fetched: the count stays at 1
    // from the first configure().
    EXPECT_EQ(realtime->status().status, Status::disconnected);
    EXPECT_FALSE(realtime->config().has_value());
    EXPECT_EQ(configRequests(), 1u);
}

TEST_F(SyncRealtimeServiceTest, SameScopeWhileConnectingIsIgnoredAndAnotherBranchReconnects) {
    configure(tenantSession());
    // Comes before the connection is up, and must not start a second fetch.
    configure(tenantSession());
    EXPECT_EQ(configRequests(), 1u);
    ASSERT_EVENTUALLY(realtime->status().status == Status::connected);

    configure(tenantSession("HARBOUR"));
    EXPECT_EQ(configRequests(), 2u);
    ASSERT_EVENTUALLY(pusher.acceptedCount() == 2 && realtime->status().status == Status::connected);
    // The old socket may close after the new one is accepted, so the count can be 2 for a moment.
    EXPECT_EVENTUALLY(pusher.connectionCount() == 1);
}

TEST_F(SyncRealtimeServiceTest, RefusedAuthorisationEndsInTheErrorStatus) {
    service.script("POST", QStringLiteral("/broadcasting/auth"),
                   FakeResponse::json(403, Json{{"message", "Forbidden."}}));
    configure(tenantSession());
    ASSERT_EVENTUALLY(realtime->status().status == Status::error);
    EXPECT_EQ(realtime->status().channelName, kChannel.toStdString());
    EXPECT_NE(realtime->status().detail.value_or("").find("403"), std::string::npos);
}

TEST_F(SyncRealtimeServiceTest, DisposeDisconnectsAndPublishesNothingMore) {
    connectAndSubscribe();
    // Counted before dispose(), so a status published by dispose() itself would fail the test too.
    const std::size_t published = statuses.size();
    realtime->dispose();
    EXPECT_EQ(realtime->client(), nullptr);
    EXPECT_EVENTUALLY(pusher.connectionCount() == 0);
    runTask(realtime->configureForSession(tenantSession()));
    EXPECT_EQ(statuses.size(), published);
    EXPECT_EQ(configRequests(), 1u);
}

}  // namespace
}  // namespace nelvo::test
