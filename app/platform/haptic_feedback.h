#pragma once

namespace nelvo {

// A medium haptic pulse, for a scan that added to the cart. Desktop devices have no haptics: the
// pulse does nothing there.
void mediumHapticPulse();

}  // namespace nelvo
