#pragma once

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/sync/data/outbox_repository.h"

#include "fake_service.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace nelvo::test {

// A REST client of the fake service that does not wait between retries, and a stored tenant
// session of the seeded owner of "ACME" working in `storeId`.
struct FakeSignedInStore {
    std::shared_ptr<NelvoApiClient> client;
    std::shared_ptr<AuthLocalDataSource> auth;
};

// The bearer token of a live fake-service session of the seeded owner of "ACME".
inline std::string signInFakeOwner(NelvoApiClient& client) {
    QCoro::Task<Json> signingIn =
        client.postJson("auth/login", Json{{"credential", "owner"},
                                           {"password", "acme-owner-2025"},
                                           {"tenant", "ACME"},
                                           {"device", {{"device_uuid", "d-1"}, {"device_name", "Till"}}}});
    const Json answer = runTask(std::move(signingIn));
    return answer.value("token", "");
}

inline FakeSignedInStore signInToFakeStore(FakeService& service, const QString& secureStorePath,
                                           const std::string& storeId) {
    HttpClientOptions options;
    options.baseUrl = QUrl(service.baseUrl());
    options.timeouts.receive = std::chrono::milliseconds(2000);
    options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    auto client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
    AppSession session;
    session.token = signInFakeOwner(*client);
    session.scope = "tenant";
    session.tenant = TenantContextSnapshot{.id = "t1", .code = "ACME", .name = "Acme Stores"};
    session.store = WorkspaceContextSnapshot{.id = storeId, .name = "Acme Main Store"};
    auto auth = std::make_shared<AuthLocalDataSource>(makeTestSecureStore(secureStorePath));
    runTask(auth->persistSession(session));
    return {std::move(client), std::move(auth)};
}

// The seeded owner signed in to one store at a fresh fake service on loopback, over a fresh
// database file with its sales outbox: where a store's refresh from the service starts.
class SignedInStoreTest : public TempDirTest {
protected:
    explicit SignedInStoreTest(std::string storeId) : storeId_(std::move(storeId)) {}

    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        signedIn = signInToFakeStore(service, filePath("secure.json"), storeId_);
        file.emplace(path());
        database = file->open();
        outbox = std::make_shared<OutboxRepository>(database);
    }

    FakeService service;
    FakeSignedInStore signedIn;
    std::optional<TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OutboxRepository> outbox;

private:
    std::string storeId_;
};

}  // namespace nelvo::test
