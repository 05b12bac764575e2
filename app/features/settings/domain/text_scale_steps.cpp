/*
 * Converts a text scale to a slider step and back, and to a percentage and its size band.
 */
#include "features/settings/domain/text_scale_steps.h"

#include "settings/domain/app_settings.h"

#include <algorithm>
#include <cmath>

namespace nelvo {

int textScaleStep(double scale) {
    const double clamped = AppSettings::clampTextScale(scale);
    // Rounding matters, since a quotient such as 4.9999 would be cut to 4.
    const int step = static_cast<int>(std::lround((clamped - AppSettings::kMinTextScale) / 0.05));
    return std::clamp(step, 0, kTextScaleSteps);
}

double textScaleAtStep(int step) {
    // Step 5 gives (75 + 25) / 100 = 1.0; steps out of range use the nearest end.
    return (75 + 5 * std::clamp(step, 0, kTextScaleSteps)) / 100.0;
}

int textScalePercent(double scale) {
    return static_cast<int>(std::lround(scale * 100.0));
}

TextScaleBand textScaleBand(int percent) {
    // Both limits belong to normal: 90 and 110 are normal, 89 is smaller and 111 larger.
    if (percent < 90) {
        return TextScaleBand::smaller;
    }
    if (percent > 110) {
        return TextScaleBand::larger;
    }
    return TextScaleBand::normal;
}

}  // namespace nelvo
