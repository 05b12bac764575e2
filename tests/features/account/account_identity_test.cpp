/*
 * Checks the plain functions that turn a session and its settings into what the account menu and
 * account centre show: initials, name, location, role and workspace chips, preference labels and
 * menu routes. No widget or container is needed, as each function works from its arguments alone.
 * Much of the weight lies on missing and unknown input, where an absent session, an empty name and
 * an unknown code each have their own fallback.
 */
#include "features/account/domain/account_identity.h"
#include "features/account/presentation/account_center_labels.h"
#include "features/account/presentation/account_menu_action.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(AccountInitials, MenuAndCentreRulesDifferOnlyOnALeadingBlank) {
    struct Case {
        const char* name;
        const char* menu;
        const char* centre;
    };
    // A leading blank splits the two rules: "  ann  marie curie " gives AM in the menu but A in
    // the centre. A double blank inside the name or a tab between words makes no difference.
    // Capitals follow Unicode, so "ß" becomes "SS" and "élodie ßeta" ends up with three letters. A
    // name that is empty or all blanks gives NP.
    const Case cases[] = {
        {"  ann  marie curie ", "AM", "A"},
        {"ann  marie curie", "AM", "AM"},
        {" Ann Marie", "AM", "A"},
        {"Ada Owner", "AO", "AO"},
        {"ada", "A", "A"},
        {"ada ", "A", "A"},
        {"ada\tlovelace", "AL", "AL"},
        {"", "NP", "NP"},
        {"   ", "NP", "NP"},
        {"élodie ßeta", "ÉSS", "ÉSS"},
        {"محمد علي", "مع", "مع"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveInitials(c.name), QString::fromUtf8(c.menu)) << c.name;
        EXPECT_EQ(resolveAccountCenterInitials(c.name), QString::fromUtf8(c.centre)) << c.name;
    }
}

// An absent argument leaves the session's store or branch unset, while an empty string sets one
// whose name is empty. The tests need both, since the two cases are different input to the labels.
AppSession sessionWith(std::optional<std::string> store, std::optional<std::string> branch) {
    AppSession session;
    session.user.name = "Ada Owner";
    if (store) {
        session.store = WorkspaceContextSnapshot{.id = "s1", .name = *store};
    }
    if (branch) {
        session.branch = WorkspaceContextSnapshot{.id = "b1", .name = *branch};
    }
    return session;
}

TEST(AccountIdentity, LocationLabelJoinsWhatTheSessionHas) {
    EXPECT_EQ(locationLabel(sessionWith("Acme Main Store", "City Centre")),
              QStringLiteral("Acme Main Store / City Centre"));
    EXPECT_EQ(locationLabel(sessionWith(std::nullopt, "City Centre")), QStringLiteral("City Centre"));
    EXPECT_EQ(locationLabel(sessionWith("Acme Main Store", std::nullopt)), QStringLiteral("Acme Main Store"));
    // With neither part there is no separator either, just an empty string.
    EXPECT_EQ(locationLabel(sessionWith(std::nullopt, std::nullopt)), QString());
}

TEST(AccountIdentity, DisplayNameFallsBackToTheTitleOnlyWithoutASession) {
    AppSession unnamed = sessionWith(std::nullopt, std::nullopt);
    unnamed.user.name = "";
    // An empty name in a live session stays empty. The title steps in when there is no session at
    // all, while the initials fall back to NP from the empty name alone.
    EXPECT_EQ(accountDisplayName(unnamed, QStringLiteral("Nelvo POS")), QString());
    EXPECT_EQ(accountDisplayName(std::nullopt, QStringLiteral("Nelvo POS")), QStringLiteral("Nelvo POS"));
    EXPECT_EQ(resolveInitials(unnamed.user.name), QStringLiteral("NP"));
}

TEST(AccountIdentity, RoleChipsAreTheFirstThreeWithBlanksForUnderscores) {
    // Five roles go in and three come out, in the order given, so the order of the input decides
    // which roles are seen.
    EXPECT_EQ(accountRoleChipLabels({"owner", "branch_manager", "cashier", "stock_clerk", "auditor"}),
              (QStringList{"owner", "branch manager", "cashier"}));
    // Underscores are replaced one for one and nothing is trimmed: "__x_" keeps two blanks in
    // front and one behind.
    EXPECT_EQ(accountRoleChipLabels({"__x_"}), QStringList{"  x "});
    EXPECT_TRUE(accountRoleChipLabels({}).isEmpty());
}

