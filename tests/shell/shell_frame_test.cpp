#include "features/auth/auth_fixture.h"

#include "core/lifecycle/app_lifecycle_source.h"
#include "core/providers/foundation_providers.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/theme/theme_controller.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/security/presentation/security_controller.h"
#include "features/shell/data/global_search_record_source.h"
#include "features/shell/presentation/recent_searches_controller.h"
#include "fixed_clock.h"
#include "l10n/locale_controller.h"
#include "platform/preferences_store.h"
#include "shell/app_lock_port.h"
#include "shell/app_shell.h"
#include "shell/app_top_bar.h"
#include "shell/compact_feature_strip.h"
#include "shell/nav_item.h"
#include "shell/navigation_drawer.h"
#include "shell/search/search_dialog.h"
#include "shell/search/search_dialog_parts.h"
#include "shell/shell_sidebar.h"
#include "shell/sidebar_parts.h"
#include "shell/top_bar_parts.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Notes each call as a line in a log owned by the fixture. The log is held by reference, so it has
// to outlive this object.
class RecordingSyncControls final : public SyncEngineControls {
public:
    explicit RecordingSyncControls(QStringList& log) : log_(log) {}
    void bootstrap() override { log_ << "sync.bootstrap"; }
    void manualSync(const std::string& trigger) override {
        log_ << "sync.manual." + QString::fromStdString(trigger);
    }
    void handleLifecycleState(AppLifecycleState state) override {
        log_ << "sync." + QString::fromLatin1(lifecycleStateName(state).data());
    }

private:
    QStringList& log_;
};

// Writes to the same log as the sync recorder, which is what lets a test see which of the two
// heard of a state first. Interactions are counted apart, so presses do not disturb comparisons of
// the log.
class RecordingLock final : public AppLockPort {
public:
    explicit RecordingLock(QStringList& log) : log_(log) {}
    void handleLifecycleState(AppLifecycleState state) override {
        log_ << "lock." + QString::fromLatin1(lifecycleStateName(state).data());
    }
    void markInteraction() override { ++interactions; }
    int interactions = 0;

private:
    QStringList& log_;
};

// The shell signed in as the seeded owner, in a window, over a router whose every route shows an
// empty page.
class ShellFrameTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        storeSignedInSession();
        // From here on notifications go to this fixture's queue. TearDown detaches it again,
        // because the queue dies with the fixture while the service's pointer would stay.
        NotificationService::attach(&queue);
        // The overrides come before restore() and the shell, so whatever reads these providers
        // first already gets the test's versions.
        container().overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(prefs));
        container().overrideWithValue(
            syncEngineControlsProvider,
            std::shared_ptr<SyncEngineControls>(std::make_shared<RecordingSyncControls>(log)));
        container().overrideWithValue(appLockPortProvider, std::shared_ptr<AppLockPort>(lock));
        container().overrideWithValue(appLifecycleSourceProvider, lifecycle);
        container().overrideWithValue(isOfflineProvider, startsOffline());
        container().overrideWithValue(globalSearchRecordSourcesProvider, GlobalSearchRecordSources{});
        restore();
        // The lock decided (open: no passcode), so the shell starts uncovered.
        runTask(container().future(securityControllerProvider));
        std::vector<RouteDefinition> routes;
        for (const char* path : {"/dashboard", "/pos", "/customers", "/inventory", "/products/catalog-import",
                                 "/settings", "/notification-preferences"}) {
            routes.push_back({RoutePattern(QString::fromLatin1(path)),
                              [](const RouteState&) { return new QWidget; }, true});
        }
        router = std::make_unique<Router>(std::move(routes), RedirectFunction{}, QStringLiteral("/pos"));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        shell = new AppShell(&container(), *router, window.get());
        layout->addWidget(shell);
        // The shell is the context object of the connection, so Qt drops it when the shell is
        // destroyed and the lambda cannot touch a dead shell. The page for the starting location
        // is set by hand below.
        QObject::connect(router.get(), &Router::changed, shell,
                         [this] { shell->setPage(new QWidget, router->current()); });
        shell->setPage(new QWidget, router->current());
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The shell in the window refers to the router, so the window goes first.
        window.reset();
        router.reset();
        NotificationService::attach(nullptr);
        AuthTest::TearDown();
    }
    // Called from SetUp, when the object is fully built, so an override in a derived fixture takes
    // effect. From a constructor the base version would run.
    virtual bool startsOffline() const { return false; }
    void resizeTo(int width) {
        window->resize(width, 800);
        QCoreApplication::processEvents();
    }
    void publish(const SyncStatusSnapshot& status, const char* trigger) {
        container().notifier(syncStatusFeedProvider)->publish(status, trigger);
    }

    FixedClock clock;
    int nextId = 0;
    // Takes a reference to the clock and numbers its entries "1", "2" and so on through nextId, so
    // both members must stay declared before it.
    NotificationQueueController queue{[this] { return QString::number(++nextId); }, clock};
    std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
    QStringList log;
    // Binds a reference to `log`, which therefore has to be declared above it: members are built
    // from top to bottom and destroyed the other way round.
    std::shared_ptr<RecordingLock> lock = std::make_shared<RecordingLock>(log);
    std::shared_ptr<AppLifecycleSource> lifecycle = std::make_shared<AppLifecycleSource>();
    std::unique_ptr<Router> router;
    std::unique_ptr<QWidget> window;
    AppShell* shell = nullptr;
};

