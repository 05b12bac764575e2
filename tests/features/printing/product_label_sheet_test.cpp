// The label sheet: which barcode it starts with and offers, when Print now works, and what goes to
// the print dialog.
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "features/printing/presentation/product_label_choices.h"
#include "features/printing/presentation/product_label_print_sheet.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "services/printing_foundation_service_provider.h"

#include "eventually.h"
#include "fake_pdf_print_dialog.h"
#include "screenshot_look.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

// Must be defined before the ZXing header is included: it makes Result::text() return a UTF-8
// std::string, the type PrintedBarcode stores.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// The type is only what the product data claims and is not checked against the text, so "111" may
// be declared as EAN13 here.
PosBarcode detail(std::string text, std::optional<std::string> unit = {}, bool primary = false,
                  std::string type = "EAN13") {
    PosBarcode barcode;
    barcode.barcode = std::move(text);
    barcode.unitCode = std::move(unit);
    barcode.isPrimary = primary;
    barcode.barcodeType = std::move(type);
    return barcode;
}

// Details and plain barcodes are separate sources, and a test usually fills just one of them. For
// the primary barcode, no value and an empty string are different inputs.
PosProduct product(std::vector<PosBarcode> details, std::optional<std::string> primary,
                   std::vector<std::string> barcodes) {
    PosProduct p;
    p.id = "p-1";
    p.name = "Sugar 1 kg";
    p.priceMinor = 125000;
    p.barcodeDetails = std::move(details);
    p.primaryBarcode = std::move(primary);
    p.barcodes = std::move(barcodes);
    return p;
}

// Counts page objects by searching the raw bytes. The page tree's "/Type /Pages" begins with the
// same eleven characters, so twelve are compared to leave it out: a file with three pages gives
// four matches and a count of 3. This relies on the page dictionaries being uncompressed and
// spaced exactly like this.
int pdfPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
        if (pdf.mid(at, 12) != "/Type /Pages") {
            ++pages;
        }
    }
    return pages;
}

struct PrintedBarcode {
    std::string format;
    std::string text;
};

// The barcode drawn on the first page of a label PDF, read back as a scanner would read it.
PrintedBarcode barcodeOnFirstPage(const QByteArray& pdf) {
    // Declared before the document, so the document is destroyed before the directory is removed.
    // Any failure on the way returns an empty result, which then fails the caller's comparison
    // with "Code128".
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    // Flushes the buffered bytes, because the document opens the file by its path and would
    // otherwise see it incomplete.
    file.close();
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1) {
        return {};
    }
    // Four pixels to the point: every bar several pixels wide.
    const QSize size = (document.pagePointSize(0) * 4).toSize();
    QImage page = document.render(0, size);
    // The rendered page can have a transparent background, which may turn dark when converted to
    // gray and swallow the bars. Painting it over white keeps the contrast.
    QImage onWhite(page.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is converted below.
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, page);
    }
    const QImage gray = onWhite.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels, so gray has to outlive it. The row length is passed
    // along because QImage pads each row to a multiple of four bytes: a width of 301 takes 304
    // bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    // Every linear and matrix format, so a barcode drawn as EAN-13 would be read as one.
    ZXing::DecodeHints hints;
    // Trades speed for a more thorough search of the image.
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return {};
    }
    return {ZXing::ToString(result.format()), result.text()};
}

