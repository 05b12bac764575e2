/*
 * Drives the account centre page as a user would see it, from waiting for a session to clicking
 * its buttons. The fixture builds the page on the shared container and records the locations it
 * asks for, so most tests need no router. Tests sign in first, show the page at a chosen width and
 * then find its parts by object name, type or text. Data seeded for a test has to be changed
 * before signing in. The last test only writes pictures to disk.
 */
#include "account_widget_fixture.h"

#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/progress_ring.h"
#include "design_system/theme/theme_controller.h"
#include "features/account/presentation/account_avatar.h"
#include "features/account/presentation/account_center_page.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_quick_stat.h"
#include "l10n/locale_controller.h"
#include "settings/presentation/app_settings_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

namespace nelvo::test {
namespace {

class AccountCenterTest : public AccountWidgetTest {
protected:
    // Replaces the page from an earlier call, so widget pointers taken from that one are no longer
    // valid. The new page is built before the old one is deleted. Exposure is checked with EXPECT
    // because the fatal macros need a function that returns void. The final qWait(0) lets pending
    // events run, so positions can be read afterwards.
    AccountCenterPage* showPage(int width, int height = 900) {
        page = std::make_unique<AccountCenterPage>(
            &container(), [this](const QString& location) { navigations.push_back(location); });
        page->resize(width, height);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        QTest::qWait(0);
        return page.get();
    }
    template <class W>
    W* named(const char* name) const {
        // Gives null when no child has both this type and this name; some tests use that to show
        // that a part is absent.
        return page->findChild<W*>(QString::fromLatin1(name));
    }
    // Positions are brought into the page's coordinates, as widgets with different parents can't
    // be compared by their own geometry.
    QRect inPage(QWidget* w) const { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); }
    // Collected afresh on each call, so a caller that polls sees labels changed or rebuilt in the
    // meantime.
    QStringList labelTexts() const {
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    }
    // Compares the whole text and gives the first match, or null when there is none.
    QAbstractButton* buttonLabelled(const QString& text) const {
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            if (b->text() == text) {
                return b;
            }
        }
        return nullptr;
    }

    std::unique_ptr<AccountCenterPage> page;
};

TEST_F(AccountCenterTest, ShowsOnlyAProgressIndicatorUntilASessionExists) {
    restore();
    showPage(1000);
    // The waiting page shows a ring and no panels; after the login it must swap them in place,
    // since the same page object is kept.
    EXPECT_TRUE(page->isWaitingForSession());
    EXPECT_NE(page->findChild<ProgressRing*>(), nullptr);
    EXPECT_EQ(page->findChild<SecurityPanel*>(), nullptr);

    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    ASSERT_TRUE(waitUntil([&] { return !page->isWaitingForSession(); }));
    EXPECT_EQ(page->findChildren<SecurityPanel*>().size(), 5);
    EXPECT_EQ(page->findChild<ProgressRing*>(), nullptr);
    // Lets the security data finish loading before the test ends.
    runTask(container().future(securityControllerProvider));
}

TEST_F(AccountCenterTest, FiguresAndPanelPairsStackBelow760) {
    signIn();
    // 759 and 760 lie on either side of the switch, so a limit that is off by one pixel would
    // show.
    for (const auto& [width, wide] : {std::pair{759, false}, std::pair{760, true}, std::pair{1200, true}}) {
        showPage(width);
        EXPECT_EQ(page->isWide(), wide) << width;
        auto* score = named<SecurityQuickStat>("accountStatScore");
        auto* trusted = named<SecurityQuickStat>("accountStatTrustedDevices");
        auto* sessions = named<SecurityQuickStat>("accountStatActiveSessions");
        ASSERT_TRUE(score && trusted && sessions);
        auto* quick = named<SecurityPanel>("accountPanelQuickActions");
        auto* prefs = named<SecurityPanel>("accountPanelPreferences");
        auto* modules = named<SecurityPanel>("accountPanelModules");
        auto* activity = named<SecurityPanel>("accountPanelActivity");
        if (wide) {
            EXPECT_EQ(inPage(score).top(), inPage(sessions).top()) << width;
            EXPECT_LE(score->width(), 280);
            // QRect::right() is the last pixel inside, one less than left plus width, hence the
            // extra 1. A box from 0 with width 280 ends at 279; with the next at 292 the gap is
            // 292 - 279 - 1 = 12.
            EXPECT_EQ(inPage(trusted).left() - inPage(score).right() - 1, 12);
            EXPECT_EQ(inPage(quick).top(), inPage(prefs).top());
            // Panels side by side must be equally high, even if their contents differ.
            EXPECT_EQ(quick->height(), prefs->height());
            EXPECT_EQ(inPage(prefs).left() - inPage(quick).right() - 1, 18);
            EXPECT_EQ(inPage(modules).top(), inPage(activity).top());
        } else {
            // bottom() is also the last pixel inside, so the same correction applies when the
            // figures are stacked.
            EXPECT_EQ(inPage(trusted).top() - inPage(score).bottom() - 1, 12);
            EXPECT_EQ(score->width(), trusted->width());
            EXPECT_GT(inPage(prefs).top(), inPage(quick).bottom());
            EXPECT_EQ(quick->width(), prefs->width());
            EXPECT_GT(inPage(activity).top(), inPage(modules).bottom());
        }
    }
    // Resizing across the line switches the layout in place.
    page->resize(759, 900);
    // No events are run between the resize and this check, so the switch has to happen within the
    // resize itself.
    EXPECT_FALSE(page->isWide());
    page->resize(760, 900);
    EXPECT_TRUE(page->isWide());
}

