/*
 * Saves pictures of the products page, the product detail sheet and the analytics sheet, drawn
 * from fixed sample data. SetUp fills the local store, the fake service's analytics and the
 * category list; the one test then goes through five combinations of language, theme and size and
 * saves four pictures in each, 20 in all. No picture is compared with another: the test fails when
 * a view does not reach the expected state or a file can't be saved.
 */
#include "features/analytics/data/analytics_remote_data_source.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/product_analytics_sheet.h"
#include "features/products/presentation/product_detail_sheet.h"
#include "features/products/presentation/products_page.h"

#include "eventually.h"
#include "product_editor_fixture.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QCoreApplication>
#include <QDir>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class ProductsScreenshots : public test::ProductEditorTest {
protected:
    // The base SetUp comes first, since everything after it works on the base fixture's container,
    // service and local store.
    void SetUp() override {
        ProductEditorTest::SetUp();
        container.overrideWithValue(
            analyticsRepositoryProvider,
            std::make_shared<AnalyticsRepository>(std::make_shared<AnalyticsRemoteDataSource>(client, auth)));
        // The figures are stored under the product's id. Only p1 has them, so the analytics sheet
        // below has to be opened for p1.
        service.state()["product_analytics"]["p1"] = Json::parse(R"({
            "product": {"currency_code": "USD"},
            "summary": {"units_sold": 184, "revenue": 2300.5, "gross_margin_pct": 32.46, "stock_value": 412},
            "sales_trend": [{"label": "Mon", "revenue": 120}, {"label": "Tue", "revenue": 180},
                            {"label": "Wed", "revenue": 90}, {"label": "Thu", "revenue": 260},
                            {"label": "Fri", "revenue": 310}, {"label": "Sat", "revenue": 420},
                            {"label": "Sun", "revenue": 280}],
            "movement_breakdown": [{"movement_type": "sale", "quantity": 150},
                                   {"movement_type": "purchase", "quantity": 60},
                                   {"movement_type": "adjustment", "quantity": 12}],
            "branch_breakdown": [{"branch_id": "CITY", "branch_name": "City Centre", "stock_on_hand": 40,
                                  "units_sold": 120}]
        })");
        // Each row holds id, name, category, price in minor units, stock and the active flag. A
        // price of 1250 is 12.50 in a currency with two decimals.
        const std::vector<std::tuple<const char*, const char*, const char*, std::int64_t, double, bool>> rows{
            {"p1", "Green tea 500 g", "Drinks", 1250, 18, true},
            {"p2", "Basmati rice 5 kg", "Grocery", 8900, 3, true},
            {"p3", "Laundry soap", "Household", 450, 0, true},
            {"p4", "Mango juice 1 L", "Drinks", 300, 40, false},
            {"p5", "Whole milk 1 L", "Dairy", 199, 12, true},
            {"p6", "Brown bread", "Bakery", 250, 2, true},
            {"p7", "Chilli sauce", "Grocery", 520, 25, true},
            {"p8", "Hand towels", "Household", 1500, 7, true},
        };
        for (const auto& [id, name, category, price, stock, active] : rows) {
            PosProduct p = storeProduct(id, name);
            // The id is built the same way as in the category override below, for example
            // "cat-Drinks", so products and category chips refer to the same categories.
            p.categoryId = std::string("cat-") + category;
            p.category = PosCategory{.id = *p.categoryId, .storeId = "MAIN", .name = category};
            p.priceMinor = price;
            p.trackInventory = true;
            p.stockOnHand = stock;
            // With a low limit of 3 the rows cover the different stock levels: p3 has none, p6 is
            // below the limit with 2, p2 is exactly on it, and the others are above.
            p.stockThresholdLow = 3;
            p.isActive = active;
            p.brandName = "Nelvo Farms";
            p.sku = std::string("SKU-") + id;
            // The id is a const char*, so it is turned into a string first; comparing it directly
            // with the literal would compare addresses. Only p1 gets variants, a description,
            // barcodes and attributes, because it is the product shown in the detail sheet. The
            // variants' stock, 10 and 8, adds up to the product's 18.
            if (std::string(id) == "p1") {
                PosVariant loose;
                loose.id = "v1";
                loose.name = "Loose leaf";
                loose.sku = "TEA-L";
                loose.stockOnHand = 10;
                PosVariant bags;
                bags.id = "v2";
                bags.name = "Tea bags";
                bags.priceAdjustmentMinor = 150;
                bags.stockOnHand = 8;
                p.variants = {loose, bags};
                p.description = "Hand-picked green tea from the hills, packed fresh.";
                p.barcodes = {"6009876543210"};
                p.attributes = JsonObject(Json{{"shelf_life", "12 months"}, {"origin", "Thyolo"}});
            }
            test::runTask(local->upsertProduct(p));
        }
        // Replaces the category provider with a fixed list that covers every category used by the
        // rows above, so the chips do not depend on a request.
        container.overrideWith(productCategoriesProvider, [](Ref&) -> QCoro::Task<std::vector<PosCategory>> {
            std::vector<PosCategory> categories;
            for (const char* name : {"Bakery", "Dairy", "Drinks", "Grocery", "Household"}) {
                PosCategory category;
                category.id = std::string("cat-") + name;
                category.name = name;
                categories.push_back(category);
            }
            co_return categories;
        });
    }
};

