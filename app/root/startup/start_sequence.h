#pragma once

#include "core/json/json.h"
#include "platform/window_manager.h"

#include <QSize>
#include <QString>

namespace nelvo {

inline constexpr QSize kMainWindowSize{1180, 760};

// Sizes (also as the minimum), centres, titles, shows and focuses the main window.
void applyMainWindowOptions(WindowManager& window, const QString& title);

// The data of the "app.start" record: the build flags and the platform name.
Json appStartData();
// Logs "app.start" at info with that data (kept only when the logger's minimum level allows it).
void logAppStart();

}  // namespace nelvo
