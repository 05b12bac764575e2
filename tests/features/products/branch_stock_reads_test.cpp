// The catalogue screens' reads with the branch's stock: the stock laid over the rows is the one
// standing when the read comes back, and a screen closed meanwhile gets its rows bare.
#include "features/products/presentation/controllers/branch_stock_reads.h"

#include "features/sale/cart_edit/cart_edit_fixture.h"

#include <QObject>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>

namespace nelvo {
namespace {

using test::runTask;

// Stock of product "p" at one branch, with on-hand and available quantities equal.
InventoryStockRecord branchStock(double available) {
    InventoryStockRecord record;
    record.id = "p@br-1";
    record.storeProductId = "p";
    record.branchId = "br-1";
    record.onHandQuantity = available;
    record.availableQuantity = available;
    return record;
}

class BranchStockReadsTest : public test::CartEditTest {
protected:
    // The constructor runs before SetUp, so the flag is already off when CartEditTest::SetUp runs.
    BranchStockReadsTest() { loadCartAtStart = false; }
    void SetUp() override {
        CartEditTest::SetUp();
        // The product's own stock figure is 40, far from the branch quantities used here, so a
        // result shows which of the two it came from.
        saveCatalogue({test::trackedProduct("p", 250, 40)});
        // The index is checked before and after the record is added, which proves that it follows
        // the repository. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(container.read(posInventoryBranchStockIndexProvider)->empty());
        branchStocks->add({branchStock(5)});
        ASSERT_EQ(container.read(posInventoryBranchStockIndexProvider)->entriesOf("p").size(), 1u);
    }

    // Holds the database thread until the returned promise is kept, so a read started now is
    // still running when the test changes the stock.
    std::promise<void> holdDatabase() {
        // The caller has to keep the promise before it waits for held or for a later read, or both
        // threads wait for each other. The future is shared because a plain one would make the
        // lambda move-only.
        std::promise<void> release;
        held = database->read([gate = release.get_future().share()](SqlConnection&) { gate.wait(); });
        return release;
    }

    // The blocking read, kept so that the test can wait for its end. Each holdDatabase call
    // replaces it.
    std::optional<QCoro::Task<void>> held;
};

TEST_F(BranchStockReadsTest, TheStockShownIsTheOneStandingWhenTheReadComesBack) {
    using Read = std::function<QCoro::Task<double>(ContainerWhileOpen)>;
    // Brings the three reads to one shape: each yields the stock figure of the first row. The
    // guard is taken by value, so it lives in the coroutine while the read is suspended.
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
    // Raised on every pass, so the figure standing at the start of a read is never the expected
    // one. Open screens expect 6, 8 and 10; closed ones expect 40 each time.
    double available = 5;
    for (const auto& [name, read] : reads) {
        for (const bool closedMeanwhile : {false, true}) {
            SCOPED_TRACE(std::string(name) + (closedMeanwhile ? ", screen closed" : ", screen open"));
            auto screen = std::make_unique<QObject>();
            // The order matters: the database is blocked first, then the read starts, then the
            // stock changes and the screen may close, and only then is the database released.
            std::promise<void> release = holdDatabase();
            QCoro::Task<double> reading = read(containerWhileAlive(&container, screen.get()));
            branchStocks->add({branchStock(++available)});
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

// Here the screen is gone before the read starts, so the result is empty, unlike a screen closed
// during the read, which still gets its rows.
TEST_F(BranchStockReadsTest, AScreenGoneBeforeTheReadGetsNothing) {
    auto screen = std::make_unique<QObject>();
    const ContainerWhileOpen open = containerWhileAlive(&container, screen.get());
    screen.reset();
    EXPECT_TRUE(runTask(readProductCardsWithBranchStock(open, {"p"})).empty());
    EXPECT_TRUE(runTask(readProductsWithBranchStock(open, {"p"})).empty());
}

}  // namespace
}  // namespace nelvo
