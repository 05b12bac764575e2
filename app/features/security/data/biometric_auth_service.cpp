#include "features/security/data/biometric_auth_service.h"

#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

#ifdef _WIN32
#include "platform/local_auth/windows_hello_win32.h"

#include <QApplication>
#include <QCoroFuture>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#endif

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

#ifdef _WIN32

namespace {

// Windows Hello: the face, fingerprint or PIN the user set up for Windows. Both calls run on a
// worker thread, since Windows answers only once the user has.
class WindowsHelloBiometricAuthService final : public BiometricAuthService {
public:
    QCoro::Task<SecurityBiometricCapability> capability() override {
        QFuture<WindowsHelloOutcome> asking = QtConcurrent::run([] { return windowsHelloAvailability(); });
        const WindowsHelloOutcome outcome = co_await asking;
        SecurityBiometricCapability capability;
        capability.fallbackLabel = platformAppLocalizations()->securityBiometricAuth().toStdString();
        capability.canCheckBiometrics = outcome == WindowsHelloOutcome::verified;
        // A device that only lacks the user's set-up still counts as supported.
        capability.isDeviceSupported =
            capability.canCheckBiometrics || outcome == WindowsHelloOutcome::notConfigured;
        if (capability.canCheckBiometrics) {
            capability.availableMethods = {"Windows Hello"};
        }
        if (outcome == WindowsHelloOutcome::unavailable || outcome == WindowsHelloOutcome::failed) {
            capability.unavailableReason = "plugin_unavailable";
        }
        co_return capability;
    }

    QCoro::Task<bool> authenticate(std::string reason) override {
        QWidget* active = QApplication::activeWindow();
        void* owner = active ? reinterpret_cast<void*>(active->winId()) : nullptr;
        const std::wstring message = QString::fromStdString(reason).toStdWString();
        QFuture<WindowsHelloOutcome> asking =
            QtConcurrent::run([owner, message] { return windowsHelloVerify(owner, message); });
        const WindowsHelloOutcome outcome = co_await asking;
        co_return outcome == WindowsHelloOutcome::verified;
    }
};

}  // namespace

std::shared_ptr<BiometricAuthService> makePlatformBiometricAuthService() {
    return std::make_shared<WindowsHelloBiometricAuthService>();
}

#else

std::shared_ptr<BiometricAuthService> makePlatformBiometricAuthService() {
    // No local-authentication service on this platform.
    return std::make_shared<UnavailableBiometricAuthService>();
}

#endif  // _WIN32

}  // namespace nelvo
