#pragma once

#include "core/state/state.h"
#include "features/marketplace/data/repositories/marketplace_repository.h"
#include "features/marketplace/presentation/controllers/marketplace_actions.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::test {

inline constexpr char kMarketStore[] = "store-acme-main";

template <class Rows>
std::vector<std::string> idsIn(const Rows& rows) {
    std::vector<std::string> ids;
    if (rows) {
        for (const auto& row : *rows) {
            ids.push_back(row.id);
        }
    }
    return ids;
}

// The seeded owner of "ACME" in its main store, the marketplace repository over a fresh database
// and the fake service on loopback, and a state container whose session, store and catalogue the
// test decides.
class MarketplaceTest : public SignedInStoreTest {
protected:
    MarketplaceTest() : SignedInStoreTest(kMarketStore) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<MarketplaceLocalDataSource>(database);
        remote = std::make_shared<MarketplaceRemoteDataSource>(signedIn.client, signedIn.auth);
        repository = std::make_shared<MarketplaceRepository>(local, remote, [] {
            return MarketplaceSnapshotScope{"ACME", kMarketStore};
        });
        container.overrideWithValue(marketplaceRepositoryProvider, repository);
        container.overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
        container.overrideWith(signedInSessionProvider, [this](Ref&) { return session(); });
        container.overrideWith(productCatalogProvider,
                               [this](Ref&) -> QCoro::Task<std::vector<PosProduct>> { co_return products; });
        // The fake service seeds ACME's marketplace on its first request; a test that edits
        // tenant() before pulling must edit the seeded data, not an empty stand-in for it.
        runTask(remote->fetchProfile());
        service.clearRequests();
    }

    std::optional<AppSession> session() const {
        if (!signedInUser) {
            return std::nullopt;
        }
        AppSession value;
        value.token = "t";
        value.tenant = TenantContextSnapshot{};
        value.tenant->code = "ACME";
        value.tenant->currency = "MWK";
        value.store = WorkspaceContextSnapshot{};
        value.store->id = kMarketStore;
        value.user.permissionCodes = permissions;
        return value;
    }

    // The seeded marketplace pulled into the snapshot.
    void pull() { runTask(repository->bootstrap()); }

    Json& tenant() { return service.state()["marketplace"]["tenants"]["ACME"]; }
    void fail(const char* route, int status) {
        service.state()["marketplace"]["fail"][route] = {{"status", status}};
    }

    template <class P>
    auto await(const P& provider) {
        return runTask(container.future(provider));
    }

    template <class State, class T>
    void set(const NotifierProvider<State>& provider, T value) {
        container.notifier(provider)->set(std::move(value));
    }

    bool signedInUser = true;
    std::optional<std::string> store = std::string(kMarketStore);
    std::vector<std::string> permissions{"tenant.market.operate"};
    std::vector<PosProduct> products;
    std::shared_ptr<MarketplaceLocalDataSource> local;
    std::shared_ptr<MarketplaceRemoteDataSource> remote;
    std::shared_ptr<MarketplaceRepository> repository;
    ProviderContainer container;
};

}  // namespace nelvo::test
