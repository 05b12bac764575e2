/*
 * Drives the lock screen with key and mouse events in a shown window and checks what it displays
 * and what happens to the lock. A test first stores a passcode record for the signed-in user;
 * showOverlay then requires the loaded state to be locked and builds the window around the
 * overlay. Passcode checks, prompts and the countdown finish through the event loop, so their
 * results are awaited with the EVENTUALLY macros. Time comes from the fixture's clock, moved with
 * setTime. Several tests also save a screenshot under a fixed look.
 */
#include "features/security/presentation/security_lock_overlay.h"

#include "design_system/controls/nelvo_button.h"
#include "features/security/presentation/passcode_dots.h"
#include "features/security/presentation/pin_key_input.h"
#include "features/security/presentation/pin_keypad.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/security_fixture.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// The optional from fromFields is dereferenced, so the arguments must form a real time of day.
DateTime at(int hour, int minute, int second = 0) {
    return *DateTime::fromFields(2026, 12, 14, hour, minute, second);
}

// A signed-in owner whose record holds a passcode, locked, with the lock screen in a window.
class SecurityLockOverlayTest : public SecurityTest {
protected:
    void SetUp() override {
        SecurityTest::SetUp();
        signedIn = storeSignedInSession();
        setTime(at(14, 0));
    }
    // The window goes first, because the overlay in it was given a pointer to the security
    // container and should not outlive what the base fixture tears down.
    void TearDown() override {
        window.reset();
        SecurityTest::TearDown();
    }
    // Call this before showOverlay, which expects a record that makes the state locked.
    void writeState(const SecurityLocalState& state) { writeRecord(signedIn.user.id, state.encode()); }
    // Settings other than the passcode stay at their defaults. Biometrics are off there, so no
    // prompt interferes while a code is typed.
    SecurityLocalState withCode(SecurityPasscodeType type, const std::string& code) {
        return SecurityLocalState{}.copyWith(
            {.passcode = SecurityPasscodeHasher(kRounds).newPasscode(type, code)});
    }
    // A null picture is replaced by a plain blue one, so tests that do not care about the
    // background can leave it out. A failing ASSERT in here leaves this helper but not the calling
    // test.
    void showOverlay(QSize size = {900, 860}, QImage beneath = {}) {
        ASSERT_TRUE(snapshot().isLocked);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        if (beneath.isNull()) {
            beneath = QImage(640, 400, QImage::Format_ARGB32_Premultiplied);
            beneath.fill(QColor(40, 90, 200));
        }
        // The window is the parent and deletes the overlay with itself.
        overlay = new SecurityLockOverlay(&securityContainer(), beneath, window.get());
        layout->addWidget(overlay);
        window->resize(size);
        window->show();
        // Lets the show and layout events run, so that sizes and visibility can be read right
        // after this call.
        QCoreApplication::processEvents();
    }
    // Sends the key straight to the PIN area, whichever widget has the focus.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(overlay->pinArea(), Qt::Key(k), modifiers);
    }
    void saveScreenshot(const QString& name) {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        // grab() renders the widget itself, so other windows on the screen do not get into the
        // picture.
        ASSERT_TRUE(window->grab().save(dir + QLatin1Char('/') + name));
    }

    AppSession signedIn;
    std::unique_ptr<QWidget> window;
    // Owned by the window, so it dangles after window.reset() until showOverlay sets it again.
    SecurityLockOverlay* overlay = nullptr;
};

