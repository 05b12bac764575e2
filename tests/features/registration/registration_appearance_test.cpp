// The registration page in the looks people use (light and dark, English, French and Arabic, wide
// and narrow): live theme and language switches, and pictures in <build>/screenshots/ to look at.
#include "registration_page_fixture.h"

#include "design_system/theme/theme_controller.h"
#include "features/auth/presentation/registration/registration_error_banner.h"
#include "features/auth/presentation/registration/registration_more_details_tile.h"
#include "features/auth/presentation/registration/registration_option_picker_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeResponse;
using T = RegistrationText;

// Resolves to a folder beside the one that holds the test program. It is created on demand because
// saving an image doesn't create missing folders; mkpath also succeeds when the folder is already
// there.
QString screenshotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Owns the theme and locale controllers for one test. Tests call look() before openPage(), so the
// page is built in the wanted language and colours.
class RegistrationAppearanceTest : public test::RegistrationPageTest {
protected:
    // The language goes to both controllers, since the theme keeps a language code of its own
    // beside the locale. Both apply to the whole application, which is why TearDown has to put
    // them back.
    void look(ThemeMode mode, const char* language) {
        theme = std::make_unique<ThemeController>(qobject_cast<QApplication*>(QCoreApplication::instance()));
        theme->setMode(mode);
        theme->setLanguageCode(QString::fromLatin1(language));
        theme->apply();
        locale = std::make_unique<LocaleController>(AppLocale::parse(QString::fromLatin1(language)));
        locale->installForApplication();
    }
    void TearDown() override {
        // The page goes first, while the theme and locale it was built with still exist.
        page.reset();
        // Back to the light English look for the tests that follow in this process.
        if (theme) {
            theme->setMode(ThemeMode::light);
            theme->setLanguageCode(QStringLiteral("en"));
            theme->apply();
        }
        // English is installed while the test's own controller is still alive. Only then are the
        // two controllers released, and the base class cleans up last.
        LocaleController english(AppLocale::parse(QStringLiteral("en")));
        english.installForApplication();
        locale.reset();
        theme.reset();
        RegistrationPageTest::TearDown();
    }
    // Takes the page alone, not its window. The assertions end only this helper: a picture that
    // fails marks the test as failed, but the steps after it still run.
    void save(const QString& name) {
        QTest::qWait(350);  // the step cross-fade and label floats settle
        const QImage image = page->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    std::unique_ptr<ThemeController> theme;
    std::unique_ptr<LocaleController> locale;
};

TEST_F(RegistrationAppearanceTest, EnglishLightWide) {
    look(ThemeMode::light, "en");
    openPage(1280, 900);
    fillAccountStep();
    type(T::ownerPhone, QStringLiteral("+265 888 100 200"));
    save(QStringLiteral("registration-account-light-wide"));
    pressNext();
    type(T::businessName, QStringLiteral("Lilongwe Fresh"));
    // Opened before the picture, so that the optional fields are visible in it.
    page->businessStep()->moreDetails()->setExpanded(true);
    save(QStringLiteral("registration-business-light-wide"));
    page->openPicker(RegistrationPicker::country);
    save(QStringLiteral("registration-country-picker-light"));
}

TEST_F(RegistrationAppearanceTest, DarkReviewWithBanner) {
    look(ThemeMode::dark, "en");
    openPage(1280, 900);
    fillAccountStep();
    pressNext();
    type(T::businessName, QStringLiteral("Lilongwe Fresh"));
    pressNext();
    // The answer is queued only once the page has reached the review step, and before the press
    // that submits. The first two presses merely move from account to business and on to review;
    // the third sends the form and gets the 422 that brings up the banner.
    service.script(
        "POST", "/registration/self-service",
        FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                     {"errors", {{"owner_email", {"The email has already been taken."}}}}}));
    pressNext();
    ASSERT_TRUE(waitUntil([&] { return card().banner()->isVisibleTo(page.get()); }));
    save(QStringLiteral("registration-review-dark"));
}

TEST_F(RegistrationAppearanceTest, ArabicRightToLeft) {
    look(ThemeMode::light, "ar");
    openPage(1280, 900);
    // Pressing on with an empty form keeps the page on the account step and brings up the field
    // messages, so the first picture shows them in Arabic. The form is filled in afterwards to get
    // further.
    pressNext();
    save(QStringLiteral("registration-account-arabic"));
    fillAccountStep();
    pressNext();
    page->businessStep()->moreDetails()->setExpanded(true);
    save(QStringLiteral("registration-business-arabic"));
    page->openPicker(RegistrationPicker::language);
    save(QStringLiteral("registration-language-picker-arabic"));
}

