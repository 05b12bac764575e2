#pragma once

#include "design_system/theme/nelvo_theme_tokens.h"

#include <QLinearGradient>
#include <QRgb>

namespace nelvo {

enum class NelvoButtonVariant { primary, secondary, ghost, danger };
enum class NelvoButtonSize { sm, md, lg };

struct NelvoButtonMetrics {
    int height = 48;
    int horizontalInset = 24;
    int fontSize = 14;
    int iconSize = 17;  // also the spinner's square
    static NelvoButtonMetrics of(NelvoButtonSize size);
    bool operator==(const NelvoButtonMetrics&) const = default;
};

inline constexpr double kNelvoButtonRadius = 12;
inline constexpr int kNelvoButtonGap = 8;

// How a button paints in one state.
struct NelvoButtonAppearance {
    bool gradient = false;  // fill with `fill` (the brand gradient or its faded form)
    QLinearGradient fill;   // when `gradient`
    QRgb background = 0;    // when not `gradient`; 0 for none
    QRgb overlay = 0;       // hover and press tint over the background; 0 for none
    QRgb foreground = 0;    // label, icon and spinner
    QRgb border = 0;        // 0 for none
    double opacity = 1;     // of the whole button
};

// A button is enabled only with an on-press action and while it is not loading.
inline bool nelvoButtonEnabled(bool hasOnPressed, bool loading) {
    return hasOnPressed && !loading;
}

NelvoButtonAppearance nelvoButtonAppearance(NelvoButtonVariant variant, bool enabled, bool hovered,
                                            bool pressed, const NelvoThemeTokens& tokens);

// The loading spinner: white on the filled variants; the brand colour on the outlined and text
// variants, whose transparent background would hide a white one.
QRgb nelvoButtonSpinnerColor(NelvoButtonVariant variant, const NelvoThemeTokens& tokens);

// The content row: spinner while loading, otherwise the icon when there is one; an 8-pixel gap
// only between a spinner or icon and a non-empty label.
struct NelvoButtonContent {
    bool spinner = false;
    bool icon = false;
    bool gap = false;
    bool label = false;
    // Width of the row for a label of `labelWidth` pixels.
    int width(int labelWidth, int iconSize) const {
        return (spinner || icon ? iconSize : 0) + (gap ? kNelvoButtonGap : 0) + (label ? labelWidth : 0);
    }
    bool operator==(const NelvoButtonContent&) const = default;
};
NelvoButtonContent nelvoButtonContent(bool loading, bool hasIcon, bool hasLabel);

}  // namespace nelvo
