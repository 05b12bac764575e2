#include "features/security/security_fixture.h"

#include "core/lifecycle/app_lifecycle_source.h"
#include "core/providers/foundation_providers.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/controls/nelvo_button.h"
#include "features/auth/presentation/auth_sign_out_in_progress.h"
#include "features/security/presentation/security_app_lock.h"
#include "features/security/presentation/security_lock_cover.h"
#include "features/security/presentation/security_panel.h"
#include "features/shell/data/global_search_record_source.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "platform/preferences_store.h"
#include "screenshot_look.h"
#include "shell/app_shell.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

class QuietSync final : public SyncEngineControls {
public:
    void bootstrap() override {}
    void manualSync(const std::string&) override {}
    void handleLifecycleState(AppLifecycleState) override {}
};

// The signed-in shell in a window, with the app lock attached as the application attaches it.
class ShellLockCoverTest : public SecurityTest {
protected:
    void SetUp() override {
        SecurityTest::SetUp();
        signedIn = storeSignedInSession();
    }
    void TearDown() override {
        window.reset();
        router.reset();
        SecurityTest::TearDown();
    }
    void showShell() {
        ProviderContainer& c = securityContainer();
        attachAppLock(c);
        c.overrideWithValue(preferencesStoreProvider,
                            std::shared_ptr<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
        c.overrideWithValue(syncEngineControlsProvider,
                            std::shared_ptr<SyncEngineControls>(std::make_shared<QuietSync>()));
        c.overrideWithValue(appLifecycleSourceProvider, std::make_shared<AppLifecycleSource>());
        c.overrideWithValue(isOfflineProvider, false);
        c.overrideWithValue(globalSearchRecordSourcesProvider, GlobalSearchRecordSources{});
        restore();
        std::vector<RouteDefinition> routes;
        for (const char* path : {"/pos", "/customers", "/settings"}) {
            routes.push_back({RoutePattern(QString::fromLatin1(path)),
                              [](const RouteState&) { return new QWidget; }, true});
        }
        router = std::make_unique<Router>(std::move(routes), RedirectFunction{}, QStringLiteral("/pos"));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        shell = new AppShell(&c, *router, window.get());
        layout->addWidget(shell);
        shell->setPage(new QWidget, router->current());
        window->resize(1280, 800);
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    // Ctrl+K as the keyboard sends it: to the window first, which hands it to the focused widget.
    void pressGlobalSearch() {
        QTest::keyClick(window->windowHandle(), Qt::Key_K, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    void writePin() {
        writeRecord(signedIn.user.id, SecurityLocalState{}
                                          .copyWith({.passcode = SecurityPasscodeHasher(kRounds).newPasscode(
                                                         SecurityPasscodeType::pin4, "1357")})
                                          .encode());
    }
    void saveScreenshot(const char* name) {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        ASSERT_TRUE(window->grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
    }

    AppSession signedIn;
    std::unique_ptr<Router> router;
    std::unique_ptr<QWidget> window;
    AppShell* shell = nullptr;
};

TEST_F(ShellLockCoverTest, AnUnreadableRecordCoversTheWindowAndOffersOnlyTheReset) {
    ScreenshotLook look("en");
    writeRecord(signedIn.user.id, R"({"passcode":{"failed_attempts":"two"}})");
    showShell();
    ASSERT_EVENTUALLY(shell->lockLayer() != nullptr);
    auto* cover = qobject_cast<SecurityLockCover*>(shell->lockLayer()->content());
    ASSERT_NE(cover, nullptr);
    ASSERT_EVENTUALLY(cover->resetPanel()->isVisible());
    EXPECT_EQ(cover->resetPanel()->subtitle(),
              "The lock settings saved on this device cannot be read. Sign out and reset to set up your PIN "
              "again.");
    QTest::qWait(AppShell::kLockFadeInMs + 50);
    saveScreenshot("security-lock-record-unreadable-en.png");

    auto* reset = cover->findChild<NelvoButton*>(QStringLiteral("securityResetButton"));
    ASSERT_NE(reset, nullptr);
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EVENTUALLY(!session().has_value());
    const SecurityLocalState stored = storedRecord(signedIn.user.id);
    EXPECT_FALSE(stored.passcode.isConfigured()) << "the reset leaves a record that reads";
}

TEST_F(ShellLockCoverTest, AUserWhoMustUnlockIsCoveredBeforeTheServiceAnswers) {
    writePin();
    service.script("GET", "/sessions/current", FakeResponse::ok(Json{{"data", nullptr}}).after(1500));
    showShell();
    ASSERT_NE(shell->lockLayer(), nullptr) << "covered from the first frame";
    EXPECT_EVENTUALLY(held().isLocked);
    EXPECT_NE(shell->lockLayer(), nullptr);
    EXPECT_TRUE(service.requestsTo("GET", "/devices/current").empty());
}

TEST_F(ShellLockCoverTest, NoShortcutFiresWhileTheLockOrTheSignOutLayerIsUp) {
    writePin();
    showShell();
    ASSERT_EVENTUALLY(shell->lockLayer() != nullptr && held().isLocked);
    pressGlobalSearch();
    EXPECT_EQ(shell->searchDialog(), nullptr) << "Ctrl+K over the lock screen";

    ASSERT_TRUE(runTask(security()->unlockWithPasscode("1357")));
    ASSERT_EVENTUALLY(shell->lockLayer() == nullptr);
    EXPECT_FALSE(securityContainer().notifier(shortcutsRuntimeControllerProvider)->isSuspended());

    securityContainer().notifier(authSignOutInProgressProvider)->set(true);
    ASSERT_EVENTUALLY(shell->signOutLayer() != nullptr);
    pressGlobalSearch();
    EXPECT_EQ(shell->searchDialog(), nullptr) << "Ctrl+K over the sign-out layer";
    securityContainer().notifier(authSignOutInProgressProvider)->set(false);
    ASSERT_EVENTUALLY(shell->signOutLayer() == nullptr);

    // The shortcuts tour offered after the sign-in is a dialog of its own, which takes the keys.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
    pressGlobalSearch();
    EXPECT_EVENTUALLY(shell->searchDialog() != nullptr) << "and works again once both are gone";
}

}  // namespace
}  // namespace nelvo::test
