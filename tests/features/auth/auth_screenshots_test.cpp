// Renders the sign-in and change-password pages in light, dark and Arabic into
// <build>/screenshots/ for people to look at.
#include "login_page_fixture.h"

#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/theme_controller.h"
#include "features/auth/presentation/change_password_page.h"
#include "l10n/locale_controller.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// The folder sits beside the directory of the test binary, not under the working directory, so the
// pictures land in the same place wherever the test is started from. mkpath also succeeds when the
// folder already exists, and absolutePath takes the ".." out of the result.
QString screenshotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Applies a theme and a language to the whole application for one picture, and gives the
// application its plain look back afterwards.
class ScreenshotLook {
public:
    // One language code feeds both the theme and the locale, so the texts and the theme of a
    // picture cannot disagree about the language.
    ScreenshotLook(ThemeMode mode, const char* language)
        : theme_(qobject_cast<QApplication*>(QCoreApplication::instance())),
          locale_(AppLocale::parse(QString::fromLatin1(language))) {
        theme_.setMode(mode);
        theme_.setLanguageCode(QString::fromLatin1(language));
        theme_.apply();
        locale_.installForApplication();
    }
    // Style sheet, palette, current theme and layout direction belong to the whole process.
    // Without this reset a dark or right-to-left variant would leak into the tests that run after
    // it in the same binary.
    ~ScreenshotLook() {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
        setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, QStringLiteral("en")));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

private:
    ThemeController theme_;
    LocaleController locale_;
};

// The assertion leaves just this function: if a picture cannot be saved, the test is marked as
// failed but its loop goes on with the next variant.
void settleAndSave(QWidget& widget, const QString& name) {
    QTest::qWait(350);  // label floats and colour changes finish first
    ASSERT_TRUE(widget.grab().save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

TEST_F(LoginPageTest, ScreenshotsOfTheSignInPage) {
    struct Variant {
        const char* name;
        ThemeMode mode;
        const char* language;
        QSize size;
        bool refused;
    };
    const Variant variants[] = {
        {"login-en-light", ThemeMode::light, "en", {1280, 800}, true},
        {"login-en-dark", ThemeMode::dark, "en", {1280, 800}, false},
        {"login-ar-rtl", ThemeMode::light, "ar", {1280, 800}, true},
        {"login-en-compact", ThemeMode::light, "en", {800, 900}, false},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        freshDevice();
        // Declared before the page, so the page is destroyed first and the plain look comes back
        // when there is no page left to restyle.
        ScreenshotLook look(v.mode, v.language);
        storedSettings();
        restore();
        LoginPage shown(&state());
        shown.resize(v.size);
        shown.show();
        shown.form()->tenantField()->editor()->setText("ACME");
        shown.form()->credentialField()->editor()->setText("owner@acme.test");
        if (v.refused) {
            // The answer has to be scripted before the click, and the locked code is one that
            // gives the severe banner.
            service.script("POST", "/auth/login",
                           FakeResponse::json(423, {{"message", "Locked"}, {"error_code", "auth_locked"}}));
            shown.form()->passwordField()->editor()->setText("wrong-password");
            shown.form()->submitButton()->click();
            // The refusal arrives asynchronously; grabbing the page earlier would give a picture
            // without its banner.
            ASSERT_TRUE(waitUntil([&] { return !shown.hero()->banner()->isHidden(); }));
        }
        settleAndSave(shown, QString::fromLatin1(v.name));
    }
}

TEST_F(LoginPageTest, ScreenshotOfTheChangePasswordPage) {
    ScreenshotLook look(ThemeMode::light, "en");
    restore();
    ChangePasswordPage shown(&state());
    shown.resize(1280, 800);
    shown.show();
    shown.currentField()->editor()->setText("acme-owner-2025");
    // Twelve characters with upper case, lower case, a digit and punctuation, so the picture shows
    // a full meter and a met checklist.
    QTest::keyClicks(shown.newField()->editor(), "Acme-store-2");
    settleAndSave(shown, QStringLiteral("change-password-en-light"));
}

}  // namespace
}  // namespace nelvo::test
