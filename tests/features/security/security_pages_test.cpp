/*
 * Drives the security centre, sessions and devices pages as real widgets, with clicks and key
 * presses, and checks what they show, what reaches the fake service and what ends up in the stored
 * record. The fixture puts one page at a time in a window; tests look widgets up by object name or
 * type and poll, because results arrive through the event loop. A passcode or a replaced provider
 * is set up before show(), except where a test is about a record that changes under a page already
 * shown. Dialogs are top-level widgets, so they are searched for across the application and not
 * inside the window. The last tests build a session card and a stat tile on their own, without a
 * page.
 */
#include "core/providers/foundation_providers.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/security/presentation/security_action_approval_dialog.h"
#include "features/security/presentation/security_center_page.h"
#include "features/security/presentation/security_device_card.h"
#include "features/security/presentation/security_devices_page.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_passcode_dialog.h"
#include "features/security/presentation/security_quick_stat.h"
#include "features/security/presentation/security_session_card.h"
#include "features/security/presentation/security_sessions_page.h"
#include "features/security/security_fixture.h"
#include "platform/passkey_authenticator.h"
#include "platform/preferences_store.h"
#include "screenshot_look.h"
#include "shows_whole_text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// The result is dereferenced unchecked, so hour and minute must form a real time of day; at(14, 0)
// is 14:00 on 14 December 2026.
DateTime at(int hour, int minute) {
    return *DateTime::fromFields(2026, 12, 14, hour, minute, 0);
}

// Polls until a visible top-level widget of type D turns up and returns null when the wait runs
// out. A test that expects no dialog therefore spends the full wait. With several visible ones,
// the last in Qt's list is returned.
template <class D>
D* visibleDialog() {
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

// Counts approval dialogs and nothing else, at this very moment and without waiting, so callers
// first wait for the effect that a dialog would have held up.
int visibleDialogCount() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The && binds tighter than the ?:, so a widget adds 1 when it is both an approval dialog
        // and visible, otherwise 0.
        count += qobject_cast<SecurityActionApprovalDialog*>(w) && w->isVisible() ? 1 : 0;
    }
    return count;
}