// The widths sit on both sides of the two limits: 639 is still mobile and 640 compact, 1039 is
// still compact and 1040 wide. In each layout one of sidebar, strip and menu button shows.
TEST_F(ShellFrameTest, WidthsChooseMobileCompactAndWide) {
    const struct {
        int width;
        ShellLayout layout;
    } cases[] = {{639, ShellLayout::mobile},
                 {640, ShellLayout::compact},
                 {1039, ShellLayout::compact},
                 {1040, ShellLayout::wide}};
    for (const auto& c : cases) {
        resizeTo(c.width);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(shell->currentLayout(), c.layout);
        EXPECT_EQ(shell->sidebar()->isVisible(), c.layout == ShellLayout::wide);
        EXPECT_EQ(shell->featureStrip()->isVisible(), c.layout == ShellLayout::compact);
        EXPECT_EQ(shell->topBar()->menuButton()->isVisible(), c.layout == ShellLayout::mobile);
    }
    // The loop ended at 1040, the wide layout, where asking for the drawer must do nothing.
    shell->openDrawer();
    EXPECT_EQ(shell->drawer(), nullptr) << "the drawer belongs to the mobile layout";
    resizeTo(500);
    shell->openDrawer();
    ASSERT_NE(shell->drawer(), nullptr);
    NavItem* customers = nullptr;
    for (NavItem* item : shell->drawer()->items()) {
        if (item->featureId() == "customers") {
            customers = item;
        }
    }
    ASSERT_NE(customers, nullptr);
    QTest::mouseClick(customers, Qt::LeftButton);
    EXPECT_EVENTUALLY(shell->drawer() == nullptr);
    EXPECT_EQ(router->current().location.path, "/customers");
}

TEST_F(ShellFrameTest, TheEndOfASyncPassBecomesANotification) {
    const DateTime t1 = DateTime::fromMillisecondsSinceEpoch(1'000);
    const DateTime t2 = DateTime::fromMillisecondsSinceEpoch(2'000);
    const DateTime t3 = DateTime::fromMillisecondsSinceEpoch(3'000);
    // A pass is published as two snapshots, one while it runs and one when it has ended. The
    // notification comes from the change between them, so leaving out the first would leave no end
    // to notice.
    publish({.isSyncing = true}, "manual");
    publish({.lastSuccessfulSyncAt = t1}, "manual");
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].title, "Sync complete");

    // The running snapshot carries the earlier success time, so the step from t1 to t2 belongs to
    // this pass.
    publish({.isSyncing = true, .lastSuccessfulSyncAt = t1}, "scheduled");
    publish({.lastSuccessfulSyncAt = t2}, "scheduled");
    EXPECT_TRUE(queue.entries().isEmpty()) << "an automatic pass shows nothing and clears what was shown";

    publish({.isSyncing = true, .lastSuccessfulSyncAt = t2}, "scheduled");
    // The success time stays at t2 while a failure at t3 appears, which tells this end apart from
    // the successful one before it.
    publish({.lastSuccessfulSyncAt = t2, .lastFailedSyncAt = t3}, "scheduled");
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].title, "Sync failed");
    ASSERT_TRUE(queue.entries()[0].action.has_value());
    EXPECT_EQ(queue.entries()[0].action->label, "Retry");
    // Calls the action as its button would. The request has to arrive at the sync controls with
    // "retry" as its trigger.
    queue.entries()[0].action->onPressed();
    EXPECT_TRUE(log.contains("sync.manual.retry"));
}

