#include "platform/register_platform_services.h"

#include "platform/window_manager.h"

namespace nelvo {

namespace {

std::shared_ptr<PlatformService> unavailable(PlatformServiceKind kind) {
    return std::make_shared<UnavailablePlatformService>(kind);
}

}  // namespace

void registerPlatformServices(PlatformServices& registry, QWidget* mainWindow,
                              std::function<void(QWidget*)> setContent) {
    // Services that later layers implement are registered as unavailable until they exist, so
    // every kind is present in the registry in its fixed place.
    for (int i = 0; i < kPlatformServiceKindCount; ++i) {
        const auto kind = static_cast<PlatformServiceKind>(i);
        if (kind == PlatformServiceKind::WindowManager) {
            registry.registerService(std::make_shared<QtWindowManager>(mainWindow, std::move(setContent)));
        } else {
            registry.registerService(unavailable(kind));
        }
    }
}

}  // namespace nelvo
