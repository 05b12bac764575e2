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
    if (c.clearUnlockError) {
        next.unlockError.reset();
    } else if (c.unlockError) {
        next.unlockError = c.unlockError;
    }
    if (c.lastInteractionAt) {
        next.lastInteractionAt = c.lastInteractionAt;
    }
    if (c.lastUnlockedAt) {
        next.lastUnlockedAt = c.lastUnlockedAt;
    }
    return next;
}

bool SecuritySnapshot::isDeviceTrusted(const DeviceSnapshot& device) const {
    return localState.isTrustedLocally(device.deviceUuid) || lowered(device.trustStatus) == "trusted";
}

int SecuritySnapshot::trustedDeviceCount() const {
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
        if (!trimmed.isEmpty()) {
            return trimmed.toStdString();
        }
    }
    return device.deviceName;
}

int SecuritySnapshot::activeSessionCount() const {
    return static_cast<int>(
        std::count_if(sessions.begin(), sessions.end(), [](const SessionRecordSnapshot& s) {
            if (s.revokedAt) {
                return false;
            }
            const std::string status = lowered(s.status);
            return status.empty() || status == "active";
        }));
}

std::vector<SessionRecordSnapshot> SecuritySnapshot::otherSessions() const {
    std::vector<SessionRecordSnapshot> others;
    std::copy_if(sessions.begin(), sessions.end(), std::back_inserter(others),
                 [](const SessionRecordSnapshot& s) { return !s.isCurrent; });
    return others;
}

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
    if (activeSessionCount() < 2) {
        score += 6;
    }
    if (!remoteErrorSummary) {
        score += 4;
    }
    return std::min(score, 100);
}

}  // namespace nelvo
