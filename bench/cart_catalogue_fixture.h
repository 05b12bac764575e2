/*
 * Builds a large product catalogue in an encrypted database and points a state container's cart at
 * it. CartCatalogue generates the products, stores them in one replaceCatalog call, then closes
 * the database and goes on with a new one over the same folder. scopeCartTo then overrides the
 * providers the cart depends on, so a cart runs on that data without the rest of the application's
 * set-up.
 */
#pragma once

#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/products/domain/pos_product.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace nelvo::bench {

inline const int kCartCatalogue = nelvo::bench::scaled<int>(100'000);

// A catalogue entry as a refresh stores it: tracked stock, two units, codes, a branch entry.
inline PosProduct cartCatalogueProduct(int i) {
    PosProduct p;
    p.id = "product-" + std::to_string(i);
    p.storeId = "store-1";
    p.name = "Product " + std::to_string(i);
    p.sku = "SKU-" + std::to_string(i);
    // The sum is made in a 64-bit type, as the literal does not fit an int, and gives each product
    // its own 13-digit code.
    p.primaryBarcode = std::to_string(6'000'000'000'000 + i);
    p.barcodes = {*p.primaryBarcode};
    p.baseUnitCode = "pcs";
    p.saleUnitCode = "pcs";
    p.trackInventory = true;
    // Prices repeat every 5,000 products and costs every 3,000: product 4999 has a price of 5099
    // and a cost of 50 + 1999 = 2049.
    p.priceMinor = 100 + i % 5000;
    p.costMinor = 50 + i % 3000;
    p.stockOnHand = 1000;
    PosUnit piece;
    piece.id = "u-pcs";
    piece.code = "pcs";
    piece.name = "Piece";
    piece.isBaseUnit = true;
    // Copied from the piece, so a field set there also holds for the box unless it is set again
    // below.
    PosUnit box = piece;
    box.id = "u-box";
    box.code = "box";
    box.name = "Box";
    box.conversionFactor = 12;
    box.isBaseUnit = false;
    p.units = {piece, box};
    PosBranchAvailability branch;
    branch.branchId = "branch-1";
    branch.stockOnHand = 800;
    p.branchSettings = {branch};
    return p;
}

// 100,000 such products of store "store-1" in an encrypted database of their own.
struct CartCatalogue {
    QTemporaryDir dir;
    // Members are initialised in the order they are declared: the folder must exist before the
    // database takes its path, and the database before the data source takes it.
    std::shared_ptr<AppDatabase> database = open(dir.path());
    std::shared_ptr<PosLocalDataSource> local = std::make_shared<PosLocalDataSource>(database);

    static std::shared_ptr<AppDatabase> open(const QString& folder) {
        AppDatabaseOptions options;
        options.encryption = std::make_shared<LocalDatabaseEncryption>(
            "bench_cart", std::make_shared<FixedKeyStore>(), [folder] { return folder; });
        return std::make_shared<AppDatabase>(std::move(options));
    }

    CartCatalogue() {
        std::vector<PosProduct> products;
        products.reserve(kCartCatalogue);
        for (int i = 0; i < kCartCatalogue; ++i) {
            products.push_back(cartCatalogueProduct(i));
        }
        test::runTask(local->replaceCatalog({}, std::move(products), "store-1"));
        // Closing hands the catalogue's pages to the main file now, not during the timed work.
        test::runTask(database->close());
        database = open(dir.path());
        // The earlier data source was built over the database just closed, so it is replaced along
        // with it.
        local = std::make_shared<PosLocalDataSource>(database);
    }
};

// The cart of store "store-1", branch "branch-1" under `storageId`, over the catalogue's sale data,
// with no branch stock rows.
inline void scopeCartTo(ProviderContainer& container, std::shared_ptr<PosLocalDataSource> local,
                        std::string storageId) {
    PosRepositoryCollaborators collaborators;
    collaborators.local = std::move(local);
    collaborators.pricing = [] { return CartPricingService(); };
    container.overrideWithValue(posRepositoryProvider,
                                std::make_shared<PosRepository>(std::move(collaborators)));
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
    container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("branch-1"));
    container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
    container.overrideWithValue(activeCartStorageIdProvider, std::move(storageId));
    // Sends one empty list instead of nothing, so a listener gets a value and does not wait for
    // the first one.
    container.overrideWith(posInventoryBranchStocksProvider,
                           [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
}

}  // namespace nelvo::bench