TEST(ProductLabelChoices, TheSheetStartsWithTheBarcodeAPrinterCanUse) {
    // The starting barcode and the offered list are worked out separately, so they can disagree:
    // with the texts "" and "X-9" and no primary, the blank first text means no choice, although
    // X-9 is offered. An empty primary barcode is likewise taken as it stands and not replaced by
    // X-9.
    const struct {
        const char* name;
        PosProduct product;
        std::string initial;
        QStringList offered;
    } cases[] = {
        {"details without a primary entry start with the first",
         product({detail("111", "PC"), detail("222", "BOX")}, std::nullopt, {}),
         "111",
         {"111 (PC)", "222 (BOX)"}},
        {"the primary detail wins",
         product({detail("111"), detail("222", {}, true)}, std::nullopt, {}),
         "222",
         {"111", "222"}},
        {"without details the primary barcode comes first, blanks and repeats left out",
         product({}, "P-1", {"P-1", "", "Q-2"}),
         "P-1",
         {"P-1", "Q-2"}},
        {"no primary barcode and an empty first text start with no choice",
         product({}, std::nullopt, {"", "X-9"}),
         "",
         {"X-9"}},
        {"an empty primary barcode starts with no choice", product({}, std::string(), {"X-9"}), "", {"X-9"}},
        {"no barcode at all", product({}, std::nullopt, {}), "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(initialLabelBarcode(c.product), c.initial) << c.name;
        QStringList captions;
        for (const PosBarcode& option : labelBarcodeOptions(c.product)) {
            captions << labelBarcodeCaption(option);
        }
        EXPECT_EQ(captions, c.offered) << c.name;
    }
    // Two details of one text: the label carries the first one's unit.
    const auto options = labelBarcodeOptions(product({detail("111", "PC"), detail("111", "BOX")}, {}, {}));
    EXPECT_EQ(labelBarcodeFor(options, "111").unitCode, "PC");
    // An unknown text gives a barcode without a unit instead of an error.
    EXPECT_FALSE(labelBarcodeFor(options, "999").unitCode.has_value());
}

class ProductLabelSheetTest : public ::testing::Test {
protected:
    // The printing service is the real one, so the tests examine PDFs it actually builds. Only its
    // surroundings are replaced: preferences in memory, a dialog that records what it is given, no
    // logo and no signed-in session.
    void SetUp() override {
        dialog = std::make_shared<FakePdfPrintDialog>();
        PrintingServiceEnvironment environment;
        environment.preferences = std::make_shared<InMemoryPreferencesStore>();
        environment.printDialog = dialog;
        environment.logoLoader = [](QString) -> QCoro::Task<std::optional<QImage>> {
            co_return std::nullopt;
        };
        container.overrideWithValue(
            printingFoundationServiceProvider,
            std::make_shared<PrintingFoundationService>(
                []() -> QCoro::Task<std::optional<QString>> { co_return QString("MWK"); },
                [](const std::optional<AppSession>&, SalePrintFormat) {}, environment));
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>());
    }

    // The same object the service prints to, so tests can read the recorded PDFs and file names
    // from it.
    std::shared_ptr<FakePdfPrintDialog> dialog;
    ProviderContainer container;
};

TEST_F(ProductLabelSheetTest, WithoutABarcodeChosenTheButtonWaitsForOne) {
    ScreenshotLook look("en");
    ProductLabelPrintSheet sheet(container, product({}, std::nullopt, {"", "X-9"}));
    sheet.show();
    EXPECT_FALSE(sheet.printButton()->isEnabled());
    // The blank text is not offered, so index 0 is X-9.
    sheet.barcodeField()->open();
    sheet.barcodeField()->choose(0);
    EXPECT_EQ(sheet.chosenBarcode(), "X-9");
    EXPECT_TRUE(sheet.printButton()->isEnabled());
}

TEST_F(ProductLabelSheetTest, CopiesAreKeptWithinRangeAndTheSheetClosesOnceTheDialogIsDone) {
    ScreenshotLook look("en");
    const struct {
        const char* typed;
        // One page is printed per copy. 500 is cut to 200, 0 and an empty field are raised to 1,
        // and the leading zeros of 007 are ignored.
        int pages;
    } cases[] = {{"500", 200}, {"0", 1}, {"", 1}, {"007", 7}};
    for (const auto& c : cases) {
        // The barcode type says EAN-13 but the text is not one: labels always carry Code 128.
        ProductLabelPrintSheet sheet(container, product({detail("SUG 001", "PC", true, "EAN13")}, {}, {}));
        sheet.show();
        sheet.copiesField()->setText(QString::fromLatin1(c.typed));
        sheet.formatField()->open();
        sheet.formatField()->choose(0);
        ASSERT_EQ(sheet.chosenFormat(), ProductPrintFormat::barcodeOnly);
        // The dialog is shared by all rounds and its record keeps growing, so each round waits for
        // one more entry than it found.
        const std::size_t before = dialog->printed.size();
        sheet.printButton()->click();
        // Fatal on failure, because the checks below would otherwise look at an earlier round's
        // PDF or at an empty list.
        ASSERT_EVENTUALLY(dialog->printed.size() == before + 1);
        EXPECT_EQ(pdfPages(dialog->printed.back()), c.pages) << c.typed;
        // The space in the barcode becomes a hyphen in the file name, while the spaces in the
        // product name stay. The printed symbol itself still carries the space.
        EXPECT_EQ(dialog->names.back(), QStringLiteral("Sugar 1 kg-SUG-001.pdf"));
        const PrintedBarcode printed = barcodeOnFirstPage(dialog->printed.back());
        EXPECT_EQ(printed.format, "Code128") << c.typed;
        EXPECT_EQ(printed.text, "SUG 001") << c.typed;
        // The sheet closes after the dialog has returned, which can be later than the moment the
        // PDF was recorded.
        EXPECT_EVENTUALLY(!sheet.isVisible());
        EXPECT_FALSE(sheet.isPrinting());
    }
}

