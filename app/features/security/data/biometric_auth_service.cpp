#include "features/security/data/biometric_auth_service.h"

#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

namespace nelvo {

QCoro::Task<SecurityBiometricCapability> UnavailableBiometricAuthService::capability() {
    SecurityBiometricCapability capability;
    capability.fallbackLabel = platformAppLocalizations()->securityBiometricAuth().toStdString();
    // No local-authentication plug-in to ask on this platform.
    capability.unavailableReason = "plugin_unavailable";
    co_return capability;
}

QCoro::Task<bool> UnavailableBiometricAuthService::authenticate(std::string /*reason*/) {
    co_return false;
}

std::shared_ptr<BiometricAuthService> makePlatformBiometricAuthService() {
    // Windows Hello comes with its own *_win32 service; until then every platform reports none.
    return std::make_shared<UnavailableBiometricAuthService>();
}

}  // namespace nelvo
