/*
 * Hands the widget's native handle to the Windows code; winId() creates the native window if
 * needed.
 */
#include "system_theme.h"

#include <QWidget>

#ifdef _WIN32
#include "win32/system_theme_win32.h"
#endif

namespace nelvo::host {

void applySystemTheme(QWidget* window) {
#ifdef _WIN32
    win32::applySystemTheme(reinterpret_cast<void*>(window->winId()));
#else
    (void)window;
#endif
}

}  // namespace nelvo::host
