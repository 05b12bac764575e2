/*
 * Checks what a security snapshot works out from its data: the score, session and device counts,
 * labels, alerts, recommendations and the setup reminder. Small builders produce sessions, devices
 * and a fully protected account; most tests change a few fields of such a snapshot and compare the
 * derived result. Nothing derived is set by hand, so a wrong rule shows up in the score or lists.
 * Results that depend on time take the current time as an argument, which keeps the limits exact.
 */
#include "features/security/domain/security_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nelvo {
namespace {

// The hash only has the shape of a real one and belongs to no particular code. That is enough
// here, since these tests ask whether a passcode is configured and never verify an entry.
SecurityPasscodeConfig configuredPasscode() {
    SecurityPasscodeConfig passcode;
    passcode.type = SecurityPasscodeType::pin4;
    passcode.salt = "c2FsdHNhbHRzYWx0c2FsdHNhbHRzYWx0";
    passcode.hash = std::string(64, 'a');
    return passcode;
}

SessionRecordSnapshot session(std::string id, std::string status, bool revoked = false) {
    SessionRecordSnapshot s;
    s.id = std::move(id);
    s.status = std::move(status);
    if (revoked) {
        // Having a revocation time is what takes the session out of the active count, even when
        // its status still says active.
        s.revokedAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000);
    }
    return s;
}

DeviceSnapshot device(std::string uuid, std::string name, std::optional<std::string> trust = std::nullopt) {
    DeviceSnapshot d;
    // The id has to be built before `uuid` is moved from on the next line; afterwards its content
    // is unspecified.
    d.id = "id-" + uuid;
    d.deviceUuid = std::move(uuid);
    d.deviceName = std::move(name);
    d.trustStatus = std::move(trust);
    return d;
}

// Everything on: passcode, biometrics available and enabled, device trusted, one passkey, one
// active session, no remote error.
SecuritySnapshot fullyProtected() {
    // Tests take this as a starting point and remove or add single things, so a changed result can
    // be traced to that one edit.
    SecuritySnapshot s;
    s.localState.passcode = configuredPasscode();
    s.localState.preferences.biometricEnabled = true;
    s.localState.preferences.trustCurrentDevice = true;
    s.capability.canCheckBiometrics = true;
    s.capability.isDeviceSupported = true;
    s.passkeys.push_back(
        PasskeyCredentialSnapshot{"pk-1", "Laptop key", std::nullopt, std::nullopt, std::nullopt});
    s.sessions.push_back(session("s-1", "active"));
    return s;
}

TEST(SecuritySnapshotScore, FollowsTheTableOfProtections) {
    struct Case {
        const char* name;
        std::function<SecuritySnapshot()> make;
        int score;
    };
    // The default 78 includes 16 points for biometrics, 24 for the three preferences together, 6
    // for having fewer than two active sessions and 4 for having no remote error. A passcode, a
    // passkey and a trusted device add 40 more, which makes 118 and is capped at 100.
    const std::vector<Case> cases = {
        {"default snapshot", [] { return SecuritySnapshot::defaults(); }, 78},
        {"fully protected is capped at 100", fullyProtected, 100},
        {"biometric preference without any hardware still counts as covered",
         [] {
             // Biometrics cost nothing while no hardware is reported, so the default already has
             // these points and the preference adds none.
             auto s = SecuritySnapshot::defaults();
             s.localState.preferences.biometricEnabled = true;
             return s;
         },
         78},
        {"hardware present but off, nothing else",
         [] {
             auto s = SecuritySnapshot::defaults();
             // Device support alone counts as hardware, even though `canCheckBiometrics` isn't set
             // here. The 16 points are then lost until the preference is on.
             s.capability.isDeviceSupported = true;
             return s;
         },
         78 - 16},
        {"two active sessions lose the session points",
         [] {
             auto s = SecuritySnapshot::defaults();
             // The blank status of the second session counts as active, so there are two: 78 - 6 =
             // 72.
             s.sessions = {session("a", "active"), session("b", "")};
             return s;
         },
         72},
        {"a remote error loses 4",
         [] {
             auto s = SecuritySnapshot::defaults();
             s.remoteErrorSummary = "HTTP 500 (SERVER_ERROR)";
             return s;
         },
         74},
        {"every preference off and no biometrics hardware",
         [] {
             auto s = SecuritySnapshot::defaults();
             s.localState.preferences.requireUnlockOnLaunch = false;
             s.localState.preferences.autoLockEnabled = false;
             s.localState.preferences.requireUnlockForSensitiveActions = false;
             return s;
         },
         78 - 10 - 8 - 6},
        {"passcode, passkey and trust on defaults",
         [] {
             auto s = SecuritySnapshot::defaults();
             s.localState.passcode = configuredPasscode();
             s.localState.preferences.trustCurrentDevice = true;
             s.passkeys.push_back(
                 PasskeyCredentialSnapshot{"pk", "k", std::nullopt, std::nullopt, std::nullopt});
             return s;
         },
         100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.make().securityScore(), c.score) << c.name;
    }
    // Biometrics available but off lose their 16 points (118 - 16 - 8 for the trust as well).
    auto noBiometrics = fullyProtected();
    noBiometrics.localState.preferences.biometricEnabled = false;
    // Trust has to go as well to make the loss visible. With biometrics alone switched off the sum
    // would be 118 - 16 = 102, which the cap still turns into 100.
    noBiometrics.localState.preferences.trustCurrentDevice = false;
    EXPECT_EQ(noBiometrics.securityScore(), 94);
}

