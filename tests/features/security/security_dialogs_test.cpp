/*
 * Drives the passcode, approval and reminder dialogs with key presses and clicks, against the
 * fixture's real controller, fake biometrics and cheap hasher. A test prepares the stored record,
 * starts a dialog's task with a host window as parent, finds the dialog among the application's
 * top-level widgets and acts on it. Once the task ends, it checks the answer, the stored record,
 * the controller's state or the notification queue. The record has to be in place before the
 * controller loads it, so tests that write another one in a loop also invalidate the controller's
 * provider. Several tests save screenshots on the way.
 */
#include "core/providers/foundation_providers.h"
#include "design_system/controls/nelvo_button.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/security/presentation/passcode_dots.h"
#include "features/security/presentation/pin_keypad.h"
#include "features/security/presentation/security_action_approval_dialog.h"
#include "features/security/presentation/security_dialog.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_passcode_dialog.h"
#include "features/security/presentation/security_reminder_dialog.h"
#include "features/security/security_fixture.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "platform/preferences_store.h"
#include "platform/window_blending.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Times fall on one fixed day. The result of fromFields is dereferenced without a check, so the
// three arguments must form a real time of day.
DateTime at(int hour, int minute, int second = 0) {
    return *DateTime::fromFields(2026, 12, 14, hour, minute, second);
}

