#pragma once

namespace nelvo {

// The three arrangements of the signed-in frame, chosen by the width the shell has.
enum class ShellLayout { mobile, compact, wide };

inline constexpr double kShellCompactFrom = 640;
inline constexpr double kShellWideFrom = 1040;

ShellLayout shellLayoutFor(double width);

// The factor of the shell's paddings, gaps and sizes: the window width / 1200 within 0.92..1.08.
double shellScale(double windowWidth);
// A font size of the shell: `size` times the window width / 1200 within 0.96..1.08.
double shellFont(double size, double windowWidth);
// The search trigger's own factor, within 0.94..1.08.
double searchTriggerScale(double windowWidth);

// What the top bar shows at the width it has been given.
struct TopBarParts {
    bool menuButton = false;    // only in the mobile layout, at any width
    bool mobileWidth = false;   // search trigger alone in the middle; no sync, alerts or theme
    bool compactWidth = false;  // narrower search trigger
    bool title = false;
    bool navButtons = false;
    bool branchSelector = false;
    bool breadcrumbs = false;
};
TopBarParts topBarPartsFor(double barWidth, bool mobileLayout);

}  // namespace nelvo
