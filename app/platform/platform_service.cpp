/*
 * Supplies the readable names of the service kinds and the exception text built from them. The
 * same names appear in the registry's list and in errors, so changing one changes both.
 */
#include "platform/platform_service.h"

namespace nelvo {

// The switch has no default, so compilers can warn when a new kind lacks a name.
QString platformServiceKindName(PlatformServiceKind kind) {
    switch (kind) {
        case PlatformServiceKind::AudioPlayback:
            return QStringLiteral("audio playback");
        case PlatformServiceKind::Camera:
            return QStringLiteral("camera");
        case PlatformServiceKind::NetworkConnectivity:
            return QStringLiteral("network connectivity");
        case PlatformServiceKind::FileDrop:
            return QStringLiteral("file drop");
        case PlatformServiceKind::CloudCore:
            return QStringLiteral("cloud core");
        case PlatformServiceKind::SecureStorage:
            return QStringLiteral("secure storage");
        case PlatformServiceKind::LocalAuthentication:
            return QStringLiteral("local authentication");
        case PlatformServiceKind::Passkeys:
            return QStringLiteral("passkeys");
        case PlatformServiceKind::Permissions:
            return QStringLiteral("permissions");
        case PlatformServiceKind::PdfPrinting:
            return QStringLiteral("pdf printing");
        case PlatformServiceKind::ScreenInfo:
            return QStringLiteral("screen info");
        case PlatformServiceKind::UrlLauncher:
            return QStringLiteral("url launcher");
        case PlatformServiceKind::WindowManager:
            return QStringLiteral("window manager");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return QStringLiteral("unknown");
}

// For "passkeys" the text reads: The platform service "passkeys" is not available on this device.
PlatformServiceUnavailable::PlatformServiceUnavailable(const QString& serviceName)
    : std::runtime_error(
          (QStringLiteral("The platform service \"%1\" is not available on this device.").arg(serviceName))
              .toStdString()) {}

}  // namespace nelvo