// The security pages in a window over the real controller of a signed-in owner
// and the fake service.
class SecurityPagesTest : public SecurityTest {
protected:
    // The base set-up goes first, since the steps after it use the container and the stores it
    // prepares.
    void SetUp() override {
        SecurityTest::SetUp();
        // The stored session's user id is the key under which the tests write and read the
        // security record.
        signedIn = storeSignedInSession();
        setTime(at(14, 0));
        // A new in-memory store for each test keeps preferences from one test out of the next. It
        // is put in before a page exists to read the provider.
        securityContainer().overrideWithValue(
            preferencesStoreProvider,
            std::shared_ptr<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
    }
    // The pages hold a pointer to the container, so they are destroyed before the base class tears
    // its part down.
    void TearDown() override {
        window.reset();
        SecurityTest::TearDown();
    }
    // Writes a whole record: default preferences plus the PIN 1357, replacing whatever the user
    // had stored. A controller that has already loaded does not pick this up until it is
    // invalidated, so call this before show() or invalidate afterwards.
    void withPin() {
        writeRecord(signedIn.user.id, SecurityLocalState{}
                                          .copyWith({.passcode = SecurityPasscodeHasher(kRounds).newPasscode(
                                                         SecurityPasscodeType::pin4, "1357")})
                                          .encode());
    }
    // The page is built by the caller, so its constructor has run before the snapshot and the
    // account are waited for. The window then owns the page; the returned pointer is good until
    // the window is reset or replaced.
    template <class P>
    P* show(P* page, int width = 1280) {
        snapshot();
        waitForAccount();
        // Assigning here deletes the window of an earlier show() along with its page. The lookups
        // below dereference this pointer, so they need a show() first.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the page gets the full window width, so a width of 700 is what the page
        // itself has to fit into.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window->resize(width, 900);
        window->show();
        // Time for the first layout and paint. Content that depends on a reply may still be
        // missing, which is why tests go on to poll for the widget they need.
        QTest::qWait(50);
        return page;
    }
    // Collects the window's descendants of type W, hidden ones included; a null name matches any
    // name. The pointers are a snapshot and dangle once the page rebuilds those widgets, so tests
    // call this again after an action instead of keeping the result.
    template <class W>
    std::vector<W*> all(const char* name = nullptr) const {
        std::vector<W*> found;
        for (W* w : window->findChildren<W*>()) {
            if (!name || w->objectName() == QLatin1String(name)) {
                found.push_back(w);
            }
        }
        return found;
    }
    // Gives the first match, or null when there is none; tests also read null as "this action is
    // not offered".
    NelvoButton* button(const char* name) const {
        auto list = all<NelvoButton>(name);
        return list.empty() ? nullptr : list.front();
    }
    // A second session of the owner, from another device.
    void signInElsewhere() {
        // Logs in through a data source of its own, so the session held by the container stays the
        // current one. Two calls give two more sessions, although the device id is the same.
        AuthRemoteDataSource remote(clientFor(service.baseUrl()), SystemClock::shared(), "TestOS 1.0");
        runTask(remote.login("owner", "acme-owner-2025", "ACME", "device-till-2", "en"));
        // The login's own requests are dropped, so later checks on the log see just what the page
        // sent.
        service.clearRequests();
    }
    // Saves the window as a picture in a screenshots folder next to the binary's directory. A name
    // used twice keeps the later picture.
    void saveScreenshot(const QString& name) {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        QTest::qWait(100);
        // The assertion returns from this helper alone: a failed save marks the test as failed,
        // but the caller carries on.
        ASSERT_TRUE(window->grab().save(dir + QLatin1Char('/') + name));
    }

    AppSession signedIn;
    std::unique_ptr<QWidget> window;
};

// Goes through the approval twice: cancelled, it must leave the session alone; answered with the
// PIN, it must send the request and end the local session.
TEST_F(SecurityPagesTest, LogoutAllAsksApprovalAndARefusalSendsNothing) {
    ScreenshotLook look("en");
    withPin();
    auto* page = show(new SecuritySessionsPage(&securityContainer()));
    ASSERT_EVENTUALLY(button("securityLogoutAll") != nullptr);
    QTest::mouseClick(button("securityLogoutAll"), Qt::LeftButton);
    auto* approval = visibleDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(approval, nullptr);
    QTest::mouseClick(approval->cancelButton(), Qt::LeftButton);
    // That nothing happens cannot be polled for, so a fixed wait gives a wrongly sent request time
    // to reach the log.
    QTest::qWait(200);
    EXPECT_TRUE(service.requestsTo("POST", "/auth/logout-all").empty()) << "a refused approval sends nothing";
    ASSERT_TRUE(session().has_value());

    QTest::mouseClick(button("securityLogoutAll"), Qt::LeftButton);
    approval = visibleDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(approval, nullptr);
    // The PIN that withPin() stored; another code would not match the record.
    approval->codeField()->setText(QStringLiteral("1357"));
    QTest::mouseClick(approval->continueButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(!service.requestsTo("POST", "/auth/logout-all").empty());
    // The local session ends some time after the request is logged, so it is polled for
    // separately.
    EXPECT_EVENTUALLY(!session().has_value());
    (void)page;
}

// Ends two sessions of three: the first attempt is answered with a 500 and must change nothing,
// the second goes through and must show up after the reload.
TEST_F(SecurityPagesTest, EndingASessionReloadsTheListAndAFailureKeepsTheRow) {
    struct Look {
        const char* language;
        ThemeMode mode;
        int width;
    };
    // Two logins besides the current session make three cards but two end buttons, since the
    // current session cannot be ended here.
    signInElsewhere();
    signInElsewhere();
    show(new SecuritySessionsPage(&securityContainer()));
    ASSERT_EVENTUALLY(all<NelvoButton>("securityEndSession").size() == 2u);
    for (const Look& l : {Look{"en", ThemeMode::light, 1280}, Look{"ar", ThemeMode::dark, 700}}) {
        ScreenshotLook look(l.language, l.mode);
        window->resize(l.width, 900);
        QTest::qWait(100);
        saveScreenshot(QStringLiteral("security-sessions-%1-%2-%3.png")
                           .arg(QString::fromLatin1(l.language), l.mode == ThemeMode::dark ? "dark" : "light",
                                l.width > 1000 ? "wide" : "narrow"));
    }
    // Fetched after the loop, so no card pointer is carried across a change of look. The current
    // session comes first and has no end button, so the first button belongs to cards[1] and the
    // last to cards[2].
    auto cards = all<SecuritySessionCard>();
    ASSERT_EQ(cards.size(), 3u) << "the current session and two others";
    // The ids are copied because a reload may replace the cards they are read from.
    const std::string failing = cards[1]->session().id;
    const std::string ended = cards[2]->session().id;
    // The failure is scripted for this one session's path, so ending another session is not
    // affected.
    service.script("DELETE", QString::fromStdString("/sessions/" + failing),
                   FakeResponse::json(500, Json{{"message", "boom"}}));
    QTest::mouseClick(all<NelvoButton>("securityEndSession").front(), Qt::LeftButton);
    EXPECT_EVENTUALLY(!service.requestsTo("DELETE", QString::fromStdString("/sessions/" + failing)).empty());
    // Leaves time for a row to vanish wrongly before the buttons are counted.
    QTest::qWait(300);
    EXPECT_EQ(all<NelvoButton>("securityEndSession").size(), 2u) << "the row stays after a 500";

    service.clearScripts();
    QTest::mouseClick(all<NelvoButton>("securityEndSession").back(), Qt::LeftButton);
    // The service keeps a revoked session in its list; the reload shows it so.
    const auto revokedShown = [&] {
        for (SecuritySessionCard* card : all<SecuritySessionCard>()) {
            // value(0) gives an empty string for a card without lines, so such a card is skipped
            // without a bounds check.
            if (card->session().id == ended && card->lines().value(0) == QStringLiteral("Status: revoked")) {
                return true;
            }
        }
        return false;
    };
    EXPECT_EVENTUALLY(revokedShown()) << "the list follows the reload";
}

// Renames the current device and then clears the name again, and checks that neither step puts the
// alias into a request.
TEST_F(SecurityPagesTest, AnAliasShowsOnlyHereAndABlankOneBringsBackTheServiceName) {
    ScreenshotLook look("en");
    show(new SecurityDevicesPage(&securityContainer()));
    ASSERT_EVENTUALLY(!all<SecurityDeviceCard>().empty());
    // Read before the first rename, because it is the title that the blank alias has to bring
    // back.
    const QString serviceName = all<SecurityDeviceCard>().front()->title();
    struct Case {
        const char* typed;
        QString title;
    };
    // The order matters: the two spaces prove something only while "Till 2" is set, as the title
    // then has to change back to the service's name.
    for (const Case& c : {Case{"Till 2", QStringLiteral("Till 2")}, Case{"  ", serviceName}}) {
        QTest::mouseClick(button("securityCurrentDeviceRename"), Qt::LeftButton);
        QLineEdit* field = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // The prompt is a window of its own, not a child of the page's window, so the lookup
            // goes through the top-level widgets.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->objectName() == QLatin1String("securityTextPrompt")) {
                    field = w->findChild<QLineEdit*>(QStringLiteral("securityTextPromptField"));
                }
            }
            return field != nullptr;
        }));
        field->setText(QString::fromLatin1(c.typed));
        // Return in the field confirms the prompt, so the confirm button is not needed.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EVENTUALLY(!all<SecurityDeviceCard>().empty() &&
                          all<SecurityDeviceCard>().front()->title() == c.title)
            << c.typed;
    }
    // The log is not cleared in this test, so the check covers the loading of the page as well as
    // both renames.
    for (const FakeRequest& r : service.requests()) {
        EXPECT_FALSE(r.body.contains("Till 2")) << "the alias never leaves the device";
    }
}

