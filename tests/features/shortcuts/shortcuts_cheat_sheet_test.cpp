/*
 * Builds the printable shortcut sheet and judges it from outside, by running the poppler
 * command-line tools on the PDF. One test reads the text back, one renders the pages as images,
 * and one sends the sheet through the faked print dialog. The poppler tools must be installed
 * where the tests run.
 */
#include "shortcuts_fixture.h"

#include "features/shortcuts/presentation/shortcuts_cheat_sheet.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace nelvo::test {
namespace {

namespace keys = shortcut_keys;

class ShortcutsCheatSheetTest : public ShortcutsTest {
protected:
    // The text poppler reads from the PDF, in reading order.
    QString textOf(const QByteArray& pdf) {
        const QString file = filePath(QStringLiteral("sheet.pdf"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(pdf);
        out.close();
        QProcess process;
        // The -layout option keeps a table row on one line, which the row patterns below rely on;
        // "-" sends the text to standard output.
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // This is also false when the program could not be started.
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    CheatSheetTexts english() {
        return CheatSheetTexts::from(*lookupAppLocalizations(AppLocale::parse(QStringLiteral("en"))));
    }
};

TEST_F(ShortcutsCheatSheetTest, ListsEveryNonEmptyCategoryWithTheUsersPrimaryBindings) {
    UserShortcutsPreferences prefs;
    prefs.overrides["help.open"] = makeBinding('h', {.primary = true, .shift = true});
    const QString text = textOf(buildShortcutsCheatSheetPdf(prefs, english()));

    EXPECT_TRUE(text.contains(QStringLiteral("Nelvo POS Keyboard Shortcuts")));
    // Each search starts where the last heading was found, so the loop checks the order as well as
    // the presence.
    qsizetype at = 0;
    for (const char* section : {"GLOBAL", "NAVIGATION", "SEARCH", "PAGESEARCH", "POS", "PRODUCTS",
                                "CUSTOMERS", "DOCUMENTS", "ALERTS", "PROFILE"}) {
        // Anchored to a whole line; otherwise SEARCH would also match inside PAGESEARCH, and a
        // heading could be mistaken for running text.
        const qsizetype found = text.indexOf(QRegularExpression(QStringLiteral("^\\s*%1\\s*$").arg(section),
                                                                QRegularExpression::MultilineOption),
                                             at);
        EXPECT_GE(found, at) << section;
        // A missing heading gives -1; keeping the larger position lets the remaining headings
        // still be checked.
        at = std::max(found, at);
    }
    // A category without actions gets no heading at all.
    EXPECT_FALSE(text.contains(QStringLiteral("INVENTORY")));
    EXPECT_FALSE(text.contains(QStringLiteral("REPORTS")));
    // poppler reads the "+" of the embedded face as a blank, so the joints are optional here.
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("Open shortcuts help\\s+Ctrl\\s+\\+?\\s*Shift\\s+\\+?\\s*H\\s"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Focus current search \\(legacy\\)\\s+/"))));
    // Only the primary binding of an action is printed.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Increase quantity\\s+Up\\s+Increase"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Action")));
    EXPECT_TRUE(text.contains(QStringLiteral("Description")));
}

TEST_F(ShortcutsCheatSheetTest, RendersWithPopplerOnSeveralPages) {
    const QString file = filePath(QStringLiteral("sheet.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(buildShortcutsCheatSheetPdf(
        {}, CheatSheetTexts::from(*lookupAppLocalizations(AppLocale::parse(QStringLiteral("ar"))))));
    out.close();
    QProcess process;
    // The low resolution of 40 dpi is enough to prove that the pages render.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), file,
                   filePath(QStringLiteral("page"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The tool pads page numbers to the width of the page count, so these names hold for a sheet
    // of two to nine pages.
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("page-1.png"))));
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("page-2.png"))));
}

TEST_F(ShortcutsCheatSheetTest, PrintsThroughTheDialogAndNothingWhenItIsCancelled) {
    auto service = shortcutsContainer().read(shortcutsCheatSheetServiceProvider);
    printDialog->cancel = true;
    // Cancelling is not an error: the task ends normally and nothing is recorded as printed.
    runTask(service->printCheatSheet(nullptr, {}, english()));
    EXPECT_TRUE(printDialog->printed.empty());
    printDialog->cancel = false;
    runTask(service->printCheatSheet(nullptr, {}, english()));
    ASSERT_EQ(printDialog->printed.size(), 1u);
    EXPECT_TRUE(printDialog->printed[0].startsWith("%PDF"));
    EXPECT_EQ(printDialog->names.back(), QStringLiteral("Nelvo POS Keyboard Shortcuts"));
}

}  // namespace
}  // namespace nelvo::test
