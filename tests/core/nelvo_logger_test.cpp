/*
 * Pins what the logger writes, what it keeps and what it hides. A logged event goes to a developer
 * sink as one formatted line and to a buffer of recent entries, with secret values replaced before
 * either receives them. Sink, clock and buffer are shared by all loggers, so the fixture swaps in
 * its own for each test and puts the sink and clock back afterwards. The plain tests check the
 * redaction and level functions directly.
 */
#include "core/logging/nelvo_logger.h"

#include "core/logging/secret_names.h"

#include "fixed_clock.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Collects what reaches the sink in records_ and fixes the time through clock_. Loggers can be
// created anywhere in a test, since they find both through the shared settings.
class NelvoLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entries left by an earlier test would upset the counts and the front and back checks
        // below.
        log_buffer::clearForTests();
        // Setting a sink returns the one it replaces, which is kept so that TearDown can restore
        // it.
        previous_ = setDeveloperLogSink([this](const DeveloperLogRecord& r) { records_.push_back(r); });
        setLogClock(&clock_);
    }
    // The sink captures this fixture and the clock is one of its members, so both must be let go
    // before the fixture is destroyed; a later log call would otherwise reach freed memory.
    void TearDown() override {
        setDeveloperLogSink(previous_);
        setLogClock(nullptr);
    }

    test::FixedClock clock_;
    std::vector<DeveloperLogRecord> records_;
    DeveloperLogSink previous_;
};

TEST_F(NelvoLoggerTest, WarningLineHasTheFixedFormatAndSkipsNullData) {
    // "b" is null and leaves no trace in the line, not even its name.
    NelvoLogger("HTTP").warning("http.error", Json{{"a", 1}, {"b", nullptr}}, "boom");
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].line, "[WARN] HTTP: http.error | a=1 | error=boom");
    EXPECT_EQ(records_[0].severity, 900);
    EXPECT_EQ(records_[0].loggerName, "HTTP");
}

TEST_F(NelvoLoggerTest, LineFormsForDataAndErrors) {
    struct Case {
        Json data;
        std::optional<std::string> error;
        const char* line;
    };
    // Null data and an empty object give the same line, without a data section. Members are listed
    // in the order given, and 2.0 keeps its ".0", so a double can be told from a whole number.
    const Case cases[] = {
        {nullptr, std::nullopt, "[ERROR] X: e"},
        {Json::object(), std::nullopt, "[ERROR] X: e"},
        {nullptr, "oops", "[ERROR] X: e | error=oops"},
        {Json{{"s", "text"}, {"d", 2.0}, {"f", false}, {"n", 0.5}}, std::nullopt,
         "[ERROR] X: e | s=text, d=2.0, f=false, n=0.5"},
        {Json{{"z", 1}, {"a", 2}}, std::nullopt, "[ERROR] X: e | z=1, a=2"},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty list, so that exactly one record belongs to it.
        records_.clear();
        NelvoLogger("X").error("e", c.data, c.error);
        ASSERT_EQ(records_.size(), 1u);
        EXPECT_EQ(records_[0].line, c.line);
    }
}

TEST_F(NelvoLoggerTest, DebugAndInfoAreNotKept) {
    NelvoLogger logger("App");
    logger.debug("d");
    logger.info("i", Json{{"k", 1}});
    // Levels below warning reach neither the buffer nor the sink; the fatal event that follows is
    // therefore record 0.
    EXPECT_TRUE(log_buffer::snapshot().empty());
    EXPECT_TRUE(records_.empty());
    logger.fatal("f");
    EXPECT_EQ(records_.at(0).line, "[FATAL] App: f");
    EXPECT_EQ(records_.at(0).severity, 1200);
}

TEST_F(NelvoLoggerTest, BufferKeepsTheNewest500) {
    NelvoLogger logger("App");
    // Events 0 to 500 are 501 in number, one more than the buffer holds: event.0 is pushed out and
    // event.1 becomes the oldest.
    for (int i = 0; i < 501; ++i) {
        logger.warning("event." + std::to_string(i));
    }
    const auto entries = log_buffer::snapshot();
    ASSERT_EQ(entries.size(), 500u);
    EXPECT_EQ(entries.front().event, "event.1");
    EXPECT_EQ(entries.back().event, "event.500");
}

TEST_F(NelvoLoggerTest, EntriesAreStampedWithTheLocalTimeOfTheClock) {
    NelvoLogger("App").warning("x");
    const auto entries = log_buffer::snapshot();
    ASSERT_EQ(entries.size(), 1u);
    // The fixed clock stands still, so reading it again here gives the moment of the log call.
    EXPECT_EQ(entries[0].time, DateTime::now(clock_));
    EXPECT_FALSE(entries[0].time.isUtc());
}

