/*
 * Supplies small product builders and a test fixture that runs a cart controller over a database
 * file. Setup opens the database, builds the repository on it, overrides the providers the cart
 * depends on and then, unless told otherwise, loads the cart. Tests act through the controller and
 * read the result back from the container. Session and stock are fed through fixture members: a
 * changed session takes effect after its provider is invalidated, and stock goes through the
 * captured sink.
 */
#pragma once

#include "core/state/state.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "local_stores.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvo::test {

inline PosUnit pieceUnit() {
    PosUnit unit;
    unit.code = "pc";
    unit.name = "Piece";
    unit.isSaleUnit = true;
    return unit;
}

// The store id must equal the active store set in SetUp, and the base unit code must match the one
// from pieceUnit.
inline PosProduct plainProduct(std::string id, std::int64_t priceMinor) {
    PosProduct p;
    p.id = std::move(id);
    p.storeId = "s-1";
    // Reads p.id because the parameter has already been moved from.
    p.name = "Product " + p.id;
    p.baseUnitCode = "pc";
    p.priceMinor = priceMinor;
    p.units = {pieceUnit()};
    return p;
}

inline PosProduct trackedProduct(std::string id, std::int64_t priceMinor, double onHand) {
    PosProduct p = plainProduct(std::move(id), priceMinor);
    p.trackInventory = true;
    p.stockOnHand = onHand;
    return p;
}

inline PosModifierOption option(std::string id, std::int64_t adjustment = 0) {
    PosModifierOption o;
    o.id = id;
    o.name = "Option " + id;
    o.priceAdjustmentMinor = adjustment;
    return o;
}

// An empty maxSelect is how the tests describe a group without an upper limit. A required group
// keeps minSelect at 0 unless the caller sets it.
inline PosModifierGroup group(std::string id, std::optional<int> maxSelect,
                              std::vector<PosModifierOption> options, bool required = false,
                              int minSelect = 0) {
    PosModifierGroup g;
    g.id = std::move(id);
    g.name = "Group " + g.id;
    g.maxSelect = maxSelect;
    g.options = std::move(options);
    g.isRequired = required;
    g.minSelect = minSelect;
    return g;
}

// The open cart of store "s-1", branch "br-1", over a real cart table, with the signed-in user's
// rights in the test's hands.
class CartEditTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        database = file.open();
        local = std::make_shared<CatalogueLocalStore>(database);
        PosRepositoryCollaborators collaborators;
        collaborators.catalogue = local;
        nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
        collaborators.pricing = [] { return CartPricingService(); };
        repository = std::make_shared<PosRepository>(std::move(collaborators));
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("s-1"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("br-1"));
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::till"));
        // Reads the member when the provider is built, so assigning session later has no effect
        // until the provider is invalidated.
        container.overrideWith(signedInSessionProvider, [this](Ref&) { return session; });
        container.overrideWith(posInventoryBranchStocksProvider,
                               [this](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) {
                                   // Sends an empty list before giving the sink away, so a reader
                                   // starts with a known, empty stock instead of waiting. Moving
                                   // the sink into the member lets a test send records later.
                                   sink.add({});
                                   branchStocks.emplace(std::move(sink));
                               });
        if (loadCartAtStart) {
            runTask(container.future(cartControllerProvider));
        }
    }

    std::shared_ptr<CartController> controller() { return container.notifier(cartControllerProvider); }
    // Returns a copy, so a cart held by a test does not follow later edits. The cart must already
    // have a value, because the result is dereferenced unchecked.
    PosCart shown() { return *container.read(cartControllerProvider).valueOrNull(); }
    void saveCatalogue(std::vector<PosProduct> products) {
        runTask(local->replaceCatalog({}, std::move(products), "s-1"));
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its next line.
    void add(PosProduct p, AddProductOptions options = {}) {
        ASSERT_TRUE(runTask(controller()->addProduct(std::move(p), std::nullopt, std::move(options))));
    }
    void setDocumentType(const std::string& type) {
        container.notifier(checkoutDocumentTypeProvider)->set(type);
    }
    void mayOverridePrices() {
        AppSession s;
        s.user.permissionCodes = {"tenant.sales.override_price"};
        // The session has to be stored before the invalidation, or a rebuild could pick up the old
        // one.
        session = s;
        container.invalidate(signedInSessionProvider);
    }

    // Cleared by a test that must see the cart's first load itself.
    bool loadCartAtStart = true;
    // Members are destroyed in reverse order, so the container goes before the session, repository
    // and database that its overrides refer to.
    TestDatabaseFile file{path()};
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<CatalogueLocalStore> local;
    std::shared_ptr<PosRepository> repository;
    std::optional<AppSession> session;
    ProviderContainer container;
    // The branch's stock stream as the service would send it, once something has read it.
    std::optional<StreamSink<std::vector<InventoryStockRecord>>> branchStocks;
};

}  // namespace nelvo::test
