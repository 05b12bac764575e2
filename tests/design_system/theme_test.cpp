/*
 * Follows the theme from its colour tables through the built theme and its style sheet text to the
 * running application. The first tests compare plain values returned by the builders, and the font
 * test checks which family Qt really picks. The controller tests change state shared by the whole
 * process, namely the application's palette, font and style sheet and the current theme, so they
 * end by resetting the style sheet, the palette and the current theme.
 */
#include "design_system/fonts/nelvo_fonts.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/theme/theme_controller.h"

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

TEST(NelvoThemeTokensTest, ResolvesTheTableOfEachBrightness) {
    const NelvoThemeTokens light = NelvoThemeTokens::resolve(Brightness::light);
    const NelvoThemeTokens dark = NelvoThemeTokens::resolve(Brightness::dark);
    // Colours are written as 0xAARRGGBB, so a leading FF is fully opaque.
    EXPECT_EQ(light.background, 0xFFF5F7FFu);
    EXPECT_EQ(dark.background, 0xFF080C1Au);
    EXPECT_EQ(light.surface, 0xFFFFFFFFu);
    EXPECT_EQ(dark.surface, 0xFF111729u);
    EXPECT_EQ(light.textPrimary, 0xFF080C1Au);
    EXPECT_EQ(dark.textPrimary, 0xFFEEF0FFu);
    EXPECT_EQ(dark.borderStrong, 0xFF2D3A6Au);
    EXPECT_EQ(light.dangerSoft, 0xFFFEE2E2u);
    EXPECT_EQ(dark.infoSoft, 0xFF0F1F4Au);
    EXPECT_FALSE(light.isDark);
    EXPECT_TRUE(dark.isDark);
    // The soft brand tint is one colour at two opacities: 8 % (20/255) light, 14 % (36/255) dark.
    EXPECT_EQ(light.brandSoft, 0x142F5BFFu);
    // 14 % of 255 is 35.7, rounded to 36 or 0x24; 8 % is 20.4, rounded to 20 or 0x14.
    EXPECT_EQ(dark.brandSoft, 0x242F5BFFu);
}

// The code is matched exactly. "AR" and "ar-EG" get the Latin family, so a caller must pass the
// bare lower-case "ar" to get the Arabic one.
TEST(NelvoThemeTest, FontFamilyFollowsTheLanguageCode) {
    const struct {
        const char* code;
        const char* family;
    } cases[] = {{"ar", "IBMPlexSansArabic"},
                 {"en", "Inter"},
                 {"fr", "Inter"},
                 {"ny", "Inter"},
                 {"pt", "Inter"},
                 {"AR", "Inter"},
                 {"ar-EG", "Inter"}};
    for (const auto& c : cases) {
        EXPECT_EQ(buildNelvoTheme(Brightness::light, QString::fromLatin1(c.code)).fontFamily,
                  QString::fromLatin1(c.family))
            << c.code;
    }
}

TEST(NelvoThemeTest, OnlyCompactDensityIsDenser) {
    EXPECT_EQ(buildNelvoTheme(Brightness::light, "en", "compact").densityVertical, -1);
    EXPECT_EQ(buildNelvoTheme(Brightness::light, "en", "compact").densityHorizontal, -1);
    // An empty, unknown or differently capitalised name is no error: it gives the normal density
    // of 0.
    for (const char* other : {"comfortable", "standard", "", "Compact"}) {
        const NelvoTheme theme = buildNelvoTheme(Brightness::light, "en", QString::fromLatin1(other));
        EXPECT_EQ(theme.densityVertical, 0) << other;
        EXPECT_EQ(theme.densityHorizontal, 0) << other;
    }
}

TEST(NelvoThemeTest, ControlLooksComeFromTheTokens) {
    const NelvoTheme dark = buildNelvoTheme(Brightness::dark, "en");
    const NelvoTheme light = buildNelvoTheme(Brightness::light, "en");
    // The dark field fill and the dark raised surface are the same colour.
    EXPECT_EQ(dark.input.fill, 0xFF141A30u);
    // The fill comes from a different token in each brightness: surfaceAlt in dark, surfaceMuted
    // in light.
    EXPECT_EQ(dark.input.fill, dark.tokens.surfaceAlt);
    EXPECT_EQ(light.input.fill, light.tokens.surfaceMuted);
    EXPECT_EQ(light.input.focusedBorder, (NelvoBorderSide{nelvo_colors::kBrand, 1.5}));
    // Tooltips and snack bars are dark in both brightnesses.
    EXPECT_EQ(light.tooltip.background, 0xFF0E1328u);
    EXPECT_EQ(dark.tooltip.background, 0xFF1E2845u);
    EXPECT_EQ(light.snackBar.actionText, 0xFF6B8FFFu);
    EXPECT_EQ(light.colorScheme.secondaryContainer, withOpacity(nelvo_colors::kAccent, 0.08));
    EXPECT_EQ(dark.colorScheme.secondaryContainer, withOpacity(nelvo_colors::kAccent, 0.25));
    EXPECT_EQ(light.textStyle(NelvoTextStyle::bodyMedium).color, light.tokens.textSecondary);
    EXPECT_EQ(light.textStyle(NelvoTextStyle::displayLarge),
              (TextStyleSpec{57, 700, -0.25, 1.12, light.tokens.textPrimary}));
    EXPECT_EQ(buildNelvoTheme(Brightness::dark, "en"), dark) << "the builder is pure";
}

