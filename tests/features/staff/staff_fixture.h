#pragma once

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/staff/data/staff_providers.h"

#include "eventually.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_secure_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace nelvo::test {

// The fake service on loopback with a stored ACME session of the owner (any bearer token is
// accepted by the staff routes) and a container whose staff providers talk to it.
class StaffServiceTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        auth = std::make_shared<AuthLocalDataSource>(makeTestSecureStore(filePath("secure_storage.json")));
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(3000);
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        // A token the fake service issued: screens that start the session controller revalidate it.
        session.token = signInFakeOwner(*client);
        service.clearRequests();
        session.scope = "tenant";
        session.tenant = TenantContextSnapshot{.id = "tenant-acme", .code = "ACME", .name = "Acme Stores"};
        session.store = WorkspaceContextSnapshot{.id = "store-acme-main", .name = "Acme Main Store"};
        session.branch = WorkspaceContextSnapshot{.id = "branch-acme-city", .name = "City Centre"};
        session.user.id = "user-acme-owner";
        session.user.permissionCodes = {"tenant.staff.manage", "tenant.roles.manage"};
        runTask(auth->persistSession(session));
        container.overrideWithValue(nelvoApiClientProvider, client);
        container.overrideWithValue(authLocalDataSourceProvider, auth);
        container.overrideWith(signedInSessionProvider,
                               [this](Ref&) { return std::optional<AppSession>(session); });
        remote = std::make_shared<StaffRemoteDataSource>(client, auth);
    }

    // The staff of the tenant `code` at the fake service, seeded on first use.
    Json& tenantStaff(const char* code = "ACME") {
        if (!service.state()["staff"]["tenants"].is_object()) {
            // One call through the routes seeds the state.
            runTask(remote->fetchStaff(1, {}, {}, {}));
            service.clearRequests();
        }
        return service.state()["staff"]["tenants"][code];
    }
    // Signs the same till in to another tenant, BETA, whose only employee is "Beta Person".
    void switchTenant() {
        // The app switches tenants through the auth repository, which drops a restore still under
        // way; this writes the store behind its back, so a restore started by the screens must
        // have settled first, the service's answer included, or that answer would put the earlier
        // tenant back.
        EXPECT_TRUE(waitUntil([this] {
            return !container.read(authControllerProvider).isLoading() &&
                   !container.notifier(authControllerProvider)->isRevalidatingAtStart();
        }));
        tenantStaff("BETA")["members"] =
            Json::array({{{"id", "beta-1"}, {"name", "Beta Person"}, {"email", "beta@beta.test"}}});
        session.tenant = TenantContextSnapshot{.id = "tenant-beta", .code = "BETA", .name = "Beta"};
        session.user.id = "user-beta-owner";
        runTask(auth->persistSession(session));
        container.invalidate(signedInSessionProvider);
    }
    std::size_t requestCount(const QByteArray& method, const QString& path) const {
        return service.requestsTo(method, path).size();
    }

    FakeService service;
    std::shared_ptr<AuthLocalDataSource> auth;
    std::shared_ptr<NelvoApiClient> client;
    std::shared_ptr<StaffRemoteDataSource> remote;
    AppSession session;
    ProviderContainer container;
};

}  // namespace nelvo::test