TEST_F(ShellFrameTest, BackAndForwardFollowTheShellsOwnHistory) {
    router->go("/customers");
    router->go("/inventory");
    AppTopBar* bar = shell->topBar();
    shell->goBack();
    EXPECT_EQ(router->current().location.path, "/customers");
    router->go("/settings");
    // The history was /pos, /customers, /inventory with the position back on /customers. Going to
    // /settings from there drops /inventory, so there is nothing ahead and forward is disabled.
    EXPECT_EQ(shell->history().entries(), QStringList({"/pos", "/customers", "/settings"}));
    EXPECT_FALSE(bar->navButtons()->forwardButton()->isEnabled());
    shell->goBack();
    shell->goBack();
    EXPECT_EQ(router->current().location.path, "/pos");
    EXPECT_FALSE(bar->navButtons()->backButton()->isEnabled());
    // Moving back and forward changes the position and not the list, which keeps its three
    // entries.
    shell->goForward();
    EXPECT_EQ(router->current().location.path, "/customers");
    EXPECT_EQ(shell->history().entries().size(), 3);
    // The shortcut's handler has to work on the same history as the buttons, so it goes on from
    // /customers to /settings.
    bar->globalShortcutHandlers().value("nav.forward")();
    EXPECT_EQ(router->current().location.path, "/settings");
}

