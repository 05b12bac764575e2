/*
 * Checks how the network layer reports failed calls and how it builds addresses. A call through
 * the fixture's client to the fake service ends up in a shared log buffer, which the first test
 * reads back to see what was kept and what was left out. The remaining tests need no service: they
 * hand literal headers, base addresses and media paths to functions and compare the result.
 */
#include "api_client_fixture.h"

#include "core/logging/nelvo_logger.h"
#include "core/network/api_base_url.h"
#include "core/network/nelvo_api_logging_interceptor.h"
#include "core/network/server_media_url.h"

namespace nelvo::test {
namespace {

TEST_F(ApiClientTest, OnlyFailuresAreLoggedAndNeverWithCredentials) {
    // Entries written during set-up or by an earlier test in the same process would break both the
    // empty check and the later count of one.
    log_buffer::clearForTests();
    runTask(client->getJson("echo", {.token = "secret-token"}));
    EXPECT_TRUE(log_buffer::snapshot().empty()) << "request and reply lines are below the kept level";
    service.script("POST", "/w", FakeResponse::json(409, Json{{"message", "Taken"}}));
    // The password travels in the body and the token in the call's options, so the two searches at
    // the end cover both ways a secret could reach the line.
    failureOf(client->postJson("w", Json{{"password", "hunter2"}}, {.token = "secret-token"}));
    const auto entries = log_buffer::snapshot();
    ASSERT_EQ(entries.size(), 1u);
    const std::string line = entries[0].formatted();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The duration differs from run to run and is therefore left outside the compared text.
    EXPECT_EQ(line.rfind("[ERROR] HTTP: http.error | method=POST, url=" + service.baseUrl().toStdString() +
                             "w, type=badResponse, status=409, duration_ms=",
                         0),
              0u)
        << line;
    EXPECT_EQ(line.find("secret-token"), std::string::npos);
    EXPECT_EQ(line.find("hunter2"), std::string::npos);
}

TEST(NelvoApiLoggingInterceptor, RedactsAuthorizationAndApiKeysWhateverTheirCase) {
    // The names keep the spelling they came with; only the values of the first two are replaced,
    // and the tenant code passes through.
    const HttpHeaders headers{{"AUTHORIZATION", "Bearer x"}, {"x-Api-Key", "k"}, {"X-Tenant-Code", "ACME"}};
    EXPECT_EQ(
        NelvoApiLoggingInterceptor::sanitizeHeaders(headers),
        (Json{{"AUTHORIZATION", "[REDACTED]"}, {"x-Api-Key", "[REDACTED]"}, {"X-Tenant-Code", "ACME"}}));
}

TEST(ApiBaseUrl, NormalisedOrTheBuiltInDefault) {
    const QString fallback = "https://api.example.invalid/api/v1/";
    // Outer spaces go and a final slash is added. By the URL rules, a relative path resolved
    // against a base without that slash would replace the last segment, here v1.
    EXPECT_EQ(normalizedApiBaseUrl(" https://pos.example.com/api/v1 ", fallback),
              "https://pos.example.com/api/v1/");
    EXPECT_EQ(normalizedApiBaseUrl("http://127.0.0.1:8787/api/v1/", fallback),
              "http://127.0.0.1:8787/api/v1/");
    EXPECT_EQ(normalizedApiBaseUrl("", fallback), fallback);
    // No scheme here and no host on the next line: neither is repaired, both give the fallback.
    EXPECT_EQ(normalizedApiBaseUrl("pos.example.com/api", fallback), fallback);
    EXPECT_EQ(normalizedApiBaseUrl("https:///api/v1/", fallback), fallback);
}

TEST(ApiBaseUrl, OnlyHttpsOrPlainHttpToThisComputer) {
    for (const char* allowed : {"https://pos.example.com/api/v1/", "HTTPS://pos.example.com/api/v1/",
                                "http://127.0.0.1:8787/api/v1/", "http://127.9.0.1/api/v1/",
                                "http://localhost:8080/api/v1/", "http://[::1]:8787/api/v1/"}) {
        // The result holds a problem text, so an empty one means the address is accepted.
        EXPECT_FALSE(apiBaseUrlProblem(QUrl(allowed))) << allowed;
    }
    // The host has to be judged whole: localhost.example.com and 127.0.0.1.example.com only begin
    // like a local name.
    for (const char* refused :
         {"http://pos.example.com/api/v1/", "http://10.0.0.5/api/v1/", "http://localhost.example.com/api/v1/",
          "http://127.0.0.1.example.com/", "ftp://pos.example.com/api/v1/", "ws://127.0.0.1/api/v1/",
          "file:///tmp/api/"}) {
        const auto problem = apiBaseUrlProblem(QUrl(refused));
        ASSERT_TRUE(problem) << refused;
        // The last character is cut before the search, so the message may quote the address with
        // or without its final slash.
        EXPECT_TRUE(problem->contains(QString::fromLatin1(refused).chopped(1))) << problem->toStdString();
    }
}

TEST(ServerMediaUrl, ResolvesAgainstTheServiceOrigin) {
    const QUrl base("https://pos.example.com:8443/api/v1/");
    struct Case {
        std::optional<QString> in;
        std::optional<QString> out;
    };
    // Only the origin of the base is used: port 8443 stays and /api/v1/ goes. Paths under
    // products/, demo/ and storage/ are put below /storage/, so storage/x.png gets the word twice,
    // while a leading slash means the path is complete. A loopback host is swapped for the
    // service's origin with path and query kept, a foreign host is left alone, and an unknown
    // folder such as uploads/ gives nothing.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},
        {"  ", std::nullopt},
        {"products/1.png", "https://pos.example.com:8443/storage/products/1.png"},
        {"demo/a.jpg", "https://pos.example.com:8443/storage/demo/a.jpg"},
        {"storage/x.png", "https://pos.example.com:8443/storage/storage/x.png"},
        {"/media/x.png", "https://pos.example.com:8443/media/x.png"},
        {"//cdn.example.com/x.png", "https://cdn.example.com/x.png"},
        {"http://localhost:8000/storage/a.png?v=2", "https://pos.example.com:8443/storage/a.png?v=2"},
        {"http://127.0.0.1/storage/a.png", "https://pos.example.com:8443/storage/a.png"},
        {"https://cdn.example.com/a.png", "https://cdn.example.com/a.png"},
        {"uploads/a.png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.value_or("<none>").toStdString());
        EXPECT_EQ(resolveServerMediaUrl(c.in, base), c.out);
    }
}

}  // namespace
}  // namespace nelvo::test
