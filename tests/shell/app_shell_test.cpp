/*
 * Runs the application shell in a real window, around a page with one button, and checks the
 * sign-out layer, the top bar, the account menu and the shortcuts dialogs. The fixture signs in
 * through the fake service, builds the window by hand and counts the clicks that reach the page.
 * Tests then drive the shell through the providers in the container or through simulated input,
 * and look at the widgets that result. Changes that may take a turn of the event loop are polled
 * for, while those that must happen within the call are checked directly.
 */
#include "features/auth/auth_fixture.h"

#include "core/sync_status/sync_engine_port.h"
#include "design_system/display/brand_images.h"
#include "design_system/display/progress_ring.h"
#include "features/account/presentation/account_menu_action.h"
#include "features/account/presentation/account_menu_button.h"
#include "features/account/presentation/account_menu_content.h"
#include "features/shortcuts/presentation/shortcuts_modal.h"
#include "features/shortcuts/presentation/shortcuts_onboarding_dialog.h"
#include "features/sync/presentation/widgets/sync_status_indicator.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"
#include "shell/app_shell.h"
#include "shell/app_top_bar.h"
#include "shell/modal_layer.h"
#include "shell/sign_out_overlay.h"

#include <QDir>
#include "features/security/presentation/security_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// mkpath also succeeds when the directory is already there, so repeated runs write into the same
// one, and absolutePath folds the ".." away.
QString screenshotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// A window holding the shell around a page with one button, signed in at the fake service.
class AppShellTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        // The session has to be in the store before restore() reads it, or the shell would start
        // signed out.
        storeSignedInSession();
        restore();
        // The lock decided (open: no passcode), so the shell starts uncovered.
        runTask(container().future(securityControllerProvider));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        shell = new AppShell(&container(), router, window.get());
        layout->addWidget(shell);
        auto* pageWidget = new QWidget;
        auto* pageLayout = new QVBoxLayout(pageWidget);
        auto* title = new QLabel("Point of sale");
        QFont font = title->font();
        font.setPointSize(28);
        title->setFont(font);
        pageLayout->addWidget(title);
        beneath = new QPushButton("Charge");
        beneath->setMinimumSize(240, 80);
        QObject::connect(beneath, &QPushButton::clicked, [this] { ++beneathClicks; });
        pageLayout->addWidget(beneath);
        pageLayout->addStretch(1);
        // The router has no routes to build pages from, so the page is handed to the shell
        // directly.
        shell->setPage(pageWidget, router.current());
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The shell inside the window holds a pointer to the container and a reference to the
        // router, so the window goes before the base fixture is taken down.
        window.reset();
        AuthTest::TearDown();
    }
    // Searches the whole window by object name instead of asking the shell for its layer, so that
    // a second layer left behind would be counted too.
    QList<ModalLayer*> layers() const {
        return window->findChildren<ModalLayer*>(QStringLiteral("sign-out-overlay"));
    }
    // Raises or lowers the flag without a real logout, which lets a test keep the layer up for as
    // long as it needs.
    void setFlag(bool up) { container().notifier(authSignOutInProgressProvider)->set(up); }

    Router router{{}, {}, QStringLiteral("/pos")};
    std::unique_ptr<QWidget> window;
    // Owned by the window as its Qt child. Deleting it directly is allowed as well, since a
    // QObject then removes itself from its parent.
    AppShell* shell = nullptr;
    QPushButton* beneath = nullptr;
    int beneathClicks = 0;
};

TEST_F(AppShellTest, TwoOverlappingSignOutsShowOneLayerUntilTheLastEnds) {
    // Both replies are delayed and the second logout starts before the first is awaited, so the
    // two are under way together.
    service.script("POST", "/auth/logout", FakeResponse::ok(Json::object()).after(250));
    service.script("POST", "/auth/logout", FakeResponse::ok(Json::object()).after(250));
    auto first = controller()->logout();
    auto second = controller()->logout();
    ASSERT_TRUE(waitUntil([&] { return shell->signOutLayer() != nullptr; }));
    qsizetype most = 0;
    // The count is taken on every poll, so `most` ends as the highest number of layers seen before
    // the flag went down.
    ASSERT_TRUE(waitUntil([&] {
        most = std::max(most, layers().size());
        return !signOutFlag();
    }));
    EXPECT_EQ(most, 1);
    EXPECT_TRUE(layers().isEmpty()) << "removed at once when the flag goes down";
    // The flag going down does not finish the two tasks for the test, so both are run to their end
    // before the session is checked.
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_FALSE(session().has_value());
}

