/*
 * Checks the home widget preview from its sizing and colour rules up to the whole page. The rule
 * tests call free functions. The others use a fixture whose session, database and provider
 * container serve both page and repository, so a change of session reaches them through the
 * container. Loading is asynchronous, so page states are awaited with ASSERT_EVENTUALLY, while
 * repository tasks are run to their end before buildCount is read.
 */
#include "features/home_widgets/presentation/home_widgets_preview_page.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/home_widgets/data/home_widget_providers.h"
#include "features/home_widgets/presentation/home_widget_preview_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace nelvo::test {
namespace {

// Both breakpoints are tested on each side: 1180 is the first width with three columns and 760 the
// first with two. Even a width of 0 gives one column, so the count never drops to zero there.
TEST(HomeWidgetPreviewRules, GridColumnsFollowTheWidth) {
    const std::pair<int, int> cases[] = {{1180, 3}, {1179, 2}, {760, 2}, {759, 1}, {0, 1}};
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(homeWidgetPreviewColumns(width), columns) << width;
    }
}

TEST(HomeWidgetPreviewRules, SparklineBarsScaleToTheLargestValue) {
    // With all values at zero there is no largest value to divide by, and every bar stays at the
    // minimum of 4.
    EXPECT_EQ(homeWidgetSparklineHeights(std::vector<std::int64_t>(12, 0)), std::vector<double>(12, 4.0));
    // These heights fit 4 plus 20 times the value over the largest: 5 out of 10 gives 4 + 10 = 14.
    EXPECT_EQ(homeWidgetSparklineHeights({0, 10, 5}), (std::vector<double>{4.0, 24.0, 14.0}));
}

TEST(HomeWidgetPreviewRules, AccentsAndStatusesHaveTheirColours) {
    EXPECT_EQ(homeWidgetAccentColor("purple"), QColor(0xA2, 0x4B, 0xFF));
    EXPECT_EQ(homeWidgetAccentColor("blue"), QColor(0x2F, 0x5B, 0xFF));
    // A name without an accent of its own falls back to the blue.
    EXPECT_EQ(homeWidgetAccentColor("teal"), QColor(0x2F, 0x5B, 0xFF));
    EXPECT_EQ(homeWidgetStatusColor("ready"), QColor(0x22, 0xC5, 0x5E));
    EXPECT_EQ(homeWidgetStatusColor("error"), QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(homeWidgetStatusColor("unconfigured"), QColor(0xF5, 0x9E, 0x0B));
}

// A signed-in till over an empty local database.
class HomeWidgetPreviewTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file = std::make_unique<TestDatabaseFile>(path());
        db = file->open();
        container.overrideWithValue(appDatabaseProvider, db);
        container.overrideWithValue(isOfflineProvider, false);
        // The lambda reads the member when the provider is computed, not here, so setting session
        // further down is early enough and a test can change it later.
        container.overrideWith(signedInSessionProvider, [this](Ref&) { return session; });
        AppSession s;
        s.token = "t";
        s.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main", .currencyCode = "MWK"};
        session = s;
    }
    void signOut() {
        // The member is cleared before the invalidation because recomputing the provider reads it
        // again. Without the invalidation the container could go on serving the old session.
        session.reset();
        container.invalidate(signedInSessionProvider);
    }

    std::unique_ptr<TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> db;
    std::optional<AppSession> session;
    // Declared last and so destroyed first, while the session and database its overrides use still
    // exist.
    ProviderContainer container;
};

