#pragma once

#include "platform/platform_service.h"
#include "platform/platform_services.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace nelvo {

class CameraPlatform;
class ConnectivitySource;
class PdfPrintDialog;
class SecureKeyValueStore;

// The short confirmation sound of a scan.
class AudioClickService final : public PlatformService {
public:
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::AudioPlayback;
    PlatformServiceKind kind() const override { return kKind; }
    // False when no sound could start; callers treat that as silence.
    bool playClick() const;
};

class CameraService final : public PlatformService {
public:
    CameraService();
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::Camera;
    PlatformServiceKind kind() const override { return kKind; }
    std::shared_ptr<CameraPlatform> cameras() const { return cameras_; }

private:
    std::shared_ptr<CameraPlatform> cameras_;
};

// The operating system's own view of the network, before the service probe decides.
class ConnectivityService final : public PlatformService {
public:
    ConnectivityService();
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::NetworkConnectivity;
    PlatformServiceKind kind() const override { return kKind; }
    std::shared_ptr<ConnectivitySource> source() const { return source_; }

private:
    std::shared_ptr<ConnectivitySource> source_;
};

// Files dropped onto a widget from the desktop.
class FileDropService final : public PlatformService {
public:
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::FileDrop;
    PlatformServiceKind kind() const override { return kKind; }
    // `dropped` gets the local paths of each drop of files onto `target`, for as long as it lives.
    void acceptFileDrops(QWidget* target, std::function<void(QStringList)> dropped) const;
};

class SecureStorageService final : public PlatformService {
public:
    SecureStorageService();
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::SecureStorage;
    PlatformServiceKind kind() const override { return kKind; }
    std::shared_ptr<SecureKeyValueStore> store() const { return store_; }

private:
    std::shared_ptr<SecureKeyValueStore> store_;
};

// Desktop systems ask for no run-time permission of the features this application uses (the
// camera included): every request is granted.
class PermissionsService final : public PlatformService {
public:
    enum class Permission { camera };
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::Permissions;
    PlatformServiceKind kind() const override { return kKind; }
    bool isGranted(Permission) const { return true; }
};

class PdfPrintingService final : public PlatformService {
public:
    PdfPrintingService();
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::PdfPrinting;
    PlatformServiceKind kind() const override { return kKind; }
    std::shared_ptr<PdfPrintDialog> dialog() const { return dialog_; }

private:
    std::shared_ptr<PdfPrintDialog> dialog_;
};

class ScreenInfoService final : public PlatformService {
public:
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::ScreenInfo;
    PlatformServiceKind kind() const override { return kKind; }
    // The usable area of the screen `widget` is on (the primary screen without a widget), in
    // logical pixels; empty without any screen.
    QRect availableGeometry(const QWidget* widget = nullptr) const;
    double devicePixelRatio(const QWidget* widget = nullptr) const;
};

class UrlLauncherService final : public PlatformService {
public:
    static constexpr PlatformServiceKind kKind = PlatformServiceKind::UrlLauncher;
    PlatformServiceKind kind() const override { return kKind; }
    // Opens the address in the system's handler (browser, mail); false when none took it.
    bool open(const QUrl& url) const;
};

// The registered service of `Service`'s kind, or null when the platform has none.
template <class Service>
Service* platformService() {
    return PlatformServices::instance().find<Service>(Service::kKind);
}

}  // namespace nelvo
