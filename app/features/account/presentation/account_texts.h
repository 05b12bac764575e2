/*
 * Holds the wording as namespace-scope QString constants, so code that includes this header shows
 * the same text without a lookup. A title stands under its plain name, and the longer text that
 * belongs to it adds Subtitle or Caption to that name. Subtitles end in a full stop, captions do
 * not. Because the variables are inline, all source files that include them share one object for
 * each text.
 */
#pragma once

#include <QString>

// The account menu and the account centre show their titles, captions and button labels as these
// fixed English texts in every language; only the preference labels, "Settings", "Sign out" and the
// language names come from the catalogue.
namespace nelvo::account_texts {

// QStringLiteral lays the characters out at compile time, so setting these strings up needs no
// heap allocation, and copying one only copies a small handle to the same characters.
inline const QString kAccount = QStringLiteral("Account");
inline const QString kAccountCenter = QStringLiteral("Account Center");
inline const QString kAccountCenterSubtitle =
    QStringLiteral("Profile, connected modules, security score, and quick actions.");
// There is no title constant to match this name. It is a separate text from
// kAccountCenterSubtitle, so rewording one leaves the other as it was.
inline const QString kAccountPanelSubtitle =
    QStringLiteral("Business identity, roles, modules, and direct access to Nelvo Security.");
inline const QString kSecurityCenter = QStringLiteral("Security Center");
inline const QString kSecurityCenterSubtitle =
    QStringLiteral("Manage local unlock, trusted devices, sessions, and passkey-ready access for Nelvo POS.");
inline const QString kPasskeysDevices = QStringLiteral("Passkeys & Devices");
inline const QString kPasskeysDevicesSubtitle = QStringLiteral(
    "Trusted device inventory, passkey readiness, and local aliases for safer account access.");
inline const QString kCurrentSessions = QStringLiteral("Current Sessions");
inline const QString kCurrentSessionsSubtitle =
    QStringLiteral("Review the current workspace session and sign out older sessions.");
inline const QString kQuickActions = QStringLiteral("Quick Actions");
inline const QString kQuickActionsSubtitle =
    QStringLiteral("Open the main account and security surfaces from one place.");
inline const QString kWorkspacePreferences = QStringLiteral("Workspace Preferences");
inline const QString kWorkspacePreferencesSubtitle =
    QStringLiteral("Appearance and language settings active on this device.");
inline const QString kNotifications = QStringLiteral("Notifications");
inline const QString kAppearance = QStringLiteral("Appearance");
inline const QString kHelp = QStringLiteral("Help");
inline const QString kStore = QStringLiteral("Store");
// This label and the two that follow with captions use sentence case, while the section titles
// above capitalise each main word.
inline const QString kSecurityScore = QStringLiteral("Security score");
inline const QString kSecurityScoreCaption = QStringLiteral("Local protection and trust posture");
inline const QString kTrustedDevices = QStringLiteral("Trusted devices");
inline const QString kTrustedDevicesCaption = QStringLiteral("Approved hardware for this workspace");
inline const QString kActiveSessions = QStringLiteral("Active sessions");
inline const QString kActiveSessionsCaption = QStringLiteral("Current authenticated footprint");
inline const QString kConnectedModules = QStringLiteral("Connected Modules");
inline const QString kConnectedModulesSubtitle =
    QStringLiteral("Platform surfaces currently linked to this Nelvo account.");
inline const QString kRecentActivity = QStringLiteral("Recent Activity");
inline const QString kRecentActivitySubtitle =
    QStringLiteral("Current device, unlock state, and local protection summary.");
inline const QString kNotAvailable = QStringLiteral("Not available");
// The state words come in two pairs, Enabled with Not enabled and Configured with Not configured;
// reword both halves together so they still read as opposites.
inline const QString kEnabled = QStringLiteral("Enabled");
inline const QString kNotEnabled = QStringLiteral("Not enabled");
inline const QString kConfigured = QStringLiteral("Configured");
inline const QString kNotConfigured = QStringLiteral("Not configured");

// The modules linked to every account, after the application's own title.
inline const QString kModuleSecurity = QStringLiteral("Nelvo Security");
inline const QString kModuleBusiness = QStringLiteral("Nelvo Business");
inline const QString kModulePay = QStringLiteral("Nelvo Pay");
inline const QString kModuleAdmin = QStringLiteral("nelvo_admin");

}  // namespace nelvo::account_texts
