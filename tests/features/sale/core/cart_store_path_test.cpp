#include "database/schema/app_database_base.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"

#include "cart_fixtures.h"
#include "local_stores.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace nelvo {
namespace {

TEST(LocalResolvabilityTest, TheBranchEntryDecidesWhenTheProductHasOne) {
    PosProduct product;
    PosBranchAvailability city;
    city.branchId = "city";
    PosBranchAvailability closed;
    closed.branchId = "closed";
    closed.isActive = false;
    product.branchSettings = {city, closed};
    struct Case {
        const char* name;
        bool active, sellable;
        std::optional<std::string> branch;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"inactive product", false, true, std::nullopt, false},
        {"unsellable product", true, false, "city", false},
        {"no branch given", true, true, std::nullopt, true},
        {"empty branch", true, true, "", true},
        {"active entry", true, true, "city", true},
        {"inactive entry", true, true, "closed", false},
        {"no entry", true, true, "elsewhere", false},
    };
    for (const Case& c : cases) {
        product.isActive = c.active;
        product.isSellable = c.sellable;
        EXPECT_EQ(BarcodeLocalStore::isProductLocallyResolvable(product, c.branch), c.expected) << c.name;
    }
    product.branchSettings.clear();
    EXPECT_TRUE(BarcodeLocalStore::isProductLocallyResolvable(product, "elsewhere"));
}

// A repository over a fresh database file, pricing with the plain pricing service.
class CartStorePathTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file_.emplace(path());
        db_ = file_->open();
        PosRepositoryCollaborators collaborators;
        collaborators.catalogue = std::make_shared<CatalogueLocalStore>(db_);
        nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
        collaborators.pricing = [] { return CartPricingService(); };
        repository_.emplace(std::move(collaborators));
    }

    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    std::optional<PosRepository> repository_;
};

TEST_F(CartStorePathTest, PersistedCartIsPricedStampedAndStoredUnderTheStorageId) {
    PosCart cart;
    cart.id = "old-id";
    cart.lines = {test::cartLine(1000, 2)};
    cart.vat5Certificate = CartVat5Certificate{"P", "C", 1};
    const StoredCartStamp stamp = test::runTask(repository_->persistCart(cart, "active-cart::x"));
    PosCart stored = cart;
    stamp.applyTo(stored);
    EXPECT_EQ(stored.id, "active-cart::x");
    ASSERT_TRUE(stored.totals);
    EXPECT_EQ(stored.totals->grandTotalMinor, 2000);
    EXPECT_TRUE(stored.updatedAt);
    EXPECT_TRUE(stored.vat5Certificate);  // kept on screen, only the row lacks it

    db::AppDatabaseBase tables;
    const auto row = test::runTask(
        db_->read([&](SqlConnection& c) { return tables.posCartEntries().findByKey(c, "active-cart::x"); }));
    ASSERT_TRUE(row);
    EXPECT_NE(row->totalsJson.find("\"grandTotalMinor\":2000"), std::string::npos);
}

// A write takes the totals the caller hands it only when it says they are this cart's; a cart
// that carries older totals, or none, is priced by the write.
TEST_F(CartStorePathTest, AWriteKeepsTheTotalsItIsToldAreTheCartsAndPricesEveryOtherCart) {
    CartTotals older;
    older.grandTotalMinor = 999;
    CartTotals given;
    given.grandTotalMinor = 4321;
    struct Case {
        const char* name;
        std::optional<CartTotals> totals;
        CartWritePricing pricing;
        std::int64_t stored;
    };
    const Case cases[] = {
        {"older totals, priced here", older, CartWritePricing::PriceHere, 3000},
        {"never priced, priced here", std::nullopt, CartWritePricing::PriceHere, 3000},
        {"never priced, totals said to be given", std::nullopt, CartWritePricing::TotalsGiven, 3000},
        {"totals given", given, CartWritePricing::TotalsGiven, 4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosCart cart;
        cart.lines = {test::cartLine(1000, 3)};
        cart.totals = c.totals;
        const StoredCartStamp stamp =
            test::runTask(repository_->persistCart(cart, "active-cart::x", {}, c.pricing));
        EXPECT_EQ(stamp.totals.grandTotalMinor, c.stored);
        EXPECT_EQ(test::runTask(repository_->loadCart("active-cart::x")).totals, stamp.totals);
    }
}

}  // namespace
}  // namespace nelvo
