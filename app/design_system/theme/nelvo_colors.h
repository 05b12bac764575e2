#pragma once

#include <QColor>
#include <QRgb>

namespace nelvo {

// Colours of the look that do not change with the brightness, as 0xAARRGGBB.
namespace nelvo_colors {
inline constexpr QRgb kBrand = 0xFF2F5BFF;
inline constexpr QRgb kBrandStrong = 0xFF1A3FCC;
// The middle stop of the brand gradient.
inline constexpr QRgb kGradientMiddle = 0xFF6B4EFF;
inline constexpr QRgb kAccent = 0xFFA24BFF;
inline constexpr QRgb kGreen = 0xFF22C55E;
inline constexpr QRgb kAmber = 0xFFF59E0B;
inline constexpr QRgb kRed = 0xFFEF4444;
inline constexpr QRgb kInfo = 0xFF3B82F6;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
// Action text of notifications.
inline constexpr QRgb kNotificationAction = 0xFF6B8FFF;
// Tooltips and snack bars are dark in both brightnesses.
inline constexpr QRgb kTooltipDark = 0xFF1E2845;
inline constexpr QRgb kTooltipLight = 0xFF0E1328;
inline constexpr QRgb kTooltipText = 0xFFEEF0FF;
// The dark theme's field and menu fill.
inline constexpr QRgb kDarkFieldFill = 0xFF141A30;
// Hover fill of menu rows in the light theme.
inline constexpr QRgb kLightRowHover = 0xFFEBEEFF;
}  // namespace nelvo_colors

// `rgb` with its alpha replaced by `opacity` (0..1), rounded to the nearest step of 1/255.
constexpr QRgb withOpacity(QRgb rgb, double opacity) {
    const double clamped = opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity);
    const auto alpha = static_cast<unsigned>(clamped * 255.0 + 0.5);
    return (rgb & 0x00FFFFFFu) | (alpha << 24);
}

inline QColor toQColor(QRgb rgb) {
    return QColor::fromRgba(rgb);
}

}  // namespace nelvo