TEST_F(SecurityLockOverlayTest, SixDigitsSubmitOnTheirOwnAndBackspaceTakesOne) {
    ScreenshotLook look("en");
    writeState(withCode(SecurityPasscodeType::pin6, "135790"));
    showOverlay();
    ASSERT_TRUE(overlay->unlockPanel()->isVisible());
    EXPECT_EQ(overlay->dots()->length(), 6);
    // The 8 is a deliberate slip: Backspace takes it out again, leaving 1357, and then 9 and 0
    // complete 135790.
    for (int k : {Qt::Key_1, Qt::Key_3, Qt::Key_5, Qt::Key_7, Qt::Key_8}) {
        key(k);
    }
    EXPECT_EQ(overlay->dots()->filled(), 5);
    key(Qt::Key_Backspace);
    EXPECT_EQ(overlay->pinDigits(), "1357");
    key(Qt::Key_9);
    // The sixth digit from the numeric pad submits, with no Enter.
    key(Qt::Key_0, Qt::KeypadModifier);
    QKeyEvent seventh(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    // A direct call shows the return value, where false means that the overlay did not take the
    // key.
    EXPECT_FALSE(overlay->handleKey(seventh)) << "no key is taken while the check runs";
    // A bound rather than an equality: the point is that the seventh digit was not appended, not
    // whether the six are still held.
    EXPECT_LE(overlay->pinDigits().size(), 6);
    ASSERT_EVENTUALLY(!held().isLocked);
}

// The PIN takes the keyboard wherever the focus is in the window: on a field of the page beneath
// the lock, or nowhere after a click beside the pad.
TEST_F(SecurityLockOverlayTest, TheKeyboardReachesThePinWhereverTheFocusIs) {
    writeState(withCode(SecurityPasscodeType::pin6, "135790"));
    showOverlay();
    auto* beneath = new QLineEdit(window.get());
    beneath->show();
    beneath->setFocus();
    // The event is aimed at the line edit, yet the digit lands in the PIN and the field stays
    // empty. The overlay therefore has to take the key before the field handles it.
    QTest::keyClick(beneath, Qt::Key_1);
    EXPECT_EQ(overlay->pinDigits(), QStringLiteral("1"));
    EXPECT_TRUE(beneath->text().isEmpty()) << "the covered page's field typed a digit of the PIN";
    if (QWidget* focused = window->focusWidget()) {
        focused->clearFocus();
    }
    ASSERT_EQ(window->focusWidget(), nullptr);
    // With no focused child the keys go to the window itself. After the 1 typed above, 3, Delete
    // and 5 leave 15, so Delete takes the last digit just as Backspace does.
    QTest::keyClick(window.get(), Qt::Key_3);
    QTest::keyClick(window.get(), Qt::Key_Delete);
    QTest::keyClick(window.get(), Qt::Key_5);
    EXPECT_EQ(overlay->pinDigits(), QStringLiteral("15"));
    QTest::keyClick(window.get(), Qt::Key_A);
    EXPECT_EQ(overlay->pinDigits(), QStringLiteral("15")) << "letters are not the PIN's";
}

TEST_F(SecurityLockOverlayTest, DigitsComeFromEitherRowAndOtherKeysAreLeftAlone) {
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers modifiers;
        PinKeyInput::Kind kind;
    };
    const std::vector<KeyCase> cases{
        {Qt::Key_5, Qt::NoModifier, PinKeyInput::Kind::digit},
        {Qt::Key_5, Qt::KeypadModifier, PinKeyInput::Kind::digit},
        {Qt::Key_Backspace, Qt::NoModifier, PinKeyInput::Kind::backspace},
        {Qt::Key_Delete, Qt::NoModifier, PinKeyInput::Kind::backspace},
        {Qt::Key_Escape, Qt::NoModifier, PinKeyInput::Kind::none},
        {Qt::Key_F5, Qt::NoModifier, PinKeyInput::Kind::none},
        {Qt::Key_K, Qt::ControlModifier, PinKeyInput::Kind::none},
        {Qt::Key_5, Qt::ControlModifier, PinKeyInput::Kind::none},
        {Qt::Key_A, Qt::NoModifier, PinKeyInput::Kind::none},
    };
    writeState(withCode(SecurityPasscodeType::pin6, "135790"));
    showOverlay();
    // The classification and the answer of handleKey must agree, so that a key that is not for the
    // PIN, such as Escape or Ctrl+K, is left for others. The cases share one overlay: two digits
    // go in, then Backspace and Delete take them out, so the PIN does not fill up and submit
    // midway.
    for (const KeyCase& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(pinKeyInput(press).kind, c.kind) << c.key;
        EXPECT_EQ(overlay->handleKey(press), c.kind != PinKeyInput::Kind::none) << c.key;
    }
    // Releasing a digit is not input; otherwise one keystroke would count twice.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier);
    EXPECT_EQ(pinKeyInput(release).kind, PinKeyInput::Kind::none);
    // The last argument marks the event as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
    EXPECT_EQ(pinKeyInput(repeat).kind, PinKeyInput::Kind::digit) << "held keys repeat";

    overlay->pinArea()->setFocus();
    key(Qt::Key_5);
    // The loop left the PIN empty, so this holds one 5 and the click has to make it 55.
    const QString typed = overlay->pinDigits();
    QTest::mouseClick(overlay->keypad()->digitKey(5), Qt::LeftButton);
    EXPECT_EQ(overlay->pinDigits(), typed + QStringLiteral("5")) << "the keypad's 5 is the keyboard's 5";
}

