/*
 * Checks that the app lock covers the shell whenever a signed-in user has to unlock, and that the
 * cover goes away at the right moment. A test first writes the lock record or scripts replies,
 * then showShell() wires the providers, restores the session and places the shell in a window. The
 * lock controller reads the record kept under the user's id, and the shell puts up or removes its
 * lock layer to match. Tests unlock, reset, sign in or sign out, and watch the layer, the
 * shortcuts and other open windows. Input goes through Qt's test events, so what the lock blocks
 * is tested for real.
 */
#include "features/security/security_fixture.h"

#include "core/lifecycle/app_lifecycle_source.h"
#include "core/providers/foundation_providers.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/controls/nelvo_button.h"
#include "features/auth/presentation/auth_sign_out_in_progress.h"
#include "features/security/data/security_local_data_source.h"
#include "features/security/presentation/pin_keypad.h"
#include "features/security/presentation/security_app_lock.h"
#include "features/security/presentation/security_lock_overlay.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_reminder_dialog.h"
#include "features/shell/data/global_search_record_source.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "platform/preferences_store.h"
#include "screenshot_look.h"
#include "shell/app_shell.h"
#include "shell/modal_layer.h"
#include "test_secure_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Accepts the shell's sync calls and does nothing, so no sync activity gets in the way of the lock
// tests.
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
        // Just stores the session and keeps a copy for its user id. The shell is started
        // separately, so a test can first write a lock record for that user.
        signedIn = storeSignedInSession();
    }
    void TearDown() override {
        // The shell refers to the router and the container, so the window is dropped before either
        // of them.
        window.reset();
        router.reset();
        SecurityTest::TearDown();
    }
    // `tourTaken`: the user went through the shortcuts tour on an earlier day, so none is offered.
    void showShell(bool tourTaken = false) {
        ProviderContainer& c = securityContainer();
        // The lock and the overrides have to be in place before restore() and the shell, which
        // read these providers.
        attachAppLock(c);
        c.overrideWithValue(preferencesStoreProvider,
                            std::shared_ptr<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
        c.overrideWithValue(syncEngineControlsProvider,
                            std::shared_ptr<SyncEngineControls>(std::make_shared<QuietSync>()));
        c.overrideWithValue(appLifecycleSourceProvider, std::make_shared<AppLifecycleSource>());
        c.overrideWithValue(isOfflineProvider, false);
        c.overrideWithValue(globalSearchRecordSourcesProvider, GlobalSearchRecordSources{});
        restore();
        // The tour is kept per user, so it is marked once the session is there.
        if (tourTaken) {
            // Wait until the preferences are loaded before marking the tour, so the mark is made
            // on the loaded state.
            runTask(c.future(shortcutsPreferencesControllerProvider));
            runTask(c.notifier(shortcutsPreferencesControllerProvider)->markTutorialCompleted());
        }
        placeShell();
    }
    // A shell in a window of its own, as each start of the application makes one.
    void placeShell() {
        ProviderContainer& c = securityContainer();
        std::vector<RouteDefinition> routes;
        for (const char* path : {"/pos", "/customers", "/settings", "/security"}) {
            routes.push_back({RoutePattern(QString::fromLatin1(path)),
                              [](const RouteState&) { return new QWidget; }, true});
        }
        // On a second call this frees the previous router, so the caller must have dropped the old
        // window already: its shell still refers to that router.
        router = std::make_unique<Router>(std::move(routes), RedirectFunction{}, QStringLiteral("/pos"));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        shell = new AppShell(&c, *router, window.get());
        layout->addWidget(shell);
        shell->setPage(new QWidget, router->current());
        window->resize(1280, 800);
        window->show();
        // Keys sent to the window go to its focused widget, so the window is made active before a
        // test presses a shortcut.
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    // Ctrl+K as the keyboard sends it: to the window first, which hands it to the focused widget.
    void pressGlobalSearch() {
        QTest::keyClick(window->windowHandle(), Qt::Key_K, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Stores a state whose passcode is the PIN 1357, hashed, under the signed-in user's id. A lock
    // controller that has already loaded does not have to notice this, so a test that writes later
    // invalidates the controller.
    void writePin() {
        writeRecord(signedIn.user.id, SecurityLocalState{}
                                          .copyWith({.passcode = SecurityPasscodeHasher(kRounds).newPasscode(
                                                         SecurityPasscodeType::pin4, "1357")})
                                          .encode());
    }
    // A failed ASSERT returns from this helper alone. The test is marked as failed but carries on
    // after the call.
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
    // Valid JSON with a text where the count of failed attempts belongs, so the record is there
    // but cannot be decoded. It must lock the user out of the shell and not pass for "no
    // passcode".
    writeRecord(signedIn.user.id, R"({"passcode":{"failed_attempts":"two"}})");
    showShell();
    ASSERT_EVENTUALLY(shell->lockLayer() != nullptr);
    auto* cover = qobject_cast<SecurityLockOverlay*>(shell->lockLayer()->content());
    ASSERT_NE(cover, nullptr);
    ASSERT_EVENTUALLY(cover->resetPanel()->isVisible());
    EXPECT_EQ(cover->resetPanel()->subtitle(),
              "The lock settings saved on this device cannot be read. Sign out and reset to set up your PIN "
              "again.");
    // Wait out the fade with 50 ms to spare, so the picture shows the finished cover.
    QTest::qWait(AppShell::kLockFadeInMs + 50);
    saveScreenshot("security-lock-record-unreadable-en.png");

    auto* reset = cover->findChild<NelvoButton*>(QStringLiteral("securityResetButton"));
    ASSERT_NE(reset, nullptr);
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EVENTUALLY(!session().has_value());
    // The session ends before the record is cleared, so the record is polled for too. Decoding it
    // earlier would meet the unreadable text again.
    EXPECT_EVENTUALLY(store->read(SecurityLocalDataSource::keyFor(signedIn.user.id)) !=
                      std::optional<std::string>(R"({"passcode":{"failed_attempts":"two"}})"));
    const SecurityLocalState stored = storedRecord(signedIn.user.id);
    EXPECT_FALSE(stored.passcode.isConfigured()) << "the reset leaves a record that reads";
}

TEST_F(ShellLockCoverTest, AUserWhoMustUnlockIsCoveredBeforeTheServiceAnswers) {
    writePin();
    // The reply is held back for long enough that the cover seen below cannot have waited for it.
    service.script("GET", "/sessions/current", FakeResponse::ok(Json{{"data", nullptr}}).after(1500));
    showShell();
    // Asserted without polling: waiting here would also accept a shell that had been visible for a
    // moment.
    ASSERT_NE(shell->lockLayer(), nullptr) << "covered from the first frame";
    EXPECT_FALSE(shell->lockLayer()->isFadingIn()) << "nothing of the shell shows through it";
    EXPECT_EQ(shell->lockLayer()->graphicsEffect(), nullptr);
    EXPECT_EVENTUALLY(held().isLocked);
    EXPECT_NE(shell->lockLayer(), nullptr);
    // Once the user is known to be locked, no request about the device may have gone out.
    EXPECT_TRUE(service.requestsTo("GET", "/devices/current").empty());
}

TEST_F(ShellLockCoverTest, NoShortcutFiresWhileTheLockOrTheSignOutLayerIsUp) {
    writePin();
    // The shortcuts tour, offered once the lock is gone, would hold the shortcuts itself.
    showShell(true);
    // Both conditions are needed, as the layer can be up before the lock has been decided.
    ASSERT_EVENTUALLY(shell->lockLayer() != nullptr && held().isLocked);
    pressGlobalSearch();
    EXPECT_EQ(shell->searchDialog(), nullptr) << "Ctrl+K over the lock screen";

    ASSERT_TRUE(runTask(security()->unlockWithPasscode("1357")));
    // Wait for the lock layer to go before raising the sign-out flag, so that each layer is tested
    // alone.
    ASSERT_EVENTUALLY(shell->lockLayer() == nullptr);
    // The layer lets go of the shortcuts once it is gone, which Qt does after the event it ended in.
    EXPECT_EVENTUALLY(!securityContainer().notifier(shortcutsRuntimeControllerProvider)->isSuspended());

    securityContainer().notifier(authSignOutInProgressProvider)->set(true);
    ASSERT_EVENTUALLY(shell->signOutLayer() != nullptr);
    pressGlobalSearch();
    EXPECT_EQ(shell->searchDialog(), nullptr) << "Ctrl+K over the sign-out layer";
    securityContainer().notifier(authSignOutInProgressProvider)->set(false);
    ASSERT_EVENTUALLY(shell->signOutLayer() == nullptr);

    // A dialog offered after the sign-in (the security reminder) takes the keys itself, and on a
    // busy machine it may only come up after a first look for it.
    QElapsedTimer sincePress;
    // Runs on each poll: closes visible dialogs, then presses Ctrl+K at most once in about 250 ms,
    // so a search that is slow to open is not hit by a stream of presses. The timer is invalid
    // until its first start, so the first press is not held back.
    const auto dismissDialogsAndPress = [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        }
        if (shell->searchDialog() == nullptr && (!sincePress.isValid() || sincePress.elapsed() > 250)) {
            pressGlobalSearch();
            sincePress.start();
        }
        return shell->searchDialog() != nullptr;
    };
    EXPECT_EVENTUALLY(dismissDialogsAndPress()) << "and works again once both are gone";
}

// Filters by object name because the sign-out layer is a ModalLayer too and must not be counted.
int lockLayerCount(QWidget* window) {
    int count = 0;
    for (auto* layer : window->findChildren<ModalLayer*>()) {
        count += layer->objectName() == QStringLiteral("security-lock-overlay") ? 1 : 0;
    }
    return count;
}

// Gives null when there is no layer and also when the layer holds other content, so callers can
// poll it from the start.
SecurityLockOverlay* lockOverlayOf(AppShell* shell) {
    return shell->lockLayer() ? qobject_cast<SecurityLockOverlay*>(shell->lockLayer()->content()) : nullptr;
}

TEST_F(ShellLockCoverTest, APasscodeBringsOneLayerThatAnUnlockOrASignOutRemoves) {
    ScreenshotLook look("en");
    writePin();
    // The shortcuts tour, offered once the lock is gone, would hold the shortcuts itself.
    showShell(true);
    ASSERT_EVENTUALLY(lockOverlayOf(shell) != nullptr && held().isLocked);
    // Taken again by each test after the layer is up, and not to be used once the layer has gone,
    // since the overlay is its content.
    SecurityLockOverlay* overlay = lockOverlayOf(shell);
    ASSERT_EVENTUALLY(overlay->unlockPanel()->isVisible());
    // The four digits of the stored PIN in order. No confirming key is pressed, so the fourth
    // digit itself has to start the check.
    for (int digit : {1, 3, 5, 7}) {
        QTest::mouseClick(overlay->keypad()->digitKey(digit), Qt::LeftButton);
    }
    ASSERT_EVENTUALLY(shell->lockLayer() == nullptr);
    // The layer lets go of the shortcuts once it is gone, which Qt does after the event it ended in.
    EXPECT_EVENTUALLY(!securityContainer().notifier(shortcutsRuntimeControllerProvider)->isSuspended());

    // Locking twice in a row must not stack a second layer. Events are processed before the count,
    // so one that came late would be seen.
    security()->lockNow();
    security()->lockNow();
    ASSERT_EVENTUALLY(shell->lockLayer() != nullptr);
    EXPECT_FALSE(shell->lockLayer()->isFadingIn()) << "a lock while signed in comes up whole too";
    QCoreApplication::processEvents();
    EXPECT_EQ(lockLayerCount(window.get()), 1) << "never two layers";
    // Signing out while locked must remove the layer as well, or it would stay over the signed-out
    // pages with nobody to unlock it.
    runTask(securityContainer().notifier(authControllerProvider)->logout());
    EXPECT_EVENTUALLY(shell->lockLayer() == nullptr);
    EXPECT_EQ(lockLayerCount(window.get()), 0);
}

TEST_F(ShellLockCoverTest, ASignInIsCoveredBeforeTheLockIsDecided) {
    writePin();
    // Takes away the stored session but leaves the PIN record, so the application starts signed
    // out and the user who then signs in has a lock.
    for (const char* key : {AuthLocalDataSource::kSessionKey, AuthLocalDataSource::kRevalidatedAtKey}) {
        store->remove(key);
    }
    showShell();
    ASSERT_EQ(shell->lockLayer(), nullptr) << "nobody signed in";
    bool uncoveredWhileSignedIn = false;
    // The listener is tied to this object and ends with it. It is declared after the flag the
    // listener writes to, so it is destroyed first.
    QObject probe;
    // Looks at the shell at the moment the new sign-in is announced. Checking after login()
    // returned would miss a short time without a cover. The polling below then waits for the lock
    // itself to be decided.
    securityContainer().listen(authControllerProvider, &probe, [&](const auto& state) {
        const auto* value = state.valueOrNull();
        if (value && *value && shell->lockLayer() == nullptr) {
            uncoveredWhileSignedIn = true;
        }
    });
    runTask(securityContainer()
                .notifier(authControllerProvider)
                ->login("owner", "acme-owner-2025", "ACME", "en"));
    EXPECT_FALSE(uncoveredWhileSignedIn) << "the signed-out snapshot must not stand for the new user";
    EXPECT_EVENTUALLY(held().isLocked && shell->lockLayer() != nullptr);
}

TEST_F(ShellLockCoverTest, AWindowOpenBeforeTheLockIsCoveredTakesNoInputAndKeepsItsText) {
    // No set-up reminder in the way: it is modal to the window the test types into.
    SecurityLocalState quiet;
    // The inner copyWith starts from the existing preferences, so just the one setting changes. No
    // passcode is set, so the shell starts uncovered.
    quiet = quiet.copyWith({.preferences = quiet.preferences.copyWith({.dontShowReminderAgain = true})});
    writeRecord(signedIn.user.id, quiet.encode());
    showShell();
    QTest::qWait(50);
    // The shortcuts tour offered after the sign-in is modal to the window too.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* open = qobject_cast<QDialog*>(widget); open && open->isVisible()) {
            open->reject();
        }
    }
    // A child of the window, so it is still cleaned up if an ASSERT ends the test before close().
    auto* dialog = new QDialog(window.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = new QLineEdit(dialog);
    dialog->resize(320, 120);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    QTest::keyClicks(field, QStringLiteral("half typed"));
    ASSERT_EQ(field->text(), "half typed");
    // The PIN appears while the dialog is already open. Invalidating the controller makes it read
    // the record again, and that brings the lock.
    writePin();
    securityContainer().invalidate(securityControllerProvider);
    ASSERT_EVENTUALLY(shell->lockLayer() != nullptr);
    // The shell's layer lies inside the main window and cannot reach over a separate one, so each
    // such dialog needs a cover of its own.
    QWidget* cover = dialog->findChild<QWidget*>(QStringLiteral("lockedWindowCover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->geometry(), dialog->rect());
    // These keys go straight to the field and not through the cover, so the lock has to stop the
    // key events themselves. The text must stay "half typed".
    QTest::keyClicks(field, QStringLiteral(" more"));
    EXPECT_EQ(field->text(), "half typed") << "no input while locked";

    ASSERT_TRUE(runTask(security()->unlockWithPasscode("1357")));
    ASSERT_EVENTUALLY(shell->lockLayer() == nullptr);
    // The cover has to be gone from the dialog, not just hidden, and what was typed before the
    // lock must still be there.
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("lockedWindowCover")), nullptr);
    EXPECT_EQ(field->text(), "half typed");
    dialog->close();
}

TEST_F(ShellLockCoverTest, TheResetSignsOutFirstAndTheLayerStaysUntilThenEvenWhenClearingFails) {
    // A store of its own whose protector can be told to fail. It replaces the lock's data source
    // before the shell starts, and other stored data stays in the usual store.
    auto protector = std::make_shared<PlainDataProtector>();
    auto lockStore = makeTestSecureStore(filePath("lock_store.json"), protector);
    lockStore->write(SecurityLocalDataSource::keyFor(signedIn.user.id),
                     SecurityLocalState{}
                         .copyWith({.passcode = SecurityPasscodeHasher(kRounds).newPasscode(
                                        SecurityPasscodeType::pin4, "1357")})
                         .encode());
    securityContainer().overrideWithValue(securityLocalDataSourceProvider,
                                          std::make_shared<SecurityLocalDataSource>(lockStore));
    showShell();
    ASSERT_EVENTUALLY(lockOverlayOf(shell) != nullptr && held().isLocked);
    // Starts as true so that the check below fails if the layer's destruction is never seen. The
    // lambda records whether a session was still there at the moment the layer was destroyed.
    bool sessionWhenRemoved = true;
    QObject::connect(shell->lockLayer(), &QObject::destroyed,
                     [&] { sessionWhenRemoved = session().has_value(); });
    // Switched on after the PIN is written and the lock is up, so the write that fails is the one
    // made by the reset.
    protector->failWrites = true;
    lockOverlayOf(shell)->reset();
    ASSERT_EVENTUALLY(!session().has_value());
    ASSERT_EVENTUALLY(shell->lockLayer() == nullptr);
    EXPECT_FALSE(sessionWhenRemoved) << "the lock screen went only once the session had ended";
    // The clearing may still be under way when the layer goes, so give it time before reading the
    // record that must have survived.
    QTest::qWait(100);
    const auto kept = lockStore->read(SecurityLocalDataSource::keyFor(signedIn.user.id));
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(SecurityLocalState::decode(*kept).passcode.isConfigured())
        << "the failed clear changed nothing";
}

TEST_F(ShellLockCoverTest, TheReminderComesOnceAndATickedBoxKeepsItAway) {
    ScreenshotLook look("en");
    biometrics->offered = SecurityBiometricCapability{};
    showShell();
    SecurityReminderDialog* reminder = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The reminder is a window of its own, so it is looked for among the top-level widgets. It
        // is polled for because it is offered some time after the start.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<SecurityReminderDialog*>(w); d && d->isVisible()) {
                reminder = d;
            }
        }
        return reminder != nullptr;
    }));
    // The box is ticked before the button is pressed, as pressing it ends the dialog and the
    // choice has to be saved with it.
    reminder->dontShowAgainBox()->setChecked(true);
    QTest::mouseClick(reminder->setUpNowButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(router->current().location.path == QStringLiteral("/security"));
    EXPECT_TRUE(storedRecord(signedIn.user.id).preferences.dontShowReminderAgain);

    // A later start of the application.
    window.reset();
    // Drops the loaded lock state, so the second shell depends on the saved record, as after a
    // real restart.
    securityContainer().invalidate(securityControllerProvider);
    placeShell();
    // An absence cannot be polled for, so the test waits long enough for a wrongly offered
    // reminder to show up.
    QTest::qWait(300);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<SecurityReminderDialog*>(w) && w->isVisible());
    }
}

}  // namespace
}  // namespace nelvo::test