// Adds a passkey three times: refused at the prompt, failed by the service, and accepted. A
// refusal is the user's own choice and stays silent, while a failure has to be reported.
TEST_F(SecurityPagesTest, PasskeysShowNothingOnCancelAndSayWhenTheyFail) {
    ScreenshotLook look("en");
    auto* page = show(new SecurityDevicesPage(&securityContainer()));
    const auto add = [&] {
        // Counted before the click, so the wait further down can tell a new creation from earlier
        // ones.
        const std::size_t prompts = passkeys->creations.size();
        QTest::mouseClick(button("securityAddPasskey"), Qt::LeftButton);
        QWidget* prompt = nullptr;
        waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->objectName() == QLatin1String("securityTextPrompt")) {
                    prompt = w;
                }
            }
            return prompt != nullptr;
        });
        ASSERT_NE(prompt, nullptr);
        // Confirms with whatever text the prompt starts with; no name is typed.
        QTest::mouseClick(prompt->findChild<NelvoButton*>(QStringLiteral("securityTextPromptConfirm")),
                          Qt::LeftButton);
        // A quick registration can be over before a poll sees it running, so one more recorded
        // creation counts as a start too. Without the second condition this wait could miss it and
        // run out.
        ASSERT_EVENTUALLY(page->isRegistering() || passkeys->creations.size() > prompts);
        // Returning only after the registration has ended lets the caller judge the outcome and
        // start another one.
        ASSERT_EVENTUALLY(!page->isRegistering());
    };
    passkeys->refuse = true;
    add();
    // A bar that wrongly appears would need a moment to do so.
    QTest::qWait(100);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("snackBar")), nullptr) << "a cancel shows nothing";
    passkeys->refuse = false;
    service.script("POST", "/auth/passkeys/register", FakeResponse::json(500, Json{{"message", "boom"}}));
    add();
    QLabel* snack = nullptr;
    // The assignment inside the condition keeps the label found by the successful poll for the
    // text check below.
    EXPECT_EVENTUALLY((snack = window->findChild<QLabel*>(QStringLiteral("snackBar"))) != nullptr);
    // EXPECT does not stop the test, so the pointer can still be null here.
    if (snack) {
        EXPECT_EQ(snack->text(), "Couldn't add this passkey. Please try again.");
    }
    // The bar lies over the lower part of the page, where a click would land on it instead.
    ASSERT_EVENTUALLY(window->findChild<QLabel*>(QStringLiteral("snackBar")) == nullptr);
    service.clearScripts();
    // The failed attempt also posted to the register path; with the log emptied, the count of 1
    // below belongs to the last attempt.
    service.clearRequests();
    add();
    EXPECT_EVENTUALLY(service.requestsTo("POST", "/auth/passkeys/register").size() == 1u);
    EXPECT_EVENTUALLY(!all<QWidget>("securityPasskeyRow").empty());
    saveScreenshot(QStringLiteral("security-devices-en-light-wide.png"));
}

// With no passkey service to reach, the button must explain itself straight away, without asking
// for a name or starting a registration at the service.
TEST_F(SecurityPagesTest, WithoutAPasskeyPromptAddingOneSaysSoAndAsksNothing) {
    ScreenshotLook look("en");
    // What this platform registers: no passkey service, so the forwarder has nothing to reach.
    securityContainer().overrideWithValue(
        passkeyAuthenticatorProvider,
        std::shared_ptr<PasskeyAuthenticator>(std::make_shared<RegisteredPasskeyAuthenticator>()));
    show(new SecurityDevicesPage(&securityContainer()));
    ASSERT_EVENTUALLY(button("securityAddPasskey") != nullptr);
    // Drops what loading the page requested, so the log holds just what the click causes.
    service.clearRequests();
    QTest::mouseClick(button("securityAddPasskey"), Qt::LeftButton);
    QLabel* snack = nullptr;
    ASSERT_EVENTUALLY((snack = window->findChild<QLabel*>(QStringLiteral("snackBar"))) != nullptr);
    EXPECT_EQ(snack->text(), "Passkeys are not available on this computer.");
    // The bar may appear before a prompt would, so the check for the prompt waits a little longer.
    QTest::qWait(100);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Both conditions count: a hidden widget with this name is no failure.
        EXPECT_FALSE(w->isVisible() && w->objectName() == QLatin1String("securityTextPrompt"))
            << "no name is asked for a passkey that cannot be made";
    }
    for (const FakeRequest& r : service.requests()) {
        // The prefix match also catches longer paths below the register path.
        EXPECT_FALSE(r.path.startsWith(QStringLiteral("/auth/passkeys/register"))) << r.path.toStdString();
    }
}

