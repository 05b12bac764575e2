/*
 * Builds the chain a sync test talks through: a started fake service, a secure store in a file of
 * the test's own, the auth source over that store, and a remote sync source that joins the auth
 * source to an HTTP client aimed at the service. The second fixture adds a database file and the
 * local sync source over it. Each SetUp runs its base's first, because it uses what the base
 * prepared. No session is stored until a test calls signIn.
 */
#pragma once

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/sync/data/sync_local_data_source.h"
#include "features/sync/data/sync_remote_data_source.h"

#include "fake_service.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace nelvo::test {

// A tenant session on this device and the sync endpoints of a fresh fake service.
class SyncRemoteTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        store = makeTestSecureStore(filePath("secure_storage.json"));
        auth = std::make_shared<AuthLocalDataSource>(store);
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(2000);
        // The delay finishes at once whatever wait it is handed, so a retried request costs a test
        // no time.
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        remote = std::make_shared<SyncRemoteDataSource>(client, auth);
    }

    static AppSession tenantSession(std::string branchId = "CITY") {
        AppSession session;
        session.token = "token-abc";
        session.scope = "tenant";
        session.tenant = TenantContextSnapshot{.id = "t1", .code = "ACME", .name = "Acme Stores"};
        session.store = WorkspaceContextSnapshot{.id = "MAIN", .name = "Acme Main Store"};
        // An empty id leaves the branch unset instead of storing a blank one, so tenantSession("")
        // has a store and no branch.
        if (!branchId.empty()) {
            session.branch = WorkspaceContextSnapshot{.id = branchId, .name = "City Centre"};
        }
        return session;
    }

    void signIn(const AppSession& session) { runTask(auth->persistSession(session)); }

    FakeService service;
    std::shared_ptr<SecureKeyValueStore> store;
    std::shared_ptr<AuthLocalDataSource> auth;
    std::shared_ptr<NelvoApiClient> client;
    std::shared_ptr<SyncRemoteDataSource> remote;
};

// The same, with the sync tables of a fresh database file on this device.
class SyncStoreTest : public SyncRemoteTest {
protected:
    void SetUp() override {
        SyncRemoteTest::SetUp();
        file_.emplace(filePath("db"));
        db_ = file_->open();
        local = std::make_shared<SyncLocalDataSource>(db_);
    }

    // Optional because its path is only asked for in SetUp. Declared ahead of db_ and local, so it
    // is destroyed after both of them.
    std::optional<TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    std::shared_ptr<SyncLocalDataSource> local;
};

}  // namespace nelvo::test
