#pragma once

#include "platform/platform_services.h"

#include <QWidget>

#include <functional>

namespace nelvo {

// Registers the thirteen native services in their fixed order. `setContent` lets the window
// manager place the module's root widget into the host's main window.
// The implementation this platform has for `kind`; an UnavailablePlatformService where it has none.
std::shared_ptr<PlatformService> platformServiceOf(PlatformServiceKind kind, QWidget* mainWindow,
                                                   std::function<void(QWidget*)>& setContent);

void registerPlatformServices(PlatformServices& registry, QWidget* mainWindow,
                              std::function<void(QWidget*)> setContent);

}  // namespace nelvo
