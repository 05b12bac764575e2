#pragma once

#include "core/session/device_snapshot.h"
#include "core/session/passkey_credential_snapshot.h"
#include "core/session/session_record_snapshot.h"
#include "core/time/date_time.h"
#include "features/security/domain/security_biometric_capability.h"
#include "features/security/domain/security_findings.h"
#include "features/security/domain/security_local_state.h"
#include "features/security/domain/security_unlock_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The app-lock state of the signed-in user together with the account's devices, sessions and
// passkeys as the service last listed them, and the figures derived from them.
struct SecuritySnapshot {
    // Whose lock this is; none while nobody is signed in.
    std::optional<std::string> userId{};
    SecurityLocalState localState{};
    SecurityBiometricCapability capability{};
    std::optional<SessionRecordSnapshot> currentSession{};
    std::optional<DeviceSnapshot> currentDevice{};
    std::vector<SessionRecordSnapshot> sessions{};
    std::vector<DeviceSnapshot> devices{};
    std::vector<PasskeyCredentialSnapshot> passkeys{};
    bool isLocked = false;
    bool isUnlocking = false;
    bool hasTriedAutomaticBiometric = false;
    std::optional<SecurityUnlockError> unlockError{};
    std::optional<DateTime> lastInteractionAt{};
    std::optional<DateTime> lastUnlockedAt{};
    // A safe summary of the first remote read that failed in the last load (never its message).
    std::optional<std::string> remoteErrorSummary{};

    // What readers use while the controller has no value yet: the default record, no capability,
    // nothing listed, not locked.
    static const SecuritySnapshot& defaults();

    // The capability, the records, the lists and the remote summary change only through a load.
    struct Changes {
        std::optional<SecurityLocalState> localState{};
        std::optional<bool> isLocked{};
        std::optional<bool> isUnlocking{};
        std::optional<bool> hasTriedAutomaticBiometric{};
        std::optional<SecurityUnlockError> unlockError{};
        std::optional<DateTime> lastInteractionAt{};
        std::optional<DateTime> lastUnlockedAt{};
        bool clearUnlockError = false;
    };
    SecuritySnapshot copyWith(const Changes& changes) const;
    // This snapshot with the account's records and lists (current session and device, the three
    // lists, the remote summary) of a newer load; the lock state and the record stay.
    SecuritySnapshot withAccountOf(const SecuritySnapshot& loaded) const;

    const SecurityPreferences& preferences() const { return localState.preferences; }

    bool hasPasscode() const { return localState.passcode.isConfigured(); }
    bool shouldRecommendBiometrics() const {
        return capability.canCheckBiometrics || capability.isDeviceSupported;
    }
    bool hasBiometricsEnabled() const {
        return preferences().biometricEnabled && shouldRecommendBiometrics();
    }
    bool needsBiometricSetup() const { return shouldRecommendBiometrics() && !hasBiometricsEnabled(); }
    bool passkeysEnabled() const { return preferences().passkeyEnabled; }
    bool passkeysReady() const { return !passkeys.empty(); }

    // Marked trusted here, or trusted by the service (in any letter case).
    bool isDeviceTrusted(const DeviceSnapshot& device) const;
    // Distinct UUIDs marked trusted here or by the service; local marks count even for devices the
    // service no longer lists.
    int trustedDeviceCount() const;
    // The user's own alias of the device when it is not blank, else the service's name.
    std::string deviceLabel(const DeviceSnapshot& device) const;
    // Sessions not revoked whose status is empty or "active" in any letter case.
    int activeSessionCount() const;
    std::vector<SessionRecordSnapshot> otherSessions() const;
    // 0 to 100; see the table in the .cpp.
    int securityScore() const;

    static constexpr std::int64_t kReminderIntervalSeconds = 7 * 24 * 60 * 60;
    // The weekly set-up reminder is due: not dismissed for good, not shown within the last week, and
    // something left to set up (a passcode, biometrics, trusting this device).
    bool needsSecurityReminder(const DateTime& now) const;
    // Never empty: without anything to report, `noSuspiciousActivity`.
    std::vector<SecurityAlertItem> alerts(const DateTime& now) const;
    std::vector<SecurityRecommendation> recommendations() const;

    bool operator==(const SecuritySnapshot&) const = default;
};

}  // namespace nelvo