TEST_F(SecurityLockOverlayTest, ALockoutCountsDownAndThenFreesTheKeypad) {
    // Seconds are shown as minutes and seconds with at least two digits each, 105 being 1 * 60 +
    // 45. The value is held between 0 and 9999: -3 shows as 00:00, and 123456 shows as 166:39,
    // which is 166 * 60 + 39 = 9999.
    EXPECT_EQ(securityLockoutCountdownText(105), "01:45");
    EXPECT_EQ(securityLockoutCountdownText(0), "00:00");
    EXPECT_EQ(securityLockoutCountdownText(-3), "00:00");
    EXPECT_EQ(securityLockoutCountdownText(123456), "166:39");

    ScreenshotLook look("en");
    SecurityLocalState state = withCode(SecurityPasscodeType::pin4, "1357");
    // The lockout is written straight into the record instead of being earned with five wrong
    // codes. It ends 75 seconds after the clock's 14:00, hence the 01:15 below.
    state = state.copyWith(
        {.passcode = state.passcode.copyWith({.failedAttempts = 5, .lockedUntil = at(14, 1, 15)})});
    writeState(state);
    showOverlay();
    EXPECT_FALSE(overlay->keypad()->isEnabled());
    EXPECT_EQ(overlay->countdownLabel()->text(), "Too many attempts. Try again in 01:15.");
    // The key goes to the PIN area and not to the disabled keypad, so keyboard input has to be
    // refused on its own account.
    key(Qt::Key_1);
    EXPECT_TRUE(overlay->pinDigits().isEmpty()) << "no digits during a lockout";
    saveScreenshot(QStringLiteral("security-lock-overlay-lockout-en.png"));

    // Moving the clock changes no widget by itself; the overlay has to look at the time again
    // while the event loop runs. One second on, 74 seconds are left.
    setTime(at(14, 0, 1));
    EXPECT_EVENTUALLY(overlay->countdownLabel()->text() == "Too many attempts. Try again in 01:14.");
    // One second past the end, so the lockout is over and no input is needed to free the keypad.
    setTime(at(14, 1, 16));
    EXPECT_EVENTUALLY(overlay->keypad()->isEnabled());
    EXPECT_FALSE(overlay->countdownLabel()->isVisible());
}

TEST_F(SecurityLockOverlayTest, TheBiometricPromptComesByItselfOncePerLock) {
    ScreenshotLook look("en");
    SecurityLocalState state = withCode(SecurityPasscodeType::pin4, "1357");
    state = state.copyWith({.preferences = state.preferences.copyWith({.biometricEnabled = true})});
    writeState(state);
    showOverlay();
    // Nothing was clicked, so showing the overlay is what starts the prompt. The fake records one
    // reason per prompt, which makes the size of the list the number of prompts.
    ASSERT_EVENTUALLY(biometrics->reasons.size() == 1u);
    ASSERT_EVENTUALLY(overlay->errorLabel()->isVisible());
    EXPECT_EQ(overlay->errorLabel()->text(),
              "Biometric verification did not complete. Use your passcode instead.");
    // Gives an unwanted second prompt time to appear; checked at once, the count would be 1 either
    // way.
    QTest::qWait(100);
    EXPECT_EQ(biometrics->reasons.size(), 1u) << "not again after the failure";
    ASSERT_TRUE(overlay->keypad()->biometricKey()->isEnabled());
    saveScreenshot(QStringLiteral("security-lock-overlay-pin-en.png"));

    // The prompt that comes by itself is used up for this lock, but the key on the keypad can
    // still ask again, and this time the answer unlocks.
    biometrics->answer = true;
    QTest::mouseClick(overlay->keypad()->biometricKey(), Qt::LeftButton);
    EXPECT_EVENTUALLY(!held().isLocked);
    EXPECT_EQ(biometrics->reasons.size(), 2u);

    // Set before locking, so that the coming prompt is refused. The overlay is the same one as
    // before: the limit of one prompt belongs to the lock, not to the widget.
    biometrics->answer = false;
    security()->lockNow();
    EXPECT_EVENTUALLY(biometrics->reasons.size() == 3u) << "a new lock prompts again";
}

