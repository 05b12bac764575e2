#pragma once

#include "core/state/provider_container.h"
#include "features/barcodes/barcodes.h"
#include "features/barcodes/data/barcode_local_store.h"
#include "features/customers/customers.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/cart_local_store.h"
#include "features/sale/data/datasources/sale_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/sale.h"

#include <memory>

namespace nelvo::test {

// The stores a till keeps beside its catalogue: over the catalogue's database, on its clock, and
// drawing ids from it.
struct LocalStores {
    std::shared_ptr<CustomerLocalStore> customers;
    std::shared_ptr<SaleLocalStore> sales;
    std::shared_ptr<CartLocalStore> carts;
    std::shared_ptr<BarcodeLocalStore> barcodes;
};

inline LocalStores localStoresBeside(const std::shared_ptr<CatalogueLocalStore>& catalogue) {
    const std::shared_ptr<AppDatabase>& database = catalogue->database();
    const Clock& clock = catalogue->clock();
    return {.customers = std::make_shared<CustomerLocalStore>(database, clock),
            .sales = std::make_shared<SaleLocalStore>(
                database, [catalogue] { return catalogue->newId(); }, clock),
            .carts = std::make_shared<CartLocalStore>(database, clock),
            .barcodes = std::make_shared<BarcodeLocalStore>(database, clock)};
}

// The sale repository's stores besides its catalogue.
inline void wireLocalStores(PosRepositoryCollaborators& parts, const LocalStores& stores) {
    parts.customers = stores.customers;
    parts.sales = stores.sales;
    parts.carts = stores.carts;
}

// A container whose catalogue is set gets the other stores beside it, so the screens and the
// providers that read them see the same database.
inline void overrideLocalStoresBeside(ProviderContainer& container,
                                      const std::shared_ptr<CatalogueLocalStore>& catalogue) {
    const LocalStores stores = localStoresBeside(catalogue);
    container.overrideWithValue(customerLocalStoreProvider, stores.customers);
    container.overrideWithValue(saleLocalStoreProvider, stores.sales);
    container.overrideWithValue(cartLocalStoreProvider, stores.carts);
    container.overrideWithValue(barcodeLocalStoreProvider, stores.barcodes);
}

}  // namespace nelvo::test
