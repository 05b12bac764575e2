#pragma once

#include "design_system/theme/nelvo_theme.h"

#include <QObject>
#include <QString>

class QApplication;

namespace nelvo {

// How the brightness is chosen: follow the system, or always light or dark.
enum class ThemeMode { system, light, dark };

// Holds the settings the look depends on (theme mode, language, density), builds the light and the
// dark theme from them and applies the one in force to the application (palette, style sheet and
// font) while it runs, so a change of setting restyles every open screen without a restart.
class ThemeController final : public QObject {
    Q_OBJECT

public:
    // `application` may be null: the controller then only builds and publishes the theme.
    explicit ThemeController(QApplication* application, QObject* parent = nullptr);
    ~ThemeController() override;

    ThemeMode mode() const { return mode_; }
    const QString& languageCode() const { return languageCode_; }
    const QString& density() const { return density_; }
    double textScale() const { return textScale_; }
    Brightness systemBrightness() const { return systemBrightness_; }

    // The brightness in force and its theme.
    Brightness brightness() const;
    const NelvoTheme& theme() const { return brightness() == Brightness::dark ? dark_ : light_; }
    const NelvoThemeTokens& tokens() const { return theme().tokens; }
    const NelvoTheme& lightTheme() const { return light_; }
    const NelvoTheme& darkTheme() const { return dark_; }

    void setMode(ThemeMode mode);
    // The settings' language code; "system" reaches the theme as "en".
    void setLanguageCode(const QString& languageCode);
    void setDensity(const QString& density);
    // All four at once (the settings of the device), applied once when any of them changed or when
    // nothing was applied yet. The text scale multiplies every text size; 1.0 scales nothing.
    void configure(ThemeMode mode, const QString& languageCode, const QString& density, double textScale);
    // What the platform asks for while the mode is "system" (the platform integration reports it).
    void setSystemBrightness(Brightness brightness);

    // Builds both themes again and applies the one in force. The setters call it when something
    // changed; call it once after construction.
    void apply();

signals:
    void themeChanged();

private:
    QApplication* application_;
    ThemeMode mode_ = ThemeMode::system;
    QString languageCode_ = QStringLiteral("en");
    QString density_ = QStringLiteral("comfortable");
    double textScale_ = 1.0;
    bool applied_ = false;
    Brightness systemBrightness_ = Brightness::light;
    NelvoTheme light_;
    NelvoTheme dark_;
};

}  // namespace nelvo
