/*
 * Drives the catalogue grid controller against a real local store and checks both what a finished
 * read answers and which ids and cards the grid model then holds. A test writes products through
 * `local`, changes the query provider or the controller's filters, runs reload() to its end and
 * compares the returned state with the model's rows. The fixture activates its controller during
 * set-up, because reload() answers nullopt without that. One test overlaps two reads and another
 * destroys the controller during one, to pin down that such reads answer nullopt.
 */
#include "features/sale/presentation/controllers/pos_catalogue_grid_controller.h"

#include "features/sale/core/sale_page_fixture.h"
#include "features/products/domain/pos_advanced_filters.h"
#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

PosProduct stocked(const std::string& id, const std::string& name, double stock) {
    PosProduct p;
    p.id = id;
    p.storeId = "MAIN";
    p.name = name;
    p.priceMinor = 1000;
    p.trackInventory = true;
    p.stockOnHand = stock;
    return p;
}

// The listed count decides before the filter flag does: with nothing listed the flag chooses
// between noProducts and noMatch, while five listed and none shown is filteredOut whatever the
// flag says.
TEST(PosGridStateTest, AFinishedReadShowsResultsOrSaysWhyThereAreNone) {
    struct Case {
        std::size_t all;
        std::size_t shown;
        bool filtered;
        PosGridState state;
    };
    const Case cases[] = {
        {0, 0, false, PosGridState::noProducts}, {0, 0, true, PosGridState::noMatch},
        {5, 0, true, PosGridState::filteredOut}, {5, 0, false, PosGridState::filteredOut},
        {5, 2, true, PosGridState::results},     {1, 1, false, PosGridState::results},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(posGridStateAfterRead(c.all, c.shown, c.filtered), c.state)
            << c.all << " listed, " << c.shown << " shown, filtered " << c.filtered;
    }
}

// The grid's catalogue over the real sale repository of a signed-in till.
class SalePageCatalogueTest : public test::SalePageFixture {
protected:
    void SetUp() override {
        SalePageFixture::SetUp();
        // The base set-up runs first because the controller is given the container whose providers
        // it overrides. Reported errors are counted, so a test can tell an empty result from a
        // failed read.
        catalogue = std::make_unique<PosCatalogueGridController>(
            &container, [this](std::exception_ptr) { ++reported; }, &owner);
        catalogue->activate();
    }

    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (int row = 0; row < catalogue->model()->rowCount(); ++row)
            ids.push_back(catalogue->model()->idAt(row));
        return ids;
    }

    // Members are destroyed in reverse order, so the owner handed to the controller outlives it.
    QObject owner;
    std::unique_ptr<PosCatalogueGridController> catalogue;
    int reported = 0;
};

TEST_F(SalePageCatalogueTest, ReadsTheListWithItsFirstCardsAndSaysWhyWhenEmpty) {
    EXPECT_EQ(test::runTask(catalogue->reload()), PosGridState::noProducts);

    test::runTask(local->upsertProduct(stocked("a", "Apple", 5)));
    test::runTask(local->upsertProduct(stocked("b", "Bread", 0)));
    EXPECT_EQ(test::runTask(catalogue->reload()), PosGridState::results);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(catalogue->model()->cardAt(0), nullptr) << "the first page comes with the list";
    EXPECT_EQ(catalogue->model()->cardAt(0)->face.name, "Apple");

    // The query counts as a set filter, and as no product matches it the list itself is empty,
    // which gives noMatch and not filteredOut.
    container.notifier(productQueryProvider)->set("zebra");
    EXPECT_TRUE(catalogue->hasFilterSet());
    EXPECT_EQ(test::runTask(catalogue->reload()), PosGridState::noMatch);
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(reported, 0);
}

TEST_F(SalePageCatalogueTest, AdvancedFiltersKeepWhatTheyMatchOrSayTheyLeftNothing) {
    test::runTask(local->upsertProduct(stocked("a", "Apple", 5)));
    test::runTask(local->upsertProduct(stocked("b", "Bread", 0)));
    PosAdvancedFilters inStock;
    inStock.stockFilter = PosProductStockFilter::inStock;
    EXPECT_TRUE(catalogue->setFilters(inStock));
    EXPECT_FALSE(catalogue->setFilters(inStock)) << "the same filters again change nothing";
    EXPECT_EQ(test::runTask(catalogue->reload()), PosGridState::results);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"a"});
    ASSERT_NE(catalogue->model()->cardAt(0), nullptr);

    // The same id is written again without stock, so two products are still listed and neither
    // passes the filter: filteredOut.
    test::runTask(local->upsertProduct(stocked("a", "Apple", 0)));
    EXPECT_EQ(test::runTask(catalogue->reload()), PosGridState::filteredOut);
    EXPECT_TRUE(shownIds().empty());
}

// Only the latest read lands: an older one that ends later leaves the model as the newer set it.
TEST_F(SalePageCatalogueTest, AReadOvertakenByALaterOneLeavesTheGridAlone) {
    test::runTask(local->upsertProduct(stocked("a", "Apple", 5)));
    test::runTask(local->upsertProduct(stocked("b", "Bread", 5)));
    // A QCoro task starts running when it is called, so this read begins under the empty query and
    // the next one under "bread". Had the older one landed, the rows would be a and b.
    QCoro::Task<std::optional<PosGridState>> older = catalogue->reload();
    container.notifier(productQueryProvider)->set("bread");
    QCoro::Task<std::optional<PosGridState>> newer = catalogue->reload();
    EXPECT_EQ(test::runTask(std::move(newer)), PosGridState::results);
    EXPECT_EQ(test::runTask(std::move(older)), std::nullopt);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"b"});
}

TEST_F(SalePageCatalogueTest, NothingIsReadBeforeActivationOrLandsAfterTheControllerIsGone) {
    test::runTask(local->upsertProduct(stocked("a", "Apple", 5)));
    PosCatalogueGridController idle(&container, {}, &owner);
    EXPECT_EQ(test::runTask(idle.reload()), std::nullopt);
    EXPECT_EQ(idle.model()->rowCount(), 0);

    // The controller is destroyed before the task is driven to its end, so the coroutine has to
    // notice that and answer nullopt.
    QCoro::Task<std::optional<PosGridState>> reading = catalogue->reload();
    catalogue.reset();
    EXPECT_EQ(test::runTask(std::move(reading)), std::nullopt);
}

TEST_F(SalePageCatalogueTest, ANamedProductIsReadWholeFromTheListedOnes) {
    test::runTask(local->upsertProduct(stocked("a", "Apple", 5)));
    test::runTask(local->upsertProduct(stocked("z", "Zebra tea", 5)));
    // A lower-case part of the name is enough here, whereas productNamed below takes nothing but
    // the full name.
    const std::vector<ProductNameMatch> names = test::runTask(catalogue->listedNames("zeb", false, 6));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.front().name, "Zebra tea");
    const std::optional<PosProduct> found =
        test::runTask(catalogue->productNamed(QStringLiteral("Zebra tea")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, "z");
    EXPECT_FALSE(test::runTask(catalogue->productNamed(QStringLiteral("Zebra"))).has_value())
        << "a pick names a whole product";
}

}  // namespace
}  // namespace nelvo
