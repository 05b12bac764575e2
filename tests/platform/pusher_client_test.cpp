/*
 * Runs the realtime client against a local fake server that speaks the Pusher protocol, together
 * with a fake service that authorises private channels. A test connects, subscribes and then
 * watches the client's signals; a subscription first goes to the service for approval and only
 * then to the realtime server. Waits for reconnects and pings run on manual timers, so they pass
 * at once, while socket traffic needs the real event loop and is awaited.
 */
#include "platform/realtime/pusher_client.h"

#include "eventually.h"
#include "fake_pusher_server.h"
#include "fake_service.h"
#include "manual_timers.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace nelvo {
namespace {

using namespace std::chrono_literals;
using test::FakePusherServer;
using test::FakeService;

// Fills in only the three values that the client insists on; TLS flag and path keep their defaults
// unless a test sets them.
PusherClientOptions optionsFor(std::string host, int port, std::string key) {
    PusherClientOptions options;
    options.host = std::move(host);
    options.port = port;
    options.appKey = std::move(key);
    return options;
}

TEST(PusherClientUrl, FollowsTlsFlagAndPath) {
    struct Case {
        bool tls;
        std::optional<std::string> path;
        const char* expected;
    };
    // A missing path and an empty one both lead to /app/ and the key. A given path is used as it
    // is, without the key, and gets a leading slash if it has none: socket becomes /socket.
    const Case cases[] = {
        {false, std::nullopt, "ws://rt.example:6001/app/k1"},
        {true, std::nullopt, "wss://rt.example:6001/app/k1"},
        {false, std::string(), "ws://rt.example:6001/app/k1"},
        {false, std::string("socket"), "ws://rt.example:6001/socket"},
        {true, std::string("/realtime/app/k1"), "wss://rt.example:6001/realtime/app/k1"},
    };
    for (const Case& c : cases) {
        PusherClientOptions options = optionsFor("rt.example", 6001, "k1");
        options.useTls = c.tls;
        options.wsPath = c.path;
        // The address is settled by the constructor, so no connection is needed to read it.
        EXPECT_EQ(PusherClient(options).url().toString(), QString::fromLatin1(c.expected));
    }
}

TEST(PusherClientUrl, RefusesMissingHostKeyOrPortOutOfRange) {
    // The checks run in the constructor, so bad options fail before any socket is opened. Port 0
    // and 65536 lie just outside the accepted range, and 65535 is its upper end.
    EXPECT_THROW(PusherClient(optionsFor("", 6001, "k")), std::invalid_argument);
    EXPECT_THROW(PusherClient(optionsFor("h", 0, "k")), std::invalid_argument);
    EXPECT_THROW(PusherClient(optionsFor("h", 65536, "k")), std::invalid_argument);
    EXPECT_THROW(PusherClient(optionsFor("h", 6001, "")), std::invalid_argument);
    EXPECT_NO_THROW(PusherClient(optionsFor("h", 65535, "k")));
}

class PusherClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service must run before the client is made, because the authorisation address is
        // built from its base address.
        ASSERT_TRUE(service.start());
        makeClient();
    }
    // Also called in the middle of a test to replace a client that was destroyed. The list of
    // states belongs to the fixture and goes on growing across clients.
    void makeClient() {
        PusherClientOptions options = optionsFor("127.0.0.1", pusher.port(), FakePusherServer::kAppKey);
        options.authEndpoint = QUrl(service.baseUrl() + QStringLiteral("broadcasting/auth"));
        // Passed as a function, so the headers are produced by a call and not stored in the
        // options.
        options.authorizer = [] {
            return HttpHeaders{
                {"Authorization", "Bearer tok-1"}, {"X-Tenant-Code", "ACME"}, {"X-Locale", "fr"}};
        };
        // From here on, the client's delays pass only when a test advances these timers.
        options.timers = timers.factory();
        client = std::make_unique<PusherClient>(std::move(options));
        // Connected before any call to connectToServer, so the first state, connecting, is
        // recorded too.
        QObject::connect(client.get(), &PusherClient::stateChanged,
                         [this](PusherConnectionState state) { states.push_back(state); });
    }

    // Waits for the connection before subscribing. A failed assertion leaves only this helper, not
    // the test that called it.
    void connectAndSubscribe(const QString& channel) {
        client->connectToServer();
        ASSERT_EVENTUALLY(client->state() == PusherConnectionState::connected);
        // The spy is set up before the call so that it cannot miss the signal.
        QSignalSpy subscribed(client.get(), &PusherClient::subscribed);
        client->subscribePrivate(channel);
        ASSERT_EVENTUALLY(subscribed.count() == 1);
    }

    FakeService service;
    // Works on top of the service and is therefore declared after it.
    FakePusherServer pusher{service};
    test::ManualTimers timers;
    std::unique_ptr<PusherClient> client;
    std::vector<PusherConnectionState> states;
};