TEST(SecuritySnapshotScore, PasscodeWithoutHashIsNoPasscode) {
    auto s = SecuritySnapshot::defaults();
    // A kind and a salt without a hash earn no passcode points, so the score stays at the default.
    s.localState.passcode.type = SecurityPasscodeType::pin6;
    s.localState.passcode.salt = "salt";
    EXPECT_FALSE(s.hasPasscode());
    EXPECT_EQ(s.securityScore(), 78);
}

TEST(SecuritySnapshotCounts, ActiveSessionsIgnoreRevokedAndOtherStatuses) {
    SecuritySnapshot s;
    // Status is compared without regard to case and a blank one counts as active, which leaves
    // sessions 1, 2 and 5. Session 3 has another status and session 4 is revoked.
    s.sessions = {session("1", "ACTIVE"), session("2", ""), session("3", "expired"),
                  session("4", "active", true), session("5", "Active")};
    EXPECT_EQ(s.activeSessionCount(), 3);
    s.sessions[0].isCurrent = true;
    const auto others = s.otherSessions();
    // Only the current session is left out. The expired and revoked ones remain, in their original
    // order, so the five become four and this list can be longer than the active count suggests.
    ASSERT_EQ(others.size(), 4u);
    EXPECT_EQ(others.front().id, "2");
}

TEST(SecuritySnapshotCounts, TrustedDevicesUnionLocalMarksAndServiceTrust) {
    SecuritySnapshot s;
    // The service's word for trust is matched without regard to case; a pending or absent status
    // doesn't count.
    s.devices = {device("u1", "Till 1", "Trusted"), device("u2", "Till 2", "pending"),
                 device("u3", "Office")};
    s.localState.trustedDeviceUuids = {"u1", "u3", "gone"};
    // u1 counts once; "gone" is no longer listed by the service but still counts.
    EXPECT_EQ(s.trustedDeviceCount(), 3);
    // The first device is trusted by both sources, the second by neither and the third by the
    // local mark alone.
    EXPECT_TRUE(s.isDeviceTrusted(s.devices[0]));
    EXPECT_FALSE(s.isDeviceTrusted(s.devices[1]));
    EXPECT_TRUE(s.isDeviceTrusted(s.devices[2]));
    EXPECT_EQ(SecuritySnapshot::defaults().trustedDeviceCount(), 0);
}

TEST(SecuritySnapshotLabels, DeviceLabelPrefersANonBlankAlias) {
    SecuritySnapshot s;
    const DeviceSnapshot till = device("u1", "DESKTOP-7F2");
    EXPECT_EQ(s.deviceLabel(till), "DESKTOP-7F2");
    // An alias made of spaces is treated as no alias, so the device name is shown. A real alias is
    // trimmed when it is read, and the stored text keeps its spaces.
    s.localState.deviceAliases["u1"] = "   ";
    EXPECT_EQ(s.deviceLabel(till), "DESKTOP-7F2");
    s.localState.deviceAliases["u1"] = "  Front till ";
    EXPECT_EQ(s.deviceLabel(till), "Front till");
}

