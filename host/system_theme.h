#pragma once

class QWidget;

namespace nelvo::host {

// Makes the title bar follow the user's dark or light app theme (Windows only; a no-op elsewhere,
// where the window manager draws the frame).
void applySystemTheme(QWidget* window);

}  // namespace nelvo::host