TEST(NelvoThemeTest, StyleSheetCarriesTheBrightnessColours) {
    const QString light = buildNelvoStyleSheet(buildNelvoTheme(Brightness::light, "en"));
    const QString dark = buildNelvoStyleSheet(buildNelvoTheme(Brightness::dark, "en"));
    EXPECT_TRUE(light.contains(cssColor(0xFFF5F7FF)));
    EXPECT_TRUE(dark.contains(cssColor(0xFF080C1A)));
    // The light background must be absent too, which shows that the colours are replaced and not
    // merely added to.
    EXPECT_FALSE(dark.contains(cssColor(0xFFF5F7FF)));
    // The alpha byte moves from the front to the end and stays on the 0 to 255 scale: 0x14 is 20,
    // 0x2F is 47, 0x5B is 91 and 0xFF is 255.
    EXPECT_EQ(cssColor(0x142F5BFF), QStringLiteral("rgba(47, 91, 255, 20)"));
}

TEST(NelvoFontsTest, EmbeddedFacesLoadAndTheArabicNameResolvesToPlex) {
    const NelvoFontRegistration& fonts = registerNelvoFonts();
    EXPECT_TRUE(fonts.failed.isEmpty()) << fonts.failed.join(", ").toStdString();
    EXPECT_TRUE(fonts.families.contains("Inter"));
    EXPECT_TRUE(fonts.families.contains(kArabicFontFileFamily));
    QFont arabic(QString::fromLatin1(kArabicFontFamily));
    // QFont::family() would just repeat the requested name. QFontInfo tells which family was
    // matched, so a silent fallback to another font fails here.
    EXPECT_EQ(QFontInfo(arabic).family(), QString::fromLatin1(kArabicFontFileFamily));
    EXPECT_EQ(QFontInfo(QFont("Inter")).family(), QStringLiteral("Inter"));
}

TEST(ThemeControllerTest, SwitchesThemeWithoutRestartAndAppliesItToTheApplication) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController controller(app);
    controller.setMode(ThemeMode::light);
    controller.apply();
    // The spy starts after the first apply(), so the count below covers the switch to dark alone.
    QSignalSpy changed(&controller, &ThemeController::themeChanged);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFF5F7FFu);

    controller.setMode(ThemeMode::dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller.tokens().background, 0xFF080C1Au);
    // The current theme is held outside the controller, so it is checked separately from
    // controller.tokens().
    EXPECT_EQ(NelvoTheme::current().tokens.background, 0xFF080C1Au);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF080C1Au);
    EXPECT_TRUE(app->styleSheet().contains(cssColor(0xFF080C1A)));

    controller.setLanguageCode("ar");
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("IBMPlexSansArabic"));
    controller.setLanguageCode("system");
    // languageCode() gives the language that "system" was resolved to, not the word itself.
    EXPECT_EQ(controller.languageCode(), QStringLiteral("en"));
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Inter"));

    controller.setMode(ThemeMode::system);
    // In system mode the brightness follows this value, so the theme leaves dark without a call to
    // setMode(light).
    controller.setSystemBrightness(Brightness::light);
    EXPECT_EQ(controller.brightness(), Brightness::light);
    // Taken once mode and brightness have settled, so a difference can only come from the repeated
    // setMode() below.
    const int before = changed.count();
    controller.setMode(ThemeMode::system);  // unchanged: nothing happens
    EXPECT_EQ(changed.count(), before);

    // The application outlives this test, and later tests in the same process would otherwise
    // start with the colours set here.
    app->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
    setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, "en"));
}

TEST(ThemeControllerTest, TextScaleMultipliesEveryTextSizeAndOneLeavesThemUntouched) {
    const NelvoTheme plain = buildNelvoTheme(Brightness::light, "en");
    EXPECT_EQ(scaleNelvoThemeText(plain, 1.0), plain);

    const NelvoTheme scaled = scaleNelvoThemeText(plain, 1.3);
    EXPECT_DOUBLE_EQ(scaled.textStyle(NelvoTextStyle::bodyMedium).size,
                     plain.textStyle(NelvoTextStyle::bodyMedium).size * 1.3);
    EXPECT_DOUBLE_EQ(scaled.filledButton.label.size, plain.filledButton.label.size * 1.3);
    EXPECT_DOUBLE_EQ(scaled.input.label.size, plain.input.label.size * 1.3);
    // The base size is a whole number of pixels: 13 * 1.3 is 16.9, rounded to 17. The text sizes
    // above keep their fractions.
    EXPECT_EQ(scaled.baseFontPixelSize, 17);
    EXPECT_TRUE(buildNelvoStyleSheet(scaled).contains(QStringLiteral("font-size: 17px")));

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController controller(app);
    // One call sets mode, language, density and text scale and applies them, with no separate
    // apply().
    controller.configure(ThemeMode::system, "en", "comfortable", 1.3);
    EXPECT_EQ(QApplication::font().pixelSize(), 17);
    controller.configure(ThemeMode::system, "en", "comfortable", 1.0);
    // The scale works from the unscaled size. Applied to the size in use, 1.0 would leave the font
    // at 17.
    EXPECT_EQ(QApplication::font().pixelSize(), 13);
    app->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
    setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, "en"));
}

}  // namespace
}  // namespace nelvo
