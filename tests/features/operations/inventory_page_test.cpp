#include "features/operations/presentation/pages/inventory_page.h"

#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_filter_sheet.h"
#include "features/operations/presentation/pages/inventory_lists.h"
#include "shell/view_refreshers.h"

#include "eventually.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

constexpr char kStore[] = "store-acme-main";

Json stockRow(const std::string& id, const std::string& product, const std::string& branch, const std::string& status,
              double available) {
    return Json{{"id", id},
                {"store_id", kStore},
                {"branch_id", branch},
                {"store_product_id", product},
                {"status", status},
                {"product", {{"name", "Product " + product}, {"sku", "SKU-" + product}}},
                {"branch", {{"name", "Branch " + branch}}},
                {"available_quantity", available},
                {"on_hand_quantity", available},
                {"inventory_value", available * 2}};
}

// The inventory page over the operations providers, a real local stock table and the fake
// service on loopback.
class InventoryPageTest : public test::SignedInStoreTest {
protected:
    InventoryPageTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<OperationsLocalDataSource>(database);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        sources.catalogueProducts = [](std::string) -> QCoro::Task<std::vector<PosProduct>> { co_return {}; };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        container.overrideWithValue(operationsRepositoryProvider, repository);
        container.overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWith(signedInSessionProvider, [this](Ref&) -> std::optional<AppSession> {
            AppSession session;
            session.token = "t";
            session.user.permissionCodes = permissions;
            return session;
        });
        runTask(local->replaceInventoryStocks(
            {kStore, std::nullopt},
            {stockRow("s1", "p1", "b1", "healthy", 20), stockRow("s2", "p1", "b2", "out_of_stock", 0),
             stockRow("s3", "p2", "b1", "low", 2), stockRow("s4", "p3", "b1", "healthy", 9)}));
        service.clearRequests();
    }

    std::unique_ptr<InventoryPage> open(bool lowStock = false, int width = 1200) {
        auto page = std::make_unique<InventoryPage>(&container, nullptr, lowStock);
        page->resize(width, 900);
        page->show();
        EXPECT_EVENTUALLY(page->table() != nullptr && page->content() != InventoryPage::Content::loading);
        return page;
    }

    std::optional<std::string> store = std::string(kStore);
    std::vector<std::string> permissions{"tenant.inventory.manage", "tenant.products.manage"};
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
    ProviderContainer container;
};

TEST_F(InventoryPageTest, TheLowStockLinkOpensTheFirstTabWithLowStockOnlyAndABadgeOfOne) {
    const auto page = open(true);
    EXPECT_EQ(page->tab(), InventoryPage::stockTab);
    EXPECT_TRUE(container.read(inventoryLowOnlyProvider));
    EXPECT_TRUE(page->filters().lowOnly);
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("inventoryLowOnlyChip"))->isChecked());
    EXPECT_TRUE(page->filterBadge()->isVisibleTo(page.get()));
    EXPECT_EQ(page->filterBadge()->text(), QStringLiteral("1"));
    EXPECT_EQ(page->stockModel()->rowCount(), 2) << "p1 in b2 and p2 in b1";
}

TEST_F(InventoryPageTest, AllBranchesCountsAProductOnceAndTheTabsShowTheirRows) {
    const auto page = open();
    EXPECT_EQ(page->stockModel()->rowCount(), 4);
    const auto metrics = page->metricTexts();
    EXPECT_EQ(metrics[0], QStringLiteral("3"));
    EXPECT_EQ(metrics[1], QStringLiteral("2"));
    EXPECT_EQ(metrics[2], QStringLiteral("1"));
    page->setTab(InventoryPage::lowTab);
    EXPECT_EQ(page->content(), InventoryPage::Content::low);
    EXPECT_EQ(page->lowModel()->rowCount(), 2);
    page->setTab(InventoryPage::auditTab);
    EXPECT_EQ(page->content(), InventoryPage::Content::audit);
    EXPECT_FALSE(page->filterButton()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("inventoryMetric0"))->isVisibleTo(page.get()));
}

