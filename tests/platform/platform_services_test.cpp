#include "platform/register_platform_services.h"
#include "platform/window_manager.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace nelvo {
namespace {

TEST(PlatformServices, RegistersTheFourteenKindsInTheirFixedOrder) {
    PlatformServices registry;
    QWidget window;
    registerPlatformServices(registry, &window, [](QWidget*) {});
    EXPECT_EQ(registry.registeredNames(),
              (QStringList{"audio playback", "camera", "network connectivity", "file drop", "file dialogs",
                           "cloud core", "secure storage", "local authentication", "passkeys", "permissions",
                           "pdf printing", "screen info", "url launcher", "window manager"}));
}

TEST(PlatformServices, UnavailableServiceIsRegisteredButRefusesUse) {
    PlatformServices registry;
    registry.registerService(std::make_shared<UnavailablePlatformService>(PlatformServiceKind::Camera));
    EXPECT_TRUE(registry.isRegistered(PlatformServiceKind::Camera));
    EXPECT_EQ(registry.find<PlatformService>(PlatformServiceKind::Camera), nullptr);
    try {
        registry.get<PlatformService>(PlatformServiceKind::Camera);
        FAIL() << "expected PlatformServiceUnavailable";
    } catch (const PlatformServiceUnavailable& e) {
        EXPECT_STREQ(e.what(), "The platform service \"camera\" is not available on this device.");
    }
}

TEST(PlatformServices, WindowManagerDrivesTheMainWindow) {
    PlatformServices registry;
    QWidget window;
    QWidget* placed = nullptr;
    registerPlatformServices(registry, &window, [&](QWidget* content) { placed = content; });
    auto& manager = registry.get<WindowManager>(PlatformServiceKind::WindowManager);
    manager.setMinimumSize(QSize(1180, 760));
    manager.setSize(QSize(1180, 760));
    manager.setTitle("Title");
    QWidget content;
    manager.setContent(&content);
    EXPECT_EQ(window.minimumSize(), QSize(1180, 760));
    EXPECT_EQ(window.size(), QSize(1180, 760));
    EXPECT_EQ(window.windowTitle(), "Title");
    EXPECT_EQ(placed, &content);
}

}  // namespace
}  // namespace nelvo
