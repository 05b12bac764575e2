#pragma once

#include "platform/window_manager.h"

#include <QLocale>
#include <QSize>
#include <QString>

namespace nelvo {

inline constexpr QSize kMainWindowSize{1180, 760};

// The language the window title and the splash use: the first of "ar", "en", "fr", "ny", "pt"
// whose code equals the platform locale's (deprecated codes replaced first), else "en".
QString platformStartLanguage(const QLocale& platformLocale);

// Sizes (also as the minimum), centres, titles, shows and focuses the main window.
void applyMainWindowOptions(WindowManager& window, const QString& title);

// Logs "app.start" with the build flags and the platform name.
void logAppStart();

}  // namespace nelvo
