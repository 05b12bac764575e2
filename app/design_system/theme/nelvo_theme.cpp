/*
 * Builds the complete look of the application from a brightness, a language code and a density,
 * and holds the one theme in use. The resolved tokens feed the colour roles, the text styles and
 * each control's look, so a theme is a plain value that can be copied, compared and scaled.
 * Scaling works on a finished theme and changes text sizes only. Publishing a theme replaces the
 * shared copy that widgets read, and a light English theme is created if someone reads before
 * that.
 */
#include "design_system/theme/nelvo_theme.h"

#include "design_system/theme/nelvo_colors.h"

#include <optional>

namespace nelvo {

namespace {

using S = NelvoTextStyle;

// Fills the table that NelvoTheme::textStyle reads, using the enum value as the index. A style
// without a set call here would stay at the TextStyleSpec defaults, whose colour 0 is fully
// transparent.
std::array<TextStyleSpec, kNelvoTextStyleCount> textStylesFor(const NelvoThemeTokens& t) {
    std::array<TextStyleSpec, kNelvoTextStyleCount> styles{};
    auto set = [&](S style, double size, int weight, double spacing, double height, QRgb color) {
        styles[static_cast<std::size_t>(style)] = TextStyleSpec{size, weight, spacing, height, color};
    };
    set(S::displayLarge, 57, 700, -0.25, 1.12, t.textPrimary);
    set(S::displayMedium, 45, 700, 0, 1.16, t.textPrimary);
    set(S::displaySmall, 36, 600, 0, 1.22, t.textPrimary);
    set(S::headlineLarge, 28, 700, -0.2, 1.25, t.textPrimary);
    set(S::headlineMedium, 24, 700, -0.2, 1.29, t.textPrimary);
    set(S::headlineSmall, 20, 600, -0.1, 1.33, t.textPrimary);
    set(S::titleLarge, 17, 600, -0.1, 1.35, t.textPrimary);
    set(S::titleMedium, 15, 600, 0, 1.4, t.textPrimary);
    set(S::titleSmall, 13, 600, 0.1, 1.43, t.textPrimary);
    set(S::bodyLarge, 15, 400, 0, 1.5, t.textPrimary);
    set(S::bodyMedium, 13, 400, 0, 1.5, t.textSecondary);
    set(S::bodySmall, 11, 400, 0.4, 1.55, t.textMuted);
    set(S::labelLarge, 13, 600, 0.1, 1.43, t.textPrimary);
    set(S::labelMedium, 11, 500, 0.5, 1.45, t.textSecondary);
    set(S::labelSmall, 10, 500, 0.5, 1.45, t.textMuted);
    return styles;
}

NelvoColorScheme colorSchemeFor(const NelvoThemeTokens& t) {
    NelvoColorScheme c;
    c.primary = t.brand;
    c.onPrimary = nelvo_colors::kWhite;
    c.primaryContainer = t.brandSoft;
    c.onPrimaryContainer = t.textPrimary;
    c.secondary = t.accent;
    c.onSecondary = nelvo_colors::kWhite;
    // The same accent is laid on more strongly in the dark theme, 0.25 against 0.08 in the light
    // one.
    c.secondaryContainer = withOpacity(t.accent, t.isDark ? 0.25 : 0.08);
    c.onSecondaryContainer = t.textPrimary;
    // The tonal tertiary of the brand seed's generated scheme, which no token replaces.
    c.tertiary = t.isDark ? 0xFFE3BADA : 0xFF75546F;
    c.surface = t.surface;
    c.onSurface = t.textPrimary;
    c.surfaceContainerHighest = t.surfaceAlt;
    c.surfaceContainerLow = t.surfaceMuted;
    c.outline = t.border;
    c.outlineVariant = t.borderStrong;
    c.error = nelvo_colors::kRed;
    c.onError = nelvo_colors::kWhite;
    c.scrim = withOpacity(nelvo_colors::kBlack, 0.6);
    return c;
}

// Holds the shared theme for both the reader and the setter below. It is created on first use, so
// it does not depend on static initialisation order, and an empty optional means no theme has been
// applied or asked for yet.
std::optional<NelvoTheme>& currentSlot() {
    static std::optional<NelvoTheme> slot;
    return slot;
}

}  // namespace

// Only the exact code "ar" selects the Arabic face; a regional form such as "ar-EG" gets the Latin
// one.
QString fontFamilyForLanguage(const QString& languageCode) {
    return QString::fromLatin1(languageCode == QLatin1String("ar") ? kArabicFontFamily : kLatinFontFamily);
}

NelvoTheme buildNelvoTheme(Brightness brightness, const QString& languageCode, const QString& density) {
    const NelvoThemeTokens t = NelvoThemeTokens::resolve(brightness);
    const bool dark = t.isDark;
    NelvoTheme theme;
    theme.tokens = t;
    theme.colorScheme = colorSchemeFor(t);
    theme.fontFamily = fontFamilyForLanguage(languageCode);
    // The match is exact and case-sensitive. Compact sets both densities to -1, which is 4 logical
    // pixels tighter.
    const bool compact = density == QLatin1String("compact");
    theme.densityHorizontal = compact ? -1 : 0;
    theme.densityVertical = compact ? -1 : 0;
    theme.textStyles = textStylesFor(t);
    theme.pageBackground = t.background;
    theme.divider = t.border;
    theme.dividerThickness = 1;

    NelvoInputTheme& in = theme.input;
    in.fill = dark ? nelvo_colors::kDarkFieldFill : t.surfaceMuted;
    in.paddingHorizontal = 16;
    in.paddingVertical = 12;
    in.label = TextStyleSpec{13, 400, 0, 1.4, t.textSecondary};
    in.floatingLabel = TextStyleSpec{12, 500, 0, 1.2, t.brand};
    in.error = TextStyleSpec{11, 400, 0, 1.3, nelvo_colors::kRed};
    in.radius = 12;
    in.enabledBorder = {t.borderStrong, 1};
    in.focusedBorder = {t.brand, 1.5};
    in.errorBorder = {nelvo_colors::kRed, 1};
    in.focusedErrorBorder = {nelvo_colors::kRed, 1.5};

    // These initialisers, here and below, fill members by position. Reordering or inserting a
    // field in the matching struct can shift values without a compile error, since colours and
    // integer sizes convert to each other.
    theme.card = {t.surface, t.border, 16};
    theme.dialog = {{t.surface, t.border, 20}, TextStyleSpec{17, 700, 0, 1.35, t.textPrimary}};
    theme.bottomSheet = {{t.surface, t.border, 28}, t.textMuted, 40, 4};
    theme.listRow = {
        12, 16, 8, t.textSecondary, t.textPrimary, t.brand, withOpacity(t.brand, dark ? 0.18 : 0.08)};
    theme.dataTable = {t.brandSoft,
                       TextStyleSpec{12, 700, 0.5, 1.3, t.textPrimary},
                       TextStyleSpec{13, 400, 0, 1.4, t.textPrimary},
                       16,
                       24,
                       1,
                       52,
                       64};
    theme.chip = {t.brandSoft, withOpacity(t.brand, dark ? 0.24 : 0.20),     t.border, 12, 8,
                  999,         TextStyleSpec{12, 500, 0, 1.3, t.textPrimary}};
    theme.buttonRadius = 12;
    theme.filledButton = {t.brand, nelvo_colors::kWhite, 0, 48,
                          TextStyleSpec{14, 600, 0.2, 1.2, nelvo_colors::kWhite}};
    // The leading 0 is a transparent background. The text button below also passes 0 for its
    // border and minimum height, meaning no border and no minimum.
    theme.outlinedButton = {0, t.brand, t.borderStrong, 44, TextStyleSpec{13, 600, 0, 1.2, t.brand}};
    theme.textButton = {0, t.brand, 0, 0, TextStyleSpec{13, 600, 0, 1.2, t.brand}};
    theme.iconButtonColor = t.textSecondary;
    theme.segmented = {withOpacity(t.brand, dark ? 0.24 : 0.10), t.brand, t.textSecondary, t.border,
                       TextStyleSpec{12, 600, 0, 1.2, t.textSecondary}};
    theme.switches = {nelvo_colors::kWhite, t.textMuted, t.brand, t.borderStrong};
    theme.tooltip = {dark ? nelvo_colors::kTooltipDark : nelvo_colors::kTooltipLight, 8, 10, 6,
                     TextStyleSpec{11, 400, 0, 1.3, nelvo_colors::kTooltipText}};
    theme.menu = {{t.surfaceAlt, t.border, 16},
                  8,
                  withOpacity(nelvo_colors::kBlack, 0.3),
                  TextStyleSpec{13, 400, 0, 1.4, t.textPrimary}};
    theme.snackBar = {dark ? nelvo_colors::kTooltipDark : nelvo_colors::kTooltipLight, 12,
                      TextStyleSpec{13, 400, 0, 1.4, nelvo_colors::kTooltipText},
                      nelvo_colors::kNotificationAction};
    theme.progressIndicator = t.brand;
    theme.progressTrack = t.brandSoft;
    theme.tabs = {TextStyleSpec{13, 600, 0, 1.2, t.brand}, TextStyleSpec{13, 500, 0, 1.2, t.textMuted},
                  t.brand, 2};
    return theme;
}

// The reference points into the shared slot. A later setCurrentNelvoTheme assigns over the same
// object, so a kept reference shows the new values; copy the theme to hold on to the old ones.
const NelvoTheme& NelvoTheme::current() {
    auto& slot = currentSlot();
    if (!slot) {
        slot = buildNelvoTheme(Brightness::light, QStringLiteral("en"));
    }
    return *slot;
}

void setCurrentNelvoTheme(const NelvoTheme& theme) {
    currentSlot() = theme;
}

// Works on its own copy, so the caller's theme is untouched. Factors multiply when applied
// repeatedly: 13 scaled by 1.5 is 19.5, and scaling that result again gives 29.25. Start from an
// unscaled theme whenever the factor changes.
NelvoTheme scaleNelvoThemeText(NelvoTheme theme, double factor) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // factors; the theme then comes back unchanged.
    if (factor == 1.0 || !(factor > 0.0)) {
        return theme;
    }
    // Letter spacing, paddings and minimum heights keep their values. Line height is a multiple of
    // the size, so it follows without being touched.
    const auto scale = [factor](TextStyleSpec& spec) { spec.size *= factor; };
    for (TextStyleSpec& spec : theme.textStyles) {
        scale(spec);
    }
    // Control text has its own specs outside textStyles, so each is listed by hand. A
    // TextStyleSpec added to a control's theme must be added here too, or it will ignore the
    // user's text scale.
    for (TextStyleSpec* spec :
         {&theme.input.label, &theme.input.floatingLabel, &theme.input.error, &theme.dialog.title,
          &theme.dataTable.heading, &theme.dataTable.cell, &theme.chip.label, &theme.filledButton.label,
          &theme.outlinedButton.label, &theme.textButton.label, &theme.segmented.label, &theme.tooltip.text,
          &theme.menu.text, &theme.snackBar.text, &theme.tabs.selected, &theme.tabs.unselected}) {
        scale(*spec);
    }
    // This size is an integer, so it is rounded here, while the specs keep their fractions: at
    // 1.25 it goes from 13 to 16, but a 13 spec becomes 16.25.
    theme.baseFontPixelSize = qMax(1, qRound(theme.baseFontPixelSize * factor));
    return theme;
}

}  // namespace nelvo
