#pragma once

#include "core/state/provider.h"
#include "platform/platform_services.h"
#include "platform/window_manager.h"

#include <QCoroTask>

#include <optional>
#include <string>

namespace nelvo {

// The main window's manager, or null where the host registered none.
inline const Provider<WindowManager*> mainWindowManagerProvider{
    "mainWindowManagerProvider", [](Ref&) {
        return PlatformServices::instance().find<WindowManager>(PlatformServiceKind::WindowManager);
    }};

// Moves the window from the `previous` preview to `next` (none: back to the desktop size): first
// the minimum size, then the animated resize, each awaited. Nothing happens when both are the same
// or `next` names no preset.
QCoro::Task<void> applyViewportPreview(WindowManager& window, std::optional<std::string> next,
                                       std::optional<std::string> previous);

}  // namespace nelvo