TEST_F(AppShellTest, TheLayerCoversTheWindowAndKeepsTheUserOut) {
    setFlag(true);
    ASSERT_TRUE(waitUntil([&] { return shell->signOutLayer() != nullptr; }));
    ModalLayer* layer = shell->signOutLayer();
    EXPECT_EQ(layer->objectName(), "sign-out-overlay");
    EXPECT_EQ(layer->accessibleName(), "Sign-out overlay");
    EXPECT_EQ(layer->parentWidget(), window.get());
    EXPECT_EQ(layer->geometry(), window->rect());
    EXPECT_TRUE(layer->isFadingIn());
    auto* overlay = qobject_cast<SignOutOverlay*>(layer->content());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->title(), localizationsOf(nullptr).shellSigningOut());
    EXPECT_EQ(overlay->subtitle(), localizationsOf(nullptr).shellSigningOutSubtitle());
    EXPECT_FALSE(overlay->backdrop().isNull()) << "the page beneath, blurred";
    EXPECT_TRUE(overlay->ring()->isSpinning());

    // QTest hands these events straight to the button, whatever lies over it. Lying on top is
    // therefore not enough for the layer: input to the widgets beneath has to be stopped as well.
    QTest::mouseClick(beneath, Qt::LeftButton);
    QTest::keyClick(beneath, Qt::Key_Space);
    QTest::mouseClick(layer, Qt::LeftButton);
    QTest::keyClick(layer, Qt::Key_Escape);
    EXPECT_EQ(beneathClicks, 0);
    EXPECT_EQ(shell->signOutLayer(), layer) << "nothing dismisses it";

    // The layer is a direct child of the window and not part of the shell's layout, so it has to
    // follow a resize by itself.
    window->resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(layer->geometry(), window->rect());

    // Wait for the fade to end, or the picture would show a half transparent layer.
    EXPECT_EVENTUALLY(!layer->isFadingIn());
    const QImage picture = window->grab().toImage();
    EXPECT_TRUE(picture.save(screenshotDir() + QStringLiteral("/sign-out-overlay.png")));

    setFlag(false);
    // Checked without waiting, because lowering the flag must take the layer away within the same
    // call.
    EXPECT_TRUE(layers().isEmpty());
    QTest::mouseClick(beneath, Qt::LeftButton);
    EXPECT_EQ(beneathClicks, 1) << "the page is usable again";
}

TEST_F(AppShellTest, TheLayerGoesWithTheShell) {
    setFlag(true);
    ASSERT_TRUE(waitUntil([&] { return !layers().isEmpty(); }));
    // The layer's parent is the window, so Qt does not delete it together with the shell. The
    // shell has to remove it when it goes, or the window would stay covered.
    delete shell;
    EXPECT_TRUE(layers().isEmpty());
}

TEST_F(AppShellTest, ArabicSignOutShowsTheArabicWordmarkAndTexts) {
    // Attached to this window alone, so the expected texts come from this controller and not from
    // localizationsOf(nullptr).
    LocaleController arabic(AppLocale::parse(u"ar"));
    arabic.attachTo(window.get());
    setFlag(true);
    ASSERT_TRUE(waitUntil([&] { return shell->signOutLayer() != nullptr; }));
    auto* overlay = qobject_cast<SignOutOverlay*>(shell->signOutLayer()->content());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->wordmark()->property("languageCode").toString(), "ar");
    EXPECT_EQ(overlay->wordmark()->assetPath(), brandWordmarkAsset("ar"));
    EXPECT_EQ(overlay->title(), arabic.localizations().shellSigningOut());
    EXPECT_EQ(overlay->layoutDirection(), Qt::RightToLeft);
    // Lowered while the Arabic controller still exists: it is destroyed at the end of this test,
    // before TearDown drops the window.
    setFlag(false);
}

