#include "platform/haptic_feedback.h"

namespace nelvo {

void mediumHapticPulse() {}

}  // namespace nelvo
