/*
 * Sets up what the analytics tests share: a running fake service, a signed-in session on disk and
 * a provider container wired to both. SetUp signs in over HTTP, forgets that traffic, stores the
 * session and then overrides the providers, so a test starts with an empty request log. Tests
 * steer the answers by editing the service's state through `analytics()` or `failRoute()`, and
 * check what was sent through `requestCount()`. The container and `remote` share one client and
 * one session store, so a session persisted through `auth` holds for both.
 */
#pragma once

#include "core/errors/nelvo_exception_handler.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_providers.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_secure_store.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace nelvo::test {

// The fake service on loopback, a stored ACME session of the seeded owner and a container whose
// analytics providers talk to the service through a client that does not wait between retries.
// What the application's handler of uncaught failures would show lands in `centrallyShown`.
class AnalyticsServiceTest : public TempDirTest {
protected:
    // An override has to call this one first, since it builds the client, the session and the
    // container that later steps use.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        auth = std::make_shared<AuthLocalDataSource>(makeTestSecureStore(filePath("secure_storage.json")));
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(3000);
        // The delay coroutine finishes at once, so a request that is retried goes out again
        // without slowing the test.
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        // Signing in is itself a request to the service, so the log is cleared right after it and
        // tests can compare exact counts.
        session.token = signInFakeOwner(*client);
        service.clearRequests();
        session.scope = "tenant";
        session.tenant = TenantContextSnapshot{.id = "tenant-acme", .code = "ACME", .name = "Acme Stores"};
        session.store = WorkspaceContextSnapshot{.id = "store-acme-main", .name = "Acme Main Store"};
        session.user.id = "user-acme-owner";
        // The data source reads the stored copy, not the member. A test that changes `session`
        // must persist it again before the change has an effect on requests.
        runTask(auth->persistSession(session));
        container.overrideWithValue(nelvoApiClientProvider, client);
        container.overrideWithValue(authLocalDataSourceProvider, auth);
        container.overrideWithValue(
            nelvoExceptionHandlerProvider,
            std::make_shared<NelvoExceptionHandler>(
                [this](const QString& message) { centrallyShown << message; }, [](const QString&) {}));
        // Built by hand beside the container, so a test can call it directly and see the
        // exceptions that the snapshot provider turns into an empty result.
        remote = std::make_shared<AnalyticsRemoteDataSource>(client, auth);
        // The service works the breakdown out from its sales; these pages are looked at with a
        // month of ACME's payments in all four methods.
        analytics()["payment_breakdown"] = {{"total_amount", 1845320.5},
                                            {"total_transactions", 412},
                                            {"methods", Json::array({{{"method", "cash"},
                                                                      {"transaction_count", 236},
                                                                      {"amount", 835210.25},
                                                                      {"percentage", 45.26}},
                                                                     {{"method", "mobile_money"},
                                                                      {"transaction_count", 98},
                                                                      {"amount", 512400},
                                                                      {"percentage", 27.77}},
                                                                     {{"method", "card"},
                                                                      {"transaction_count", 61},
                                                                      {"amount", 389710.25},
                                                                      {"percentage", 21.12}},
                                                                     {{"method", "credit"},
                                                                      {"transaction_count", 17},
                                                                      {"amount", 108000},
                                                                      {"percentage", 5.85}}})}};
    }

    // A reference into the live state: an edit counts for the answers given after it.
    Json& analytics() { return service.state()["analytics"]; }
    // The route is the last part of the path, as in "inventory-overview". The failure stays until
    // the "fail" object is replaced.
    void failRoute(const std::string& route, int status = 422) {
        analytics()["fail"][route] = {{"status", status}, {"message", "Refused by the test."}};
    }
    // Counts since the last `clearRequests()`, not since the service started.
    std::size_t requestCount(const QByteArray& method, const QString& path) const {
        return service.requestsTo(method, path).size();
    }

    // Members are destroyed in reverse order, so the service outlives the client and the container
    // that talk to it.
    FakeService service;
    std::shared_ptr<AuthLocalDataSource> auth;
    std::shared_ptr<NelvoApiClient> client;
    std::shared_ptr<AnalyticsRemoteDataSource> remote;
    AppSession session;
    // Before the container, which may still report while it is disposed.
    QStringList centrallyShown;
    ProviderContainer container;
};

}  // namespace nelvo::test
