/*
 * Prepares a provider container and a router for tests of the product editor. SetUp points the
 * providers at the base fixture's local store, faked service and repository, adds fixed values for
 * store, stocks, taxes and session, and then loads the cart. Tests add products with storeProduct
 * and read where navigation went with location.
 */
#pragma once

#include "core/router/router.h"
#include "core/state/state.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "local_stores.h"

#include <QWidget>

namespace nelvo::test {

// A signed-in till whose product editor reaches the real sale repository, with the service faked
// and the navigation recorded by a router of two empty pages.
class ProductEditorTest : public LivePosSyncTest {
protected:
    void SetUp() override {
        // Runs first because the overrides below hand on members of the base fixture.
        LivePosSyncTest::SetUp();
        container.overrideWithValue(catalogueLocalStoreProvider, local);
        nelvo::test::overrideLocalStoresBeside(container, local);
        container.overrideWithValue(posRemoteDataSourceProvider, remote);
        container.overrideWithValue(posRepositoryProvider, repository);
        // The same store id that storeProduct writes, with no branch chosen.
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::editor"));
        // Sends one empty list, so whoever listens gets a value instead of waiting for the first
        // one.
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        container.overrideWith(taxProfilesProvider, [](Ref&) -> QCoro::Task<std::vector<PosTaxProfile>> {
            PosTaxProfile vat;
            vat.id = "vat";
            vat.code = "VAT";
            vat.name = "VAT 16.5%";
            vat.rate = 16.5;
            co_return std::vector<PosTaxProfile>{vat};
        });
        AppSession manager = session;
        // Replaces the permission list on a copy, so the session of the base fixture keeps its
        // own. The manager ends up with product management alone.
        manager.user.permissionCodes = {"tenant.products.manage"};
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(manager));
        // Comes last, so that the cart controller is built from the overrides above and has
        // finished loading before a test starts.
        runTask(container.future(cartControllerProvider));
    }

    // A product of store MAIN stored here and known to the service.
    PosProduct storeProduct(const std::string& id, const std::string& name,
                            Json remoteFields = Json::object()) {
        PosProduct p;
        p.id = id;
        p.storeId = "MAIN";
        p.name = name;
        p.priceMinor = 1000;
        // The local copy is written before the service learns of the product, and the call returns
        // when the write is done.
        runTask(local->upsertProduct(p));
        // Overwrites a name given by the caller, so both sides agree on it; the other remote
        // fields may differ from the local product on purpose.
        remoteFields["name"] = name;
        addRemoteProduct(serviceProduct(id, remoteFields));
        return p;
    }

    QString location() const { return router.current().location.toString(); }

    ProviderContainer container;
    // The page builders return no widget, since the tests need the location and not a page.
    // Navigation starts at the editor, so leaving it shows as a changed location.
    Router router{
        {{RoutePattern("/products/editor"), [](const RouteState&) -> QWidget* { return nullptr; }, true},
         {RoutePattern("/products/catalog-import"), [](const RouteState&) -> QWidget* { return nullptr; },
          true},
         {RoutePattern("/products"), [](const RouteState&) -> QWidget* { return nullptr; }, true},
         {RoutePattern("/pos"), [](const RouteState&) -> QWidget* { return nullptr; }, true}},
        nullptr,
        QStringLiteral("/products/editor")};
};

}  // namespace nelvo::test
