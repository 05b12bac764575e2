#pragma once

class QWidget;

namespace nelvo {

// The property that makes a layer of a window a cover (the lock screen, the sign-out screen): it
// stays above every layer and notice that opens while it is up, and a dialog opened beneath it
// leaves the keyboard where it is.
inline constexpr char kCoversWindowProperty[] = "nelvoCoversWindow";

// Whether a shown cover other than `layer` stands over `window`.
bool isCoveredByAnother(QWidget* window, const QWidget* layer);

}  // namespace nelvo
