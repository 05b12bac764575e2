#include "reliability_fixture.h"

#include <QElapsedTimer>

namespace nelvo::test {
namespace {

class NetworkFaultTest : public ReliabilityTest {};

TEST_F(NetworkFaultTest, TheNetworkDroppedInTheMiddleOfAHundredSaleBatchSendsItAgainOnce) {
    // The connection breaks while the batch is on its way: the service never takes it.
    service.script("POST", "/sync/push", FakeResponse::cutOffMidAnswer());
    const TillRun run = runTill({.sales = 100, .sync = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_NE(run.output.find("pass_failed"), std::string::npos) << run.output;
    const auto pushes = service.requestsTo("POST", "/sync/push");
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].json()["sales"].size(), 100u);
    // The batch whose answer never came goes again whole, as the same command.
    EXPECT_EQ(pushes[1].header("X-Command-Id"), pushes[0].header("X-Command-Id"));
    EXPECT_EQ(pushes[1].body, pushes[0].body);
    expectEverySaleOnceAndSynced("network dropped mid-batch of 100", 100);
}

// No crash: the service stores the push of 20 sales and the connection breaks before its answer
// arrives. The till cannot tell this from a push that never arrived; the batch waits one retry
// time and goes again whole under its first command id, which the service answers from what it
// stored.
TEST_F(NetworkFaultTest, APushTheServiceTookWhoseAnswerWasLostGoesAgainAsTheSameCommand) {
    // Dropped and cut off at once: the fake service handles the push, then cuts its answer off.
    FakeResponse storedThenCutOff = FakeResponse::cutOffMidAnswer();
    storedThenCutOff.drop = true;
    service.script("POST", "/sync/push", storedThenCutOff);
    const TillRun run = runTill({.sales = 20, .sync = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_NE(run.output.find("pass_failed"), std::string::npos) << run.output;
    const std::vector<QByteArray> commands = pushCommandIds();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1], commands[0]);
    EXPECT_TRUE(commands[0].endsWith(".20")) << commands[0].toStdString();
    EXPECT_EQ(service.state()["sync"]["commands"].size(), 1u);
    expectEverySaleOnceAndSynced("push stored, answer lost on the network", 20);
}

TEST_F(NetworkFaultTest, ABatchWhoseAnswerWasLostIsAnsweredAgainFromTheStoredResult) {
    // The service stores the three sales; the till dies before their answer reaches it.
    killTillWhenPushHandled();
    ASSERT_TRUE(runTill({.sales = 3, .sync = true}).killed);
    EXPECT_EQ(service.state()["sync"]["sales"].size(), 3u);
    const TillRun run = restartTill({.sales = 0, .sync = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto pushes = service.requestsTo("POST", "/sync/push");
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[1].header("X-Command-Id"), pushes[0].header("X-Command-Id"));
    EXPECT_TRUE(pushes[0].header("X-Command-Id").startsWith("sync-push:"));
    EXPECT_TRUE(pushes[0].header("X-Command-Id").endsWith(".3"));
    EXPECT_EQ(pushes[1].body, pushes[0].body);
    EXPECT_EQ(service.state()["sync"]["commands"].size(), 1u);
    // The sales carry the service's ids from the first answer, which the till never read.
    SqlConnection c = TestDatabaseFile(folder).connect();
    SqlStatement rows = c.prepare("SELECT local_id, remote_sale_id FROM pos_sale_entries");
    while (rows.step()) {
        EXPECT_EQ(rows.get<std::string>(1),
                  service.state()["sync"]["sales"][rows.get<std::string>(0)]["sale_id"].get<std::string>());
    }
    expectEverySaleOnceAndSynced("duplicate push answered from the stored result", 3);
}

TEST_F(NetworkFaultTest, AServerErrorAndThenSuccessSyncsEverySaleOnce) {
    service.script(
        "POST", "/sync/push",
        FakeResponse::json(500, Json{{"message", "Server Error"}, {"error_code", "server_error"}}));
    const TillRun run = runTill({.sales = 2, .sync = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The two wait one retry time together and go again as one push.
    EXPECT_EQ(service.requestsTo("POST", "/sync/push").size(), 2u);
    SqlConnection c = TestDatabaseFile(folder).connect();
    EXPECT_EQ(c.queryValue<std::string>("SELECT DISTINCT last_error_code FROM sync_outbox_entries"),
              "SERVER_TEMPORARY");
    EXPECT_EQ(c.queryValue<std::int64_t>("SELECT MAX(attempt_count) FROM sync_outbox_entries"), 1);
    expectEverySaleOnceAndSynced("500 then 200", 2);
}

TEST_F(NetworkFaultTest, ARateLimitWaitsForItsRetryAfterBeforeSendingAgain) {
    // Longer than the first retry wait (at most 6 s), so only Retry-After can explain the wait.
    constexpr int kRetryAfterSeconds = 8;
    service.script("POST", "/sync/push",
                   FakeResponse::json(429, Json{{"message", "Too Many Attempts."}})
                       .withHeader("Retry-After", QByteArray::number(kRetryAfterSeconds)));
    QElapsedTimer sincePush;
    std::vector<qint64> pushedAt;
    QObject::connect(&service, &FakeService::requestReceived,
                     [&](const QString& method, const QString& path) {
                         if (method == QStringLiteral("POST") && path == QStringLiteral("/sync/push")) {
                             if (pushedAt.empty()) {
                                 sincePush.start();
                             }
                             pushedAt.push_back(sincePush.elapsed());
                         }
                     });
    const TillRun run = runTill({.sales = 1, .sync = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    ASSERT_EQ(pushedAt.size(), 2u);
    // Times are whole seconds on the device, so the wait may come up to a second short.
    EXPECT_GE(pushedAt[1], (kRetryAfterSeconds - 1) * 1000);
    SqlConnection c = TestDatabaseFile(folder).connect();
    EXPECT_EQ(c.queryValue<std::string>("SELECT last_error_code FROM sync_outbox_entries"), "RATE_LIMITED");
    expectEverySaleOnceAndSynced("429 with Retry-After", 1);
}

}  // namespace
}  // namespace nelvo::test
