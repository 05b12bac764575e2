/*
 * Builds a complete colour set for light and one for dark, and picks one by brightness. Brand,
 * accent and the strong status colours come from shared constants and are the same in both sets,
 * while surfaces, texts, borders and the soft status fills differ. A token left unassigned in a
 * builder would keep its default 0, fully transparent black, so a new field needs a value in both.
 */
#include "design_system/theme/nelvo_theme_tokens.h"

#include "design_system/theme/nelvo_colors.h"

namespace nelvo {

namespace {

NelvoThemeTokens lightTokens() {
    NelvoThemeTokens t;
    t.background = 0xFFF5F7FF;
    t.surface = 0xFFFFFFFF;
    t.surfaceAlt = 0xFFF5F7FF;
    t.surfaceMuted = 0xFFEBEEFF;
    t.brand = nelvo_colors::kBrand;
    t.brandStrong = nelvo_colors::kBrandStrong;
    t.accent = nelvo_colors::kAccent;
    t.textPrimary = 0xFF080C1A;
    t.textSecondary = 0xFF3D4875;
    t.textMuted = 0xFF7B85AA;
    t.border = 0xFFDDE3FF;
    t.borderStrong = 0xFFBBC5FF;
    // A translucent tint, unlike the opaque soft status fills, so the surface behind it affects
    // how it looks.
    t.brandSoft = withOpacity(nelvo_colors::kBrand, 0.08);
    t.success = nelvo_colors::kGreen;
    t.successSoft = 0xFFDCFCE7;
    t.warning = nelvo_colors::kAmber;
    t.warningSoft = 0xFFFEF3C7;
    t.danger = nelvo_colors::kRed;
    t.dangerSoft = 0xFFFEE2E2;
    t.info = nelvo_colors::kInfo;
    t.infoSoft = 0xFFDBEAFE;
    t.isDark = false;
    return t;
}

NelvoThemeTokens darkTokens() {
    NelvoThemeTokens t;
    t.background = 0xFF080C1A;
    t.surface = 0xFF111729;
    t.surfaceAlt = 0xFF141A30;
    t.surfaceMuted = 0xFF0E1328;
    t.brand = nelvo_colors::kBrand;
    t.brandStrong = nelvo_colors::kBrandStrong;
    t.accent = nelvo_colors::kAccent;
    t.textPrimary = 0xFFEEF0FF;
    t.textSecondary = 0xFFA0ABCC;
    t.textMuted = 0xFF5B6488;
    t.border = 0xFF1E2845;
    t.borderStrong = 0xFF2D3A6A;
    // Opacity 0.14 against 0.08 in the light set.
    t.brandSoft = withOpacity(nelvo_colors::kBrand, 0.14);
    t.success = nelvo_colors::kGreen;
    t.successSoft = 0xFF052E16;
    t.warning = nelvo_colors::kAmber;
    t.warningSoft = 0xFF422006;
    t.danger = nelvo_colors::kRed;
    t.dangerSoft = 0xFF3D0A0A;
    t.info = nelvo_colors::kInfo;
    t.infoSoft = 0xFF0F1F4A;
    t.isDark = true;
    return t;
}

}  // namespace

NelvoThemeTokens NelvoThemeTokens::resolve(Brightness brightness) {
    return brightness == Brightness::dark ? darkTokens() : lightTokens();
}

}  // namespace nelvo
