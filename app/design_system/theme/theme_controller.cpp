/*
 * Turns the stored settings into a light and a dark theme and pushes the one in force to the
 * application. Setters compare first and call apply() when something relevant changed; apply()
 * rebuilds both themes, publishes the current one, restyles the application and then emits
 * themeChanged(). Construction applies nothing.
 */
#include "design_system/theme/theme_controller.h"

#include "design_system/fonts/nelvo_fonts.h"
#include "design_system/theme/nelvo_style_sheet.h"

#include <QApplication>
#include <QFont>

namespace nelvo {

ThemeController::ThemeController(QApplication* application, QObject* parent)
    : QObject(parent), application_(application) {
    // Built here so that theme() and tokens() already return usable values before the first
    // apply(). The text scale is left out, which changes nothing while it is still 1.0.
    light_ = buildNelvoTheme(Brightness::light, languageCode_, density_);
    dark_ = buildNelvoTheme(Brightness::dark, languageCode_, density_);
}

ThemeController::~ThemeController() = default;

Brightness ThemeController::brightness() const {
    switch (mode_) {
        case ThemeMode::light:
            return Brightness::light;
        case ThemeMode::dark:
            return Brightness::dark;
        case ThemeMode::system:
            break;
    }
    // Reached in system mode, whose case breaks out of the switch instead of returning.
    return systemBrightness_;
}

void ThemeController::setMode(ThemeMode mode) {
    if (mode_ != mode) {
        mode_ = mode;
        apply();
    }
}

namespace {

// An empty code counts as "system". Normalising before the comparison means a switch from "system"
// to "en" rebuilds nothing.
QString themeLanguageCode(const QString& languageCode) {
    return languageCode == QLatin1String("system") || languageCode.isEmpty() ? QStringLiteral("en")
                                                                             : languageCode;
}

}  // namespace

void ThemeController::configure(ThemeMode mode, const QString& languageCode, const QString& density,
                                double textScale) {
    const QString code = themeLanguageCode(languageCode);
    // A scale of zero or less keeps the current one: 0 after 1.25 stays 1.25.
    const double scale = textScale > 0.0 ? textScale : textScale_;
    if (applied_ && mode == mode_ && code == languageCode_ && density == density_ && scale == textScale_) {
        return;
    }
    mode_ = mode;
    languageCode_ = code;
    density_ = density;
    textScale_ = scale;
    apply();
}

void ThemeController::setLanguageCode(const QString& languageCode) {
    const QString code = themeLanguageCode(languageCode);
    if (languageCode_ != code) {
        languageCode_ = code;
        apply();
    }
}

void ThemeController::setDensity(const QString& density) {
    if (density_ != density) {
        density_ = density;
        apply();
    }
}

void ThemeController::setSystemBrightness(Brightness brightness) {
    if (systemBrightness_ != brightness) {
        systemBrightness_ = brightness;
        // The value is stored in a fixed mode too, so a later switch to system mode uses the
        // latest report.
        if (mode_ == ThemeMode::system) {
            apply();
        }
    }
}

void ThemeController::apply() {
    applied_ = true;
    light_ = scaleNelvoThemeText(buildNelvoTheme(Brightness::light, languageCode_, density_), textScale_);
    dark_ = scaleNelvoThemeText(buildNelvoTheme(Brightness::dark, languageCode_, density_), textScale_);
    const NelvoTheme& current = theme();
    // Published before the restyling and the signal, so that code run by either already reads the
    // new theme.
    setCurrentNelvoTheme(current);
    if (application_ != nullptr) {
        registerNelvoFonts();
        QFont font(current.fontFamily);
        font.setPixelSize(current.baseFontPixelSize);
        QApplication::setFont(font);
        QApplication::setPalette(buildNelvoPalette(current));
        application_->setStyleSheet(buildNelvoStyleSheet(current));
    }
    emit themeChanged();
}

}  // namespace nelvo
