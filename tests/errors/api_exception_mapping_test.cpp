/*
 * Pins down how a failed HTTP call becomes a NelvoApiException and which failures are worth a
 * retry. The two helpers build a request and a failed answer; the mapping tests pass these through
 * toNelvoApiException and read the code, message, field errors, wait time and request id from the
 * result. Text forms and the retry checks are tested on their own, without a network. Times are
 * measured against a fixed clock, so the expected waits are exact.
 */
#include "core/errors/api_exception_mapping.h"
#include "core/errors/network_error_checks.h"
#include "fixed_clock.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using namespace std::chrono_literals;

// Carries its own request id, which the mapped exception falls back on when the answer brings
// none.
HttpRequest sentRequest() {
    HttpRequest r;
    r.method = "POST";
    r.url = QUrl("https://api.example.invalid/api/v1/items");
    setHeader(r.headers, "X-Request-Id", "sent-id");
    return r;
}

// A failure that did get an answer. Its fixed text matters: it becomes the exception's message
// when a 4xx body offers none.
HttpFailure badResponse(int status, Json body, HttpHeaders headers = {}) {
    HttpResponse response;
    response.status = status;
    response.data = std::move(body);
    response.headers = std::move(headers);
    return HttpFailure(HttpFailureKind::BadResponse, sentRequest(), "The service answered with status.",
                       response);
}

TEST(ApiExceptionMapping, ValidationKeepsListValuedFieldErrorsInOrder) {
    // Only list values count as field errors, so "email" is left out, and the number 18 becomes
    // the text "18". "name" stays ahead of "age", which alphabetical sorting would reverse.
    const Json body =
        Json::parse(R"({"message":" Check the form. ","errors":{"name":["Required.","Too short."],
        "email":"not a list","age":[18]}})");
    const NelvoApiException e = toNelvoApiException(badResponse(422, body));
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(e.errors().size(), 2u);
    EXPECT_EQ(e.errors()[0].first, "name");
    EXPECT_EQ(e.errors()[0].second, (QStringList{"Required.", "Too short."}));
    EXPECT_EQ(e.errors()[1].first, "age");
    EXPECT_EQ(e.errors()[1].second, (QStringList{"18"}));
    EXPECT_EQ(e.code(), QStringLiteral("VALIDATION_FAILED"));
    EXPECT_EQ(e.message(), "Check the form.");
    EXPECT_FALSE(e.isTransient());
    EXPECT_EQ(e.requestId(), QStringLiteral("sent-id"));
    // A code in the body takes the place of the default for the status.
    EXPECT_EQ(toNelvoApiException(badResponse(422, Json{{"error_code", "NAME_TAKEN"}})).code(),
              QStringLiteral("NAME_TAKEN"));
}

TEST(ApiExceptionMapping, CodesMessagesAndTransienceByStatus) {
    struct Case {
        int status;
        Json body;
        std::optional<QString> code;
        QString message;
        bool transient;
    };
    // The 503 without a message gets a fixed sentence, while the 404 keeps the failure's own text.
    // Codes are trimmed, and a blank one counts as absent. 429 is transient without having a code.
    const std::vector<Case> cases{
        {503, Json::array(), "INTERNAL_SERVER_ERROR", "The server could not complete the request.", true},
        {500, Json{{"message", "Boom"}}, "INTERNAL_SERVER_ERROR", "Boom", true},
        {404, Json::object(), "NOT_FOUND", "The service answered with status.", false},
        {429, Json{{"message", "Slow down"}}, std::nullopt, "Slow down", true},
        {400, Json{{"error_code", "   "}}, std::nullopt, "The service answered with status.", false},
        {409, Json{{"error_code", " DUPLICATE "}}, "DUPLICATE", "The service answered with status.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const NelvoApiException e = toNelvoApiException(badResponse(c.status, c.body));
        EXPECT_EQ(e.statusCode(), c.status);
        EXPECT_EQ(e.code(), c.code);
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.isTransient(), c.transient);
    }
}

TEST(ApiExceptionMapping, TimeoutsAndConnectionFailuresHaveNoStatus) {
    // The three timeouts share one code, and their text "slow" is dropped rather than used as the
    // message.
    for (HttpFailureKind kind : {HttpFailureKind::ConnectionTimeout, HttpFailureKind::SendTimeout,
                                 HttpFailureKind::ReceiveTimeout}) {
        const NelvoApiException e = toNelvoApiException(HttpFailure(kind, sentRequest(), "slow"));
        EXPECT_EQ(e.code(), QStringLiteral("connection_timeout"));
        EXPECT_TRUE(e.isTransient());
        EXPECT_FALSE(e.statusCode());
        EXPECT_EQ(e.message(), "");
    }
    const NelvoApiException lost =
        toNelvoApiException(HttpFailure(HttpFailureKind::ConnectionError, sentRequest(), "refused"));
    EXPECT_EQ(lost.code(), QStringLiteral("connection_error"));
    // The summary holds the code and request id but not the text "refused".
    EXPECT_EQ(lost.safeSummary(), "connection_error [request sent-id]");
    // A cancelled call is neither transient nor given a code, yet it keeps its trimmed text.
    const NelvoApiException cancelled =
        toNelvoApiException(HttpFailure(HttpFailureKind::Cancel, sentRequest(), " gone "));
    EXPECT_FALSE(cancelled.code());
    EXPECT_FALSE(cancelled.isTransient());
    EXPECT_EQ(cancelled.message(), "gone");
}

