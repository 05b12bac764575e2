/*
 * Walks through the service kinds in numeric order and registers one object for each, so the
 * registry also receives an entry for a kind this platform cannot serve. The main window goes to
 * the window manager and the passkey prompt, while the content callback is passed by reference
 * until the window manager takes it over.
 */
#include "platform/register_platform_services.h"

#include "platform/passkeys/windows_passkey_authenticator.h"
#include "platform/services/desktop_platform_services.h"
#include "platform/window_manager.h"

namespace nelvo {

// The switch has no default: a kind whose case breaks, or that has no case, reaches the
// placeholder at the end, so the result is never null.
std::shared_ptr<PlatformService> platformServiceOf(PlatformServiceKind kind, QWidget* mainWindow,
                                                   std::function<void(QWidget*)>& setContent) {
    using K = PlatformServiceKind;
    switch (kind) {
        case K::AudioPlayback:
            return std::make_shared<AudioClickService>();
        case K::Camera:
            return std::make_shared<CameraService>();
        case K::NetworkConnectivity:
            return std::make_shared<ConnectivityService>();
        case K::FileDrop:
            return std::make_shared<FileDropService>();
        case K::SecureStorage:
            return std::make_shared<SecureStorageService>();
        case K::Permissions:
            return std::make_shared<PermissionsService>();
        case K::PdfPrinting:
            return std::make_shared<PdfPrintingService>();
        case K::ScreenInfo:
            return std::make_shared<ScreenInfoService>();
        case K::UrlLauncher:
            return std::make_shared<UrlLauncherService>();
        case K::WindowManager:
            // The move takes the callback out of the caller's variable, so a second call for this
            // kind could not rely on it.
            return std::make_shared<QtWindowManager>(mainWindow, std::move(setContent));
        case K::Passkeys:
            // The Windows prompt; elsewhere there is none to register.
            if (auto passkeys = makeWindowsPasskeyAuthenticator(mainWindow)) {
                return passkeys;
            }
            break;
        // Registered and never initialised on desktop.
        case K::CloudCore:
        // The biometric check is the security feature's own service (Windows Hello on Windows).
        case K::LocalAuthentication:
            break;
    }
    return std::make_shared<UnavailablePlatformService>(kind);
}

void registerPlatformServices(PlatformServices& registry, QWidget* mainWindow,
                              std::function<void(QWidget*)> setContent) {
    // The cast relies on the enumerators running without gaps from 0 to kPlatformServiceKindCount
    // - 1.
    for (int i = 0; i < kPlatformServiceKindCount; ++i) {
        registry.registerService(
            platformServiceOf(static_cast<PlatformServiceKind>(i), mainWindow, setContent));
    }
}

}  // namespace nelvo
