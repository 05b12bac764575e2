#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

namespace nelvo {

// The text styles of the theme, from the largest display text to the smallest label.
enum class NelvoTextStyle {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
inline constexpr int kNelvoTextStyleCount = 15;

// Name of a style as the style sheet's `nelvoText` property spells it ("titleMedium").
QString textStyleName(NelvoTextStyle style);

// Size in logical pixels, weight (100..900), letter spacing in logical pixels, line height as a
// multiple of the size, and colour.
struct TextStyleSpec {
    double size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double height = 1.0;
    QRgb color = 0;

    // The style as a font that inherits its family from the application font unless one is given.
    QFont font(const QString& family = {}) const;
    TextStyleSpec withSize(double s) const {
        TextStyleSpec copy = *this;
        copy.size = s;
        return copy;
    }
    TextStyleSpec withWeight(int w) const {
        TextStyleSpec copy = *this;
        copy.weight = w;
        return copy;
    }
    TextStyleSpec withColor(QRgb c) const {
        TextStyleSpec copy = *this;
        copy.color = c;
        return copy;
    }
    bool operator==(const TextStyleSpec&) const = default;
};

// A font of the given size and weight that keeps the application's family.
QFont nelvoFont(double size, int weight = 400, double letterSpacing = 0);

// `font` with its size multiplied by `factor`, whether its size is set in pixels (as the
// application font is) or in points.
QFont scaledFont(QFont font, double factor);

}  // namespace nelvo