// A computer with neither a biometric check nor a passkey prompt: the pages say what it lacks, and
// the launch prompt reads off although the stored preference (on by default) stays as it was.
TEST_F(SecurityPagesTest, OnAComputerWithoutBiometricsOrPasskeysThePagesSaySo) {
    ScreenshotLook look("en");
    // A default-constructed capability offers no biometric check. It is set before the page loads,
    // so the first snapshot already has it.
    biometrics->offered = SecurityBiometricCapability{};
    securityContainer().overrideWithValue(
        passkeyAuthenticatorProvider,
        std::shared_ptr<PasskeyAuthenticator>(std::make_shared<RegisteredPasskeyAuthenticator>()));
    show(new SecurityCenterPage(&securityContainer(), {}));
    // Looks the box up anew at each call, so a rebuilt page does not leave a stale pointer; null
    // means it is not there yet.
    const auto box = [&](const char* name) -> QCheckBox* {
        auto list = all<QCheckBox>(name);
        return list.empty() ? nullptr : list.front();
    };
    ASSERT_EVENTUALLY(box("securityBiometricSwitch") != nullptr && box("securityPromptOnLaunch") != nullptr);
    // The held preference is on while the box below must read off: the page shows what is in
    // effect, not what was chosen.
    ASSERT_TRUE(held().preferences().biometricPromptOnLaunch);
    EXPECT_FALSE(box("securityBiometricSwitch")->isEnabled());
    EXPECT_FALSE(box("securityPromptOnLaunch")->isEnabled());
    EXPECT_FALSE(box("securityPromptOnLaunch")->isChecked()) << "nothing is prompted without biometrics";
    QStringList texts;
    for (const QLabel* label : all<QLabel>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Biometrics unavailable")));
    QStringList chips;
    for (const InsightChip* chip : all<InsightChip>()) {
        chips << chip->label();
    }
    EXPECT_TRUE(chips.contains(QStringLiteral("Passkeys unavailable"))) << chips.join(", ").toStdString();
    // Checked along with the line above, so a page that showed both chips would fail.
    EXPECT_FALSE(chips.contains(QStringLiteral("Passkeys available")));
    EXPECT_TRUE(storedRecord(signedIn.user.id).preferences.biometricPromptOnLaunch) << "the choice is kept";

    // The next page is constructed before show() replaces the window, so without this the two
    // pages would exist side by side for a while.
    window.reset();
    show(new SecurityDevicesPage(&securityContainer()));
    const auto mode = [&]() -> SecurityQuickStat* {
        for (SecurityQuickStat* stat : all<SecurityQuickStat>()) {
            if (stat->label() == QStringLiteral("Passkey mode")) {
                return stat;
            }
        }
        return nullptr;
    };
    ASSERT_EVENTUALLY(mode() != nullptr);
    EXPECT_EQ(mode()->value(), QStringLiteral("Passkeys unavailable"));
}

// A device can be trusted by the service and by this device's own set. Taking it out of the local
// set must leave the service's trust visible.
TEST_F(SecurityPagesTest, TogglingTrustOnADeviceTheServiceTrustsKeepsItsTrustedChip) {
    ScreenshotLook look("en");
    show(new SecurityDevicesPage(&securityContainer()));
    // The device is dereferenced on the next line, so it has to be loaded first.
    ASSERT_EVENTUALLY(held().currentDevice.has_value());
    const std::string uuid = held().currentDevice->deviceUuid;
    // Trusted twice over: by the service, and in this device's own set.
    runTask(security()->setDeviceTrusted(uuid, true));
    // Exact equality: the set holds this one device and no duplicate, so removing it must leave
    // the set empty.
    ASSERT_EQ(storedRecord(signedIn.user.id).trustedDeviceUuids, std::vector<std::string>{uuid});
    const auto listed = [&]() -> SecurityDeviceCard* {
        SecurityDeviceCard* found = nullptr;
        for (SecurityDeviceCard* card : all<SecurityDeviceCard>()) {
            if (card->device().deviceUuid == uuid) {
                found = card;  // the last one: the device list's, with the full menu
            }
        }
        return found;
    };
    ASSERT_EVENTUALLY(listed() != nullptr);
    ASSERT_TRUE(listed()->chipLabels().contains(QStringLiteral("Trusted")));
    QAction* toggle = nullptr;
    for (QAction* action : listed()->findChildren<QAction*>()) {
        // The action is recognised by its data and not by its label, which depends on the
        // language.
        if (action->data().toString() == QLatin1String("trust")) {
            toggle = action;
        }
    }
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    EXPECT_EVENTUALLY(storedRecord(signedIn.user.id).trustedDeviceUuids.empty())
        << "the toggle takes the device out of the local set";
    // The toggle also clears the preference for trusting the current device, not just the entry in
    // the set.
    EXPECT_FALSE(storedRecord(signedIn.user.id).preferences.trustCurrentDevice);
    QTest::qWait(100);
    // The card is looked up again, since the page may have replaced it after the save.
    ASSERT_EVENTUALLY(listed() != nullptr);
    const QStringList chips = listed()->chipLabels();
    EXPECT_TRUE(chips.contains(QStringLiteral("Trusted"))) << "the service still trusts it";
    EXPECT_FALSE(chips.contains(QStringLiteral("Untrusted")));
}

// Checks that each recommendation's button leads to its own route, then that the approval preview
// can be opened and closed without storing anything.
TEST_F(SecurityPagesTest, RecommendationsLeadToTheirPagesAndThePreviewOpensAndCloses) {
    ScreenshotLook look("en");
    signInElsewhere();
    std::vector<QString> visited;
    // The navigation callback just records the route, so the page stays in the window and the
    // buttons can be clicked one after another.
    show(new SecurityCenterPage(&securityContainer(), [&](const QString& to) { visited.push_back(to); }));
    // No passcode and no passkey yet: each finding's action names where it is dealt with.
    ASSERT_EVENTUALLY(!all<NelvoButton>("securityRecommendationAction").empty() &&
                      button("securityViewAllSessions") != nullptr);
    // A copy taken from the held state. The page must show one button for each entry in the same
    // order, as the loop pairs them by index.
    const std::vector<SecurityRecommendation> expected = held().recommendations();
    ASSERT_EQ(all<NelvoButton>("securityRecommendationAction").size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::mouseClick(all<NelvoButton>("securityRecommendationAction").at(i), Qt::LeftButton);
        // Each click must navigate exactly once: after the button at index 0, one route has been
        // recorded.
        ASSERT_EQ(visited.size(), i + 1);
        EXPECT_EQ(visited.back(), QString::fromStdString(expected[i].route));
    }
    EXPECT_NE(std::find(visited.begin(), visited.end(), QStringLiteral("/security/devices")), visited.end())
        << "the passkey finding leads to the devices page";
    QTest::mouseClick(button("securityViewAllSessions"), Qt::LeftButton);
    EXPECT_EQ(visited.back(), "/security/sessions");

    QTest::mouseClick(button("securityPreviewApprovalFlow"), Qt::LeftButton);
    QWidget* preview = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QLatin1String("securityLoginApprovalPreview")) {
                preview = w;
            }
        }
        return preview != nullptr;
    }));
    bool saysIt = false;
    for (QLabel* label : preview->findChildren<QLabel*>()) {
        saysIt =
            saysIt || label->text().startsWith(QStringLiteral("Nelvo Security will be able to challenge"));
    }
    EXPECT_TRUE(saysIt);
    // Escape goes to the preview itself, which is a window of its own.
    QTest::keyClick(preview, Qt::Key_Escape);
    EXPECT_EVENTUALLY(!preview->isVisible());
    EXPECT_FALSE(storedRecord(signedIn.user.id).passcode.isConfigured()) << "a preview changes nothing";
}

