#pragma once

#include "design_system/theme/theme_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QSize>
#include <QString>

namespace nelvo::test {

// One look a screen is photographed in: its language, theme, window size and the part of the file
// name that tells the looks apart.
struct ScreenshotCase {
    const char* language;
    ThemeMode mode;
    QSize size;
    const char* name;
};

// The build's screenshots folder (beside the test binaries' folder), made when first asked for.
inline QString screenshotsFolder() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return dir;
}

}  // namespace nelvo::test