TEST(ApiExceptionMapping, TheAnswersRequestIdWins) {
    // Both sides name an id here: the request says "sent-id", the answer "server-id".
    const NelvoApiException e =
        toNelvoApiException(badResponse(404, Json::object(), {{"X-Request-Id", "server-id"}}));
    EXPECT_EQ(e.requestId(), QStringLiteral("server-id"));
    EXPECT_EQ(e.safeSummary(), "HTTP 404 (NOT_FOUND) [request server-id]");
}

TEST(ApiExceptionMapping, RetryAfterForms) {
    const test::FixedClock clock;  // 2025-12-06T05:46:40Z
    struct Case {
        const char* text;
        std::optional<std::chrono::milliseconds> expected;
    };
    // Seconds and dates both end up between zero and one hour: 7200 s is cut to 3600 s, while -5
    // and a date already past give 0. A date counts from the clock, so 05:56:40 less 05:46:40 is
    // 600 s. Text that is neither gives no value, which differs from a wait of zero.
    const std::vector<Case> cases{
        {"7200", 3600s},
        {" 7 ", 7s},
        {"-5", 0s},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"2025-12-06T05:56:40Z", 600s},
        {"2025-12-06T05:56:40.500Z", 600500ms},
        {"2025-12-06T05:00:00Z", 0s},
        {"Sat, 06 Dec 2025 05:56:40 GMT", 600s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRetryAfter(QString::fromLatin1(c.text), clock), c.expected);
    }
    EXPECT_EQ(parseRetryAfter(std::nullopt, clock), std::nullopt);
    // The one-hour limit also holds when the value comes from an answer's header.
    const NelvoApiException e =
        toNelvoApiException(badResponse(429, Json::object(), {{"retry-after", "7200"}}), clock);
    EXPECT_EQ(e.retryAfter(), std::chrono::milliseconds(3600s));
}

TEST(ApiExceptionMapping, TextForms) {
    NelvoApiException::Details d;
    d.statusCode = 422;
    d.code = "VALIDATION_FAILED";
    d.message = "Check";
    d.errors = {{"name", {"a", "b"}}};
    d.retryAfter = 7s;
    d.requestId = "r1";
    const NelvoApiException e(d);
    // The full form includes the message and field errors but not the request id. Missing values
    // print as null, and an empty error list is left out altogether.
    EXPECT_EQ(e.toString(),
              "NelvoApiException(422, VALIDATION_FAILED, transient=false, retryAfter=0:00:07.000000, Check, "
              "errors={name: [a, b]})");
    EXPECT_EQ(NelvoApiException({}).toString(),
              "NelvoApiException(null, null, transient=false, retryAfter=null, )");
    EXPECT_EQ(NelvoApiException({}).safeSummary(), "ERROR");
    // For a foreign exception only the type name appears, so its text can't leak into the summary.
    EXPECT_EQ(nelvoSafeErrorSummary(std::make_exception_ptr(std::runtime_error("secret text"))),
              "std::runtime_error");
    EXPECT_EQ(nelvoSafeErrorSummary(std::make_exception_ptr(e)), "HTTP 422 (VALIDATION_FAILED) [request r1]");
}

TEST(NetworkErrorChecks, WhichFailuresAreWorthARetry) {
    const HttpRequest r = sentRequest();
    // Builds failures that never got an answer, with an optional underlying cause.
    auto failure = [&](HttpFailureKind kind, HttpFailureCause cause = {}) {
        return HttpFailure(kind, r, "m", std::nullopt, std::move(cause));
    };
    EXPECT_TRUE(isRetryableNetworkError(failure(HttpFailureKind::ReceiveTimeout)));
    EXPECT_TRUE(isRetryableNetworkError(failure(HttpFailureKind::ConnectionError)));
    EXPECT_FALSE(isRetryableNetworkError(failure(HttpFailureKind::Cancel)));
    EXPECT_FALSE(isRetryableNetworkError(failure(HttpFailureKind::BadCertificate)));
    // 502 is retried and 499 is not. The narrower connection check refuses even the 502, since an
    // answer did arrive.
    EXPECT_TRUE(isRetryableNetworkError(badResponse(502, nullptr)));
    EXPECT_FALSE(isRetryableNetworkError(badResponse(499, nullptr)));
    EXPECT_FALSE(isRetryableConnectionError(badResponse(502, nullptr)));
    // An unknown failure is judged by its cause: a TLS cause is enough even with the text "x",
    // while any other type needs a known phrase, compared without regard to case or outer blanks.
    EXPECT_TRUE(
        isRetryableNetworkError(failure(HttpFailureKind::Unknown, {HttpFailureCause::Type::Tls, "x"})));
    EXPECT_TRUE(isRetryableNetworkError(
        failure(HttpFailureKind::Unknown, {HttpFailureCause::Type::Other, "  Connection reset by PEER "})));
    EXPECT_FALSE(
        isRetryableNetworkError(failure(HttpFailureKind::Unknown, {HttpFailureCause::Type::Other, "oops"})));
    EXPECT_FALSE(isRetryableUnknownNetworkError(QString("   ")));
    EXPECT_TRUE(isRetryableUnknownNetworkError(QString("write failed: broken pipe")));
}

}  // namespace
}  // namespace nelvo
