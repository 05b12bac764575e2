/*
 * Builds the count report as a PDF and checks it from two sides. The finished bytes are loaded
 * again to test their text and page size, while a layout dump filled during the build shows each
 * placed text with its font, position and direction. A fixed report with one counted and one
 * uncounted line feeds the tests.
 */
#include "features/operations/presentation/components/counting/inventory_count_report_pdf.h"

#include "l10n/app_localizations.h"
#include "services/print_assets.h"

#include <QBuffer>
#include <QPdfDocument>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The figures agree with each other: tea has 0.25 more than expected, which is also the one
// discrepancy and the whole variance. Rice has no counted quantity, so it tests how an uncounted
// line is printed.
InventoryCountReportRecord report() {
    InventoryCountReportRecord r;
    r.summary.name = "Shelf B";
    r.summary.sessionNumber = "CS-7";
    r.summary.status = "approved";
    r.summary.branchName = "Main";
    r.summary.expectedTotalQuantity = 7;
    r.summary.countedTotalQuantity = 7.25;
    r.summary.accuracyPercentage = 96.5;
    r.summary.discrepancyLines = 1;
    r.summary.durationSeconds = 7260;
    r.scanEventsPerMinute = 1.5;
    InventoryCountLineRecord tea;
    tea.productName = "Tea";
    tea.sku = "T1";
    tea.expectedQuantity = 7;
    tea.countedQuantity = 7.25;
    tea.discrepancyQuantity = 0.25;
    tea.countState = "overstock";
    r.lines.push_back(tea);
    InventoryCountLineRecord rice;
    rice.productName = "Rice";
    rice.variantName = "5kg";
    rice.sku = "R5";
    rice.expectedQuantity = 3;
    rice.countState = "not_counted";
    r.lines.push_back(rice);
    return r;
}

// Reads the text of all pages back from the bytes, one page after another.
QString pdfText(const QByteArray& bytes) {
    // The buffer is declared before the document, so it is destroyed after it. The document reads
    // from this device and must not outlive it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // A failed load is reported here but does not stop the helper; it then returns whatever text
    // there is, and the caller's checks fail as well.
    EXPECT_EQ(document.status(), QPdfDocument::Status::Ready);
    QString text;
    for (int page = 0; page < document.pageCount(); ++page) {
        text += document.getAllText(page).text() + QLatin1Char('\n');
    }
    return text;
}

TEST(CountReportPdfTest, TheA4DocumentShowsTheFiguresWithTwoDecimalsAndTheLines) {
    const AppLocalizationsEn t;
    const pdf::FontFamilies fonts = loadPrintFonts(PrintAssets::bundled(), false);
    pdf::LayoutDump dump;
    const QByteArray bytes = buildCountReportPdf(report(), t, fonts, &dump);
    // Stops the test early, since the later checks make no sense on bytes that are not a PDF.
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    const QString text = pdfText(bytes);
    for (const char* expected : {"Accuracy", "96.50%", "Variance", "0.25"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // These texts are looked up in the dump, which holds them as they were laid out. The 7260
    // seconds read 2h 1m, and the variant and SKU of rice are joined with a slash.
    for (const char* expected :
         {"Shelf B", "CS-7 · Main", "1.50 / min", "Session stats", "7.00", "7.25", "2h 1m", "Count lines",
          "Tea", "T1", "5kg / R5", "not counted", "0.00", "3.00"}) {
        EXPECT_TRUE(dump.hasText(QString::fromUtf8(expected))) << expected << "\n"
                                                               << dump.allText().toStdString();
    }
    // The Variance box holds the total absolute variance.
    const auto variance = dump.textsEqualTo(QStringLiteral("Variance"));
    ASSERT_FALSE(variance.empty());
    EXPECT_TRUE(dump.hasText(QStringLiteral("0.25")));
    EXPECT_EQ(dump.pageCount, 1);
    for (const pdf::LaidOutItem& item : dump.texts()) {
        EXPECT_FALSE(item.rightToLeft) << item.text.toStdString();
    }

    QPdfDocument document;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    const QSizeF size = document.pagePointSize(0);
    // A4 is 210 by 297 mm. At 72 points to the inch, 210 / 25.4 * 72 gives 595.28 and 297 / 25.4 *
    // 72 gives 841.89.
    EXPECT_NEAR(size.width(), 595.28, 1);
    EXPECT_NEAR(size.height(), 841.89, 1);
}

TEST(CountReportPdfTest, ArabicTakesTheArabicFamilyFirstAndStillRunsLeftToRight) {
    const AppLocalizationsAr t;
    const pdf::FontFamilies arabic = loadPrintFonts(PrintAssets::bundled(), true);
    const pdf::FontFamilies latin = loadPrintFonts(PrintAssets::bundled(), false);
    // The flag swaps the two families and loads no others: what is primary for Arabic is the
    // fallback for Latin text, and the other way round.
    EXPECT_EQ(arabic.primary, latin.fallback);
    EXPECT_EQ(arabic.fallback, latin.primary);
    pdf::LayoutDump dump;
    buildCountReportPdf(report(), t, arabic, &dump);
    ASSERT_FALSE(dump.texts().empty());
    for (const pdf::LaidOutItem& item : dump.texts()) {
        // Even in Arabic no item is marked right to left, so the table keeps its column order.
        EXPECT_FALSE(item.rightToLeft) << item.text.toStdString();
        // The family is the same for Latin texts such as the product names, since it is chosen for
        // the document and not for each text.
        EXPECT_EQ(item.fontFamily, arabic.primary);
    }
    const auto title = dump.textsEqualTo(QStringLiteral("Shelf B"));
    ASSERT_FALSE(title.empty());
    // 56.69 points are 20 mm. A mirrored page would place the title near the right edge instead.
    EXPECT_NEAR(title.front().rect.left(), 56.69, 1) << "the title starts at the left margin";
}

TEST(CountReportPdfTest, AReportWithoutLinesHasOnlyTheHeaderRowAndNumbersRoundToTwoPlaces) {
    InventoryCountReportRecord empty = report();
    empty.lines.clear();
    pdf::LayoutDump dump;
    buildCountReportPdf(empty, AppLocalizationsEn(), loadPrintFonts(PrintAssets::bundled(), false), &dump);
    // The heading of the state column proves that the table header is still drawn when no rows
    // follow.
    EXPECT_TRUE(dump.hasText(QStringLiteral("State")));
    EXPECT_FALSE(dump.hasText(QStringLiteral("Tea")));
    EXPECT_EQ(twoDecimals(5), QStringLiteral("5.00"));
    // A small negative value that rounds to zero must not keep its minus sign as "-0.00".
    EXPECT_EQ(twoDecimals(-0.001), QStringLiteral("0.00"));
    // There is no thousands separator, and the third decimal rounds the second one up.
    EXPECT_EQ(twoDecimals(1234.567), QStringLiteral("1234.57"));
    EXPECT_EQ(lineStateLabelForPdf("pending_review"), QStringLiteral("pending review"));
}

}  // namespace
}  // namespace nelvo