TEST_F(ProductsScreenshots, PageSheetsAndLooks) {
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1400, 900}, "en-light"},
                             Look{"en", ThemeMode::dark, {1400, 900}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1400, 900}, "ar-light"},
                             Look{"en", ThemeMode::light, {560, 1000}, "narrow-en-light"},
                             Look{"ar", ThemeMode::dark, {560, 1000}, "narrow-ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // Declared before the page and sheets, so they are built under this look and destroyed
        // before it ends.
        test::ScreenshotLook applied(look.language, look.mode);
        ProductsPage page(&container, &router);
        page.resize(look.size);
        page.show();
        ASSERT_EVENTUALLY(page.shownState() == QStringLiteral("grid") && page.model()->cardAt(0));
        // The wait above ends with the first card; this gives the remaining cards and paints time
        // to settle before the picture is taken.
        QTest::qWait(200);
        ASSERT_TRUE(
            page.grab().save(dir + QStringLiteral("/products-page-%1.png").arg(QLatin1String(look.name))));

        // Read back through the repository rather than rebuilt here, so the sheet shows the
        // product as it was stored, variants included.
        std::optional<PosProduct> tea = test::runTask(repository->product("p1"));
        ASSERT_TRUE(tea);
        ProductCardActions actions;
        // The callbacks are set but do nothing, because the sheet is only drawn and never clicked.
        actions.edit = [] {};
        actions.toggleActive = [] {};
        actions.remove = [] {};
        actions.analytics = [] {};
        ProductDetailSheet detail(*tea, true, actions, FormatContext{}, QUrl(), {}, nullptr);
        // The sheet is at most 900 wide: the 1400 pixel looks give 900, the narrow ones keep 560.
        detail.resize(std::min(look.size.width(), 900), 800);
        detail.show();
        QTest::qWait(100);
        ASSERT_TRUE(detail.grab().save(
            dir + QStringLiteral("/product-detail-sheet-%1.png").arg(QLatin1String(look.name))));

        ProductAnalyticsSheet analytics(container, "p1", "Green tea 500 g", FormatContext{}, nullptr);
        analytics.resize(std::min(look.size.width(), 900), 760);
        analytics.show();
        // The figures arrive asynchronously, so a picture taken before the tabs appear would show
        // another state.
        ASSERT_EVENTUALLY(analytics.shownState() == QStringLiteral("tabs"));
        QTest::qWait(300);
        ASSERT_TRUE(analytics.grab().save(
            dir + QStringLiteral("/product-analytics-%1.png").arg(QLatin1String(look.name))));
        // Switches the same sheet to its third tab for the last picture; the wait after it lets
        // the new tab finish drawing.
        analytics.tabBar()->setCurrentIndex(2);
        QTest::qWait(300);
        ASSERT_TRUE(analytics.grab().save(
            dir + QStringLiteral("/product-analytics-movements-%1.png").arg(QLatin1String(look.name))));
    }
}

}  // namespace
}  // namespace nelvo
