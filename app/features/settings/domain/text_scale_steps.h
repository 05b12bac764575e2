#pragma once

namespace nelvo {

// The text size control moves in 15 steps of 0.05 from 0.75 to 1.5. Labels are decided on whole
// percents, so a step such as 1.1 (0.75 + 7 x 0.05, a little over 1.1 in binary) still reads
// "Default" and not "Larger".
inline constexpr int kTextScaleSteps = 15;

// The nearest step of a scale (clamped to the control's range).
int textScaleStep(double scale);
double textScaleAtStep(int step);
// The scale as a whole percent, rounded to the nearest.
int textScalePercent(double scale);

enum class TextScaleBand { smaller, normal, larger };
// Below 90 % smaller, above 110 % larger, else the default band.
TextScaleBand textScaleBand(int percent);

}  // namespace nelvo
