#pragma once

#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme_tokens.h"

#include <QRgb>
#include <QString>

#include <array>

namespace nelvo {

// Font family names of the look. Qt knows the Arabic face by its own name ("IBM Plex Sans
// Arabic"); registerNelvoFonts maps the short name onto it.
inline constexpr const char* kLatinFontFamily = "Inter";
inline constexpr const char* kArabicFontFamily = "IBMPlexSansArabic";

// Colour roles of the standard controls.
struct NelvoColorScheme {
    QRgb primary = 0;
    QRgb onPrimary = 0;
    QRgb primaryContainer = 0;
    QRgb onPrimaryContainer = 0;
    QRgb secondary = 0;
    QRgb onSecondary = 0;
    QRgb secondaryContainer = 0;
    QRgb onSecondaryContainer = 0;
    QRgb tertiary = 0;
    QRgb surface = 0;
    QRgb onSurface = 0;
    QRgb surfaceContainerHighest = 0;
    QRgb surfaceContainerLow = 0;
    QRgb outline = 0;
    QRgb outlineVariant = 0;
    QRgb error = 0;
    QRgb onError = 0;
    QRgb scrim = 0;
    bool operator==(const NelvoColorScheme&) const = default;
};

struct NelvoBorderSide {
    QRgb color = 0;
    double width = 1;
    bool operator==(const NelvoBorderSide&) const = default;
};

struct NelvoInputTheme {
    QRgb fill = 0;
    int paddingHorizontal = 16;
    int paddingVertical = 12;
    TextStyleSpec label;          // label and hint
    TextStyleSpec floatingLabel;  // the label once it floats above the text
    TextStyleSpec error;
    double radius = 12;
    NelvoBorderSide enabledBorder;
    NelvoBorderSide focusedBorder;
    NelvoBorderSide errorBorder;
    NelvoBorderSide focusedErrorBorder;
    bool operator==(const NelvoInputTheme&) const = default;
};

struct NelvoSurfaceTheme {
    QRgb background = 0;
    QRgb border = 0;
    double radius = 0;
    bool operator==(const NelvoSurfaceTheme&) const = default;
};

struct NelvoDialogTheme {
    NelvoSurfaceTheme surface;
    TextStyleSpec title;
    bool operator==(const NelvoDialogTheme&) const = default;
};

struct NelvoSheetTheme {
    NelvoSurfaceTheme surface;  // radius applies to the top corners only
    QRgb dragHandle = 0;
    int dragHandleWidth = 40;
    int dragHandleHeight = 4;
    bool operator==(const NelvoSheetTheme&) const = default;
};

struct NelvoListRowTheme {
    double radius = 12;
    int paddingHorizontal = 16;
    int paddingVertical = 8;
    QRgb icon = 0;
    QRgb text = 0;
    QRgb selectedForeground = 0;
    QRgb selectedBackground = 0;
    bool operator==(const NelvoListRowTheme&) const = default;
};

struct NelvoDataTableTheme {
    QRgb headingBackground = 0;
    TextStyleSpec heading;
    TextStyleSpec cell;
    int horizontalMargin = 16;
    int columnSpacing = 24;
    int dividerThickness = 1;
    int minRowHeight = 52;
    int maxRowHeight = 64;
    bool operator==(const NelvoDataTableTheme&) const = default;
};

struct NelvoChipTheme {
    QRgb background = 0;
    QRgb selectedBackground = 0;
    QRgb border = 0;
    int paddingHorizontal = 12;
    int paddingVertical = 8;
    double radius = 999;
    TextStyleSpec label;
    bool operator==(const NelvoChipTheme&) const = default;
};

struct NelvoButtonTheme {
    QRgb background = 0;  // 0 when transparent
    QRgb foreground = 0;
    QRgb border = 0;  // 0 when none
    int minHeight = 0;
    TextStyleSpec label;
    bool operator==(const NelvoButtonTheme&) const = default;
};

struct NelvoSegmentedTheme {
    QRgb selectedBackground = 0;
    QRgb selectedForeground = 0;
    QRgb unselectedForeground = 0;
    QRgb border = 0;
    TextStyleSpec label;
    bool operator==(const NelvoSegmentedTheme&) const = default;
};

struct NelvoSwitchTheme {
    QRgb thumbOn = 0;
    QRgb thumbOff = 0;
    QRgb trackOn = 0;
    QRgb trackOff = 0;
    bool operator==(const NelvoSwitchTheme&) const = default;
};

struct NelvoTooltipTheme {
    QRgb background = 0;
    double radius = 8;
    int paddingHorizontal = 10;
    int paddingVertical = 6;
    TextStyleSpec text;
    bool operator==(const NelvoTooltipTheme&) const = default;
};

struct NelvoMenuTheme {
    NelvoSurfaceTheme surface;
    int elevation = 8;
    QRgb shadow = 0;
    TextStyleSpec text;
    bool operator==(const NelvoMenuTheme&) const = default;
};

struct NelvoSnackBarTheme {
    QRgb background = 0;
    double radius = 12;
    TextStyleSpec text;
    QRgb actionText = 0;
    bool operator==(const NelvoSnackBarTheme&) const = default;
};

struct NelvoTabTheme {
    TextStyleSpec selected;
    TextStyleSpec unselected;
    QRgb indicator = 0;
    int indicatorWidth = 2;
    bool operator==(const NelvoTabTheme&) const = default;
};

// The theme of one brightness: tokens, colour roles, font family, density and the looks of the
// standard controls. Built by buildNelvoTheme; the style sheet and palette are made from it.
struct NelvoTheme {
    NelvoThemeTokens tokens;
    NelvoColorScheme colorScheme;
    QString fontFamily;
    // Visual density steps (0 standard, -1 one step denser); one step is 4 logical pixels.
    int densityHorizontal = 0;
    int densityVertical = 0;
    std::array<TextStyleSpec, kNelvoTextStyleCount> textStyles{};
    QRgb pageBackground = 0;
    QRgb divider = 0;
    int dividerThickness = 1;
    NelvoInputTheme input;
    NelvoSurfaceTheme card;
    NelvoDialogTheme dialog;
    NelvoSheetTheme bottomSheet;
    NelvoListRowTheme listRow;
    NelvoDataTableTheme dataTable;
    NelvoChipTheme chip;
    double buttonRadius = 12;
    NelvoButtonTheme filledButton;
    NelvoButtonTheme outlinedButton;
    NelvoButtonTheme textButton;
    QRgb iconButtonColor = 0;
    NelvoSegmentedTheme segmented;
    NelvoSwitchTheme switches;
    NelvoTooltipTheme tooltip;
    NelvoMenuTheme menu;
    NelvoSnackBarTheme snackBar;
    QRgb progressIndicator = 0;
    QRgb progressTrack = 0;
    NelvoTabTheme tabs;
    // The size of plain control text, in logical pixels (13 before any text scaling).
    int baseFontPixelSize = 13;

    const TextStyleSpec& textStyle(NelvoTextStyle style) const {
        return textStyles[static_cast<std::size_t>(style)];
    }
    Brightness brightness() const { return tokens.brightness(); }
    bool operator==(const NelvoTheme&) const = default;

    // The theme the running application applies (ThemeController); the light English theme when
    // no controller has applied one yet. Widgets read it when they paint.
    static const NelvoTheme& current();
};

// The theme of a brightness for a language code ("ar" gives the Arabic face) and a density setting
// ("compact" is one step denser; any other value is the standard density). Pure.
NelvoTheme buildNelvoTheme(Brightness brightness, const QString& languageCode,
                           const QString& density = QStringLiteral("comfortable"));

// The same theme with every text size multiplied by `factor` (the user's text scale); 1.0 leaves
// it exactly as it was.
NelvoTheme scaleNelvoThemeText(NelvoTheme theme, double factor);

// The font family of a language code.
QString fontFamilyForLanguage(const QString& languageCode);

}  // namespace nelvo

namespace nelvo {
// Makes `theme` the one NelvoTheme::current returns. ThemeController calls it before it restyles
// the application; nothing else should.
void setCurrentNelvoTheme(const NelvoTheme& theme);
}  // namespace nelvo