// The security dialogs over a plain window, the real controller of a signed-in owner behind them.
class SecurityDialogsTest : public SecurityTest {
protected:
    void SetUp() override {
        // The base fixture goes first: the session, the clock and the container used below belong
        // to it.
        SecurityTest::SetUp();
        signedIn = storeSignedInSession();
        setTime(at(14, 0));
        NotificationService::attach(&queue);
        // Preferences written during a test stay in memory and go away with it.
        securityContainer().overrideWithValue(
            preferencesStoreProvider,
            std::shared_ptr<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
        // The host serves as parent for the dialogs. It is shown at a roomy size here, and the
        // layout tests shrink it.
        host = std::make_unique<QWidget>();
        host->resize(1000, 800);
        host->show();
    }
    void TearDown() override {
        // Detached while the queue still exists: the queue is a member and dies only with the
        // fixture, after TearDown. The host goes before the base is torn down, and takes any
        // dialog still parented to it along.
        NotificationService::attach(nullptr);
        host.reset();
        SecurityTest::TearDown();
    }
    // Stores a record with the given code, then loads the controller through snapshot(). The write
    // has to come first, or the first publication would not know the passcode. The hash uses
    // kRounds, as does the hasher the fixture installs for the controller.
    void withPin(const std::string& code = "1357", SecurityPasscodeType type = SecurityPasscodeType::pin4) {
        writeRecord(signedIn.user.id,
                    SecurityLocalState{}
                        .copyWith({.passcode = SecurityPasscodeHasher(kRounds).newPasscode(type, code)})
                        .encode());
        snapshot();
    }
    // Waits until a visible top-level widget of type D turns up, since the dialog may appear only
    // after some turns of the event loop. The visibility check skips an earlier dialog that is
    // closed but not yet destroyed. If the wait runs out the result is null, which is why callers
    // assert on it before use.
    template <class D>
    D* openDialog() {
        D* found = nullptr;
        waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                    found = d;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    // Sends one key click per character to the PIN area. Only the characters 0 to 9 are valid: '7'
    // - '0' is 7, and Qt::Key_0 + 7 is Qt::Key_7. A longer string runs on through the following
    // steps of the dialog, so "24682468" fills both the new PIN and its confirmation.
    void type(SecurityPasscodeDialog* dialog, const char* digits) {
        for (const char* d = digits; *d; ++d) {
            QTest::keyClick(dialog->pinArea(), Qt::Key(Qt::Key_0 + (*d - '0')));
        }
    }
    void saveScreenshot(QWidget* dialog, const QString& name) {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        // Keeps the event loop running for a moment, so that pending layout and paint events are
        // handled before the grab.
        QTest::qWait(250);
        // A failed save is recorded as a failure, but ASSERT_TRUE returns from this helper only;
        // the calling test goes on.
        ASSERT_TRUE(dialog->grab().save(dir + QLatin1Char('/') + name));
    }
    // Counts approval dialogs alone, and only visible ones, so a closed dialog awaiting deletion
    // or one of another type does not matter.
    int openDialogCount() const {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            count += qobject_cast<SecurityActionApprovalDialog*>(w) && w->isVisible() ? 1 : 0;
        }
        return count;
    }
    // Copies the messages in the order in which the queue holds them; the tests read front() as
    // the first and back() as the latest.
    std::vector<QString> notified() const {
        std::vector<QString> messages;
        for (const auto& e : queue.entries()) {
            messages.push_back(e.message);
        }
        return messages;
    }

    AppSession signedIn;
    std::unique_ptr<QWidget> host;
    int ids = 0;
    // The generator raises ids before using it, so the first entry is "n1". Members are
    // initialized in the order of declaration, so ids stands above the queue whose generator uses
    // it; the clock belongs to the base and is ready earlier still.
    NotificationQueueController queue{[this] { return QStringLiteral("n%1").arg(++ids); }, clock};
};

// Probes a card of 420 by 240 at its centre, just inside its left edge and near its top left
// corner. An empty mask means that Qt cuts nothing away, which is expected only where the desktop
// blends.
TEST(SecurityDialogShape, WhereNothingBlendsTheDialogIsCutToItsCard) {
    for (const bool blends : {true, false}) {
        // Declared before the dialog, so it is destroyed after it: the setting holds for the
        // dialog's whole life and ends before the next pass.
        const ScopedWindowBlending blending(blends);
        SecurityDialog dialog(nullptr, true);
        dialog.setPanel(
            new SecurityPanel(QStringLiteral("Title"), QStringLiteral("Message"), QIcon(), nullptr), 420);
        dialog.resize(420, 240);
        dialog.show();
        const QRegion mask = dialog.mask();
        if (blends) {
            EXPECT_TRUE(mask.isEmpty()) << "the shadow shows through a blending desktop";
            continue;
        }
        // Without blending the shadow room and the rounded corners would show black.
        EXPECT_TRUE(mask.contains(QPoint(210, 120)));
        EXPECT_FALSE(mask.contains(QPoint(1, 120))) << "the shadow room is cut";
        EXPECT_FALSE(mask.contains(QPoint(6, 6))) << "so is the rounded corner";
    }
}

// Follows one PIN through the flow in two languages: the first entry, a confirmation that fails,
// one that matches, and the save. The fourth digit completes a step by itself, so no button is
// pressed.
TEST_F(SecurityDialogsTest, CreatingAFourDigitPinConfirmsItSavesItAndSaysSo) {
    struct Look {
        const char* language;
        ThemeMode mode;
    };
    for (const Look& l : {Look{"en", ThemeMode::light}, Look{"ar", ThemeMode::dark}}) {
        ScreenshotLook look(l.language, l.mode);
        const QString suffix = QStringLiteral("%1-%2").arg(QString::fromLatin1(l.language),
                                                           l.mode == ThemeMode::dark ? "dark" : "light");
        // The first pass leaves a passcode behind. Emptying the record and invalidating the
        // controller lets the second pass start without one too.
        writeRecord(signedIn.user.id, "{}");
        securityContainer().invalidate(securityControllerProvider);
        snapshot();
        auto showing =
            showSecurityPasscodeDialog(&securityContainer(), host.get(), SecurityPasscodeDialogMode::create);
        auto* dialog = openDialog<SecurityPasscodeDialog>();
        ASSERT_NE(dialog, nullptr);
        // Shortcuts are suspended while the dialog is open, so typed digits cannot trigger them;
        // the end of the loop checks that they are released again.
        EXPECT_EQ(securityContainer().notifier(shortcutsRuntimeControllerProvider)->isSuspended(), true);
        saveScreenshot(dialog, QStringLiteral("security-passcode-create-%1.png").arg(suffix));
        type(dialog, "2468");
        EXPECT_EQ(dialog->flow().step(), 1) << "the fourth digit moves to the confirmation";
        EXPECT_EQ(dialog->dots()->filled(), 0);
        type(dialog, "24");
        saveScreenshot(dialog, QStringLiteral("security-passcode-confirm-%1.png").arg(suffix));
        // Together with the "24" above this makes 2469, which differs from 2468 in the last digit
        // only.
        type(dialog, "69");
        EXPECT_FALSE(dialog->errorText().isEmpty());
        EXPECT_EQ(dialog->flow().newPin(), "2468");
        EXPECT_TRUE(dialog->flow().confirmation().empty()) << "only the confirmation is emptied";
        // The exact wording is compared in English alone; for Arabic it is enough that some error
        // shows.
        if (std::string(l.language) == "en") {
            EXPECT_EQ(dialog->errorText(), "The confirmation PIN does not match.");
        }
        type(dialog, "2468");
        // The save is part of the task, so the record is read only after the task has run to its
        // end.
        runTask(std::move(showing));
        EXPECT_TRUE(storedRecord(signedIn.user.id).passcode.isConfigured());
        EXPECT_FALSE(securityContainer().notifier(shortcutsRuntimeControllerProvider)->isSuspended());
    }
    // Stops the test before front() is called on an empty vector. The front entry comes from the
    // English pass, which ran first.
    ASSERT_FALSE(notified().empty());
    EXPECT_EQ(notified().front(), "Your local unlock PIN is now active.");
}

// The PIN takes digits from the keyboard as soon as the dialog shows, and still after a click moved
// the focus to one of its buttons.
TEST_F(SecurityDialogsTest, ThePinTakesTheKeyboardWhereverTheFocusIsInTheDialog) {
    ScreenshotLook look("en");
    writeRecord(signedIn.user.id, "{}");
    securityContainer().invalidate(securityControllerProvider);
    snapshot();
    auto showing =
        showSecurityPasscodeDialog(&securityContainer(), host.get(), SecurityPasscodeDialogMode::create);
    auto* dialog = openDialog<SecurityPasscodeDialog>();
    ASSERT_NE(dialog, nullptr);
    // Qt reports no focus widget when none of the application's windows is active. The key then
    // goes to the dialog itself, which has to pass it on to the PIN as well.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused == nullptr || focused->window() == dialog) << "the dialog has the keyboard";
    QTest::keyClick(focused ? focused : dialog, Qt::Key_2);
    // A click on a type button takes the focus there; digits still reach the PIN.
    dialog->typeButton(SecurityPasscodeType::pin4)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(dialog->typeButton(SecurityPasscodeType::pin4), Qt::Key_4);
    // The modifier marks a key of the numeric keypad. With 2 and 4 already entered, this digit
    // makes three dots, and the Backspace below leaves two.
    QTest::keyClick(dialog->typeButton(SecurityPasscodeType::pin4), Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(dialog->dots()->filled(), 3);
    QTest::keyClick(dialog->typeButton(SecurityPasscodeType::pin4), Qt::Key_Backspace);
    EXPECT_EQ(dialog->dots()->filled(), 2);
    // Ends the dialog without saving; running the task out lets it finish before the fixture is
    // torn down.
    dialog->reject();
    runTask(std::move(showing));
}

TEST_F(SecurityDialogsTest, AChangeAsksTheCurrentCodeAndAWrongOneKeepsTheDialog) {
    ScreenshotLook look("en");
    withPin();
    auto showing =
        showSecurityPasscodeDialog(&securityContainer(), host.get(), SecurityPasscodeDialogMode::change);
    auto* dialog = openDialog<SecurityPasscodeDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->promptLabel()->text(), "Enter your current PIN");
    // The wrong current PIN is taken without complaint at this point. It is checked only after the
    // new PIN and its confirmation are complete, so the prompt moves on.
    type(dialog, "0000");
    EXPECT_EQ(dialog->promptLabel()->text(), "Enter a new PIN");
    type(dialog, "24682468");
    // The check runs asynchronously, so the error has to be waited for. One wrong code out of five
    // leaves 4 attempts, and the flow returns to its first step.
    ASSERT_EVENTUALLY(!dialog->errorText().isEmpty());
    EXPECT_EQ(dialog->errorText(), "Incorrect passcode. 4 attempts remaining.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->flow().step(), 0);
    EXPECT_EQ(dialog->promptLabel()->text(), "Enter your current PIN");

    // Twelve digits for three steps: 1357 as the current PIN, 2468 as the new one and 2468 again
    // to confirm it.
    type(dialog, "135724682468");
    runTask(std::move(showing));
    const SecurityLocalState stored = storedRecord(signedIn.user.id);
    // The record holds a derived passcode and not the digits, so the new PIN is proved by
    // verifying it with the same number of rounds.
    EXPECT_TRUE(SecurityPasscodeHasher(kRounds).verify(stored.passcode, "2468"));
    EXPECT_EQ(notified().back(), "Your unlock code was changed successfully.");
}

TEST_F(SecurityDialogsTest, AnAlphanumericPasscodeMustMatchAndBeLongEnough) {
    ScreenshotLook look("en");
    snapshot();
    auto showing =
        showSecurityPasscodeDialog(&securityContainer(), host.get(), SecurityPasscodeDialogMode::create);
    auto* dialog = openDialog<SecurityPasscodeDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->typeButton(SecurityPasscodeType::alphanumeric), Qt::LeftButton);
    ASSERT_TRUE(dialog->newField()->isVisible());
    // There is no code to replace when creating, so the field for the current one stays hidden.
    EXPECT_FALSE(dialog->currentField()->isVisible());
    struct Case {
        const char* next;
        const char* confirmation;
        const char* error;
    };
    // Each case breaks one rule only: abc123 and abc124 are long enough but differ, while abc12
    // matches itself but has five characters where six are needed.
    for (const Case& c :
         {Case{"abc123", "abc124", "The confirmation passcode does not match."},
          Case{"abc12", "abc12", "Use at least 6 characters for an alphanumeric passcode."}}) {
        dialog->newField()->setText(QString::fromLatin1(c.next));
        dialog->confirmField()->setText(QString::fromLatin1(c.confirmation));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->errorText(), c.error);
        EXPECT_EQ(dialog->newField()->text(), c.next) << "the fields keep their text";
    }
    QTest::mouseClick(dialog->typeButton(SecurityPasscodeType::pin6), Qt::LeftButton);
    QTest::mouseClick(dialog->typeButton(SecurityPasscodeType::alphanumeric), Qt::LeftButton);
    EXPECT_EQ(dialog->newField()->text(), "abc12") << "a change of type keeps the fields";
    // The new entry has spaces around it and the confirmation has none, yet they count as equal:
    // the outer spaces are dropped before comparing and saving. The inner space stays part of the
    // passcode.
    dialog->newField()->setText(QStringLiteral(" open sesame "));
    dialog->confirmField()->setText(QStringLiteral("open sesame"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    runTask(std::move(showing));
    EXPECT_TRUE(
        SecurityPasscodeHasher(kRounds).verify(storedRecord(signedIn.user.id).passcode, "open sesame"));
    EXPECT_EQ(notified().back(), "Your account protection settings were saved.");
}

// A code is asked for only if a passcode exists and the preference demands it. Each case removes
// one of the two conditions, and the task must end with true although nobody touches a dialog.
TEST_F(SecurityDialogsTest, ApprovalIsGivenAtOnceWhenNothingIsToVerify) {
    struct Case {
        const char* name;
        bool passcode;
        bool required;
    };
    restore();
    for (const Case& c : {Case{"no passcode", false, true}, Case{"preference off", true, false}}) {
        SecurityLocalState state;
        if (c.passcode) {
            state = state.copyWith({.passcode = SecurityPasscodeHasher(kRounds).newPasscode(
                                        SecurityPasscodeType::pin4, "1357")});
        }
        state = state.copyWith(
            {.preferences = state.preferences.copyWith({.requireUnlockForSensitiveActions = c.required})});
        writeRecord(signedIn.user.id, state.encode());
        // Makes the controller read the record just written instead of keeping the state of the
        // previous case.
        securityContainer().invalidate(securityControllerProvider);
        EXPECT_TRUE(runTask(
            showSecurityActionApprovalDialog(&securityContainer(), host.get(), "Remove passkey", "Verify.")))
            << c.name;
        EXPECT_EQ(openDialogCount(), 0) << c.name;
    }
}

TEST_F(SecurityDialogsTest, ApprovalWaitsForTheRecordAndRefusesWhenItCannotBeRead) {
    // The attempt count is a word where a number belongs, so the record cannot be decoded. An
    // unreadable record must lead to a refusal, as it cannot show that no passcode is set.
    writeRecord(signedIn.user.id, R"({"passcode":{"failed_attempts":"two"}})");
    restore();
    // Asked before the controller has loaded anything: the default snapshot would approve.
    EXPECT_FALSE(runTask(
        showSecurityActionApprovalDialog(&securityContainer(), host.get(), "Logout all devices", "Verify.")));
}

TEST_F(SecurityDialogsTest, AWrongCodeKeepsTheApprovalOpenAndTheFifthLocksTheApp) {
    ScreenshotLook look("en");
    withPin();
    // Starts from an unlocked app, so that the lock seen at the end can only come from the fifth
    // wrong code.
    ASSERT_TRUE(runTask(security()->unlockWithPasscode("1357")));
    bool answered = false;
    // Starts as true, so the false expected at the end has to be written by the dialog's answer.
    bool approved = true;
    // The lambda captures nothing on purpose. A coroutine refers to captures through the lambda
    // object, and this temporary is gone after the statement, while parameters are copied into the
    // coroutine's frame. The two result pointers must stay valid until the task has answered.
    auto asking = [](ProviderContainer* c, QWidget* parent, bool* done, bool* result) -> QCoro::Task<> {
        auto showing = showSecurityActionApprovalDialog(c, parent, QStringLiteral("Logout all devices"),
                                                        QStringLiteral("Verify your local security code."));
        *result = co_await std::move(showing);
        *done = true;
    }(&securityContainer(), host.get(), &answered, &approved);
    auto* dialog = openDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->continueButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->errorText(), "Enter your current PIN or passcode.");
    EXPECT_EQ(storedRecord(signedIn.user.id).passcode.failedAttempts, 0) << "an empty entry counts nothing";
    for (int attempt = 1; attempt <= 4; ++attempt) {
        dialog->codeField()->setText(QStringLiteral("0000"));
        QTest::keyClick(dialog->codeField(), Qt::Key_Return);
        // The second Enter arrives while the check started by the first is still running and must
        // be ignored. After attempt 3, for example, the stored count is 3 and not 6.
        QTest::keyClick(dialog->codeField(), Qt::Key_Return);
        ASSERT_EVENTUALLY(!dialog->isBusy() && !dialog->errorText().isEmpty());
        EXPECT_EQ(storedRecord(signedIn.user.id).passcode.failedAttempts, attempt)
            << "one check per Enter pair";
    }
    EXPECT_EQ(dialog->errorText(), "Incorrect passcode. 1 attempt remaining.");
    EXPECT_EQ(dialog->codeField()->text(), "0000");
    saveScreenshot(dialog, QStringLiteral("security-approval-dialog-en.png"));
    EXPECT_FALSE(held().isLocked);
    // The field still holds 0000 from the fourth attempt, so this click submits it as the fifth.
    QTest::mouseClick(dialog->continueButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(held().isLocked);
    // Locking the app does not answer the caller. The request stays open until the dialog is
    // rejected, and then counts as refused.
    EXPECT_FALSE(answered);
    EXPECT_EQ(dialog->errorText(), "Too many attempts. Try again later.");
    dialog->reject();
    ASSERT_EVENTUALLY(answered);
    EXPECT_FALSE(approved);
}

TEST_F(SecurityDialogsTest, TheRightCodeApprovesAndCancelRefuses) {
    withPin();
    bool approved = false;
    bool answered = false;
    auto asking = [](ProviderContainer* c, QWidget* parent, bool* done, bool* result) -> QCoro::Task<> {
        auto showing = showSecurityActionApprovalDialog(c, parent, QStringLiteral("End session"),
                                                        QStringLiteral("Verify."));
        *result = co_await std::move(showing);
        *done = true;
    };
    auto first = asking(&securityContainer(), host.get(), &answered, &approved);
    auto* dialog = openDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(dialog, nullptr);
    // The fake device does offer biometrics, but the stored preferences do not enable them, and
    // that is enough to hide the button.
    EXPECT_FALSE(dialog->biometricButton()->isVisible()) << "biometrics are off";
    // Spaces around the code are dropped before it is verified, so this entry equals 1357.
    dialog->codeField()->setText(QStringLiteral(" 1357 "));
    QTest::mouseClick(dialog->continueButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(answered);
    EXPECT_TRUE(approved);

    // Without this reset the next wait would end at once on the first answer. The variable
    // approved keeps its true, so the false expected below must come from Cancel.
    answered = false;
    ScreenshotLook look("ar", ThemeMode::dark);
    auto second = asking(&securityContainer(), host.get(), &answered, &approved);
    dialog = openDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(dialog, nullptr);
    saveScreenshot(dialog, QStringLiteral("security-approval-dialog-ar-dark.png"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(answered);
    EXPECT_FALSE(approved);
}

TEST_F(SecurityDialogsTest, TheApprovalButtonsShowTheirWholeLabelsAtTheEndOfTheRow) {
    struct Look {
        const char* language;
        ThemeMode mode;
        int hostWidth;
    };
    SecurityLocalState state = SecurityLocalState{}.copyWith(
        {.passcode = SecurityPasscodeHasher(kRounds).newPasscode(SecurityPasscodeType::pin4, "1357")});
    // Enabling biometrics brings up the third button, so the row is measured at its fullest.
    state = state.copyWith({.preferences = state.preferences.copyWith(
                                {.biometricEnabled = true, .biometricPromptOnLaunch = false})});
    writeRecord(signedIn.user.id, state.encode());
    snapshot();
    for (const Look& l : {Look{"en", ThemeMode::light, 1000}, Look{"ar", ThemeMode::dark, 1000},
                          Look{"en", ThemeMode::light, 360}}) {
        ScreenshotLook look(l.language, l.mode);
        const std::string where = std::string(l.language) + " " + std::to_string(l.hostWidth);
        host->resize(l.hostWidth, 700);
        bool answered = false;
        bool approved = false;
        auto asking = [](ProviderContainer* c, QWidget* parent, bool* done, bool* result) -> QCoro::Task<> {
            auto showing = showSecurityActionApprovalDialog(c, parent, QStringLiteral("Logout all devices"),
                                                            QStringLiteral("Verify."));
            *result = co_await std::move(showing);
            *done = true;
        }(&securityContainer(), host.get(), &answered, &approved);
        auto* dialog = openDialog<SecurityActionApprovalDialog>();
        ASSERT_NE(dialog, nullptr) << where;
        // Lets the layout settle before widths and positions are measured.
        QTest::qWait(100);
        for (NelvoButton* b : {dialog->biometricButton(), dialog->cancelButton(), dialog->continueButton()}) {
            ASSERT_TRUE(b->isVisible()) << where << " " << b->objectName().toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width())
                << where << " " << b->objectName().toStdString() << ": its label is cut";
        }
        // Both rectangles are translated into the dialog's coordinates, because the positions of
        // widgets with different parents cannot be compared directly.
        const QRect field(dialog->codeField()->mapTo(dialog, QPoint(0, 0)), dialog->codeField()->size());
        const QRect primary(dialog->continueButton()->mapTo(dialog, QPoint(0, 0)),
                            dialog->continueButton()->size());
        // The primary button closes the row on the reading side's end, under the field's end.
        const bool rtl = std::string(l.language) == "ar";
        // Compares left edges for Arabic and right edges for English. Up to 24 pixels of
        // difference pass in either direction.
        EXPECT_LE(std::abs(rtl ? primary.left() - field.left() : primary.right() - field.right()), 24)
            << where;
        // The narrow pass is also English and light, so its file name would be the same and it
        // would overwrite the first screenshot.
        if (l.hostWidth == 1000) {
            saveScreenshot(dialog, QStringLiteral("security-approval-dialog-biometric-%1-%2.png")
                                       .arg(QString::fromLatin1(l.language),
                                            l.mode == ThemeMode::dark ? "dark" : "light"));
        }
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        ASSERT_EVENTUALLY(answered) << where;
        EXPECT_FALSE(approved);
    }
}

TEST_F(SecurityDialogsTest, ThePasscodeDialogShowsItsWholeKeypadInEveryWindow) {
    for (const QSize& size : {QSize(1000, 800), QSize(480, 560), QSize(360, 420)}) {
        ScreenshotLook look("en");
        const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height());
        host->resize(size);
        // Has the resize handled before the dialog is opened over the host.
        QCoreApplication::processEvents();
        auto showing =
            showSecurityPasscodeDialog(&securityContainer(), host.get(), SecurityPasscodeDialogMode::create);
        auto* dialog = openDialog<SecurityPasscodeDialog>();
        ASSERT_NE(dialog, nullptr) << where;
        QTest::qWait(50);
        PinKeypad* keypad = dialog->keypad();
        ASSERT_TRUE(keypad->isVisible()) << where;
        // Equality shows that the layout has neither squeezed nor stretched the keypad.
        EXPECT_EQ(keypad->height(), keypad->heightForWidth(keypad->width())) << where;
        for (PinKeyButton* key : {keypad->digitKey(0), keypad->backspaceKey(), keypad->biometricKey()}) {
            EXPECT_TRUE(keypad->rect().contains(key->geometry())) << where << ": the bottom row is cut";
        }
        // The keypad lies inside the scrolled content, which scrolls where the dialog is short.
        QWidget* content = dialog->pinArea();
        // Climbs from the PIN area to the widget the scroll area scrolls. Its parent is the
        // viewport and the viewport's parent is the QScrollArea, hence the look two levels up.
        // Without a scroll area the climb would end at the top-level window.
        while (content->parentWidget() &&
               !qobject_cast<QScrollArea*>(content->parentWidget()->parentWidget())) {
            content = content->parentWidget();
        }
        const QRect inContent(keypad->mapTo(content, QPoint(0, 0)), keypad->size());
        EXPECT_TRUE(content->rect().contains(inContent)) << where;
        // The dialog may not be wider than its window, with a floor of 280 pixels. The narrowest
        // window here is 360 wide, so the window's own width is the limit in all three passes.
        EXPECT_LE(dialog->width(), std::max(280, size.width())) << where;
        dialog->reject();
        // Gives the closing time to be handled before the next pass looks for a visible dialog of
        // the same type.
        QTest::qWait(50);
    }
}

TEST_F(SecurityDialogsTest, TheReminderStoresTheChoiceAndATickedBoxEndsIt) {
    ScreenshotLook look("en");
    // Set before snapshot(), so the controller is built on a device that offers no biometrics.
    biometrics->offered = SecurityBiometricCapability{};
    snapshot();
    struct Case {
        bool tick;
        bool setUpNow;
    };
    // The ticked case runs last, because its choice ends the reminders.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        auto showing = showSecurityReminderDialog(&securityContainer(), host.get());
        auto* dialog = openDialog<SecurityReminderDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->chipLabels(), (QStringList{"PIN recommended", "Passkeys available"}))
            << "no biometric chip on a device without biometrics";
        dialog->close();
        EXPECT_TRUE(dialog->isVisible()) << "only its buttons close it";
        dialog->dontShowAgainBox()->setChecked(true);
        // The box is ticked and then set to the value of the case. In the first pass it ends up
        // unticked, so what gets stored must be its state when the button is pressed and not the
        // earlier tick.
        dialog->dontShowAgainBox()->setChecked(c.tick);
        QTest::mouseClick(c.setUpNow ? dialog->setUpNowButton() : dialog->laterButton(), Qt::LeftButton);
        const SecurityReminderDecision decision = runTask(std::move(showing));
        EXPECT_EQ(decision.openSecurityCenter, c.setUpNow);
        const SecurityLocalState stored = storedRecord(signedIn.user.id);
        EXPECT_EQ(stored.preferences.dontShowReminderAgain, c.tick);
        EXPECT_TRUE(stored.lastReminderPromptAt.has_value());
    }
    // This is 49 days after the fixture's date. The time that has passed must not bring the
    // reminder back once the box was ticked.
    EXPECT_FALSE(held().needsSecurityReminder(*DateTime::fromFields(2027, 2, 1, 9, 0, 0)));
}

TEST_F(SecurityDialogsTest, EscapeOnTheReminderIsLater) {
    snapshot();
    auto showing = showSecurityReminderDialog(&securityContainer(), host.get());
    auto* dialog = openDialog<SecurityReminderDialog>();
    ASSERT_NE(dialog, nullptr);
    // Unlike close(), which the reminder ignores, Escape ends the dialog, and the time of the
    // prompt is recorded all the same.
    QTest::keyClick(dialog, Qt::Key_Escape);
    const SecurityReminderDecision decision = runTask(std::move(showing));
    EXPECT_FALSE(decision.openSecurityCenter);
    EXPECT_TRUE(storedRecord(signedIn.user.id).lastReminderPromptAt.has_value()) << "stored as Later is";
}

}  // namespace
}  // namespace nelvo::test