TEST_F(SecurityLockOverlayTest, APasscodeIsTypedInItsFieldAndOneEnterRunsOneCheck) {
    struct Look {
        const char* language;
        ThemeMode mode;
    };
    for (const Look& l : {Look{"en", ThemeMode::light}, Look{"ar", ThemeMode::dark}}) {
        ScreenshotLook look(l.language, l.mode);
        writeState(withCode(SecurityPasscodeType::alphanumeric, "open sesame"));
        // True from the second pass on. Destroying the window deletes the overlay, so the pointer
        // is cleared as well, and invalidating the controller makes it load again from the record
        // just written, which has no failed attempts.
        if (overlay) {
            window.reset();
            overlay = nullptr;
            securityContainer().invalidate(securityControllerProvider);
        }
        showOverlay();
        ASSERT_TRUE(overlay->passcodeField()->isVisible());
        EXPECT_FALSE(overlay->pinArea()->isVisible());
        QTest::keyClicks(overlay->passcodeField(), QStringLiteral("wrong one"));
        QTest::keyClick(overlay->passcodeField(), Qt::Key_Return);
        // Sent without waiting for the first check, as a double press would be. If it started a
        // check of its own, the record would show two failed attempts.
        QTest::keyClick(overlay->passcodeField(), Qt::Key_Return);
        ASSERT_EVENTUALLY(held().unlockError.has_value());
        // The error appears after the first check; the extra wait lets a second one reach the
        // record before it is read.
        QTest::qWait(50);
        EXPECT_EQ(storedRecord(signedIn.user.id).passcode.failedAttempts, 1) << "a double Enter counts once";
        EXPECT_EQ(overlay->passcodeField()->text(), "wrong one") << "the field keeps its text";
        saveScreenshot(QStringLiteral("security-lock-overlay-passcode-%1-%2.png")
                           .arg(QString::fromLatin1(l.language), l.mode == ThemeMode::dark
                                                                     ? QStringLiteral("dark")
                                                                     : QStringLiteral("light")));
        overlay->passcodeField()->setText(QStringLiteral("open sesame"));
        // The other way to submit: the button runs the same check as Enter and has to work after a
        // failed attempt.
        QTest::mouseClick(overlay->unlockButton(), Qt::LeftButton);
        ASSERT_EVENTUALLY(!held().isLocked);
        security()->lockNow();
    }
}

TEST_F(SecurityLockOverlayTest, TheWindowBehindShowsBlurredAndDimmed) {
    ScreenshotLook look("en");
    writeState(withCode(SecurityPasscodeType::pin4, "1357"));
    // The window as it was: red on the left half, blue on the right.
    QImage beneath(640, 400, QImage::Format_ARGB32_Premultiplied);
    beneath.fill(QColor(200, 0, 0));
    for (int y = 0; y < beneath.height(); ++y) {
        for (int x = beneath.width() / 2; x < beneath.width(); ++x) {
            beneath.setPixelColor(x, y, QColor(0, 0, 200));
        }
    }
    // The picture is smaller than the window and of another shape, so the overlay has to scale it.
    // Its middle column must still land on the window's middle, x = 450, where the seam is
    // sampled.
    showOverlay({900, 860}, beneath);
    const QImage shown = window->grab().toImage();
    ASSERT_GT(overlay->unlockPanel()->y(), 12) << "the rows sampled lie above the panel";
    struct Sample {
        int x;
        const char* where;
        int minRed, maxRed, minBlue, maxBlue;
    };
    // Dimmed to 45 %: 200 becomes about 90; at the seam both colours are blurred into each other.
    for (const Sample& s : {Sample{4, "left edge", 70, 110, 0, 15}, Sample{450, "seam", 25, 75, 25, 75},
                            Sample{895, "right edge", 0, 15, 70, 110}}) {
        // Row 6 runs through the background above the panel, which is why the panel must start
        // below 12.
        const QColor c = shown.pixelColor(s.x, 6);
        EXPECT_TRUE(c.red() >= s.minRed && c.red() <= s.maxRed && c.blue() >= s.minBlue &&
                    c.blue() <= s.maxBlue)
            << s.where << ": " << c.name().toStdString();
    }
}

