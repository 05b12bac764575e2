#pragma once

namespace nelvo::registration_layout {

// The summary pane stands beside the form from this page width, above it below.
inline constexpr int kWideFromWidth = 1100;
inline constexpr int kSummaryPaneWidth = 360;
inline constexpr int kSummaryPaneHeight = 220;
inline constexpr int kFormCardMaxWidth = 860;
// Two fields of a row stand side by side from this row width, one above the other below.
inline constexpr int kSideBySideFromWidth = 720;
inline constexpr int kFieldGap = 16;
inline constexpr int kStepFadeMs = 180;

inline bool summaryBesideForm(int pageWidth) {
    return pageWidth >= kWideFromWidth;
}
inline bool fieldsSideBySide(int rowWidth) {
    return rowWidth >= kSideBySideFromWidth;
}

// How a tile of the step rail looks.
enum class StepRailState { completed, current, later };
inline StepRailState stepRailState(int index, int currentStep) {
    return index < currentStep    ? StepRailState::completed
           : index == currentStep ? StepRailState::current
                                  : StepRailState::later;
}

}  // namespace nelvo::registration_layout
