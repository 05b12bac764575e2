/*
 * Answers questions about one user's security from two sources held side by side: the local record
 * of this device, and the account's sessions, devices and passkeys. copyWith changes the local
 * side and withAccountOf replaces the account side. The score, alerts and recommendations are
 * worked out afresh on each call, and all three depend on activeSessionCount, so a change to what
 * counts as active shows in each. Answers that depend on time take now from the caller.
 */
#include "features/security/domain/security_snapshot.h"

#include <QString>

#include <algorithm>
#include <set>

namespace nelvo {

namespace {

// Trust and session states are compared without regard to letter case; a missing one reads as "".
std::string lowered(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text).toLower().toStdString() : std::string();
}

}  // namespace

const SecuritySnapshot& SecuritySnapshot::defaults() {
    // Built on the first call, which C++ guarantees happens once even across threads; the
    // reference stays valid until the program ends.
    static const SecuritySnapshot value{};
    return value;
}

SecuritySnapshot SecuritySnapshot::copyWith(const Changes& c) const {
    SecuritySnapshot next = *this;
    if (c.localState) {
        next.localState = *c.localState;
    }
    next.isLocked = c.isLocked.value_or(isLocked);
    next.isUnlocking = c.isUnlocking.value_or(isUnlocking);
    next.hasTriedAutomaticBiometric = c.hasTriedAutomaticBiometric.value_or(hasTriedAutomaticBiometric);
    // Clearing has its own flag because an empty unlockError means unchanged. If both are given,
    // clearing wins.
    if (c.clearUnlockError) {
        next.unlockError.reset();
    } else if (c.unlockError) {
        next.unlockError = c.unlockError;
    }
    // The two times can be replaced but not emptied through copyWith.
    if (c.lastInteractionAt) {
        next.lastInteractionAt = c.lastInteractionAt;
    }
    if (c.lastUnlockedAt) {
        next.lastUnlockedAt = c.lastUnlockedAt;
    }
    return next;
}

// Lock state, unlock error and times stay those of this snapshot, so an unlock that happened while
// the account was loading is not undone. The error summary is copied even when empty, which lets a
// good load clear an earlier failure.
SecuritySnapshot SecuritySnapshot::withAccountOf(const SecuritySnapshot& loaded) const {
    SecuritySnapshot next = *this;
    next.currentSession = loaded.currentSession;
    next.currentDevice = loaded.currentDevice;
    next.sessions = loaded.sessions;
    next.devices = loaded.devices;
    next.passkeys = loaded.passkeys;
    next.remoteErrorSummary = loaded.remoteErrorSummary;
    return next;
}

bool SecuritySnapshot::isDeviceTrusted(const DeviceSnapshot& device) const {
    // Either source is enough: trust recorded on this device or trust reported by the account.
    return localState.isTrustedLocally(device.deviceUuid) || lowered(device.trustStatus) == "trusted";
}

int SecuritySnapshot::trustedDeviceCount() const {
    // A set, so that a device trusted in both places counts once: local a and b with account b and
    // c give 3. Locally trusted ids count even when the account does not list them.
    std::set<std::string> uuids(localState.trustedDeviceUuids.begin(), localState.trustedDeviceUuids.end());
    for (const DeviceSnapshot& device : devices) {
        if (lowered(device.trustStatus) == "trusted") {
            uuids.insert(device.deviceUuid);
        }
    }
    return static_cast<int>(uuids.size());
}

std::string SecuritySnapshot::deviceLabel(const DeviceSnapshot& device) const {
    const auto alias = localState.deviceAliases.find(device.deviceUuid);
    if (alias != localState.deviceAliases.end()) {
        const QString trimmed = QString::fromStdString(alias->second).trimmed();
        // An alias of nothing but spaces falls back to the device's own name.
        if (!trimmed.isEmpty()) {
            return trimmed.toStdString();
        }
    }
    return device.deviceName;
}

int SecuritySnapshot::activeSessionCount() const {
    return static_cast<int>(
        std::count_if(sessions.begin(), sessions.end(), [](const SessionRecordSnapshot& s) {
            // A revocation time outweighs whatever the status says.
            if (s.revokedAt) {
                return false;
            }
            const std::string status = lowered(s.status);
            // A missing status counts as active, and so does "ACTIVE"; another word such as
            // "expired" does not.
            return status.empty() || status == "active";
        }));
}