TEST_F(SecurityLockOverlayTest, TheWholeKeypadShowsAtEveryWindowSize) {
    const std::vector<QSize> sizes{{1280, 720}, {900, 860}, {640, 480}, {420, 560}, {360, 400}};
    SecurityLocalState state = withCode(SecurityPasscodeType::pin6, "135790");
    // Biometrics are on so that their key takes part in the layout. The prompt on launch is off so
    // that neither it nor its error message changes the panel while it is measured.
    state = state.copyWith({.preferences = state.preferences.copyWith(
                                {.biometricEnabled = true, .biometricPromptOnLaunch = false})});
    writeState(state);
    for (const char* language : {"en", "ar"}) {
        const bool rtl = QString::fromLatin1(language) == QStringLiteral("ar");
        ScreenshotLook look(language, rtl ? ThemeMode::dark : ThemeMode::light);
        for (const QSize& size : sizes) {
            const std::string where = std::string(language) + " " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height());
            window.reset();
            showOverlay(size);
            // A second round, after the one in showOverlay, for layout work that the first round
            // posted.
            QCoreApplication::processEvents();
            SecurityPanel* panel = overlay->unlockPanel();
            PinKeypad* keypad = overlay->keypad();
            ASSERT_TRUE(keypad->isVisible()) << where;
            // heightForWidth gives the height the content needs at this width; less than that
            // means the layout has pressed the rows together.
            EXPECT_GE(panel->height(), panel->heightForWidth(panel->width()))
                << where << ": the panel is squeezed";
            EXPECT_EQ(keypad->height(), keypad->heightForWidth(keypad->width())) << where;
            // The keypad's position is relative to its own parent, so it is mapped into the
            // panel's coordinates before the two rectangles are compared.
            const QRect keypadInPanel(keypad->mapTo(panel, QPoint(0, 0)), keypad->size());
            EXPECT_TRUE(panel->rect().contains(keypadInPanel)) << where << ": the keypad leaves its panel";
            // Twelve keys in the end: these two and the ten digits.
            std::vector<PinKeyButton*> keys{keypad->biometricKey(), keypad->backspaceKey()};
            for (int digit = 0; digit <= 9; ++digit) {
                keys.push_back(keypad->digitKey(digit));
            }
            for (PinKeyButton* key : keys) {
                EXPECT_TRUE(keypad->rect().contains(key->geometry()))
                    << where << " " << key->objectName().toStdString();
                // One height for the whole pad, derived from its width, so a narrow window shrinks
                // the keys evenly.
                EXPECT_EQ(key->height(), PinKeypad::keyHeightFor(keypad->width())) << where;
            }
            const QRect forgot(overlay->forgotButton()->mapTo(panel, QPoint(0, 0)),
                               overlay->forgotButton()->size());
            EXPECT_TRUE(panel->rect().contains(forgot)) << where;
            EXPECT_GE(forgot.top(), keypadInPanel.bottom()) << where;
            // Where the window is too short, the panel scrolls instead of being cut.
            const QWidget* page = panel->parentWidget();
            // The page holding the panel has to reach down to the panel's bottom edge, even if
            // that makes it taller than the window.
            EXPECT_GE(page->height(), panel->geometry().bottom()) << where;
            // The first digit sits on the reading side's start.
            EXPECT_EQ(keypad->digitKey(1)->x() > keypad->digitKey(3)->x(), rtl) << where;
            if (size == QSize(420, 560)) {
                saveScreenshot(QStringLiteral("security-lock-overlay-pin-small-%1.png")
                                   .arg(QString::fromLatin1(language)));
            }
        }
    }
}

}  // namespace
}  // namespace nelvo::test
