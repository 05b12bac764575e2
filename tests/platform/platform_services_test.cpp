/*
 * Checks the registry of platform services and what registration puts into it.
 * registerPlatformServices fills a registry for a given window, and each kind is then either a
 * working service or a placeholder that is registered but refuses use. Callers look a service up
 * by kind and type: find answers null for a placeholder and get throws. The last test goes through
 * the window manager to the real widget and to the callback that places content.
 */
#include "platform/register_platform_services.h"
#include "platform/services/desktop_platform_services.h"
#include "platform/window_manager.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QWidget>

#include <iterator>

namespace nelvo {
namespace {

TEST(PlatformServices, RegistersTheThirteenKindsInTheirFixedOrder) {
    PlatformServices registry;
    QWidget window;
    // The callback ignores its content because nothing is placed in this test.
    registerPlatformServices(registry, &window, [](QWidget*) {});
    EXPECT_EQ(registry.registeredNames(),
              (QStringList{"audio playback", "camera", "network connectivity", "file drop", "cloud core",
                           "secure storage", "local authentication", "passkeys", "permissions",
                           "pdf printing", "screen info", "url launcher", "window manager"}));
}

// Looks a service up under the kind that its own class declares. Each instantiation is an ordinary
// function, so the table below can hold it as a pointer.
template <class Service>
bool holds(const PlatformServices& registry) {
    return registry.find<Service>(Service::kKind) != nullptr;
}

// Every kind has this platform's implementation; only what the platform lacks stays unavailable.
TEST(PlatformServices, EveryKindHasItsImplementationUnlessThePlatformLacksIt) {
    PlatformServices registry;
    QWidget window;
    registerPlatformServices(registry, &window, [](QWidget*) {});
    struct Case {
        PlatformServiceKind kind;
        bool available;
        // Null for a kind without an implementation, and the loop then skips the type check.
        bool (*isItsType)(const PlatformServices&);
    };
    using K = PlatformServiceKind;
    // The window manager's row names its kind in a lambda of its own, while the other available
    // rows use the kind declared by the service class.
    const Case cases[] = {
        {K::AudioPlayback, true, holds<AudioClickService>},
        {K::Camera, true, holds<CameraService>},
        {K::NetworkConnectivity, true, holds<ConnectivityService>},
        {K::FileDrop, true, holds<FileDropService>},
        {K::CloudCore, false, nullptr},
        {K::SecureStorage, true, holds<SecureStorageService>},
        {K::LocalAuthentication, false, nullptr},
        {K::Passkeys, false, nullptr},
        {K::Permissions, true, holds<PermissionsService>},
        {K::PdfPrinting, true, holds<PdfPrintingService>},
        {K::ScreenInfo, true, holds<ScreenInfoService>},
        {K::UrlLauncher, true, holds<UrlLauncherService>},
        {K::WindowManager, true,
         [](const PlatformServices& r) { return r.find<WindowManager>(K::WindowManager) != nullptr; }},
    };
    // A new kind fails here until it gets a row in the table.
    ASSERT_EQ(std::size(cases), std::size_t(kPlatformServiceKindCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(platformServiceKindName(c.kind).toStdString());
        EXPECT_TRUE(registry.isRegistered(c.kind));
        // Registered and available are separate questions: cloud core, for example, is registered,
        // yet find gives null for it.
        EXPECT_EQ(registry.find<PlatformService>(c.kind) != nullptr, c.available);
        if (c.isItsType) {
            EXPECT_TRUE(c.isItsType(registry));
        }
    }
    // Being registered is not enough: these services must also hand out the object that does their
    // work.
    EXPECT_NE(registry.get<CameraService>(K::Camera).cameras(), nullptr);
    EXPECT_NE(registry.get<SecureStorageService>(K::SecureStorage).store(), nullptr);
    EXPECT_NE(registry.get<PdfPrintingService>(K::PdfPrinting).dialog(), nullptr);
    EXPECT_NE(registry.get<ConnectivityService>(K::NetworkConnectivity).source(), nullptr);
    // Needs a screen, real or virtual, with some usable area.
    EXPECT_FALSE(registry.get<ScreenInfoService>(K::ScreenInfo).availableGeometry().isEmpty());
    // An empty address is turned down with false, not with an exception.
    EXPECT_FALSE(registry.get<UrlLauncherService>(K::UrlLauncher).open(QUrl()));
}

TEST(PlatformServices, UnavailableServiceIsRegisteredButRefusesUse) {
    PlatformServices registry;
    registry.registerService(std::make_shared<UnavailablePlatformService>(PlatformServiceKind::Camera));
    EXPECT_TRUE(registry.isRegistered(PlatformServiceKind::Camera));
    // The same placeholder gives null through find and an exception through get, so code that can
    // do without the service should ask with find.
    EXPECT_EQ(registry.find<PlatformService>(PlatformServiceKind::Camera), nullptr);
    try {
        registry.get<PlatformService>(PlatformServiceKind::Camera);
        // Reached only if get returns, which would mean that the placeholder was handed out as
        // usable.
        FAIL() << "expected PlatformServiceUnavailable";
    } catch (const PlatformServiceUnavailable& e) {
        // The text carries the kind's name, so the whole sentence is compared.
        EXPECT_STREQ(e.what(), "The platform service \"camera\" is not available on this device.");
    }
}

TEST(PlatformServices, WindowManagerDrivesTheMainWindow) {
    PlatformServices registry;
    QWidget window;
    QWidget* placed = nullptr;
    // The callback only notes the pointer. The manager leaves the placing of content to it, which
    // is why the last check compares addresses and does not look inside the window.
    registerPlatformServices(registry, &window, [&](QWidget* content) { placed = content; });
    auto& manager = registry.get<WindowManager>(PlatformServiceKind::WindowManager);
    // Minimum and size are equal, so the minimum cannot enlarge the size that is set next.
    manager.setMinimumSize(QSize(1180, 760));
    manager.setSize(QSize(1180, 760));
    manager.setTitle("Title");
    // Has no parent and lives on the stack, so it must not be owned by anything that would delete
    // it.
    QWidget content;
    manager.setContent(&content);
    EXPECT_EQ(window.minimumSize(), QSize(1180, 760));
    EXPECT_EQ(window.size(), QSize(1180, 760));
    EXPECT_EQ(window.windowTitle(), "Title");
    EXPECT_EQ(placed, &content);
}

}  // namespace
}  // namespace nelvo