// Builds both pages in four combinations of language, theme and width, and measures whether a
// panel leaves the window or a text is cut.
TEST_F(SecurityPagesTest, TheCentreAndDevicesPagesFitWideAndNarrowWindowsInEveryLook) {
    struct Look {
        const char* language;
        ThemeMode mode;
        int width;
    };
    // With a PIN stored the centre offers to remove it; that button is the sign below that the
    // page has loaded.
    withPin();
    for (const Look& l : {Look{"en", ThemeMode::light, 1280}, Look{"ar", ThemeMode::dark, 700},
                          Look{"ar", ThemeMode::light, 1280}, Look{"en", ThemeMode::dark, 700}}) {
        // Set before the page is built, so the page is laid out in this language and theme from
        // the start.
        ScreenshotLook look(l.language, l.mode);
        // Widths above 1000 count as wide: Arabic, dark and 700 give "ar-dark-narrow", English,
        // light and 1280 give "en-light-wide".
        const QString suffix =
            QStringLiteral("%1-%2-%3")
                .arg(QString::fromLatin1(l.language), l.mode == ThemeMode::dark ? "dark" : "light",
                     l.width > 1000 ? "wide" : "narrow");
        for (const char* name : {"centre", "devices"}) {
            // Removes the previous page before the next one is constructed in the argument of
            // show().
            window.reset();
            if (std::string(name) == "centre") {
                show(new SecurityCenterPage(&securityContainer(), {}), l.width);
                ASSERT_EVENTUALLY(button("securityPasscodeRemove") != nullptr);
            } else {
                show(new SecurityDevicesPage(&securityContainer()), l.width);
                ASSERT_EVENTUALLY(!all<SecurityDeviceCard>().empty());
            }
            QTest::qWait(100);
            for (SecurityPanel* panel : all<SecurityPanel>()) {
                if (!panel->isVisible()) {
                    continue;
                }
                // A panel's own position is relative to its parent, so it is mapped to the window
                // before it is compared with the window's edges.
                const QRect box(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
                EXPECT_GE(box.left(), 0) << name << " " << suffix.toStdString();
                // QRect::right() is left + width - 1, so a panel that fills a 1280 pixel window
                // from 0 ends at 1279.
                EXPECT_LE(box.right(), window->width())
                    << name << " " << suffix.toStdString() << ": a panel runs past the window";
                // heightForWidth() is the height the content needs at the current width; it is -1
                // for a widget whose height does not depend on its width, and the check then
                // passes.
                EXPECT_GE(panel->height(), panel->heightForWidth(panel->width()))
                    << name << " " << suffix.toStdString() << ": " << panel->title().toStdString()
                    << " is cut";
            }
            for (SecurityQuickStat* stat : all<SecurityQuickStat>()) {
                for (QLabel* text : stat->findChildren<QLabel*>()) {
                    if (!text->isVisible() || text->text().isEmpty()) {
                        continue;
                    }
                    const std::string what =
                        std::string(name) + " " + suffix.toStdString() + " " + text->text().toStdString();
                    // Wrapped text grows downwards, so a cut shows in the height; text on a single
                    // line is cut in the width.
                    if (text->wordWrap()) {
                        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << what << " is cut";
                    } else {
                        EXPECT_GE(text->width(), text->sizeHint().width()) << what << " is cut";
                    }
                }
            }
            saveScreenshot(QStringLiteral("security-%1-%2.png").arg(QString::fromLatin1(name), suffix));
        }
    }
}

// Two gates stand before the removal: the approval and then a dialog for the code itself.
// Cancelling at either one has to keep the passcode.
TEST_F(SecurityPagesTest, RemovingThePasscodeAsksApprovalThenTheCode) {
    ScreenshotLook look("en");
    withPin();
    show(new SecurityCenterPage(&securityContainer(), {}));
    ASSERT_EVENTUALLY(button("securityPasscodeRemove") != nullptr);
    saveScreenshot(QStringLiteral("security-centre-en-light-wide.png"));
    QTest::mouseClick(button("securityPasscodeRemove"), Qt::LeftButton);
    auto* approval = visibleDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(approval, nullptr);
    QTest::mouseClick(approval->cancelButton(), Qt::LeftButton);
    QTest::qWait(200);
    // visibleDialog() keeps looking until its wait runs out, so a dialog that opens late would be
    // found as well.
    EXPECT_EQ(visibleDialog<SecurityPasscodeDialog>(), nullptr) << "a refused approval opens nothing";

    QTest::mouseClick(button("securityPasscodeRemove"), Qt::LeftButton);
    approval = visibleDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(approval, nullptr);
    approval->codeField()->setText(QStringLiteral("1357"));
    QTest::mouseClick(approval->continueButton(), Qt::LeftButton);
    auto* dialog = visibleDialog<SecurityPasscodeDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), SecurityPasscodeDialogMode::remove);
    // Approval alone does not remove anything; with this dialog rejected the record must still
    // hold the passcode.
    dialog->reject();
    QTest::qWait(200);
    EXPECT_TRUE(storedRecord(signedIn.user.id).passcode.isConfigured())
        << "cancelling the code keeps the passcode";
}

