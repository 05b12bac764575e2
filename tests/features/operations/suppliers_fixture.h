/*
 * Gives supplier tests a signed-in store with real repositories over one local database and a fake
 * service. SetUp builds the local and remote sources, joins them into the operations and sale
 * repositories and places these in a provider container. Tests then seed suppliers or products and
 * read through the container. The session, store and permissions are plain members that the
 * overrides read through callbacks, so a test can change them without rebuilding the fixture.
 */
#pragma once

#include "core/state/state.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sync/data/sync_remote_data_source.h"

#include "fake_operations.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::test {

inline constexpr char kSupplierStore[] = "store-acme-main";

// The order and entry counts are fixed at 2 and 1, so tests can expect these figures for any
// supplier made here. There are no product links until a test puts some in.
inline Json supplierJson(const std::string& id, const std::string& name, double balance = 0,
                         bool active = true) {
    return Json{{"id", id},
                {"name", name},
                {"is_active", active},
                {"balance_snapshot", balance},
                {"purchase_orders_count", 2},
                {"purchase_entries_count", 1},
                {"product_links", Json::array()}};
}

// The product id appears twice, once on the link and once in the nested product. The inner braces
// hold pairs that start with a string, which Json reads as an object and not as an array.
inline Json supplierLinkJson(const std::string& product, const std::string& productName) {
    return Json{{"store_product_id", product},
                {"product", {{"id", product}, {"name", productName}}},
                {"min_order_quantity", 0},
                {"last_purchase_cost", 0}};
}

// The product carries the fixture's store id, so it belongs to the store that the session is
// signed in to.
inline PosProduct supplierTestProduct(const std::string& id, const std::string& name, double stock = 0) {
    PosProduct p;
    p.id = id;
    p.storeId = kSupplierStore;
    p.name = name;
    p.priceMinor = 1250;
    p.stockOnHand = stock;
    return p;
}

// The seeded owner signed in to one store, with the operations repository and the sale data over
// the same database and the fake service on loopback.
class SuppliersTest : public SignedInStoreTest {
protected:
    SuppliersTest() : SignedInStoreTest(kSupplierStore) {}

    void SetUp() override {
        // Must come first: the database, client, auth and outbox used below belong to the base
        // fixture. If its set-up fails fatally, the macro returns here before they are touched.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<OperationsLocalDataSource>(database);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        // The same object goes to the sale repository and to seedProducts, so seeded products are
        // visible to the repository.
        products = std::make_shared<PosLocalDataSource>(database);
        PosRepositoryCollaborators c;
        c.local = products;
        c.remote = std::make_shared<PosRemoteDataSource>(signedIn.client, signedIn.auth);
        c.outbox = outbox;
        c.syncRemote = std::make_shared<SyncRemoteDataSource>(signedIn.client, signedIn.auth);
        // Builds the session at the time of the call, so permissions changed after SetUp are taken
        // into account.
        c.currentSession = [this] { return session(); };
        sale = std::make_shared<PosRepository>(std::move(c));
        container.overrideWithValue(operationsRepositoryProvider, repository);
        container.overrideWithValue(posRepositoryProvider, sale);
        // The callback reads the store member when the provider runs it, not its value at set-up.
        // The branch below is by contrast a fixed empty value.
        container.overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWith(signedInSessionProvider, [this](Ref&) { return session(); });
        // Sends a single empty list, so listeners get a first value and do not stay waiting for
        // stock data.
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        // Comes last, so that a test counting requests does not see any that the set-up made.
        service.clearRequests();
    }

    // The result always holds a session. Only the permission codes vary, copied from the member on
    // each call.
    std::optional<AppSession> session() const {
        AppSession value;
        value.token = "t";
        value.user.permissionCodes = permissions;
        return value;
    }

    // The suppliers in the local snapshot and at the service alike.
    void seedSuppliers(const std::vector<Json>& suppliers) {
        for (const Json& supplier : suppliers) {
            fakeOperations(service)["suppliers"].push_back(supplier);
        }
        runTask(local->replaceSuppliers(suppliers));
        // Must follow the local write: a provider recomputed before it could read and keep the
        // former suppliers.
        container.invalidate(suppliersProvider);
    }

    // Writes to the local source only. Unlike seedSuppliers it puts nothing at the service and
    // invalidates no provider.
    void seedProducts(const std::vector<PosProduct>& list) {
        for (const PosProduct& product : list) {
            runTask(products->upsertProduct(product));
        }
    }

    // Optional, so a test can reset it to stand for having no active store.
    std::optional<std::string> store = std::string(kSupplierStore);
    std::vector<std::string> permissions{"tenant.suppliers.manage"};
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
    std::shared_ptr<PosLocalDataSource> products;
    std::shared_ptr<PosRepository> sale;
    // Declared last and so destroyed first, while the repositories and the members that its
    // overrides reach through this are still alive.
    ProviderContainer container;
};

}  // namespace nelvo::test
