#pragma once

#include "core/state/state.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/data/datasources/sale_period_reader.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_providers.h"
#include "local_stores.h"
#include "settings/presentation/store_config_provider.h"

#include <memory>
#include <optional>
#include <string>

namespace nelvo::test {

inline PosProduct stockedProduct(const std::string& id, const std::string& name, double stock,
                                 std::int64_t priceMinor = 1000) {
    PosProduct p;
    p.id = id;
    p.storeId = "MAIN";
    p.name = name;
    p.priceMinor = priceMinor;
    p.trackInventory = true;
    p.stockOnHand = stock;
    return p;
}

inline CartLine soldLineOf(const std::string& id, const PosProduct& product, double quantity) {
    CartLine line;
    line.id = id;
    line.productId = product.id;
    line.productName = product.name;
    line.quantity = quantity;
    line.unitPriceMinor = product.priceMinor;
    line.baseUnitPriceMinor = product.priceMinor;
    line.productSnapshot = product;
    return line;
}

// The sale screen's state over the real sale data of a signed-in till (store MAIN, no branch), the
// service behind it faked.
class HistoryScreenTest : public PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        container.overrideWithValue(catalogueLocalStoreProvider, local);
        nelvo::test::overrideLocalStoresBeside(container, local);
        container.overrideWithValue(posRemoteDataSourceProvider, remote);
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::history"));
        container.overrideWithValue(salePeriodReaderProvider, std::make_shared<SalePeriodReader>(db));
        // The store the screens format for, given as it is: the container restores no session of
        // its own, whose late answer would reload the cart after the test.
        container.overrideWithValue(activeStoreScopeProvider, NelvoStoreScope{"USD", std::nullopt});
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
    }
    // A cart load a screen started ends before the data source goes: resumed after the test it
    // would read freed memory.
    void TearDown() override {
        try {
            runTask(container.future(cartControllerProvider));
        } catch (...) {
            // A failed load has ended too.
        }
        PosSyncTest::TearDown();
    }

    static DateTime localTime(int y, int m, int d, int h = 12, int min = 0, int s = 0) {
        return *DateTime::fromFields(y, m, d, h, min, s);
    }

    PosSaleRecord storeSale(const std::string& localId, DateTime soldAt, std::vector<CartLine> lines,
                            std::optional<std::string> customer = std::nullopt) {
        PosSaleRecord sale;
        sale.localId = localId;
        sale.localSaleNumber = "SALE-" + localId;
        sale.storeId = "MAIN";
        sale.customerName = std::move(customer);
        sale.soldAt = soldAt;
        std::int64_t total = 0;
        for (const CartLine& line : lines) {
            total += std::int64_t(line.unitPriceMinor * line.quantity);
        }
        sale.grandTotalMinor = total;
        sale.cartSnapshot = PosCart::empty("sold-" + localId);
        sale.cartSnapshot.lines = std::move(lines);
        runTask(db->serializedWrite(
            [&](SqlConnection& c) { tables.posSaleEntries().upsert(c, saleToCompanion(sale, soldAt)); }));
        return sale;
    }

    PosCart openCart() { return runTask(container.future(cartControllerProvider)); }

    ProviderContainer container;
};

}  // namespace nelvo::test