TEST_F(SecurityPagesTest, TurningAutoLockOffWithAPasscodeAsksApprovalAndARefusalLeavesItOn) {
    ScreenshotLook look("en");
    withPin();
    show(new SecurityCenterPage(&securityContainer(), {}));
    ASSERT_EVENTUALLY(!all<QCheckBox>("securityAutoLock").empty() &&
                      all<QCheckBox>("securityAutoLock").front()->isChecked());
    // The click flips the box before the approval is answered, so a refusal has to put it back as
    // well as leave the record alone.
    all<QCheckBox>("securityAutoLock").front()->click();
    auto* approval = visibleDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(approval, nullptr);
    QTest::mouseClick(approval->cancelButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(all<QCheckBox>("securityAutoLock").front()->isChecked()) << "the switch goes back";
    EXPECT_TRUE(storedRecord(signedIn.user.id).preferences.autoLockEnabled);
}

// A longer idle timeout keeps the till open longer, so it is approved first; a shorter one is not.
TEST_F(SecurityPagesTest, ALongerIdleTimeoutAsksApprovalAndAShorterOneSavesAtOnce) {
    ScreenshotLook look("en");
    withPin();
    show(new SecurityCenterPage(&securityContainer(), {}));
    const auto minutes = [&]() -> QComboBox* {
        auto list = all<QComboBox>("securityIdleMinutes");
        return list.empty() ? nullptr : list.front();
    };
    // The remove button shows that the page knows about the PIN; without a passcode no approval
    // would be asked.
    ASSERT_EVENTUALLY(minutes() != nullptr && button("securityPasscodeRemove"));
    const int stored = storedRecord(signedIn.user.id).preferences.inactivityMinutes;
    // findData() returns the index of the entry whose data is 30, or -1 when the list has no such
    // choice.
    const int longer = minutes()->findData(30);
    ASSERT_GE(longer, 0);
    // activated is the signal Qt sends when a user picks an entry, so this stands for the choice
    // without opening the list.
    emit minutes()->activated(longer);
    auto* approval = visibleDialog<SecurityActionApprovalDialog>();
    ASSERT_NE(approval, nullptr) << "lengthened without approval";
    QTest::mouseClick(approval->cancelButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(minutes() != nullptr && minutes()->currentData().toInt() == stored);
    EXPECT_EQ(storedRecord(signedIn.user.id).preferences.inactivityMinutes, stored);

    // The signal takes an index, so the entry for one minute is looked up by its data.
    emit minutes()->activated(minutes()->findData(1));
    EXPECT_EVENTUALLY(storedRecord(signedIn.user.id).preferences.inactivityMinutes == 1);
    // Looked at once the save has gone through, which an open approval would have prevented.
    EXPECT_EQ(visibleDialogCount(), 0);
}

// An interaction noted while the list of choices is open must not rebuild the page, since that
// would destroy the box and its popup.
TEST_F(SecurityPagesTest, AClickOnTheIdleTimeoutOpensItsChoices) {
    ScreenshotLook look("en");
    show(new SecurityCenterPage(&securityContainer(), {}));
    QComboBox* minutes = nullptr;
    // The box is assigned after the && and so only when the list is not empty; the wait goes on
    // until it is visible.
    ASSERT_EVENTUALLY(!all<QComboBox>("securityIdleMinutes").empty() &&
                      (minutes = all<QComboBox>("securityIdleMinutes").front())->isVisible());
    QTest::mouseClick(minutes, Qt::LeftButton);
    // The shell notes every press on the window as an interaction of the lock's.
    setTime(at(14, 1));
    securityContainer().notifier(securityControllerProvider)->markInteraction();
    QTest::qWait(50);
    ASSERT_FALSE(all<QComboBox>("securityIdleMinutes").empty());
    // Compares the addresses: the same widget must still be there, not a new one with the same
    // name.
    EXPECT_EQ(all<QComboBox>("securityIdleMinutes").front(), minutes) << "the page was built again";
    EXPECT_EVENTUALLY(minutes->view()->isVisible());
    // Closes the popup so that it does not stay open into the teardown.
    minutes->hidePopup();
}

// With no passcode there is nothing to approve with, so the switch saves straight away.
TEST_F(SecurityPagesTest, TurningAutoLockOffWithoutAPasscodeSwitchesAtOnce) {
    ScreenshotLook look("en");
    show(new SecurityCenterPage(&securityContainer(), {}));
    ASSERT_EVENTUALLY(!all<QCheckBox>("securityAutoLock").empty() &&
                      all<QCheckBox>("securityAutoLock").front()->isChecked());
    all<QCheckBox>("securityAutoLock").front()->click();
    EXPECT_EVENTUALLY(!storedRecord(signedIn.user.id).preferences.autoLockEnabled);
    EXPECT_EQ(visibleDialogCount(), 0);
}

// Runs the same refusal and approval for three protections; each round starts from a fresh default
// record.
TEST_F(SecurityPagesTest, EveryProtectionAsksApprovalBeforeItIsTurnedOff) {
    struct Case {
        const char* switchName;
        // A pointer to member lets one loop read a different preference from the stored record in
        // each round.
        bool SecurityPreferences::*field;
    };
    ScreenshotLook look("en");
    for (const Case& c :
         {Case{"securityRequireUnlockOnOpen", &SecurityPreferences::requireUnlockOnLaunch},
          Case{"securityAutoLock", &SecurityPreferences::autoLockEnabled},
          Case{"securityRequireApproval", &SecurityPreferences::requireUnlockForSensitiveActions}}) {
        window.reset();
        // The round before ended with its protection off. Writing the default record again turns
        // it back on and restores the PIN.
        withPin();
        // Makes the controller read the record just written; otherwise it would go on with the
        // state of the round before.
        securityContainer().invalidate(securityControllerProvider);
        show(new SecurityCenterPage(&securityContainer(), {}));
        const auto box = [&]() -> QCheckBox* {
            auto list = all<QCheckBox>(c.switchName);
            return list.empty() ? nullptr : list.front();
        };
        // Waits for the PIN as well as for the switch, because a click before the passcode is
        // known would not ask for approval.
        ASSERT_EVENTUALLY(box() != nullptr && box()->isChecked() && button("securityPasscodeRemove"))
            << c.switchName;
        box()->click();
        auto* approval = visibleDialog<SecurityActionApprovalDialog>();
        ASSERT_NE(approval, nullptr) << c.switchName << ": turned off without approval";
        QTest::mouseClick(approval->cancelButton(), Qt::LeftButton);
        EXPECT_EVENTUALLY(box() != nullptr && box()->isChecked()) << c.switchName << ": the switch goes back";
        // Reads the field of this round, for example autoLockEnabled for the auto-lock switch.
        EXPECT_TRUE(storedRecord(signedIn.user.id).preferences.*c.field) << c.switchName;

        box()->click();
        approval = visibleDialog<SecurityActionApprovalDialog>();
        ASSERT_NE(approval, nullptr) << c.switchName;
        approval->codeField()->setText(QStringLiteral("1357"));
        QTest::mouseClick(approval->continueButton(), Qt::LeftButton);
        EXPECT_EVENTUALLY(!(storedRecord(signedIn.user.id).preferences.*c.field))
            << c.switchName << ": an approval lets it go off";
        EXPECT_EVENTUALLY(box() != nullptr && !box()->isChecked()) << c.switchName;
        // The code is used to approve the change; it must not be used up or removed by it.
        EXPECT_TRUE(storedRecord(signedIn.user.id).passcode.isConfigured()) << c.switchName;
    }
}

// Each save has to start from the latest preferences and not from those on screen, or the second
// would write the first one's old value back.
TEST_F(SecurityPagesTest, TwoSwitchesFlippedBeforeTheFirstIsSavedBothStay) {
    ScreenshotLook look("en");
    show(new SecurityCenterPage(&securityContainer(), {}));
    const auto box = [&](const char* name) -> QCheckBox* {
        auto list = all<QCheckBox>(name);
        return list.empty() ? nullptr : list.front();
    };
    ASSERT_EVENTUALLY(box("securityAutoLock") && box("securityAutoLock")->isChecked() &&
                      box("securityRequireUnlockOnOpen") && box("securityRequireUnlockOnOpen")->isChecked());
    // Within one turn of the event loop: the second save starts while the page still shows the
    // snapshot from before the first.
    box("securityAutoLock")->click();
    // The page still shows auto-lock as on here, so saving its snapshot with just this field
    // changed would turn auto-lock on again.
    box("securityRequireUnlockOnOpen")->click();
    EXPECT_EVENTUALLY(!held().preferences().requireUnlockOnLaunch);
    // The wait above ends with the second change; this leaves time for a late write that would
    // undo the first.
    QTest::qWait(200);
    const SecurityPreferences stored = storedRecord(signedIn.user.id).preferences;
    EXPECT_FALSE(stored.autoLockEnabled) << "the second save undid the first";
    EXPECT_FALSE(stored.requireUnlockOnLaunch);
    // The controller's state is checked too, as it could differ from the stored record.
    EXPECT_FALSE(held().preferences().autoLockEnabled);
}

// Replaces the record under a page already shown and checks that the page follows it.
TEST_F(SecurityPagesTest, ARecordReadAgainReachesTheCentreShown) {
    ScreenshotLook look("en");
    withPin();
    show(new SecurityCenterPage(&securityContainer(), {}));
    const auto autoLock = [&]() -> QCheckBox* {
        auto list = all<QCheckBox>("securityAutoLock");
        return list.empty() ? nullptr : list.front();
    };
    ASSERT_EVENTUALLY(autoLock() != nullptr && autoLock()->isChecked() &&
                      button("securityPasscodeRemove") != nullptr);
    // Differs from the first record in two visible ways: no passcode and auto-lock off.
    SecurityLocalState plain;
    plain = plain.copyWith({.preferences = plain.preferences.copyWith({.autoLockEnabled = false})});
    writeRecord(signedIn.user.id, plain.encode());
    // Writing the record does not notify the controller; invalidating it makes it read again while
    // the page stays up.
    securityContainer().invalidate(securityControllerProvider);
    EXPECT_EVENTUALLY(!held().hasPasscode() && !held().preferences().autoLockEnabled);
    EXPECT_EVENTUALLY(autoLock() != nullptr && !autoLock()->isChecked()) << "the page kept the old record";
    EXPECT_EVENTUALLY(button("securityPasscodeRemove") == nullptr);
}

TEST_F(SecurityPagesTest, ThePasscodeEntryFollowsTheStoredRecordNotTheScreen) {
    ScreenshotLook look("en");
    show(new SecurityCenterPage(&securityContainer(), {}));
    ASSERT_EVENTUALLY(button("securityPasscodeEntry") != nullptr &&
                      button("securityPasscodeRemove") == nullptr);
    // Another flow stored a passcode that the snapshot on screen does not show yet.
    withPin();
    // The button was drawn for a user without a passcode, so the dialog's mode must come from the
    // record at the time of the click.
    QTest::mouseClick(button("securityPasscodeEntry"), Qt::LeftButton);
    auto* dialog = visibleDialog<SecurityPasscodeDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), SecurityPasscodeDialogMode::change) << "a create would fail on the stored code";
    dialog->reject();
    QTest::qWait(100);
    // Verifies the code itself, so a changed passcode would fail here even though one is still
    // configured.
    EXPECT_TRUE(SecurityPasscodeHasher(kRounds).verify(storedRecord(signedIn.user.id).passcode, "1357"));
}

