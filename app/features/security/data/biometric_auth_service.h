#pragma once

#include "features/security/domain/security_biometric_capability.h"

#include <QCoroTask>

#include <memory>
#include <string>

namespace nelvo {

// The operating system's local authentication (a fingerprint or face check, or the device's own
// unlock). Neither call fails: a platform that cannot be asked reports no capability, and any
// problem of a prompt (no hardware, cancelled, locked by the system) answers false.
class BiometricAuthService {
public:
    virtual ~BiometricAuthService() = default;
    virtual QCoro::Task<SecurityBiometricCapability> capability() = 0;
    virtual QCoro::Task<bool> authenticate(std::string reason) = 0;
};

// Desktops without a local-authentication service: nothing can be checked, every prompt answers
// false. The fallback label is named in the platform's language, as prompts outside the window are.
class UnavailableBiometricAuthService final : public BiometricAuthService {
public:
    QCoro::Task<SecurityBiometricCapability> capability() override;
    QCoro::Task<bool> authenticate(std::string reason) override;
};

// The service of this platform.
std::shared_ptr<BiometricAuthService> makePlatformBiometricAuthService();

}  // namespace nelvo