TEST_F(PusherClientTest, AuthorisesPrivateChannelWithSocketIdAndDeliversEventsByName) {
    connectAndSubscribe(QStringLiteral("private-store.7"));

    const auto auths = service.requestsTo("POST", QStringLiteral("/broadcasting/auth"));
    ASSERT_EQ(auths.size(), 1u);
    const test::FakeRequest& auth = auths.front();
    // The socket id is known only once the server has accepted the connection, and the approval is
    // asked for that id and channel together.
    EXPECT_EQ(auth.json(),
              (Json{{"socket_id", client->socketId()->toStdString()}, {"channel_name", "private-store.7"}}));
    EXPECT_EQ(auth.header("Content-Type"), "application/json");
    EXPECT_EQ(auth.header("Accept"), "application/json");
    EXPECT_EQ(auth.header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(auth.header("X-Tenant-Code"), "ACME");
    EXPECT_EQ(auth.header("X-Locale"), "fr");
    // A multiset keeps duplicates, so subscribing twice to the channel would show.
    EXPECT_EQ(pusher.subscriptions(), (std::multiset<QString>{QStringLiteral("private-store.7")}));

    std::vector<std::tuple<QString, QString, Json>> events;
    QObject::connect(client.get(), &PusherClient::eventReceived,
                     [&](const QString& channel, const QString& event, const Json& data) {
                         events.emplace_back(channel, event, data);
                     });
    // The data is a JSON string whose text happens to be JSON. It has to arrive as that same
    // string, not as a parsed object.
    pusher.trigger(QStringLiteral("private-store.7"), QStringLiteral("sync.changed"),
                   Json(R"({"store_id":"7","resource":"products"})"));
    ASSERT_EVENTUALLY(events.size() == 1u);
    EXPECT_EQ(events[0], std::make_tuple(QStringLiteral("private-store.7"), QStringLiteral("sync.changed"),
                                         Json(R"({"store_id":"7","resource":"products"})")));
}

TEST_F(PusherClientTest, RefusedAuthorisationFailsTheSubscription) {
    service.script("POST", QStringLiteral("/broadcasting/auth"),
                   test::FakeResponse::json(403, Json{{"message", "Forbidden."}}));
    client->connectToServer();
    ASSERT_EVENTUALLY(client->state() == PusherConnectionState::connected);
    QSignalSpy failed(client.get(), &PusherClient::subscriptionFailed);
    client->subscribePrivate(QStringLiteral("private-store.7"));
    ASSERT_EVENTUALLY(failed.count() == 1);
    // The second argument of the first signal is the reason, which must name the HTTP status.
    EXPECT_TRUE(failed[0][1].toString().contains(QStringLiteral("403")));
    // After a refusal nothing may be sent to the realtime server for this channel.
    EXPECT_TRUE(pusher.subscriptions().empty());
}

// A listener may let the client go inside a signal of its socket or of an authorisation reply; the
// socket and the reply are still emitting then.
TEST_F(PusherClientTest, AClientDestroyedByItsListenerEndsCleanly) {
    connectAndSubscribe(QStringLiteral("private-store.7"));
    // Destroys the client while it is still emitting this very signal, so the code that emits must
    // not touch the client afterwards.
    QObject::connect(client.get(), &PusherClient::eventReceived, [this] { client.reset(); });
    pusher.trigger(QStringLiteral("private-store.7"), QStringLiteral("sync.changed"), Json::object());
    ASSERT_EVENTUALLY(client == nullptr);

    makeClient();
    service.script("POST", QStringLiteral("/broadcasting/auth"),
                   test::FakeResponse::json(403, Json{{"message", "Forbidden."}}));
    client->connectToServer();
    ASSERT_EVENTUALLY(client->state() == PusherConnectionState::connected);
    // The same again from the other source of signals, a refused authorisation reply.
    QObject::connect(client.get(), &PusherClient::subscriptionFailed, [this] { client.reset(); });
    client->subscribePrivate(QStringLiteral("private-store.8"));
    ASSERT_EVENTUALLY(client == nullptr);
    // Objects released with deleteLater wait for the event loop. Running their deletion here makes
    // a problem in it show up in this test and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PusherClientTest, ReconnectsWithBackOffAfterTheServerDropsIt) {
    connectAndSubscribe(QStringLiteral("private-store.7"));
    // Copied now because the id is cleared when the connection drops.
    const QString firstId = *client->socketId();

    pusher.dropAll();
    ASSERT_EVENTUALLY(client->state() == PusherConnectionState::reconnecting);
    EXPECT_FALSE(client->socketId().has_value());
    // The first retry is due after 1000 ms. At 999 ms nothing may happen, and the last millisecond
    // below sets it off.
    timers.advance(999ms);
    // Real time, to let an unwanted connection reach the server before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(pusher.acceptedCount(), 1);

    timers.advance(1ms);
    ASSERT_EVENTUALLY(client->state() == PusherConnectionState::connected);
    EXPECT_EQ(pusher.acceptedCount(), 2);
    EXPECT_NE(*client->socketId(), firstId);
    // A retry goes from reconnecting straight to connected; connecting appears only for the first
    // attempt.
    EXPECT_EQ(states, (std::vector{PusherConnectionState::connecting, PusherConnectionState::connected,
                                   PusherConnectionState::reconnecting, PusherConnectionState::connected}));
}

TEST_F(PusherClientTest, PingsAfterSilenceAndAnswersServerPings) {
    client->connectToServer();
    ASSERT_EVENTUALLY(client->state() == PusherConnectionState::connected);
    // Counts the frames that the server has received with this event name; a frame without one is
    // read as an empty name and does not match.
    const auto sent = [this](const char* event) {
        return std::count_if(pusher.received().begin(), pusher.received().end(),
                             [event](const Json& frame) { return frame.value("event", "") == event; });
    };
    // After 120 s without traffic the client sends a ping of its own.
    timers.advance(120s);
    ASSERT_EVENTUALLY(sent("pusher:ping") == 1);
    // The pong arrived, so the connection outlives the pong time-out.
    QTest::qWait(20);
    // Long enough for an unanswered ping to end the connection, so still being connected means the
    // pong was taken into account. The accepted count rules out a quick reconnect in between.
    timers.advance(30s);
    QTest::qWait(50);
    EXPECT_EQ(client->state(), PusherConnectionState::connected);
    EXPECT_EQ(pusher.acceptedCount(), 1);
}

TEST_F(PusherClientTest, DisconnectStopsReconnecting) {
    client->connectToServer();
    ASSERT_EVENTUALLY(client->state() == PusherConnectionState::connected);
    client->disconnectFromServer();
    // The state changes within the call, so nothing is awaited here, whereas the server notices
    // the closed socket only later.
    EXPECT_EQ(client->state(), PusherConnectionState::disconnected);
    // Far past the 1 s of a first retry, so a reconnect left pending would have fired.
    timers.advance(60s);
    QTest::qWait(50);
    EXPECT_EQ(pusher.acceptedCount(), 1);
    EXPECT_EVENTUALLY(pusher.connectionCount() == 0);
}

}  // namespace
}  // namespace nelvo
