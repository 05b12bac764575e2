#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace nelvo {

// The kinds of native services the host registers, in registration order.
enum class PlatformServiceKind {
    AudioPlayback,
    Camera,
    NetworkConnectivity,
    FileDrop,
    CloudCore,
    SecureStorage,
    LocalAuthentication,
    Passkeys,
    Permissions,
    PdfPrinting,
    ScreenInfo,
    UrlLauncher,
    WindowManager,
};

inline constexpr int kPlatformServiceKindCount = 13;

QString platformServiceKindName(PlatformServiceKind kind);

// Raised when a caller uses a service that this platform (or this build) does not offer.
class PlatformServiceUnavailable : public std::runtime_error {
public:
    explicit PlatformServiceUnavailable(const QString& serviceName);
};

// Base of every platform service. A service that exists only to be registered (the cloud core on
// desktop) or that is not built yet answers isAvailable() == false.
class PlatformService {
public:
    virtual ~PlatformService() = default;
    virtual PlatformServiceKind kind() const = 0;
    virtual bool isAvailable() const { return true; }
    QString name() const { return platformServiceKindName(kind()); }
};

// A registered placeholder: present in the registry, refusing every use with a clear error.
class UnavailablePlatformService final : public PlatformService {
public:
    explicit UnavailablePlatformService(PlatformServiceKind kind) : kind_(kind) {}
    PlatformServiceKind kind() const override { return kind_; }
    bool isAvailable() const override { return false; }
    [[noreturn]] void refuse() const { throw PlatformServiceUnavailable(name()); }

private:
    PlatformServiceKind kind_;
};

}  // namespace nelvo