TEST_F(AccountCenterTest, ShowsIdentityFiguresPreferencesAndActivity) {
    signIn();
    showPage(1100);
    // Score and device count are compared with what the provider holds, so the test doesn't depend
    // on how they are worked out.
    const SecuritySnapshot security = securitySnapshotOrDefault(container().read(securityControllerProvider));
    EXPECT_EQ(named<SecurityQuickStat>("accountStatScore")->value(),
              QString::number(security.securityScore()));
    EXPECT_EQ(named<SecurityQuickStat>("accountStatTrustedDevices")->value(),
              QString::number(security.trustedDeviceCount()));
    EXPECT_EQ(named<SecurityQuickStat>("accountStatActiveSessions")->value(), QStringLiteral("1"));
    EXPECT_EQ(named<SecurityQuickStat>("accountStatScore")->caption(),
              QStringLiteral("Local protection and trust posture"));

    EXPECT_EQ(named<QLabel>("accountCenterName")->text(), QStringLiteral("Ada Owner"));
    EXPECT_EQ(named<InsightChip>("accountStoreChip")->label(), QStringLiteral("Acme Main Store"));
    EXPECT_EQ(named<InsightChip>("accountStoreChip")->variant(), InsightChipVariant::gradient);
    EXPECT_EQ(named<InsightChip>("accountBranchChip")->label(), QStringLiteral("City Centre"));
    EXPECT_EQ(named<InsightChip>("accountTenantChip")->label(), QStringLiteral("Tenant ACME"));
    // Role chips share one object name, so they are fetched as a list and the size is checked
    // before the first is used.
    const auto roles = page->findChildren<InsightChip*>(QStringLiteral("accountRoleChip"));
    ASSERT_EQ(roles.size(), 1);
    EXPECT_EQ(roles.front()->label(), QStringLiteral("store owner"));

    const QStringList texts = labelTexts();
    for (const char* expected :
         {"Theme: System", "Language: System default", "Document language: Same as app language",
          "Density: Comfortable", "Biometrics: Not enabled", "Passcode: Not configured",
          "Last unlock: Not available"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    }
    // Must hold before the device name is read from the optional below.
    ASSERT_TRUE(security.currentDevice.has_value());
    EXPECT_TRUE(texts.contains(QStringLiteral("Current device: %1")
                                   .arg(QString::fromStdString(security.currentDevice->deviceName))));

    // A preference changed elsewhere shows at once.
    runTask(container().notifier(appSettingsControllerProvider)->setLanguageCode("fr"));
    runTask(container().notifier(appSettingsControllerProvider)->setThemeMode("dark"));
    // The page may follow the setting a little later, so the texts are polled. Only the value
    // turns French; the word "Language" stays English.
    ASSERT_TRUE(waitUntil([&] { return labelTexts().contains(QStringLiteral("Language: Français")); }));
    EXPECT_TRUE(labelTexts().contains(QStringLiteral("Theme: Dark")));
}

TEST_F(AccountCenterTest, RolesAndWorkspaceChipsFollowTheSession) {
    // The leading blank is deliberate: it makes the initials "A" and not "AM", as checked at the
    // end.
    seededOwner()["name"] = " Ann Marie";
    // Five roles for a row that shows the first three, with underscores turned into blanks.
    seededOwner()["role_codes"] = Json{"owner", "branch_manager", "cashier", "stock_clerk", "auditor"};
    // The two gaps are treated differently: a missing store still gets a chip with the plain word
    // "Store", while an empty branch name gets no chip at all.
    seededTenant()["store"] = nullptr;
    seededTenant()["branch"]["name"] = "";
    signIn();
    showPage(1100);
    QStringList roles;
    for (InsightChip* chip : page->findChildren<InsightChip*>(QStringLiteral("accountRoleChip"))) {
        roles << chip->label();
    }
    EXPECT_EQ(roles, (QStringList{"owner", "branch manager", "cashier"}));
    EXPECT_EQ(named<InsightChip>("accountStoreChip")->label(), QStringLiteral("Store"));
    EXPECT_EQ(named<InsightChip>("accountBranchChip"), nullptr);
    EXPECT_EQ(named<InsightChip>("accountTenantChip")->label(), QStringLiteral("Tenant ACME"));
    // The centre's own initials rule: the leading blank is a part of its own.
    EXPECT_EQ(named<AccountAvatar>("accountCenterAvatar")->initials(), QStringLiteral("A"));
}

TEST_F(AccountCenterTest, EveryActionIsANavigation) {
    signIn();
    showPage(1100);
    // Pairs a button's visible text with the location it must ask for.
    const std::pair<const char*, const char*> actions[] = {
        {"Security Center", "/security"},
        {"Passkeys & Devices", "/security/devices"},
        {"Current Sessions", "/security/sessions"},
        {"Notifications", "/notification-preferences"},
    };
    for (const auto& [label, location] : actions) {
        QAbstractButton* b = buttonLabelled(QString::fromUtf8(label));
        ASSERT_NE(b, nullptr) << label;
        QTest::mouseClick(b, Qt::LeftButton);
        // Fatal, since back() on an empty list is undefined.
        ASSERT_FALSE(navigations.empty());
        EXPECT_EQ(navigations.back(), QString::fromLatin1(location));
    }
    QTest::mouseClick(named<QAbstractButton>("accountPreferencesSettingsButton"), Qt::LeftButton);
    EXPECT_EQ(navigations.back(), QStringLiteral("/settings"));
    // Four buttons and the settings button make five, so no click navigated twice.
    EXPECT_EQ(navigations.size(), 5u);
}

TEST_F(AccountCenterTest, RegisteredPageNavigatesWithTheRouter) {
    signIn();
    auto blank = [](const RouteState&) -> QWidget* { return new QWidget; };
    // Both routes lead to blank widgets, as only the router's location matters. It starts at
    // /account, so a change to /security can come only from the click.
    Router router({{RoutePattern("/account"), blank, true}, {RoutePattern("/security"), blank, true}},
                  nullptr, "/account");
    const PageRegistry::Builder* build = PageRegistry::instance().find(QStringLiteral("AccountCenterPage"));
    ASSERT_NE(build, nullptr);
    // Built the way the registry builds it, with the router in the context and no recording
    // callback. The pointer is declared after the router, so the page is destroyed first.
    std::unique_ptr<QWidget> registered((*build)(PageContext{router.current(), router, &container()}));
    ASSERT_NE(dynamic_cast<AccountCenterPage*>(registered.get()), nullptr);
    registered->resize(1000, 900);
    registered->show();
    QAbstractButton* securityCenter = nullptr;
    // The fixture's search helpers look only inside its own page, so this one is searched by hand.
    for (QAbstractButton* b : registered->findChildren<QAbstractButton*>()) {
        if (b->text() == QStringLiteral("Security Center")) {
            securityCenter = b;
        }
    }
    ASSERT_NE(securityCenter, nullptr);
    QTest::mouseClick(securityCenter, Qt::LeftButton);
    EXPECT_EQ(router.current().location.toString(), QStringLiteral("/security"));
}

// Saves the page in light, dark, Arabic and narrow form. Nothing is compared with earlier
// pictures; the test fails only if the page can't be shown or a picture can't be saved.
TEST_F(AccountCenterTest, CentreScreenshots) {
    signIn();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController theme(app);
    // The language goes to both the theme and the locale, and the name becomes part of the
    // picture's file name.
    struct Variant {
        ThemeMode mode;
        const char* language;
        const char* name;
    };
    for (const Variant& v : {Variant{ThemeMode::light, "en", "light"}, Variant{ThemeMode::dark, "en", "dark"},
                             Variant{ThemeMode::light, "ar", "arabic"}}) {
        theme.setMode(v.mode);
        theme.setLanguageCode(QString::fromLatin1(v.language));
        // Mode and language are set first and then applied together, before the page is built.
        theme.apply();
        LocaleController locale(AppLocale::parse(QString::fromLatin1(v.language)));
        locale.installForApplication();
        showPage(1180, 1100);
        QTest::qWait(50);
        ASSERT_TRUE(page->grab().save(screenshotDir() +
                                      QStringLiteral("/account-center-%1.png").arg(QLatin1String(v.name))));
        // Drops the page while the locale it was built under still exists; that controller ends
        // with the loop body.
        page.reset();
    }
    showPage(700, 1500);
    QTest::qWait(50);
    ASSERT_TRUE(page->grab().save(screenshotDir() + QStringLiteral("/account-center-narrow.png")));
    // Theme, language and layout direction belong to the whole application, so they are put back
    // to light, English and left to right for the tests that run afterwards.
    theme.setMode(ThemeMode::light);
    theme.setLanguageCode(QStringLiteral("en"));
    theme.apply();
    LocaleController english(AppLocale::parse(QStringLiteral("en")));
    english.installForApplication();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace nelvo::test
