/*
 * Turns text style values into Qt fonts and style names. Sizes stay fractional in a spec and
 * become whole pixels only when a font is made.
 */
#include "design_system/theme/nelvo_text_style.h"

#include <array>

namespace nelvo {

QString textStyleName(NelvoTextStyle style) {
    // Indexed by the enum's value, so the order must match NelvoTextStyle entry for entry.
    static const std::array<const char*, kNelvoTextStyleCount> names = {
        "displayLarge",  "displayMedium", "displaySmall", "headlineLarge", "headlineMedium",
        "headlineSmall", "titleLarge",    "titleMedium",  "titleSmall",    "bodyLarge",
        "bodyMedium",    "bodySmall",     "labelLarge",   "labelMedium",   "labelSmall",
    };
    return QString::fromLatin1(names[static_cast<std::size_t>(style)]);
}

QFont nelvoFont(double size, int weight, double letterSpacing) {
    // A fresh QFont resolves nothing, so the family below stays the application's (which follows
    // the language) while size, weight and spacing are fixed here.
    QFont font;
    // Rounds to whole pixels and never goes below 1, because Qt rejects a pixel size of zero or
    // less.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

QFont TextStyleSpec::font(const QString& family) const {
    QFont f = nelvoFont(size, weight, letterSpacing);
    if (!family.isEmpty()) {
        f.setFamily(family);
    }
    return f;
}

QFont scaledFont(QFont font, double factor) {
    // Qt reports -1 for the unit a font was not sized in, so only one branch applies: 13 px times
    // 1.25 gives 16 px.
    if (font.pixelSize() > 0) {
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    return font;
}

}  // namespace nelvo