TEST_F(HomeWidgetPreviewTest, ThePageShowsTheCardsAndThenTheEmptyPanelAfterSignOut) {
    HomeWidgetsPreviewPage page(&container);
    page.resize(1300, 900);
    page.show();
    ASSERT_EVENTUALLY(page.viewState() == "payload");
    ASSERT_NE(page.grid(), nullptr);
    EXPECT_EQ(page.grid()->tiles().size(), 10u);
    EXPECT_EQ(page.findChild<QLabel*>("homeWidgetsCount")->text(), "10 widgets cached for MWK");
    EXPECT_FALSE(page.refreshButton()->toolTip().isEmpty());
    const std::pair<int, int> widths[] = {{1180, 3}, {1179, 2}, {759, 1}};
    // Taken out of the page, so that only the width given here lays it out.
    std::unique_ptr<HomeWidgetPreviewGrid> taken(page.grid());
    // Detaching leaves the unique_ptr as sole owner, so the page cannot delete the grid as its
    // child. It also hides the widget, hence the show() that follows.
    taken->setParent(nullptr);
    taken->show();
    for (const auto& [width, columns] : widths) {
        HomeWidgetPreviewGrid& grid = *taken;
        grid.resize(width, grid.heightForWidth(width));
        EXPECT_EQ(grid.columns(), columns) << width;
        const QRect first = grid.tiles()[0]->geometry();
        // Index columns - 1 is the last tile of the first row and index columns the first of the
        // second. With three columns, tile 2 shares the top of tile 0 and tile 3 lies lower.
        EXPECT_EQ(grid.tiles()[static_cast<std::size_t>(columns - 1)]->geometry().top(), first.top())
            << width;
        EXPECT_GT(grid.tiles()[static_cast<std::size_t>(columns)]->geometry().top(), first.top()) << width;
    }
    // Progress wins over a sparkline: the profit card has both.
    bool sawProgress = false;
    for (QWidget* tile : taken->tiles()) {
        if (tile->property("kind").toString() == "daily_profit") {
            sawProgress = tile->findChild<QProgressBar*>("homeWidgetProgress") != nullptr;
            EXPECT_EQ(tile->findChild<QWidget*>("homeWidgetSparkline"), nullptr);
        }
    }
    // Also fails if no tile has the daily_profit kind, since the loop would then have checked
    // nothing.
    EXPECT_TRUE(sawProgress);

    signOut();
    // No refresh is requested before this wait: the page has to react to the changed session by
    // itself.
    ASSERT_EVENTUALLY(page.viewState() == "empty");
    EXPECT_EQ(page.findChild<QLabel*>("homeWidgetStateTitle")->text(), "No widget cache yet");
    page.refresh();
    ASSERT_EVENTUALLY(page.viewState() == "empty");
}

TEST_F(HomeWidgetPreviewTest, RequestsDuringABuildShareTheOneThatFollowsIt) {
    const std::shared_ptr<HomeWidgetRepository> repository = container.read(homeWidgetRepositoryProvider);
    runTask(repository->refreshIfAuthenticated(std::nullopt));
    EXPECT_EQ(repository->buildCount(), 0) << "signed out, nothing is built";

    std::vector<QCoro::Task<void>> waiting;
    for (int i = 0; i < 4; ++i) {
        // A QCoro task starts running as soon as it is called, so the first request begins a build
        // and the other three arrive before it is awaited.
        waiting.push_back(repository->refreshIfAuthenticated(session));
    }
    for (QCoro::Task<void>& task : waiting) {
        runTask(std::move(task));
    }
    // One build for the first request and one shared by the three that came during it.
    EXPECT_EQ(repository->buildCount(), 2);
    // With nothing left running, a new request gets a build of its own.
    runTask(repository->refreshIfAuthenticated(session));
    EXPECT_EQ(repository->buildCount(), 3);
}

TEST_F(HomeWidgetPreviewTest, TheSharedRefreshBuildsForTheSessionOfTheMoment) {
    const std::shared_ptr<HomeWidgetRepository> repository = container.read(homeWidgetRepositoryProvider);
    // Fetched once while signed in and called again after sign-out: the count staying at 1 shows
    // that it looks up the session on each call.
    const auto refresh = container.read(homeWidgetRefreshProvider);
    runTask(refresh());
    EXPECT_EQ(repository->buildCount(), 1);
    signOut();
    runTask(refresh());
    startHomeWidgetRefresh(container);
    EXPECT_EQ(repository->buildCount(), 1);
}

TEST_F(HomeWidgetPreviewTest, AFailingBuildIsAnErrorStateAndNeverEscapesARefreshRequest) {
    // A sale of today whose stored JSON is cut off fails the whole build.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    runTask(db->serializedWrite([now](SqlConnection& c) {
        c.execute(
            "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, sale_json, sold_at, "
            "created_at) "
            "VALUES ('cut', 'cut', 'store-1', '{\"localId\":', ?, ?)",
            now, now);
    }));
    const std::shared_ptr<HomeWidgetRepository> repository = container.read(homeWidgetRepositoryProvider);
    runTask(repository->refreshIfAuthenticated(session));
    // The failed attempt is counted too, so 1 proves that the build was really tried.
    EXPECT_EQ(repository->buildCount(), 1);
    HomeWidgetsPreviewPage page(&container);
    ASSERT_EVENTUALLY(page.viewState() == "error");
    EXPECT_EQ(page.findChild<QLabel*>("homeWidgetStateTitle")->text(), "Widgets could not refresh");
}

}  // namespace
}  // namespace nelvo::test
