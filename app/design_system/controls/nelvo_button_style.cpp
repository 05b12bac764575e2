/*
 * Turns a button's state into the values it is painted with: the measurements for a size, the
 * colours and opacity for a variant, and the pieces of the content row. Nothing here draws or
 * keeps state, so a caller asks again whenever the state changes.
 */
#include "design_system/controls/nelvo_button_style.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"

namespace nelvo {

// Medium leaves the switch and shares the last return with any value outside the enum. Those
// numbers repeat the struct's member defaults, so change both together.
NelvoButtonMetrics NelvoButtonMetrics::of(NelvoButtonSize size) {
    switch (size) {
        case NelvoButtonSize::sm:
            return {36, 12, 12, 15};
        case NelvoButtonSize::md:
            break;
        case NelvoButtonSize::lg:
            return {56, 32, 15, 19};
    }
    return {48, 24, 14, 17};
}

NelvoButtonAppearance nelvoButtonAppearance(NelvoButtonVariant variant, bool enabled, bool hovered,
                                            bool pressed, const NelvoThemeTokens& tokens) {
    NelvoButtonAppearance a;
    // A press wins over a hover, and a disabled button gets no tint at all.
    auto tint = [&](QRgb color) -> QRgb {
        if (!enabled) {
            return 0;
        }
        if (pressed) {
            return withOpacity(color, 0.10);
        }
        return hovered ? withOpacity(color, 0.08) : 0;
    };
    switch (variant) {
        case NelvoButtonVariant::primary:
            a.gradient = true;
            if (enabled) {
                a.fill = NelvoGradients::brand();
                a.foreground = nelvo_colors::kWhite;
                // The primary variant shows hover and press by dimming the whole button, so its
                // overlay stays 0.
                a.opacity = pressed ? 0.88 : (hovered ? 0.92 : 1.0);
            } else {
                QLinearGradient faded(0, 0, 1, 0);
                // In this mode 0 to 1 spans the painted shape, whatever its width; without it the
                // fade would be one pixel long.
                faded.setCoordinateMode(QGradient::ObjectBoundingMode);
                faded.setColorAt(0, toQColor(withOpacity(nelvo_colors::kBrand, 0.4)));
                faded.setColorAt(1, toQColor(withOpacity(nelvo_colors::kAccent, 0.4)));
                a.fill = faded;
                a.foreground = withOpacity(nelvo_colors::kWhite, 0.6);
                a.opacity = 1.0;
            }
            break;
        case NelvoButtonVariant::secondary:
            a.foreground = enabled ? tokens.brand : withOpacity(tokens.textPrimary, 0.38);
            a.border = enabled ? tokens.borderStrong : tokens.border;
            a.overlay = tint(tokens.brand);
            break;
        case NelvoButtonVariant::ghost:
            a.foreground = enabled ? tokens.brand : withOpacity(tokens.textPrimary, 0.38);
            a.overlay = tint(tokens.brand);
            break;
        case NelvoButtonVariant::danger:
            a.background = enabled ? nelvo_colors::kRed : withOpacity(nelvo_colors::kRed, 0.5);
            a.foreground = nelvo_colors::kWhite;
            a.overlay = tint(nelvo_colors::kWhite);
            break;
    }
    return a;
}

QRgb nelvoButtonSpinnerColor(NelvoButtonVariant variant, const NelvoThemeTokens& tokens) {
    return variant == NelvoButtonVariant::primary || variant == NelvoButtonVariant::danger
               ? nelvo_colors::kWhite
               : tokens.brand;
}

NelvoButtonContent nelvoButtonContent(bool loading, bool hasIcon, bool hasLabel) {
    NelvoButtonContent c;
    c.spinner = loading;
    c.icon = !loading && hasIcon;
    c.label = hasLabel;
    // A 17-pixel icon with a 60-pixel label makes a row of 17 + 8 + 60 = 85; without a label it is
    // just 17.
    c.gap = (c.spinner || c.icon) && hasLabel;
    return c;
}

}  // namespace nelvo