TEST_F(InventoryPageTest, RecentSearchesAreExactNewestFirstAndEnterInAnEmptyFieldAppliesTheNewest) {
    const auto page = open();
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Product p3"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(container.read(inventorySearchProvider), "Product p3") << "a submit does not wait for the debounce";
    ASSERT_FALSE(page->recentSearches().empty());
    EXPECT_EQ(page->recentSearches().front(), "Product p3");
    EXPECT_EVENTUALLY_EQ(page->stockModel()->rowCount(), 1);

    page->clearSearch();
    page->applySearchQuery(QStringLiteral("   "), true);
    EXPECT_EQ(page->recentSearches().size(), 1u) << "a blank submit is not remembered";
    field->clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(container.read(inventorySearchProvider), "Product p3");
    EXPECT_EQ(field->text(), QStringLiteral("Product p3"));
}

TEST_F(InventoryPageTest, TypingReachesTheSearchOnceAfterAPause) {
    const auto page = open();
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("p2"));
    EXPECT_EQ(container.read(inventorySearchProvider), "");
    EXPECT_EVENTUALLY_EQ(container.read(inventorySearchProvider), "p2");
    EXPECT_EVENTUALLY_EQ(page->stockModel()->rowCount(), 1);
    EXPECT_TRUE(page->hasVisibleFilters());
}

TEST_F(InventoryPageTest, TwoQuickRefreshesSendOneRequest) {
    const auto page = open();
    page->refreshButton()->click();
    page->refreshButton()->click();
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_EQ(page->content(), InventoryPage::Content::loading);
    EXPECT_EVENTUALLY(!page->isRefreshing());
    EXPECT_EQ(service.requestsTo("GET", "/inventory/stocks").size(), 1u);
}

TEST_F(InventoryPageTest, TheTopBarsRefreshRunsThePagesRefresh) {
    const auto page = open();
    ASSERT_TRUE(runViewRefresher(ViewRefreshTarget::inventory, ViewRefreshContext{container, page.get()}, page.get()));
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_EVENTUALLY(!page->isRefreshing());
    EXPECT_EQ(service.requestsTo("GET", "/inventory/stocks").size(), 1u);
}

TEST_F(InventoryPageTest, HeaderButtonsAreLabelledFrom840) {
    const auto narrow = open(false, 839);
    EXPECT_FALSE(narrow->headerLabelled());
    EXPECT_TRUE(narrow->refreshButton()->text().isEmpty());
    EXPECT_EQ(narrow->refreshButton()->toolTip(), QStringLiteral("Refresh"));
    narrow->resize(840, 900);
    EXPECT_TRUE(narrow->headerLabelled());
    EXPECT_EQ(narrow->refreshButton()->text(), QStringLiteral("Refresh"));
    EXPECT_EQ(narrow->manageProductsButton()->text(), QStringLiteral("Manage products"));
}

TEST_F(InventoryPageTest, TheFilterPanelWorksOnADraftAndApplyShowsTheCountItPromised) {
    const auto page = open();
    page->openAdvancedFilters();
    auto* sheet = page->window()->findChild<InventoryAdvancedFilterSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->sortChoice()->setCurrentIndex(sheet->sortChoice()->findData(int(InventorySort::valueHigh)));
    EXPECT_EQ(sheet->draft().activeCount(), 1);
    sheet->resetDraft();
    EXPECT_EQ(sheet->draft(), InventoryAdvancedFilters{});
    sheet->cancel();
    EXPECT_EQ(page->filters(), InventoryAdvancedFilters{});
    EXPECT_FALSE(page->filterBadge()->isVisibleTo(page.get()));

    page->openAdvancedFilters();
    EXPECT_EVENTUALLY(page->window()->findChildren<InventoryAdvancedFilterSheet*>().size() == 1);
    sheet = page->window()->findChild<InventoryAdvancedFilterSheet*>();
    sheet->lowOnlySwitch()->setChecked(true);
    const QStringList summary = sheet->summaryTexts();
    EXPECT_EQ(summary[0], QStringLiteral("1 active filters"));
    EXPECT_EQ(summary[1], QStringLiteral("2 results"));
    sheet->apply();
    EXPECT_TRUE(page->filters().lowOnly);
    EXPECT_TRUE(container.read(inventoryLowOnlyProvider));
    EXPECT_EQ(page->visiblePlaces().size(), 2u);
    EXPECT_EQ(page->filterBadge()->text(), QStringLiteral("1"));
}

