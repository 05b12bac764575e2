/*
 * Checks that one choice of language reaches catalogue texts, layout direction, Qt's own texts and
 * the locale of widgets. A LocaleController settles on a language from the user's or the
 * platform's locale, then acts on the whole application through installForApplication or on one
 * window through attachTo. AppLocalizations::of answers for the scope nearest to a widget and
 * turns to the application's scope last. Since that scope is state shared by the process, the
 * fixture destroys its controller after each test and checks that the direction is left to right
 * again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTranslator>
#include <QWidget>

#include <memory>

#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/toolkit_translator.h"

namespace nelvo {
namespace {

// A widget that re-reads its text on every language change, as screens do.
class TitleWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Written only while a language change is handled, so a filled title proves that the event
    // reached this widget.
    QString title;
    int languageChanges = 0;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            ++languageChanges;
            // Null when no scope covers the widget; the title then keeps its last value.
            if (const AppLocalizations* texts = AppLocalizations::of(this)) {
                title = texts->shellBack();
            }
        }
        // The event goes on to QWidget whether it was handled above or not.
        QWidget::changeEvent(event);
    }
};

// A translator of some other component, which knows nothing of the layout direction.
class OtherTranslator : public QTranslator {
public:
    // Qt reports failure and sends no language change when an empty translator is installed, so
    // without this override the installation in the test would prove nothing.
    bool isEmpty() const override { return false; }
};

class LocaleControllerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The controller goes first, so that what it set on the application is undone before the
        // remaining events run.
        controller.reset();
        QApplication::processEvents();
        // A right-to-left direction left behind would leak into the tests that follow.
        ASSERT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    }

    // Kept in the fixture rather than in the test body, so that TearDown decides when it ends.
    std::unique_ptr<LocaleController> controller;
};

TEST_F(LocaleControllerTest, FollowsThePlatformUntilTheUserChooses) {
    controller = std::make_unique<LocaleController>(AppLocale::parse(u"fr_FR"));
    EXPECT_EQ(controller->languageCode(), u"fr");
    controller->setUserLocale(AppLocale::parse(u"pt_BR"));
    EXPECT_EQ(controller->localizations().localeName, u"pt");
    // Clearing the user's choice brings back the platform's French, which was kept all along.
    controller->setUserLocale(std::nullopt);
    EXPECT_EQ(controller->languageCode(), u"fr");
    // With no user choice the platform locale goes through the usual fallbacks: German becomes
    // English, and no locale at all becomes Arabic.
    controller->setPlatformLocale(AppLocale::parse(u"de_DE"));
    EXPECT_EQ(controller->languageCode(), u"en");
    controller->setPlatformLocale(std::nullopt);
    EXPECT_EQ(controller->languageCode(), u"ar");
}

TEST_F(LocaleControllerTest, SwitchingToArabicAtRunTimeTurnsTheScreensRightToLeft) {
    controller = std::make_unique<LocaleController>(AppLocale::parse(u"en_US"));
    controller->installForApplication();
    TitleWidget window;
    TitleWidget child(&window);
    // Attached after the controller is set up, so it counts only the changes made below.
    QSignalSpy changed(controller.get(), &LocaleController::languageChanged);

    controller->setUserLocale(AppLocale::parse(u"ar"));
    // QApplication posts the language change to its top-level widgets, which pass it on to their
    // children. The titles are therefore current only once the posted events have run.
    QApplication::processEvents();

    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toString(), u"ar");
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(child.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(AppLocalizations::of(&child)->shellBack(), u"رجوع");
    EXPECT_EQ(child.title, u"رجوع");

    // Another translator coming later makes Qt decide the direction again; it stays ours.
    OtherTranslator other;
    ASSERT_TRUE(QApplication::installTranslator(&other));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    QApplication::removeTranslator(&other);

    controller->setUserLocale(AppLocale::parse(u"fr"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(child.title, u"Retour");
    // Two choices give two signals: another translator coming and going is no change of language
    // for the controller.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(LocaleControllerTest, ToolkitTextsFollowTheLanguage) {
    // The expected texts depend on the Qt installation, so a missing file is reported by its
    // folder instead of showing up as a wrong translation.
    const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The set-up installs Qt's own translations: without them message boxes and file dialogs stay
    // English whatever the language.
    ASSERT_TRUE(translations.exists(QStringLiteral("qtbase_fr.qm"))) << translations.path().toStdString();
    controller = std::make_unique<LocaleController>(AppLocale::parse(u"fr"));
    controller->installForApplication();
    // The context and source text have to be exactly those Qt uses, since a lookup that finds
    // nothing returns the source text.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Annuler");
    controller->setUserLocale(AppLocale::parse(u"ny"));
    // Getting the source text back shows that the French translation is no longer in use after the
    // switch.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel");
}

TEST_F(LocaleControllerTest, TheTextFieldMenuSpeaksEuropeanPortuguese) {
    controller = std::make_unique<LocaleController>(AppLocale::parse(u"pt"));
    controller->installForApplication();
    QLineEdit field;
    field.setText(QStringLiteral("abc"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // A menu text can carry its shortcut after a tab. Only the part before it is kept, so
        // "&Anular" followed by a tab and a key still matches.
        texts << action->text().section(u'\t', 0, 0);
    }
    EXPECT_TRUE(texts.contains(u"Eliminar")) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"&Anular")) << texts.join(u'|').toStdString();
    // Excluir is the Brazilian word for the same command, so it must be absent, not merely joined
    // by the European one.
    EXPECT_FALSE(texts.contains(u"Excluir")) << texts.join(u'|').toStdString();
}

TEST_F(LocaleControllerTest, TheApplicationsToolkitTextsComeBeforeQtsAndFallThroughToThem) {
    struct Case {
        const char* language;
        const char* context;
        const char* source;
        const char* text;
    };
    const Case cases[] = {
        {"pt", "QPlatformTheme", "Save", "Guardar"},
        {"pt", "QFileDialog", "File &name:", "&Nome do ficheiro:"},
        {"pt", "QWidgetTextControl", "Delete", "Eliminar"},
        // Not in the application's table: Qt's own translation still answers.
        {"pt", "QColorDialog", "Select Color", "Selecionar cor"},
        // The type of a folder in the file dialog, which Qt's files do not translate.
        {"ar", "QAbstractFileIconProvider", "Folder", "مجلّد"},
        {"fr", "QAbstractFileIconProvider", "Folder", "Dossier"},
        {"fr", "QPlatformTheme", "Cancel", "Annuler"},
        {"ny", "QAbstractFileIconProvider", "Folder", "Folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.context + " " + c.source);
        // The new controller is built first, then the assignment destroys the previous one, and
        // only after that is the new one installed. Two rows' translations are thus never
        // installed together.
        controller = std::make_unique<LocaleController>(AppLocale::parse(QString::fromLatin1(c.language)));
        controller->installForApplication();
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.text));
    }
}

TEST_F(LocaleControllerTest, EveryToolkitTableOfTheApplicationReads) {
    for (const char* language : {"ar", "fr", "pt"}) {
        SCOPED_TRACE(language);
        const ToolkitTranslator::Table table = ToolkitTranslator::tableFor(QString::fromLatin1(language));
        // An empty table would fail here, and this context is one that all three tables must hold.
        EXPECT_TRUE(table.contains(QStringLiteral("QAbstractFileIconProvider")));
    }
    // Chichewa has no table of its own, which is why "Folder" stays as it is in the test above.
    EXPECT_TRUE(ToolkitTranslator::tableFor(QStringLiteral("ny")).isEmpty());
}

TEST_F(LocaleControllerTest, WidgetsTakeTheLocaleOfTheLanguage) {
    controller = std::make_unique<LocaleController>(AppLocale::parse(u"en"));
    controller->installForApplication();
    QWidget window;
    // The child gets no locale of its own, so what it reports is inherited from the window.
    QWidget* child = new QWidget(&window);
    controller->setUserLocale(AppLocale::parse(u"pt"));
    EXPECT_EQ(child->locale().language(), QLocale::Portuguese);
    controller->setUserLocale(AppLocale::parse(u"ar"));
    EXPECT_EQ(child->locale().language(), QLocale::Arabic);
    // The digits stay 0-9, as in every other number on the screens.
    EXPECT_EQ(child->locale().toString(2026), u"2,026");
    controller->setUserLocale(AppLocale::parse(u"ny"));
    // Widgets take the English locale for Chichewa, although the language has its own catalogue.
    EXPECT_EQ(child->locale().language(), QLocale::English);

    // A scope of its own gives its window its own locale.
    LocaleController french(AppLocale::parse(u"fr"));
    QWidget other;
    french.attachTo(&other);
    EXPECT_EQ(other.locale().language(), QLocale::French);
}

TEST_F(LocaleControllerTest, ChoosingTheSameLanguageAgainChangesNothing) {
    controller = std::make_unique<LocaleController>(AppLocale::parse(u"en"));
    QSignalSpy changed(controller.get(), &LocaleController::languageChanged);
    // The locale differs but resolves to the same language, en, and it is the resolved language
    // that decides whether a signal is sent.
    controller->setUserLocale(AppLocale::parse(u"en_GB"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(LocaleControllerTest, NearestScopeAnswersAndTheApplicationScopeIsTheLastResort) {
    // With a null widget and no application scope installed there is nothing to answer, so the
    // result is null.
    EXPECT_EQ(AppLocalizations::of(nullptr), nullptr);
    controller = std::make_unique<LocaleController>(AppLocale::parse(u"en"));
    controller->installForApplication();
    LocaleController frenchScope(AppLocale::parse(u"fr"));
    TitleWidget dialog;
    TitleWidget inside(&dialog);
    TitleWidget outside;
    frenchScope.attachTo(&dialog);

    EXPECT_EQ(AppLocalizations::of(&inside)->shellBack(), u"Retour");
    // No events are processed here: attaching has to update the widgets inside the window before
    // it returns.
    EXPECT_EQ(inside.title, u"Retour");
    EXPECT_EQ(AppLocalizations::of(&outside)->shellBack(), u"Back");

    // Changing an attached scope turns only its own window; the window outside keeps the
    // application's direction.
    frenchScope.setUserLocale(AppLocale::parse(u"ar"));
    EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(outside.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(inside.title, u"رجوع");
}

TEST_F(LocaleControllerTest, DestroyedScopesAreNoLongerFound) {
    TitleWidget dialog;
    {
        // The block ends the scope while the dialog lives on. The dialog must then find nothing,
        // not a scope that has been destroyed.
        LocaleController scope(AppLocale::parse(u"ny"));
        scope.attachTo(&dialog);
        EXPECT_EQ(AppLocalizations::of(&dialog)->localeName, u"ny");
    }
    EXPECT_EQ(AppLocalizations::of(&dialog), nullptr);
    {
        LocaleController app(AppLocale::parse(u"ar"));
        app.installForApplication();
        EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    }
    // The application scope has ended too, so even the last resort gives null, and the direction
    // it had turned is put back.
    EXPECT_EQ(AppLocalizations::of(&dialog), nullptr);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

}  // namespace
}  // namespace nelvo
