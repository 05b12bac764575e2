#pragma once

#include "platform/window_manager.h"

#include <QSize>
#include <QString>

namespace nelvo {

inline constexpr QSize kMainWindowSize{1180, 760};

// Sizes (also as the minimum), centres, titles, shows and focuses the main window.
void applyMainWindowOptions(WindowManager& window, const QString& title);

// Logs "app.start" with the build flags and the platform name.
void logAppStart();

}  // namespace nelvo