TEST_F(InventoryPageTest, WithoutPermissionOrStoreOnlyTheirTextShows) {
    permissions = {};
    auto page = open();
    auto* gate = page->findChild<QLabel*>(QStringLiteral("inventoryGateText"));
    EXPECT_TRUE(gate->isVisible());
    EXPECT_EQ(gate->text(), QStringLiteral("You don't have permission to access this area."));
    page.reset();
    permissions = {"tenant.inventory.read"};
    store = std::nullopt;
    container.invalidate(signedInSessionProvider);
    container.invalidate(activeStoreIdProvider);
    InventoryPage second(&container, nullptr, false);
    second.show();
    gate = second.findChild<QLabel*>(QStringLiteral("inventoryGateText"));
    EXPECT_TRUE(gate->isVisible());
    EXPECT_EQ(gate->text(), QStringLiteral("No active store context is available."));
    EXPECT_FALSE(second.manageProductsButton()->isVisible());
}

TEST(InventoryListsTest, RowTextsShowDashesForMissingPartsAndTheVariantCount) {
    InventoryStockRecord record;
    record.productName = "Tea";
    InventoryStockGroup group;
    group.status = "LOW";
    group.variantCount = 1;
    group.availableQuantity = 1500;
    AppLocalizationsEn texts;
    const InventoryStockRowTexts row = inventoryStockRowTexts(texts, FormatContext{}, record, group);
    EXPECT_EQ(row.chips, (QStringList{QStringLiteral("-"), QStringLiteral("1 variant"), QStringLiteral("-"),
                                      QStringLiteral("-")}));
    EXPECT_EQ(row.badge.label, QStringLiteral("LOW")) << "statuses are compared exactly";
    EXPECT_EQ(inventoryStatusBadge(texts, "in_transit_now").label, QStringLiteral("in transit now"));
    EXPECT_EQ(inventoryStatusBadge(texts, "out_of_stock").label, QStringLiteral("Out of stock"));
    ReorderSuggestionRecord suggestion{"p1", "Tea", "b1", "Main", 4, std::string()};
    EXPECT_EQ(inventoryReorderSubtitle(suggestion), QStringLiteral("Main"));
    suggestion.supplierName = "Acme";
    EXPECT_EQ(inventoryReorderSubtitle(suggestion), QStringLiteral("Main \u2022 Acme"));
}

TEST(InventoryListsTest, AnalyticsShowAtMostTwelveNumericCardsAndTenLinesASection) {
    Json analytics = {{"summary", Json::object()}, {"fast_moving", Json::array()}};
    analytics["summary"]["label_text"] = "x";
    for (int i = 0; i < 20; ++i) {
        analytics["summary"]["metric_" + std::to_string(i)] = i;
    }
    for (int i = 0; i < 25; ++i) {
        analytics["fast_moving"].push_back(i == 0 ? Json{{"date", "2026-01-02"}, {"units_sold", 3}}
                                                  : Json{{"product", "P" + std::to_string(i)}});
    }
    AppLocalizationsEn texts;
    const InventoryAnalyticsContent content = inventoryAnalyticsContent(texts, analytics);
    ASSERT_EQ(content.summary.size(), 12u);
    EXPECT_EQ(content.summary[0].first, QStringLiteral("metric 0"));
    ASSERT_EQ(content.sections.size(), 3u);
    ASSERT_EQ(content.sections[0].lines.size(), 10u);
    EXPECT_EQ(content.sections[0].lines[0].title, QStringLiteral("2026-01-02"));
    EXPECT_EQ(content.sections[0].lines[0].subtitle,
              QStringLiteral("units sold: 3  \u2022  revenue: -  \u2022  current stock: -  \u2022  days remaining: -"));
    EXPECT_TRUE(content.sections[1].lines.empty());
}

}  // namespace
}  // namespace nelvo
