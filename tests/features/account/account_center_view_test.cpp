/*
 * Turns a session, a security snapshot and settings into the account centre's ready-made strings
 * and checks them without creating a widget. Both tests take the labels from the same catalogue
 * the view gets, so they pin how label and value are put together. The default snapshot stands for
 * a user who has set up no device, biometrics or passcode.
 */
#include "features/account/presentation/account_center_view.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(AccountCenterView, ASnapshotWithoutDeviceOrUnlockReadsAsNotSetUp) {
    const AppLocalizations& t = localizationsOf(nullptr);
    AppSession session;
    session.user.name = "Grace Banda";
    const AccountCenterView view = accountCenterView(t, session, SecuritySnapshot::defaults(), AppSettings{});
    EXPECT_EQ(view.name, QStringLiteral("Grace Banda"));
    EXPECT_TRUE(view.email.isEmpty());
    EXPECT_FALSE(view.tenantLabel);
    // The size is asserted before any row is read, so a shorter list ends the test instead of
    // being indexed out of range.
    ASSERT_EQ(view.activity.size(), 4);
    EXPECT_EQ(view.activity[0], t.accountCurrentDeviceValue(QStringLiteral("Not available")));
    EXPECT_EQ(view.activity[1], t.accountBiometricsValue(QStringLiteral("Not enabled")));
    EXPECT_EQ(view.activity[2], t.accountPasscodeValue(QStringLiteral("Not configured")));
    EXPECT_EQ(view.figures[0].value, SecuritySnapshot::defaults().securityScore());
}

TEST(AccountCenterView, PreferencesReadEachSettingUnderItsOwnLabel) {
    const AppLocalizations& t = localizationsOf(nullptr);
    AppSession session;
    AppSettings settings;
    settings.languageCode = "fr";
    settings.documentLanguageCode = "app";
    const AccountCenterView view = accountCenterView(t, session, SecuritySnapshot::defaults(), settings);
    ASSERT_EQ(view.preferences.size(), 4);
    EXPECT_TRUE(view.preferences[0].startsWith(t.themeLabel() + QStringLiteral(": ")));
    // The language is named in its own tongue, so "fr" reads as Français even in another interface
    // language.
    EXPECT_EQ(view.preferences[1], t.languageLabel() + QStringLiteral(": Fran\u00E7ais"));
    EXPECT_TRUE(view.preferences[2].startsWith(t.settingsDocumentLanguage() + QStringLiteral(": ")));
    EXPECT_NE(view.preferences[2], view.preferences[1]);
    EXPECT_TRUE(view.preferences[3].startsWith(t.densityLabel() + QStringLiteral(": ")));
}

}  // namespace
}  // namespace nelvo