TEST_F(ShellFrameTest, LifecycleGoesToTheLockFirstAndLaterResumesStartASync) {
    // The bootstrap call comes after the start at a time of its own. Waiting for it before
    // clearing keeps it out of the exact comparison below.
    EXPECT_EVENTUALLY(log.contains("sync.bootstrap"));
    log.clear();
    lifecycle->report(AppLifecycleState::resumed);
    QTest::qWait(20);
    EXPECT_EQ(log, QStringList({"lock.resumed", "sync.resumed"})) << "the start's own resume starts no sync";

    log.clear();
    lifecycle->report(AppLifecycleState::paused);
    lifecycle->report(AppLifecycleState::resumed);
    EXPECT_EVENTUALLY(log.contains("sync.manual.resume"));
    // Just the first four lines are compared, since the manual sync that was waited for above is
    // in the log as well.
    EXPECT_EQ(log.mid(0, 4), QStringList({"lock.paused", "sync.paused", "lock.resumed", "sync.resumed"}))
        << "the lock hears of it before sync";

    const int before = lock->interactions;
    QTest::mouseClick(shell->topBar(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_GT(lock->interactions, before) << "a press inside the shell is activity";
}

TEST_F(ShellFrameTest, BreadcrumbsAndTheCurrentNavigationEntry) {
    // The path has no page of its own for /products, yet the middle crumb still names it.
    router->go("/products/catalog-import");
    QStringList labels;
    for (const RouteCrumb& crumb : shell->topBar()->crumbs()) {
        labels << crumb.label;
    }
    EXPECT_EQ(labels, QStringList({"Nelvo POS", "Products", "Catalog Import"}));
    router->go("/pos");
    // Compares both ways: the entry for "pos" must be active and all the others must not be.
    for (NavItem* item : shell->sidebar()->items()) {
        EXPECT_EQ(item->isActive(), item->featureId() == "pos") << item->featureId().toStdString();
    }
    // The sidebar is hidden at this width, so the strip has to show the same current entry.
    resizeTo(800);
    EXPECT_EQ(shell->featureStrip()->activeIds(), QStringList({"pos"}));
}

TEST_F(ShellFrameTest, SearchOpensWhatEnterPicksAndRemembersTheText) {
    shell->openSearch();
    ASSERT_NE(shell->searchDialog(), nullptr);
    SearchDialog* search = shell->searchDialog();
    // The leading space is typed on purpose: the query and the remembered term must both be
    // "Custom" without it. The query is polled for, as it may follow the typing with a delay.
    QTest::keyClicks(search->field(), " Custom");
    EXPECT_EVENTUALLY_EQ(search->session().query(), QString("Custom"));
    ASSERT_FALSE(search->session().rows().empty());
    QTest::keyClick(search->field(), Qt::Key_Return);
    EXPECT_NE(shell->searchDialog(), nullptr) << "Enter with no highlight does nothing";
    // No row is highlighted at first, so the first Down selects row 0. The tile shown for it must
    // agree with the session's highlight.
    QTest::keyClick(search->field(), Qt::Key_Down);
    EXPECT_EQ(search->session().highlight(), 0);
    auto tiles = search->resultTiles();
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_TRUE(static_cast<SearchResultTile*>(tiles.first())->isSelected());
    QTest::keyClick(search->field(), Qt::Key_Return);
    EXPECT_EVENTUALLY(shell->searchDialog() == nullptr);
    EXPECT_EQ(router->current().location.path, "/customers");
    // The term is remembered because a result was opened. Reopening the dialog below shows that it
    // is offered again.
    EXPECT_EQ(*container().read(recentSearchesControllerProvider).valueOrNull(), QStringList({"Custom"}));

    shell->openSearch();
    ASSERT_NE(shell->searchDialog(), nullptr);
    EXPECT_EQ(shell->searchDialog()->recentTerms(), QStringList({"Custom"}));
    QTest::keyClick(shell->searchDialog()->field(), Qt::Key_Escape);
    EXPECT_EVENTUALLY(shell->searchDialog() == nullptr);
}

TEST_F(ShellFrameTest, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController theme(app);
    router->go("/products/catalog-import");
    // Stays installed after the loop: the search and drawer pictures below are the Arabic ones.
    std::optional<LocaleController> locale;
    for (const char* language : {"en", "ar"}) {
        // emplace destroys the previous controller before building the next, so there is one
        // controller at a time.
        locale.emplace(AppLocale::parse(QString::fromLatin1(language)));
        locale->installForApplication();
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            theme.setMode(mode);
            theme.setLanguageCode(QString::fromLatin1(language));
            theme.apply();
            for (const auto& [name, width, height] :
                 {std::tuple{"wide", 1280, 800}, std::tuple{"compact", 900, 700},
                  std::tuple{"mobile", 480, 820}}) {
                // resizeTo sets a height of 800 and lets the layout for this width take hold. The
                // next line then gives the picture its own height.
                resizeTo(width);
                window->resize(width, height);
                // Leaves time for the layout and theme changes to settle before the window is
                // grabbed.
                QTest::qWait(260);
                const QString file = QStringLiteral("%1/shell-%2-%3-%4.png")
                                         .arg(dir, QLatin1String(name),
                                              QLatin1String(mode == ThemeMode::dark ? "dark" : "light"),
                                              QLatin1String(language));
                ASSERT_TRUE(window->grab().save(file)) << file.toStdString();
            }
        }
    }
    // The loops ended with Arabic and dark, which is why the two files below carry "dark-ar" in
    // their names.
    window->resize(1280, 800);
    shell->openSearch();
    QTest::keyClicks(shell->searchDialog()->field(), "s");
    QTest::qWait(400);
    ASSERT_TRUE(window->grab().save(dir + QStringLiteral("/shell-search-dark-ar.png")));
    shell->searchDialog()->dismiss();
    resizeTo(480);
    shell->openDrawer();
    QTest::qWait(50);
    ASSERT_TRUE(window->grab().save(dir + QStringLiteral("/shell-drawer-dark-ar.png")));
    shell->drawer()->close();
    // Theme, language and layout direction belong to the whole application, so they are set back
    // here. Otherwise later tests in the same process would start dark, in Arabic and from right
    // to left.
    theme.setMode(ThemeMode::light);
    theme.setLanguageCode(QStringLiteral("en"));
    theme.apply();
    locale.emplace(AppLocale::parse(QStringLiteral("en")));
    locale->installForApplication();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// The offline value has to be in place before the shell is built, so it is chosen by overriding a
// hook that SetUp calls and not inside the test.
class OfflineShellFrameTest : public ShellFrameTest {
protected:
    bool startsOffline() const override { return true; }
};

TEST_F(OfflineShellFrameTest, TheBannerSitsAboveTheLayout) {
    ASSERT_TRUE(shell->offlineBanner()->isVisible());
    EXPECT_EQ(shell->offlineBanner()->text(), "No network connection — working offline");
    EXPECT_EQ(shell->offlineBanner()->geometry().top(), 0);
    // QRect::bottom() is the last row inside the rectangle, so a banner 30 high at 0 ends at 29
    // and a bar placed right below it starts at 30.
    EXPECT_LE(shell->offlineBanner()->geometry().bottom(), shell->topBar()->geometry().top());
}

}  // namespace
}  // namespace nelvo::test
