// The catalogue screens' reads with the branch's stock: the stock laid over the rows is the one
// standing when the read comes back, and a screen closed meanwhile gets its rows bare.
#include "features/products/presentation/controllers/branch_stock_reads.h"

#include "core/state/state.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "local_stores.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <QObject>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>

namespace nelvo {
namespace {

using test::runTask;
using Stocks = std::vector<InventoryStockRecord>;

InventoryStockRecord branchStock(double available) {
    InventoryStockRecord record;
    record.id = "p@br-1";
    record.storeProductId = "p";
    record.branchId = "br-1";
    record.onHandQuantity = available;
    record.availableQuantity = available;
    return record;
}

class BranchStockReadsTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        database = file.open();
        local = std::make_shared<CatalogueLocalStore>(database);
        PosRepositoryCollaborators collaborators;
        collaborators.catalogue = local;
        test::wireLocalStores(collaborators, test::localStoresBeside(local));
        collaborators.pricing = [] { return CartPricingService(); };
        container.overrideWithValue(posRepositoryProvider,
                                    std::make_shared<PosRepository>(std::move(collaborators)));
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("s-1"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("br-1"));
        container.overrideWith(posInventoryBranchStocksProvider, [this](Ref&, StreamSink<Stocks> sink) {
            sink.add({branchStock(5)});
            stocks.emplace(std::move(sink));
        });
        PosProduct product;
        product.id = "p";
        product.storeId = "s-1";
        product.name = "Tea";
        product.priceMinor = 250;
        product.trackInventory = true;
        product.stockOnHand = 40;
        runTask(local->replaceCatalog({}, {product}, "s-1"));
        ASSERT_EQ(container.read(posInventoryBranchStockIndexProvider)->entriesOf("p").size(), 1u);
    }

    // Holds the database thread until the returned promise is kept, so a read started now is
    // still running when the test changes the stock.
    std::promise<void> holdDatabase() {
        std::promise<void> release;
        held = database->read([gate = release.get_future().share()](SqlConnection&) { gate.wait(); });
        return release;
    }

    test::TestDatabaseFile file{path()};
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<CatalogueLocalStore> local;
    ProviderContainer container;
    std::optional<StreamSink<Stocks>> stocks;
    std::optional<QCoro::Task<void>> held;
};

TEST_F(BranchStockReadsTest, TheStockShownIsTheOneStandingWhenTheReadComesBack) {
    using Read = std::function<QCoro::Task<double>(ContainerWhileOpen)>;
    const std::vector<std::pair<const char*, Read>> reads = {
        {"listing",
         [](ContainerWhileOpen open) -> QCoro::Task<double> {
             QCoro::Task<ProductListing> reading = readProductListingWithBranchStock(
                 std::move(open), PosRepository::listSearch(false, "s-1", "", std::nullopt), 10);
             const ProductListing listing = co_await std::move(reading);
             co_return listing.cards.at(0).face.stockOnHand;
         }},
        {"cards",
         [](ContainerWhileOpen open) -> QCoro::Task<double> {
             QCoro::Task<std::vector<PosProductCard>> reading =
                 readProductCardsWithBranchStock(std::move(open), {"p"});
             const std::vector<PosProductCard> cards = co_await std::move(reading);
             co_return cards.at(0).face.stockOnHand;
         }},
        {"products",
         [](ContainerWhileOpen open) -> QCoro::Task<double> {
             QCoro::Task<std::vector<PosProduct>> reading =
                 readProductsWithBranchStock(std::move(open), {"p"});
             const std::vector<PosProduct> products = co_await std::move(reading);
             co_return products.at(0).stockOnHand;
         }},
    };
    double available = 5;
    for (const auto& [name, read] : reads) {
        for (const bool closedMeanwhile : {false, true}) {
            SCOPED_TRACE(std::string(name) + (closedMeanwhile ? ", screen closed" : ", screen open"));
            auto screen = std::make_unique<QObject>();
            std::promise<void> release = holdDatabase();
            QCoro::Task<double> reading = read(containerWhileAlive(&container, screen.get()));
            stocks->add({branchStock(++available)});
            if (closedMeanwhile) {
                screen.reset();
            }
            release.set_value();
            runTask(std::move(*held));
            // A closed screen's rows keep the product's own figure: the container is not read.
            EXPECT_EQ(runTask(std::move(reading)), closedMeanwhile ? 40.0 : available);
        }
    }
}

TEST_F(BranchStockReadsTest, AScreenGoneBeforeTheReadGetsNothing) {
    auto screen = std::make_unique<QObject>();
    const ContainerWhileOpen open = containerWhileAlive(&container, screen.get());
    screen.reset();
    EXPECT_TRUE(runTask(readProductCardsWithBranchStock(open, {"p"})).empty());
    EXPECT_TRUE(runTask(readProductsWithBranchStock(open, {"p"})).empty());
}

}  // namespace
}  // namespace nelvo
