#pragma once

#include "design_system/theme/nelvo_theme.h"
#include "design_system/theme/theme_controller.h"
#include "l10n/locale_controller.h"

#include <QApplication>
#include <QPalette>

namespace nelvo::test {

// One language and a theme (light unless asked) for the whole application while a screen is
// shown; the defaults come back afterwards.
class ScreenshotLook {
public:
    explicit ScreenshotLook(const char* language, ThemeMode mode = ThemeMode::light)
        : theme_(qobject_cast<QApplication*>(QCoreApplication::instance())),
          locale_(AppLocale::parse(QString::fromLatin1(language))) {
        theme_.setMode(mode);
        theme_.setLanguageCode(QString::fromLatin1(language));
        theme_.apply();
        locale_.installForApplication();
    }
    ~ScreenshotLook() {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
        setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, QStringLiteral("en")));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
    ScreenshotLook(const ScreenshotLook&) = delete;
    ScreenshotLook& operator=(const ScreenshotLook&) = delete;

private:
    ThemeController theme_;
    LocaleController locale_;
};

}  // namespace nelvo::test
