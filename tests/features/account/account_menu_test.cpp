/*
 * Drives the account menu with real mouse and key events in a shown window, against the fake
 * service. The usual path is signIn(), showMenuButton(), then clickButton(), after which the tests
 * read the open content or press an entry. The fixture's callbacks record navigations, theme
 * toggles, shortcut openings and whether the menu was still open at that moment. Both layouts are
 * covered, the wide menu under its trigger and the compact bottom sheet.
 */
#include "account_widget_fixture.h"

#include "design_system/theme/theme_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"

#include <QAbstractButton>
#include <QApplication>

namespace nelvo::test {
namespace {

// Entries are found by object name, which ends in the number of the enum value, so the widget code
// and the enum have to agree on it. The result is null when no such button exists. Call it while
// the menu is open, as it searches the menu's content.
QAbstractButton* entry(AccountMenuButton* button, AccountMenuAction action) {
    return button->menuContent()->findChild<QAbstractButton*>(
        QStringLiteral("accountMenuAction%1").arg(static_cast<int>(action)));
}

TEST_F(AccountWidgetTest, WideMenuHangsUnderTheTriggerAndTheTriggerClosesIt) {
    signIn();
    showMenuButton(false);
    EXPECT_EQ(button->initials(), QStringLiteral("AO"));
    EXPECT_FALSE(button->isMenuOpen());

    clickButton();
    ASSERT_TRUE(button->isMenuOpen());
    // Lets pending events run, so the frame has its final place before its geometry is read.
    QTest::qWait(0);
    QWidget* frame = button->menuFrame();
    ASSERT_NE(frame, nullptr);
    const QRect trigger(button->mapTo(window.get(), QPoint(0, 0)), button->size());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge and 12
    // for the gap. A trigger covering rows 10 to 53 puts the top of the menu at 66.
    EXPECT_EQ(frame->geometry().top(), trigger.bottom() + 1 + 12);
    EXPECT_EQ(frame->geometry().right(), trigger.right());
    EXPECT_EQ(button->menuContent()->width(), 352);

    AccountMenuContent* content = button->menuContent();
    EXPECT_EQ(content->displayName(), QStringLiteral("Ada Owner"));
    EXPECT_EQ(content->initials(), QStringLiteral("AO"));
    EXPECT_EQ(content->email(), QStringLiteral("owner@acme.test"));
    EXPECT_EQ(content->location(), QStringLiteral("Acme Main Store / City Centre"));
    // The expected score is read from the same provider the menu uses, so the check holds whatever
    // number the service's data leads to.
    const int score = securitySnapshotOrDefault(container().read(securityControllerProvider)).securityScore();
    EXPECT_EQ(content->scoreText(), QStringLiteral("Security score %1").arg(score));

    // The menu lies over the trigger: pressing the trigger again closes it.
    clickWindowAt(trigger.center());
    EXPECT_FALSE(button->isMenuOpen());

    clickButton();
    ASSERT_TRUE(button->isMenuOpen());
    // Escape is sent to whatever has the focus, so this also needs the open menu to have taken the
    // keyboard focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(button->isMenuOpen());
}

TEST_F(AccountWidgetTest, EveryEntryClosesTheMenuBeforeItActs) {
    signIn();
    showMenuButton(false);
    const std::pair<AccountMenuAction, const char*> routes[] = {
        {AccountMenuAction::accountCenter, "/account"},
        {AccountMenuAction::securityCenter, "/security"},
        {AccountMenuAction::passkeysAndDevices, "/security/devices"},
        {AccountMenuAction::currentSessions, "/security/sessions"},
        {AccountMenuAction::settings, "/settings"},
        {AccountMenuAction::notifications, "/notification-preferences"},
    };
    for (const auto& [action, location] : routes) {
        // The menu is opened afresh on each round, because pressing an entry closes it.
        clickButton();
        ASSERT_TRUE(button->isMenuOpen());
        QAbstractButton* tile = entry(button, action);
        ASSERT_NE(tile, nullptr) << location;
        QTest::mouseClick(tile, Qt::LeftButton);
        EXPECT_FALSE(button->isMenuOpen()) << location;
        ASSERT_FALSE(navigations.empty());
        EXPECT_EQ(navigations.back(), QString::fromLatin1(location));
    }
    // One navigation per entry: a press that navigated twice would still pass the check on the
    // last location but fails here.
    EXPECT_EQ(navigations.size(), std::size(routes));

    clickButton();
    QTest::mouseClick(entry(button, AccountMenuAction::appearance), Qt::LeftButton);
    EXPECT_EQ(themeToggles, 1);
    clickButton();
    QTest::mouseClick(entry(button, AccountMenuAction::help), Qt::LeftButton);
    EXPECT_EQ(shortcutsOpened, 1);
    EXPECT_FALSE(button->isMenuOpen());
    // One flag was recorded inside each callback, six from the routes and one each from the theme
    // and the shortcuts. They show that the menu was closed before the action ran, which a check
    // after the click could not tell.
    for (bool open : openWhenActing) {
        EXPECT_FALSE(open);
    }
    // Fixed English titles, the catalogue's "Settings".
    clickButton();
    EXPECT_EQ(entry(button, AccountMenuAction::accountCenter)->text(), QStringLiteral("Account Center"));
    EXPECT_EQ(entry(button, AccountMenuAction::settings)->text(), QStringLiteral("Settings"));
    EXPECT_EQ(entry(button, AccountMenuAction::signOut)->text(), QStringLiteral("Sign out"));
}

TEST_F(AccountWidgetTest, SignOutClosesTheMenuAndSignsOutWithoutAsking) {
    signIn();
    showMenuButton(false);
    clickButton();
    QTest::mouseClick(entry(button, AccountMenuAction::signOut), Qt::LeftButton);
    EXPECT_FALSE(button->isMenuOpen());
    // The flag is up as soon as the click returns, while the sign-out itself is still running. The
    // checks on the session, the storage and the requests therefore wait until it drops again.
    EXPECT_TRUE(signOutFlag());
    ASSERT_TRUE(waitUntil([&] { return !signOutFlag(); }));
    EXPECT_FALSE(session().has_value());
    EXPECT_FALSE(stored(AuthLocalDataSource::kSessionKey).has_value());
    // Exactly one plain logout is sent and no logout-all.
    EXPECT_EQ(service.requestsTo("POST", "/auth/logout").size(), 1u);
    EXPECT_TRUE(service.requestsTo("POST", "/auth/logout-all").empty());
    EXPECT_TRUE(navigations.empty());
    // Signed out, the trigger shows the fallback initials.
    EXPECT_EQ(button->initials(), QStringLiteral("NP"));
}

TEST_F(AccountWidgetTest, CompactMenuIsABottomSheetWithTheSameContent) {
    signIn();
    showMenuButton(true, QSize(600, 760));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Account"));
    // A throwaway wide button gives the width to compare with, so no pixel size is fixed here.
    EXPECT_LT(button->sizeHint().width(), AccountMenuButton(nullptr, {}, false).sizeHint().width());

    clickButton();
    ASSERT_TRUE(button->isMenuOpen());
    QWidget* frame = button->menuFrame();
    // The sheet ends 8 pixels above the window's lower edge. In this window of height 760 the last
    // row is 759, so bottom() has to be 751.
    EXPECT_EQ(frame->geometry().bottom(), window->height() - 1 - 8);
    EXPECT_EQ(button->menuContent()->displayName(), QStringLiteral("Ada Owner"));

    // A press on the scrim above the sheet closes it.
    clickWindowAt(QPoint(300, 4));
    EXPECT_FALSE(button->isMenuOpen());

    clickButton();
    QTest::mouseClick(entry(button, AccountMenuAction::accountCenter), Qt::LeftButton);
    EXPECT_FALSE(button->isMenuOpen());
    EXPECT_EQ(navigations, (std::vector<QString>{QStringLiteral("/account")}));

    // Leaving the compact layout closes an open sheet.
    clickButton();
    // The switch happens with the sheet open, as a window being widened would do it. The tooltip
    // goes away together with the compact form.
    button->setCompact(false);
    EXPECT_FALSE(button->isMenuOpen());
    EXPECT_TRUE(button->toolTip().isEmpty());
}

TEST_F(AccountWidgetTest, ContentFollowsTheSessionWhileOpen) {
    // The button is shown before restore(), and no session was stored, so the menu opens signed
    // out.
    showMenuButton(false);
    restore();
    clickButton();
    AccountMenuContent* content = button->menuContent();
    ASSERT_NE(content, nullptr);
    // Nobody signed in: the title stands in for the name, and nothing else shows.
    EXPECT_EQ(content->displayName(), localizationsOf(content).appTitle());
    EXPECT_EQ(content->initials(), QStringLiteral("NP"));
    EXPECT_TRUE(content->email().isEmpty());
    EXPECT_TRUE(content->location().isEmpty());
    EXPECT_EQ(content->scoreText(), QStringLiteral("Security score 78"));

    // The login runs with the menu open, and the checks below use the content pointer taken before
    // it. The content therefore has to update in place; rebuilding it would leave this pointer
    // dangling.
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    EXPECT_EQ(content->displayName(), QStringLiteral("Ada Owner"));
    EXPECT_EQ(content->initials(), QStringLiteral("AO"));
    EXPECT_EQ(button->initials(), QStringLiteral("AO"));
}

TEST_F(AccountWidgetTest, UnnamedUserWithoutEmailOrStoreShowsTheFallbacks) {
    // The seeds are changed before signIn(), since the service answers with them from then on and
    // the session has to be read with the empty values.
    seededOwner()["name"] = "";
    seededOwner()["email"] = "";
    seededTenant()["store"] = nullptr;
    signIn();
    ASSERT_TRUE(session().has_value());
    ASSERT_FALSE(session()->store.has_value());
    showMenuButton(false);
    EXPECT_EQ(button->initials(), QStringLiteral("NP"));
    clickButton();
    AccountMenuContent* content = button->menuContent();
    EXPECT_EQ(content->initials(), QStringLiteral("NP"));
    // With a session the name is shown as it is, even empty; the title stands in only signed out.
    EXPECT_TRUE(content->displayName().isEmpty());
    EXPECT_TRUE(content->email().isEmpty());
    // Without a store the branch stands alone, with no separator in front of it.
    EXPECT_EQ(content->location(), QStringLiteral("City Centre"));
}

TEST_F(AccountWidgetTest, MenuScreenshots) {
    signIn();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController theme(app);
    struct Variant {
        ThemeMode mode;
        const char* language;
        const char* name;
    };
    for (const Variant& v : {Variant{ThemeMode::light, "en", "light"}, Variant{ThemeMode::dark, "en", "dark"},
                             Variant{ThemeMode::light, "ar", "arabic"}}) {
        // Theme and locale are set before the button is built, so the widgets start out in the
        // look being saved.
        theme.setMode(v.mode);
        theme.setLanguageCode(QString::fromLatin1(v.language));
        theme.apply();
        LocaleController locale(AppLocale::parse(QString::fromLatin1(v.language)));
        locale.installForApplication();
        showMenuButton(false, QSize(1180, 900));
        clickButton();
        // Gives the open menu time to settle and paint before the window is grabbed.
        QTest::qWait(50);
        ASSERT_TRUE(window->grab().save(screenshotDir() +
                                        QStringLiteral("/account-menu-%1.png").arg(QLatin1String(v.name))));
        // The menu is closed while its window still exists, because the next showMenuButton()
        // replaces that window.
        button->closeMenu();
        showMenuButton(true, QSize(560, 900));
        clickButton();
        QTest::qWait(50);
        ASSERT_TRUE(window->grab().save(
            screenshotDir() + QStringLiteral("/account-menu-sheet-%1.png").arg(QLatin1String(v.name))));
        button->closeMenu();
    }
    // Theme, language and layout direction belong to the whole application. The last variant is
    // Arabic, so without this reset later tests in the same process would run right to left.
    theme.setMode(ThemeMode::light);
    theme.setLanguageCode(QStringLiteral("en"));
    theme.apply();
    LocaleController english(AppLocale::parse(QStringLiteral("en")));
    english.installForApplication();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace nelvo::test