TEST(RedactSecrets, HidesSecretValuesAtEveryDepth) {
    // Values are hidden by the name of their member, inside objects and objects in lists alike.
    // "idempotency" is no secret name, and a null under a secret name stays null, which still
    // shows that no value was there.
    const Json data{{"token", "abc"},
                    {"user", "ann"},
                    {"nested", {{"Authorization", "Bearer x"}, {"api_key", "k"}, {"count", 3}}},
                    {"list", Json::array({Json{{"password", "p"}}})},
                    {"idempotency", "id-1"},
                    {"session_token", nullptr}};
    const Json out = redactSecrets(data);
    EXPECT_EQ(out["token"], "[REDACTED]");
    EXPECT_EQ(out["user"], "ann");
    EXPECT_EQ(out["nested"]["Authorization"], "[REDACTED]");
    EXPECT_EQ(out["nested"]["api_key"], "[REDACTED]");
    EXPECT_EQ(out["nested"]["count"], 3);
    EXPECT_EQ(out["list"][0]["password"], "[REDACTED]");
    EXPECT_EQ(out["idempotency"], "id-1");
    EXPECT_TRUE(out["session_token"].is_null());
}

TEST_F(NelvoLoggerTest, PlantedSecretsNeverReachTheSinkOrTheBuffer) {
    // Each planted value sits in a different kind of place: a query in a URL, a percent-encoded
    // name, a bare query, an object in a list, a header, and below them the error text and the
    // stack trace. They share the word SECRET, so one search finds whichever slips through, and
    // the number tells which it was.
    const Json data{
        {"url",
         "https://pos.example.com/api/v1/sales?access_token=SECRET-1&filter%5Bpassword%5D=SECRET-2&page=2"},
        {"query", "?filter[password]=SECRET-3&sort=name"},
        {"data",
         {{"items", Json::array({Json{{"Refresh_Token", "SECRET-4"}, {"id", "sale-7"}}})},
          {"fiscal", {{"activation_code", "SECRET-5"}, {"requires_authorization_code", true}}}}},
        {"headers", {{"Authorization", "Bearer SECRET-6"}, {"X-Request-Id", "req-1"}}},
        {"error_code", "auth_invalid_token"},
    };
    NelvoLogger("HTTP").error("http.error", data,
                              "Error transferring https://h/api/v1/x?token=SECRET-7 - server replied",
                              "at https://h/?password=SECRET-8");
    ASSERT_EQ(records_.size(), 1u);
    const DeveloperLogRecord& r = records_[0];
    // The buffer is checked as well as the sink, because it holds the data and error themselves
    // and not the finished line.
    const std::string kept = log_buffer::snapshot().at(0).data.dump() + *log_buffer::snapshot().at(0).error;
    for (const std::string& text : {r.line, *r.error, r.stackTrace, kept}) {
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    }
    // Redaction must leave the rest useful. "auth_invalid_token" stays because it is a value under
    // a harmless name, and the flag requires_authorization_code keeps its true.
    for (const char* readable :
         {"page=2", "sort=name", "sale-7", "req-1", "error_code=auth_invalid_token",
          R"("requires_authorization_code":true)", "filter%5Bpassword%5D=[REDACTED]"}) {
        EXPECT_NE(r.line.find(readable), std::string::npos) << readable << " in " << r.line;
    }
}

TEST(SecretNames, OneListMatchedWithoutCaseAndReadableNeighbours) {
    // Upper case, camel case, underscores, hyphens and a name inside brackets must all be
    // recognised.
    for (const char* secret :
         {"token", "access_token", "refreshToken", "PASSWORD", "password_confirmation", "current_password",
          "passcode", "client_secret", "Authorization", "X-Api-Key", "apiKey", "activation_code",
          "buyer_authorization_code", "authorization_code", "filter[password]", "key", "PIN"}) {
        EXPECT_TRUE(isSecretName(secret)) << secret;
    }
    // Near misses: "spin" contains "pin", "token_id" begins with "token" and "idempotency_key"
    // ends in "key", yet all stay readable.
    for (const char* readable : {"token_id", "error_code", "id", "idempotency_key", "request_id", "tenant",
                                 "filter[name]", "spin", "page"}) {
        EXPECT_FALSE(isSecretName(readable)) << readable;
    }
    // A hidden value ends where the parameter does: at the "#" after abc and at the blank after
    // 12. The text around it stays as it was.
    EXPECT_EQ(redactQuerySecrets("GET /x?a=1&token=abc#frag and ?pin=12 q"),
              "GET /x?a=1&token=[REDACTED]#frag and ?pin=[REDACTED] q");
    EXPECT_EQ(redactQuerySecrets("no query=here & token"), "no query=here & token");
}

TEST(NelvoLogLevel, LabelsAndTexts) {
    // The short label belongs in log lines, while the text carries the type name as well. Severity
    // is a number that grows with the level: 300 here, against 900 for a warning and 1200 for a
    // fatal event above.
    EXPECT_EQ(logLevelLabel(NelvoLogLevel::warning), "WARN");
    EXPECT_EQ(logLevelText(NelvoLogLevel::warning), "NelvoLogLevel.warning");
    EXPECT_EQ(logLevelSeverity(NelvoLogLevel::verbose), 300);
}

}  // namespace
}  // namespace nelvo