TEST(SecuritySnapshotFlags, BiometricsNeedBothThePreferenceAndTheDevice) {
    SecuritySnapshot s;
    s.localState.preferences.biometricEnabled = true;
    EXPECT_FALSE(s.hasBiometricsEnabled());
    // Being able to check biometrics is enough here; `isDeviceSupported` hasn't been set.
    s.capability.canCheckBiometrics = true;
    EXPECT_TRUE(s.hasBiometricsEnabled());
    EXPECT_FALSE(s.needsBiometricSetup());
    s.localState.preferences.biometricEnabled = false;
    // Setup is asked for when the hardware is there and the preference is off, so the same
    // hardware gives the opposite answer once the preference changes.
    EXPECT_TRUE(s.needsBiometricSetup());
}

TEST(SecuritySnapshotCopy, KeepsListsAndClearsTheErrorOnlyWhenAsked) {
    SecuritySnapshot s = fullyProtected();
    s.unlockError = SecurityUnlockError{SecurityUnlockErrorCode::passcodeInvalid, 3, false};
    // A field that isn't named keeps its value. Leaving out the unlock error therefore can't mean
    // removing it, which is why clearing has its own flag.
    const auto kept = s.copyWith({.isLocked = true});
    EXPECT_TRUE(kept.isLocked);
    EXPECT_TRUE(kept.unlockError.has_value());
    EXPECT_EQ(kept.sessions, s.sessions);
    const auto cleared = s.copyWith({.clearUnlockError = true});
    EXPECT_FALSE(cleared.unlockError.has_value());
    // An explicit false must be told apart from a field left out: this one is changed, while the
    // biometric preference stays true.
    const auto prefs = s.localState.preferences.copyWith({.rememberThisDevice = false});
    EXPECT_FALSE(prefs.rememberThisDevice);
    EXPECT_TRUE(prefs.biometricEnabled);
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

using Alerts = std::vector<SecurityAlertType>;
using Recommendations = std::vector<SecurityRecommendationType>;

// Keeps the order of the alerts, so comparing the result with a list checks their order as well as
// their presence.
Alerts alertTypes(const SecuritySnapshot& s, const DateTime& now) {
    Alerts types;
    for (const SecurityAlertItem& alert : s.alerts(now)) {
        types.push_back(alert.type);
    }
    return types;
}

Recommendations recommendationTypes(const SecuritySnapshot& s) {
    Recommendations types;
    for (const SecurityRecommendation& r : s.recommendations()) {
        types.push_back(r.type);
    }
    return types;
}

const DateTime kNow = DateTime::fromMillisecondsSinceEpoch(1'765'000'000'000);

TEST(SecuritySnapshotFindings, DefaultSnapshotReportsNothingAndRecommendsTheBasics) {
    const SecuritySnapshot& s = SecuritySnapshot::defaults();
    // This entry stands in when there is nothing to report, so the list isn't empty for a quiet
    // account.
    EXPECT_EQ(alertTypes(s, kNow), Alerts{SecurityAlertType::noSuspiciousActivity});
    EXPECT_EQ(s.alerts(kNow).front().severity, SecuritySeverity::positive);
    // Enabling biometrics isn't suggested, because the defaults report no hardware for it.
    EXPECT_EQ(recommendationTypes(s), (Recommendations{SecurityRecommendationType::addPasscode,
                                                       SecurityRecommendationType::trustDevice,
                                                       SecurityRecommendationType::preparePasskeys}));
    EXPECT_EQ(s.recommendations().front().route, "/security");
    EXPECT_EQ(s.recommendations().back().route, "/security/devices");
    EXPECT_TRUE(s.needsSecurityReminder(kNow));
}

TEST(SecuritySnapshotFindings, AlertsAndRecommendationsFollowTheAccount) {
    struct Case {
        const char* name;
        std::function<void(SecuritySnapshot&)> change;
        Alerts alerts;
        Recommendations recommendations;
    };
    // Two active sessions are enough for the alert, but not for the advice to review them, which
    // appears in the case with four. A lockout is judged by the clock: an end time one microsecond
    // in the past no longer raises the alert, although it is still in the record.
    const std::vector<Case> cases = {
        {"fully protected", [](SecuritySnapshot&) {}, {SecurityAlertType::noSuspiciousActivity}, {}},
        {"lockout running",
         [](SecuritySnapshot& s) { s.localState.passcode.lockedUntil = kNow.addMicroseconds(1'000'000); },
         {SecurityAlertType::passcodeLockedOut},
         {}},
        {"lockout over before anything is written",
         [](SecuritySnapshot& s) { s.localState.passcode.lockedUntil = kNow.addMicroseconds(-1); },
         {SecurityAlertType::noSuspiciousActivity},
         {}},
        {"two sessions",
         [](SecuritySnapshot& s) { s.sessions.push_back(session("s-2", "ACTIVE")); },
         {SecurityAlertType::multipleActiveSessions},
         {}},
        {"four sessions and a failed read",
         [](SecuritySnapshot& s) {
             // The starting snapshot already has one active session, so these three make four.
             for (const char* id : {"s-2", "s-3", "s-4"}) {
                 s.sessions.push_back(session(id, ""));
             }
             s.remoteErrorSummary = "NelvoApiException(status: 500)";
         },
         {SecurityAlertType::multipleActiveSessions, SecurityAlertType::remoteDataUnavailable},
         {SecurityRecommendationType::reviewSessions}},
        {"biometrics offered but off, untrusted, no passkey",
         [](SecuritySnapshot& s) {
             // The hardware flags stay on, so biometrics can be recommended. None of these gaps
             // raises an alert; they lead to recommendations only.
             s.localState.preferences.biometricEnabled = false;
             s.localState.preferences.trustCurrentDevice = false;
             s.passkeys.clear();
         },
         {SecurityAlertType::noSuspiciousActivity},
         {SecurityRecommendationType::enableBiometrics, SecurityRecommendationType::trustDevice,
          SecurityRecommendationType::preparePasskeys}},
    };
    for (const Case& c : cases) {
        SecuritySnapshot s = fullyProtected();
        c.change(s);
        EXPECT_EQ(alertTypes(s, kNow), c.alerts) << c.name;
        EXPECT_EQ(recommendationTypes(s), c.recommendations) << c.name;
    }
    SecuritySnapshot failed = fullyProtected();
    failed.remoteErrorSummary = "summary";
    // The detail carries the technical summary unchanged. Turning it into a readable sentence is
    // left to the presentation texts.
    EXPECT_EQ(failed.alerts(kNow).front().detail, std::optional<std::string>("summary"));
}

TEST(SecuritySnapshotFindings, TheReminderComesBackAfterAWeekUnlessDismissed) {
    // A day has 86,400,000,000 microseconds, more than 32 bits can hold, so the multiplication is
    // done in 64 bits.
    const auto daysAgo = [](int days) { return kNow.addMicroseconds(-std::int64_t(days) * 86'400'000'000); };
    struct Case {
        const char* name;
        std::function<void(SecuritySnapshot&)> change;
        bool due;
    };
    // The limit includes the seventh day: exactly seven days after the last prompt the reminder is
    // due again. The last case is far past it, so only the dismissal can keep it quiet.
    const std::vector<Case> cases = {
        {"shown 6 days ago", [&](SecuritySnapshot& s) { s.localState.lastReminderPromptAt = daysAgo(6); },
         false},
        {"shown 7 days ago", [&](SecuritySnapshot& s) { s.localState.lastReminderPromptAt = daysAgo(7); },
         true},
        {"dismissed for good",
         [&](SecuritySnapshot& s) {
             s.localState.lastReminderPromptAt = daysAgo(30);
             s.localState.preferences.dontShowReminderAgain = true;
         },
         false},
    };
    for (const Case& c : cases) {
        // A plain snapshot still has protections to set up, so the time and the dismissal alone
        // decide the result.
        SecuritySnapshot s;
        c.change(s);
        EXPECT_EQ(s.needsSecurityReminder(kNow), c.due) << c.name;
    }
    EXPECT_FALSE(fullyProtected().needsSecurityReminder(kNow)) << "nothing left to set up";
    SecuritySnapshot untrusted = fullyProtected();
    // One missing protection is enough to bring the reminder back.
    untrusted.localState.preferences.trustCurrentDevice = false;
    EXPECT_TRUE(untrusted.needsSecurityReminder(kNow));
}

}  // namespace
}  // namespace nelvo
