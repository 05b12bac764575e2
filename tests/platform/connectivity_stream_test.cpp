/*
 * Drives the connectivity stream and its reachability probe with scripted readings and a clock
 * moved by hand. On each tick the stream asks the platform source; when that says offline or
 * fails, or when the service is in doubt, the probe's answer decides, and the resulting reading
 * goes to a callback if it counts as a change. The probe limits how often it really asks, so clock
 * and tick have to move together. The last tests replace the scripted parts with real requests to
 * a local fake service and with the real platform source.
 */
#include "platform/connectivity/connectivity_stream.h"
#include "fake_service.h"
#include "fixed_clock.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QTest>

#include <deque>

namespace nelvo {
namespace {

using namespace std::chrono_literals;
using K = ConnectionKind;

// Plays back a list of platform readings, one for each check. The list must not be empty when a
// check is made, since the front element is read without a test.
class ScriptedSource final : public ConnectivitySource {
public:
    std::deque<std::optional<ConnectivityReading>> readings;  // nullopt: a platform error
    QCoro::Task<ConnectivityReading> checkConnectivity() override {
        std::optional<ConnectivityReading> next = readings.front();
        // The last reading is kept and repeated, so a test may poll more often than it has
        // readings.
        if (readings.size() > 1) {
            readings.pop_front();
        }
        if (!next) {
            // Thrown inside a coroutine, so the error reaches whoever awaits the task.
            throw ConnectivityPlatformError("plug-in failed");
        }
        co_return *next;
    }
};

// Stores the stream's tick function in a slot that the test owns and calls itself, so no real time
// has to pass. The slot is held by plain pointer and must outlive the stream that owns this
// ticker.
class ManualTicker final : public PeriodicTicker {
public:
    explicit ManualTicker(std::function<void()>* slot) : slot_(slot) {}
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override {
        // Ties the stream to the same 10 s step by which poll() moves the clock.
        EXPECT_EQ(interval, 10s);
        *slot_ = std::move(onTick);
    }
    // Emptying the slot makes a later poll() stop at its assertion instead of calling a stopped
    // stream.
    void stop() override { *slot_ = {}; }

private:
    std::function<void()>* slot_;
};

// Bundles the stream with everything it refers to. The stream is declared last and so destroyed
// first, while the clock, the slot and the received list it uses still exist. The callbacks
// capture the harness by address, so it must stay where it is once started.
struct StreamHarness {
    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    test::FixedClock clock;
    bool serviceAnswers = false;
    int probes = 0;
    std::function<void()> tick;
    std::vector<ConnectivityReading> received;
    // Shared with the stream: a test raises the doubt here and later sees whether the stream has
    // cleared it.
    std::shared_ptr<ServiceDoubt> doubt = std::make_shared<ServiceDoubt>();
    std::unique_ptr<ConnectivityStream> stream;