TEST_F(AppShellTest, TopBarHasOneSlotForTheAccountButtonAndGoesCompactBelow640) {
    auto* button = new QPushButton("Account");
    shell->topBar()->setAccountButton(button);
    EXPECT_EQ(shell->topBar()->accountButton(), button);
    EXPECT_EQ(button->parentWidget(), shell->topBar());
    // The buttons are counted without returning to the event loop, so the first one must have left
    // the bar by then. Merely marking it for later deletion would still give 2.
    shell->topBar()->setAccountButton(new QPushButton("Other"));
    EXPECT_EQ(shell->topBar()->findChildren<QPushButton*>().size(), 1) << "the previous one is dropped";
    EXPECT_FALSE(shell->topBar()->isCompact());
    window->resize(600, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell->topBar()->isCompact());
}

TEST_F(AppShellTest, TheTopBarsSyncPillFollowsTheSyncStatusAndOpensTheSyncCentre) {
    auto* pill = shell->topBar()->findChild<SyncStatusIndicator*>();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->state(), SyncDisplayState::synced);
    // The pill is read right after publishing, with no wait between, so it must follow the feed
    // synchronously. Two pending jobs turn synced into pending with the count "2".
    container().notifier(syncStatusFeedProvider)->publish(SyncStatusSnapshot{.pendingJobs = 2}, "scheduled");
    EXPECT_EQ(pill->state(), SyncDisplayState::pending);
    EXPECT_EQ(pill->countText(), QStringLiteral("2"));
    QTest::mouseClick(pill, Qt::LeftButton);
    EXPECT_EQ(router.current().location.path, QStringLiteral("/sync"));
}

TEST_F(AppShellTest, TheHelpEntryOfTheAccountMenuAndCtrlHOpenTheShortcutsManager) {
    auto* account = qobject_cast<AccountMenuButton*>(shell->topBar()->accountButton());
    ASSERT_NE(account, nullptr);
    QTest::mouseClick(account, Qt::LeftButton);
    ASSERT_TRUE(account->isMenuOpen());
    // The menu's buttons are named after the number of their enum value, so the name is built from
    // the enum here and stays right if the values are reordered.
    auto* help = account->menuContent()->findChild<QAbstractButton*>(
        QStringLiteral("accountMenuAction%1").arg(static_cast<int>(AccountMenuAction::help)));
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EVENTUALLY(window->findChildren<ShortcutsModal*>().size() == 1);
    ShortcutsModal* modal = window->findChildren<ShortcutsModal*>().front();
    EXPECT_EQ(modal->size(), QSize(ShortcutsModal::kWidth, ShortcutsModal::kHeight));
    modal->close();
    // The first modal must be gone before Ctrl+H is pressed, or the count of 1 below could still
    // be the old one.
    ASSERT_EVENTUALLY(window->findChildren<ShortcutsModal*>().empty());

    QTest::keyClick(beneath, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EVENTUALLY(window->findChildren<ShortcutsModal*>().size() == 1);
}

// The shortcuts tour comes once per sign-in while it was never finished: not again when the same
// session is read again, and again after signing out and in.
TEST_F(AppShellTest, TheShortcutsTourShowsOncePerSignInUntilItIsFinished) {
    // Looks the dialogs up afresh each time, since a dismissed one may be deleted between two
    // calls.
    const auto tours = [&] { return window->findChildren<ShortcutsOnboardingDialog*>(); };
    ASSERT_EVENTUALLY(tours().size() == 1);
    // Rejecting closes the tour without finishing it, so it stays due for the next sign-in.
    tours().front()->reject();
    ASSERT_EVENTUALLY(tours().empty());

    // Makes the controller read the same stored session again, which must not count as a new
    // sign-in. The wait below gives a wrongly offered tour time to appear.
    container().invalidate(authControllerProvider);
    restore();
    QTest::qWait(50);
    EXPECT_TRUE(tours().empty());

    runTask(controller()->logout());
    QTest::qWait(20);
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    EXPECT_EVENTUALLY(tours().size() == 1);
}

}  // namespace
}  // namespace nelvo::test
