#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What this device offers for biometric checks.
struct SecurityBiometricCapability {
    bool canCheckBiometrics = false;
    bool isDeviceSupported = false;
    // Names of the enrolled kinds, in the platform's order.
    std::vector<std::string> availableMethods{};
    std::string fallbackLabel = "Biometric authentication";
    // "plugin_unavailable" when the platform could not be asked.
    std::optional<std::string> unavailableReason{};

    const std::string& primaryLabel() const {
        return availableMethods.empty() ? fallbackLabel : availableMethods.front();
    }

    bool operator==(const SecurityBiometricCapability&) const = default;
};

}  // namespace nelvo