    // Takes the first reading at once, so tests find a result before any poll.
    void start() {
        auto probe = ReachabilityProbe::create(
            [this]() -> QCoro::Task<bool> {
                ++probes;
                co_return serviceAnswers;
            },
            clock);
        stream = std::make_unique<ConnectivityStream>(
            source, probe, std::make_unique<ManualTicker>(&tick),
            [this](const ConnectivityReading& r) { received.push_back(r); }, doubt);
        stream->start();
    }
    void poll() {
        // The clock moves before the tick because the probe compares the current time with its
        // last attempt; in the other order it would still see the old time.
        clock.advance(10s);
        ASSERT_TRUE(tick);
        tick();
    }
};

TEST(ConnectivityStream, OnlineToOfflineIsReportedOnTheSecondOfflineReading) {
    StreamHarness h;
    // Wi-Fi is reported at the start, the first None is held back, and the second None confirms
    // the drop.
    h.source->readings = {ConnectivityReading{K::Wifi}, ConnectivityReading{K::None},
                          ConnectivityReading{K::None}};
    h.start();
    EXPECT_EQ(h.received, (std::vector<ConnectivityReading>{{K::Wifi}}));
    h.poll();
    EXPECT_EQ(h.received.size(), 1u) << "one offline reading is not trusted";
    h.poll();
    EXPECT_EQ(h.received, (std::vector<ConnectivityReading>{{K::Wifi}, {K::None}}));
}

TEST(ConnectivityStream, ReadingsAreFilteredAsTheRulesSay) {
    struct Case {
        const char* name;
        std::deque<std::optional<ConnectivityReading>> readings;
        std::vector<ConnectivityReading> expected;
    };
    // Only a drop from online needs a second reading. A first reading has nothing before it and is
    // reported as it is, and a return to online counts at once. Readings are compared with their
    // order, so Wi-Fi then Ethernet differs from Ethernet then Wi-Fi, and an empty reading is
    // turned into None.
    const std::vector<Case> cases{
        {"a single offline reading between online ones",
         {ConnectivityReading{K::Wifi}, ConnectivityReading{K::None}, ConnectivityReading{K::Wifi}},
         {{K::Wifi}}},
        {"a first offline reading",
         {ConnectivityReading{K::None}, ConnectivityReading{K::None}},
         {{K::None}}},
        {"offline back to online at once",
         {ConnectivityReading{K::None}, ConnectivityReading{K::Ethernet}},
         {{K::None}, {K::Ethernet}}},
        {"the same reading twice",
         {ConnectivityReading{K::Ethernet}, ConnectivityReading{K::Ethernet}},
         {{K::Ethernet}}},
        {"order matters",
         {ConnectivityReading{K::Wifi, K::Ethernet}, ConnectivityReading{K::Ethernet, K::Wifi}},
         {{K::Wifi, K::Ethernet}, {K::Ethernet, K::Wifi}}},
        {"an empty answer counts as none", {ConnectivityReading{}}, {{K::None}}},
        {"a platform error while unreachable", {std::nullopt}, {{K::None}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamHarness h;
        h.source->readings = c.readings;
        h.start();
        // The start has used the first reading, so a list of three needs two polls.
        for (std::size_t i = 1; i < c.readings.size(); ++i) {
            h.poll();
        }
        EXPECT_EQ(h.received, c.expected);
    }
}

TEST(ConnectivityStream, TheProbeOverridesAnOfflinePlatformWhileTheServiceAnswers) {
    StreamHarness h;
    h.serviceAnswers = true;
    h.source->readings = {ConnectivityReading{K::None}};
    h.start();
    // The service answered although the platform named no connection, so the reading is Other
    // instead of a particular kind.
    EXPECT_EQ(h.received, (std::vector<ConnectivityReading>{{K::Other}}));
    // The first probe ran at 0 s. At 9 s its answer still holds; the poll below moves to 19 s and
    // causes the second probe, whose equal result is not reported again.
    h.clock.advance(9s);
    h.tick();
    EXPECT_EQ(h.probes, 1) << "the answer is reused for 10 s";
    h.poll();
    EXPECT_EQ(h.probes, 2);
    EXPECT_EQ(h.received.size(), 1u);

    StreamHarness online;
    online.source->readings = {ConnectivityReading{K::Wifi}};
    online.start();
    online.poll();
    EXPECT_EQ(online.probes, 0) << "online readings never touch the network";

    StreamHarness failing;
    failing.serviceAnswers = true;
    // A platform error is handled like an offline reading: the probe has the last word.
    failing.source->readings = {std::nullopt};
    failing.start();
    EXPECT_EQ(failing.received, (std::vector<ConnectivityReading>{{K::Other}}));
}

// The network is up but the service stopped answering the application's calls: the stream asks
// the service itself, reports offline (on the second reading, as any drop), and online again as
// soon as the service answers; the doubt is then gone and online readings no longer probe.
TEST(ConnectivityStream, AServiceInDoubtThatDoesNotAnswerIsOfflineOnAWorkingNetwork) {
    StreamHarness h;
    h.source->readings = {ConnectivityReading{K::Wifi}};
    h.start();
    EXPECT_EQ(h.received, (std::vector<ConnectivityReading>{{K::Wifi}}));
    h.doubt->unanswered();
    // This poll makes the first failed probe. It counts as a first offline reading, so nothing is
    // reported yet.
    h.poll();
    EXPECT_EQ(h.received.size(), 1u);
    h.clock.advance(60s);  // past the probe's back-off
    h.poll();
    EXPECT_EQ(h.received, (std::vector<ConnectivityReading>{{K::Wifi}, {K::None}}));
    // Reporting offline does not settle the doubt; only an answer from the service does.
    EXPECT_TRUE(h.doubt->doubtful());

    h.serviceAnswers = true;
    // Two failures have stretched the wait to 40 s. These 60 s and the 10 s of the poll make 70 s,
    // so the probe is free to ask again.
    h.clock.advance(60s);
    h.poll();
    EXPECT_EQ(h.received, (std::vector<ConnectivityReading>{{K::Wifi}, {K::None}, {K::Wifi}}));
    EXPECT_FALSE(h.doubt->doubtful());
    const int probes = h.probes;
    h.poll();
    EXPECT_EQ(h.probes, probes);
}

TEST(ReachabilityProbe, BacksOffAfterFailuresAndReusesASuccess) {
    test::FixedClock clock;
    bool answers = false;
    std::vector<Clock::TimePoint> probedAt;
    auto probe = ReachabilityProbe::create(
        [&]() -> QCoro::Task<bool> {
            probedAt.push_back(clock.now());
            co_return answers;
        },
        clock);
    const Clock::TimePoint start = clock.now();
    // Ask every second for ten minutes.
    for (int second = 0; second <= 600; ++second) {
        clock.set(start + std::chrono::seconds(second));
        test::runTask(probe->isReachable());
    }
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < probedAt.size(); ++i) {
        gaps.push_back(
            std::chrono::duration_cast<std::chrono::seconds>(probedAt[i] - probedAt[i - 1]).count());
    }
    ASSERT_GE(gaps.size(), 6u);
    EXPECT_EQ(std::vector<long long>(gaps.begin(), gaps.begin() + 6),
              (std::vector<long long>{20, 40, 80, 120, 120, 120}));

    answers = true;
    // The clock stands at 600 s after the loop, so this reaches 720 s, past the attempt due at 620
    // s.
    clock.advance(120s);
    EXPECT_TRUE(test::runTask(probe->isReachable()));
    answers = false;
    clock.advance(9s);
    EXPECT_TRUE(test::runTask(probe->isReachable())) << "reused within 10 s";
    // Ten seconds after the success its answer has run out, so the service is asked again and now
    // fails.
    clock.advance(1s);
    EXPECT_FALSE(test::runTask(probe->isReachable()));
    // The success has reset the back-off: this failure waits 20 s again, not 120 s.
    EXPECT_EQ(probe->currentInterval(), 20s);
}

TEST(ReachabilityProbe, AnyAnswerOfTheServiceMeansReachable) {
    test::FakeService service;
    ASSERT_TRUE(service.start());
    // Even an error status proves that something answered, so 404 and 500 both count as reachable.
    service.script("GET", "/", test::FakeResponse::json(404, Json{{"message", "Not found."}}));
    service.script("GET", "/", test::FakeResponse::json(500, Json::object()));
    EXPECT_TRUE(test::runTask(probeServiceOnce(QUrl(service.baseUrl()))));
    EXPECT_TRUE(test::runTask(probeServiceOnce(QUrl(service.baseUrl()))));
    ASSERT_EQ(service.requests().size(), 2u);
    EXPECT_EQ(service.requests()[0].header("accept"), "application/json");

    // The reply is set to come after the 200 ms limit, and a late answer counts as none.
    service.script("GET", "/", test::FakeResponse::ok(Json::object()).after(1000));
    EXPECT_FALSE(test::runTask(probeServiceOnce(QUrl(service.baseUrl()), 200ms)));

    QUrl closed;
    {
        // The inner scope ends the service but keeps its address, which leaves a port where nobody
        // listens.
        test::FakeService gone;
        ASSERT_TRUE(gone.start());
        closed = QUrl(gone.baseUrl());
    }
    EXPECT_FALSE(test::runTask(probeServiceOnce(closed)));
}

TEST(ConnectivityStream, AServiceThatAnswers404KeepsTheApplicationOnline) {
    test::FakeService service;
    ASSERT_TRUE(service.start());
    service.route("GET", "/", [](const test::FakeRequest&, test::FakeService&) {
        return test::FakeResponse::json(404, Json{{"message", "Not found."}});
    });
    auto source = std::make_shared<ScriptedSource>();
    source->readings = {ConnectivityReading{K::None}};
    // Slot and list are declared before the stream so that they are still there when it is
    // destroyed.
    std::function<void()> tick;
    std::vector<ConnectivityReading> received;
    const QUrl base(service.baseUrl());
    ConnectivityStream stream(source, ReachabilityProbe::create([base] { return probeServiceOnce(base); }),
                              std::make_unique<ManualTicker>(&tick),
                              [&](const ConnectivityReading& r) { received.push_back(r); });
    stream.start();
    // This probe makes a real request, so the reading arrives only once the event loop has run;
    // the wait gives up after 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 5000));
    EXPECT_EQ(received, (std::vector<ConnectivityReading>{{K::Other}}));
}

TEST(NetworkInformationSource, AnswersOrFailsAsAPlatformError) {
    NetworkInformationSource source;
    // Whether a backend exists depends on the machine, so both outcomes pass. A reading must then
    // not be empty, and an error of another type still fails the test.
    try {
        const ConnectivityReading reading = test::runTask(source.checkConnectivity());
        EXPECT_FALSE(reading.empty());
    } catch (const ConnectivityPlatformError&) {
        SUCCEED() << "no backend here: the probe decides";
    }
}

}  // namespace
}  // namespace nelvo
