#pragma once

#include <optional>
#include <string>

namespace nelvo {

enum class SecuritySeverity { positive, info, warning, critical };

enum class SecurityAlertType {
    passcodeLockedOut,
    multipleActiveSessions,
    remoteDataUnavailable,
    noSuspiciousActivity
};

// Something the security centre points out about the account's current state.
struct SecurityAlertItem {
    SecurityAlertType type = SecurityAlertType::noSuspiciousActivity;
    SecuritySeverity severity = SecuritySeverity::positive;
    // The remote error summary, for `remoteDataUnavailable`.
    std::optional<std::string> detail{};

    bool operator==(const SecurityAlertItem&) const = default;
};

enum class SecurityRecommendationType {
    addPasscode,
    enableBiometrics,
    trustDevice,
    preparePasskeys,
    reviewSessions
};

// A step that would make the account safer, with the page that takes it.
struct SecurityRecommendation {
    SecurityRecommendationType type = SecurityRecommendationType::addPasscode;
    SecuritySeverity severity = SecuritySeverity::info;
    std::string route{};

    bool operator==(const SecurityRecommendation&) const = default;
};

}  // namespace nelvo