std::vector<SessionRecordSnapshot> SecuritySnapshot::otherSessions() const {
    std::vector<SessionRecordSnapshot> others;
    std::copy_if(sessions.begin(), sessions.end(), std::back_inserter(others),
                 [](const SessionRecordSnapshot& s) { return !s.isCurrent; });
    return others;
}

// The parts add up to 118 and are capped at 100, so a full score does not need every one of them.
// With a passcode, the three lock preferences on, one session and no remote error, but biometrics
// still recommended, no trust and no passkey, the score is 28 + 24 + 10 + 8 + 6 + 6 + 4 = 86.
int SecuritySnapshot::securityScore() const {
    const SecurityPreferences& p = preferences();
    int score = 28;
    if (hasPasscode()) {
        score += 24;
    }
    // A device without any biometric hardware is not held against the user.
    if (hasBiometricsEnabled() || !shouldRecommendBiometrics()) {
        score += 16;
    }
    if (p.requireUnlockOnLaunch) {
        score += 10;
    }
    if (p.autoLockEnabled) {
        score += 8;
    }
    if (p.requireUnlockForSensitiveActions) {
        score += 6;
    }
    if (p.trustCurrentDevice) {
        score += 8;
    }
    if (!passkeys.empty()) {
        score += 8;
    }
    // An empty session list earns these points too.
    if (activeSessionCount() < 2) {
        score += 6;
    }
    if (!remoteErrorSummary) {
        score += 4;
    }
    return std::min(score, 100);
}

bool SecuritySnapshot::needsSecurityReminder(const DateTime& now) const {
    const SecurityPreferences& p = preferences();
    // Comes first, so the user's choice holds even when no passcode is set.
    if (p.dontShowReminderAgain) {
        return false;
    }
    // Compared in microseconds. Once exactly the full interval has passed, the reminder may show
    // again.
    if (const auto& shown = localState.lastReminderPromptAt;
        shown && now.microsecondsSinceEpoch() - shown->microsecondsSinceEpoch() <
                     kReminderIntervalSeconds * 1'000'000) {
        return false;
    }
    if (!hasPasscode() || needsBiometricSetup()) {
        return true;
    }
    // With passcode and biometrics settled, an untrusted device is the one reason left to remind.
    return !p.trustCurrentDevice;
}

std::vector<SecurityAlertItem> SecuritySnapshot::alerts(const DateTime& now) const {
    std::vector<SecurityAlertItem> found;
    if (localState.passcode.isLockedOut(now)) {
        found.push_back({SecurityAlertType::passcodeLockedOut, SecuritySeverity::critical, std::nullopt});
    }
    if (activeSessionCount() > 1) {
        found.push_back({SecurityAlertType::multipleActiveSessions, SecuritySeverity::warning, std::nullopt});
    }
    if (remoteErrorSummary) {
        found.push_back(
            {SecurityAlertType::remoteDataUnavailable, SecuritySeverity::info, remoteErrorSummary});
    }
    // Added only when nothing else was found, so the list is never empty and the good news never
    // stands beside a problem.
    if (found.empty()) {
        found.push_back({SecurityAlertType::noSuspiciousActivity, SecuritySeverity::positive, std::nullopt});
    }
    return found;
}

// Unlike alerts, this may come back empty, which means there is nothing left to suggest.
std::vector<SecurityRecommendation> SecuritySnapshot::recommendations() const {
    std::vector<SecurityRecommendation> found;
    if (!hasPasscode()) {
        found.push_back({SecurityRecommendationType::addPasscode, SecuritySeverity::critical, "/security"});
    }
    if (needsBiometricSetup()) {
        found.push_back(
            {SecurityRecommendationType::enableBiometrics, SecuritySeverity::warning, "/security"});
    }
    if (!preferences().trustCurrentDevice) {
        found.push_back(
            {SecurityRecommendationType::trustDevice, SecuritySeverity::info, "/security/devices"});
    }
    if (passkeys.empty()) {
        found.push_back(
            {SecurityRecommendationType::preparePasskeys, SecuritySeverity::info, "/security/devices"});
    }
    // A higher bar than the alert's: 2 or 3 active sessions raise the alert alone, 4 bring this
    // suggestion as well.
    if (activeSessionCount() > 3) {
        found.push_back(
            {SecurityRecommendationType::reviewSessions, SecuritySeverity::warning, "/security/sessions"});
    }
    return found;
}

}  // namespace nelvo