TEST(AccountIdentity, WorkspaceChipsLeaveOutEmptyBranchAndTenant) {
    // Here the branch exists with an empty name and the tenant has a name but an empty code.
    // Neither gets a chip, which shows that the tenant chip is taken from the code. The missing
    // store falls back to the caller's text.
    AppSession session = sessionWith(std::nullopt, "");
    session.tenant = TenantContextSnapshot{.id = "t", .code = "", .name = "Acme"};
    EXPECT_EQ(accountWorkspaceChips(session, QStringLiteral("Store")),
              (AccountWorkspaceChips{QStringLiteral("Store"), std::nullopt, std::nullopt}));
    session = sessionWith("Acme Main Store", "City Centre");
    session.tenant = TenantContextSnapshot{.id = "t", .code = "ACME", .name = "Acme"};
    EXPECT_EQ(accountWorkspaceChips(session, QStringLiteral("Store")),
              (AccountWorkspaceChips{QStringLiteral("Acme Main Store"), QStringLiteral("City Centre"),
                                     QStringLiteral("ACME")}));
}

TEST(AccountCenterLabels, PreferencesReadInTheInterfaceLanguage) {
    AppLocalizationsEn en;
    AppLocalizationsFr fr;
    EXPECT_EQ(accountThemeLabel(en, "light"), QStringLiteral("Light"));
    EXPECT_EQ(accountThemeLabel(en, "dark"), QStringLiteral("Dark"));
    EXPECT_EQ(accountThemeLabel(en, "system"), QStringLiteral("System"));
    // An unknown theme reads as System, just as the unknown density "cosy" below reads as
    // Comfortable.
    EXPECT_EQ(accountThemeLabel(en, "sepia"), QStringLiteral("System"));
    EXPECT_EQ(accountDensityLabel(en, "compact"), en.compactDensity());
    EXPECT_EQ(accountDensityLabel(en, "cosy"), QStringLiteral("Comfortable"));
    EXPECT_EQ(accountDocumentLanguageLabel(fr, "app"), fr.settingsSameAsAppLanguage());
    EXPECT_EQ(accountDocumentLanguageLabel(en, "pt"), QStringLiteral("Português"));
}

TEST(AccountCenterLabels, LanguageNamesAreInTheirOwnLanguage) {
    AppLocalizationsFr fr;
    // The French catalogue is passed in on purpose: the names must not be translated, so "pt"
    // stays Português and does not become a French word.
    const std::pair<const char*, const char*> names[] = {
        {"ar", "العربية"}, {"pt", "Português"}, {"fr", "Français"}, {"ny", "Chichewa"}, {"en", "English"},
    };
    for (const auto& [code, shown] : names) {
        EXPECT_EQ(accountLanguageLabel(fr, code), QString::fromUtf8(shown)) << code;
    }
    // Unknown codes and "system" share one fallback, and that text does come from the interface
    // language.
    EXPECT_EQ(accountLanguageLabel(fr, "sw"), fr.systemLanguage());
    EXPECT_EQ(accountLanguageLabel(fr, "system"), fr.systemLanguage());
}

TEST(AccountCenterLabels, WideFrom760) {
    // The limit is inclusive: 760 is already wide and 759 is not.
    EXPECT_FALSE(isAccountCenterWide(759));
    EXPECT_TRUE(isAccountCenterWide(760));
}

TEST(AccountMenuActions, EachEntryLeadsWhereItSays) {
    EXPECT_EQ(accountMenuRoute(AccountMenuAction::accountCenter), QStringLiteral("/account"));
    EXPECT_EQ(accountMenuRoute(AccountMenuAction::securityCenter), QStringLiteral("/security"));
    EXPECT_EQ(accountMenuRoute(AccountMenuAction::passkeysAndDevices), QStringLiteral("/security/devices"));
    EXPECT_EQ(accountMenuRoute(AccountMenuAction::currentSessions), QStringLiteral("/security/sessions"));
    EXPECT_EQ(accountMenuRoute(AccountMenuAction::settings), QStringLiteral("/settings"));
    EXPECT_EQ(accountMenuRoute(AccountMenuAction::notifications),
              QStringLiteral("/notification-preferences"));
    // These three entries have no route because they act in place, so a caller has to handle the
    // empty result before navigating.
    EXPECT_FALSE(accountMenuRoute(AccountMenuAction::appearance));
    EXPECT_FALSE(accountMenuRoute(AccountMenuAction::help));
    EXPECT_FALSE(accountMenuRoute(AccountMenuAction::signOut));
}

}  // namespace
}  // namespace nelvo