// Builds two cards directly from snapshots, one nearly empty and one full, to check the fallback
// texts and the order of the chips.
TEST_F(SecurityPagesTest, ASessionCardShowsItsChipsAndOnlyTheTimesItHas) {
    ScreenshotLook look("en");
    SessionRecordSnapshot bare;
    // Spaces and capitals are there on purpose: " Revoked " has to appear as "Status: revoked".
    bare.status = " Revoked ";
    SecuritySessionCard plain(bare, "Session", "Signed in on another device.");
    // Without a device the first chip falls back to "Unknown device", and the given title follows.
    EXPECT_EQ(plain.chipLabels(), (QStringList{"Unknown device", "Session"}));
    EXPECT_EQ(plain.lines(), (QStringList{"Status: revoked"}));

    SessionRecordSnapshot full;
    full.isCurrent = true;
    full.isImpersonated = true;
    // The device has to be set before its fields are written through the arrow below.
    full.device = DeviceSnapshot{};
    full.device->deviceName = "Front till";
    full.device->platform = "linux";
    full.startedAt = at(9, 0);
    full.expiresAt = at(21, 0);
    SecuritySessionCard card(full, "Current session", {});
    // The platform is shown in capitals, "linux" as "LINUX", and the two flags add their chips at
    // the end.
    EXPECT_EQ(card.chipLabels(), (QStringList{"Front till", "LINUX", "Current", "Impersonated"}));
    // Two times are set, yet three lines are expected, as the start time is used a second time.
    ASSERT_EQ(card.lines().size(), 3) << "the start time stands for the last activity";
}

}  // namespace
}  // namespace nelvo::test

namespace nelvo {
namespace {

// Measures a tile with long Portuguese texts at a narrow width, where the title has to wrap.
TEST(SecurityQuickStatTextTest, ALongTitleTakesASecondLineInsteadOfBeingCut) {
    test::ScreenshotLook look("pt");
    SecurityQuickStat stat(QStringLiteral("Pontuação de segurança"), QStringLiteral("72"),
                           QStringLiteral("Nível de proteção local e remota"), QIcon(), nullptr);
    // A tile of the centre's stat row: its width is given, its height follows its lines.
    stat.setFixedWidth(180);
    // The tile has no layout above it to size it, so the test gives it the height it asks for at
    // 180 pixels, as a layout would.
    stat.resize(180, stat.heightForWidth(180));
    stat.show();
    // Lets the pending show and layout events run, so the labels have their final sizes before
    // they are measured.
    QApplication::processEvents();
    for (const QLabel* label : stat.findChildren<QLabel*>()) {
        // Labels without text are skipped, as nothing in them can be cut.
        if (!label->text().isEmpty()) {
            EXPECT_TRUE(test::showsWholeText(*label)) << label->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace nelvo