TEST_F(ProductLabelSheetTest, AValidEan13IsPrintedAsCode128InEveryFormat) {
    ScreenshotLook look("en");
    // A text that is a well-formed EAN-13 (check digit 0), typed as one.
    for (int format = 0; format < 3; ++format) {
        // A printed sheet closes itself, so each of the three format entries needs a new one. The
        // declared type EAN13 must not influence the symbol in any of them.
        ProductLabelPrintSheet sheet(container,
                                     product({detail("6001234567890", "PC", true, "EAN13")}, {}, {}));
        sheet.show();
        sheet.formatField()->open();
        sheet.formatField()->choose(format);
        const std::size_t before = dialog->printed.size();
        sheet.printButton()->click();
        ASSERT_EVENTUALLY(dialog->printed.size() == before + 1);
        const PrintedBarcode printed = barcodeOnFirstPage(dialog->printed.back());
        EXPECT_EQ(printed.format, "Code128") << "format " << format;
        EXPECT_EQ(printed.text, "6001234567890") << "format " << format;
        EXPECT_EVENTUALLY(!sheet.isVisible());
    }
}

TEST_F(ProductLabelSheetTest, TheCopiesSitAtTheStartOfTheirFieldInEitherReadingDirection) {
    for (const bool rightToLeft : {false, true}) {
        ScreenshotLook look(rightToLeft ? "ar" : "en");
        ProductLabelPrintSheet sheet(container, product({}, "P-1", {}));
        sheet.show();
        QLineEdit* copies = sheet.copiesField();
        copies->setText(QStringLiteral("12"));
        copies->setCursorPosition(0);
        // A field places its text when it paints.
        copies->grab();
        // Digits run left to right, so the caret before them marks where the value starts.
        const int caret = copies->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // In English the caret must lie in the left half of the field and in Arabic in the right
        // half, so the comparison has to equal the reading direction.
        EXPECT_EQ(caret > copies->width() / 2, rightToLeft) << caret << " of " << copies->width();
    }
}

TEST_F(ProductLabelSheetTest, ACancelledDialogClosesTheSheetLikeAPrint) {
    dialog->cancel = true;
    ProductLabelPrintSheet sheet(container, product({}, "P-1", {}));
    sheet.show();
    sheet.printButton()->click();
    EXPECT_EVENTUALLY(!sheet.isVisible());
    // The dialog received a file name once, so the sheet closed after really reaching the dialog
    // and did not open it again.
    EXPECT_EQ(dialog->names.size(), 1u);
}

TEST_F(ProductLabelSheetTest, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            ScreenshotLook look(language, mode);
            // Two units with the first one primary, so the barcode field has a choice to show. The
            // four passes write files such as product-label-sheet-ar-dark.png, and the test fails
            // only if an image cannot be saved.
            ProductLabelPrintSheet sheet(
                container,
                product({detail("6001234567890", "PC", true), detail("6001234567891", "BOX")}, {}, {}));
            sheet.resize(560, 560);
            sheet.show();
            QTest::qWait(80);
            ASSERT_TRUE(sheet.grab().save(QDir(dir).absoluteFilePath(
                QStringLiteral("product-label-sheet-%1-%2.png")
                    .arg(QString::fromLatin1(language), mode == ThemeMode::dark ? "dark" : "light"))));
        }
    }
}

}  // namespace
}  // namespace nelvo::test