TEST_F(RegistrationAppearanceTest, LoadError) {
    look(ThemeMode::light, "en");
    // Three failures are queued so that up to three reads of the options are all refused. With
    // fewer, a repeated read could succeed and the error view would not stay.
    for (int attempt = 0; attempt < 3; ++attempt) {
        service.script("GET", "/registration/options", FakeResponse::json(500, Json{{"message", "down"}}));
    }
    openPage(1000, 700);
    ASSERT_EQ(page->view(), RegistrationPage::View::loadError);
    save(QStringLiteral("registration-load-error"));
}

TEST_F(RegistrationAppearanceTest, NarrowWindow) {
    look(ThemeMode::light, "en");
    openPage(900, 900);
    pressNext();
    save(QStringLiteral("registration-account-narrow"));
    // Resized while open, so the last picture shows a layout that had to adapt and not one built
    // at that width.
    page->resize(680, 1000);
    fillAccountStep();
    pressNext();
    save(QStringLiteral("registration-business-narrowest"));
}

TEST_F(RegistrationAppearanceTest, SwitchingTheLanguageRereadsTextsAndMessages) {
    look(ThemeMode::light, "en");
    openPage(1280, 900);
    pressNext();
    ASSERT_EQ(errorUnder(T::ownerName), QStringLiteral("This field is required."));
    // Installs a whole new controller, whereas the next test changes the language on the one
    // already installed. The message raised before the switch must be worded again, not just the
    // fixed labels.
    locale = std::make_unique<LocaleController>(AppLocale::parse(QStringLiteral("fr")));
    locale->installForApplication();
    QTest::qWait(20);
    EXPECT_EQ(card().stepTitle()->text(), QStringLiteral("Compte"));
    EXPECT_EQ(card().nextButton()->text(), QStringLiteral("Continuer"));
    // Checked only for being different and not empty, so the French wording may change without
    // breaking the test.
    EXPECT_NE(errorUnder(T::ownerName), QStringLiteral("This field is required."))
        << "the message follows the language";
    EXPECT_FALSE(errorUnder(T::ownerName).isEmpty());
}

// The scope's own switch frees the old catalogue and turns the layout before it announces the
// language: a card that kept the catalogue it was last given reads freed memory when it turns
// (run under valgrind by the memcheck label).
TEST_F(RegistrationAppearanceTest, SwitchingTheOpenScopeToArabicTurnsThePageAndItsTexts) {
    look(ThemeMode::light, "en");
    openPage(1280, 900);
    fillAccountStep();
    pressNext();
    locale->setUserLocale(AppLocale::parse(QStringLiteral("ar")));
    QTest::qWait(20);
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    // Fetched after the switch, because a reference taken before it would point into the freed
    // catalogue.
    const AppLocalizations& arabic = localizationsOf(page.get());
    EXPECT_EQ(card().stepCounter()->text(), arabic.registrationStep(2, 3));
    EXPECT_EQ(card().stepTitle()->text(), arabic.registrationStepBusiness());
    // Guards the comparisons above: had the lookup still given English texts, they would match an
    // unchanged card.
    EXPECT_NE(card().stepTitle()->text(), QStringLiteral("Business"));
}

TEST_F(RegistrationAppearanceTest, SwitchingTheThemeRepaintsTheOpenPage) {
    look(ThemeMode::light, "en");
    openPage(1280, 900);
    QWidget* cardWidget = &card();
    // A spot in the middle of the card, 8 pixels above its bottom edge, where the bare surface is
    // expected and no text or field. For a card of 400 by 600 that is (200, 592). The colour must
    // equal the theme's surface token exactly, before and after the switch.
    const QPoint inside(cardWidget->width() / 2, cardWidget->height() - 8);
    QTest::qWait(50);
    EXPECT_EQ(cardWidget->grab().toImage().pixelColor(inside).rgb(), theme->lightTheme().tokens.surface);
    theme->setMode(ThemeMode::dark);
    theme->apply();
    QTest::qWait(50);
    EXPECT_EQ(cardWidget->grab().toImage().pixelColor(inside).rgb(), theme->darkTheme().tokens.surface);
}

}  // namespace
}  // namespace nelvo
