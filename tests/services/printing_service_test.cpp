/*
 * Runs the printing service from sale or product to finished output: real PDFs are built and read
 * back with command line tools, while print jobs end in a fake dialog or a fake printer port. The
 * fixture owns the fakes and the preferences and shares them with the services made by service(),
 * so a test sets them up before printing and inspects them afterwards. The logo tests fetch from
 * small servers on loopback. The closing test writes sample PDFs, and only when an environment
 * variable names a folder.
 */
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "services/network_logo_loader.h"
#include "services/printing_foundation_service.h"
#include "services/sale_pdf_texts.h"

#include "fake_pdf_print_dialog.h"
#include "fake_raw_printer_port.h"
#include "qt_printers.h"
#include "run_task.h"
#include "scanned_barcodes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace nelvo {
namespace {

// The defaults are also what remains when a tool is absent or prints nothing, so expectations on
// pages, size or text then fail.
struct PdfFacts {
    int pages = 0;
    QString pageSize;  // as pdfinfo prints it: "595 x 842 pts (A4)"
    QString text;
};

// Both tools read from a path, so the bytes go through a file in a temporary folder that is
// removed on return.
PdfFacts readPdf(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.pdf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // Closing flushes the buffered bytes; the tools could otherwise read an incomplete file.
    file.close();
    auto run = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        // Output is collected after the program has ended, with a limit of 30 seconds.
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    PdfFacts facts;
    for (const QString& line : run("pdfinfo", {path}).split('\n')) {
        if (line.startsWith("Pages:")) {
            // 6 and 10 are the lengths of "Pages:" and "Page size:"; trimming removes the padding
            // that follows.
            facts.pages = line.mid(6).trimmed().toInt();
        } else if (line.startsWith("Page size:")) {
            facts.pageSize = line.mid(10).trimmed();
        }
    }
    // The final "-" sends the text to standard output, where `run` collects it, and -layout keeps
    // words that share a line on the page together.
    facts.text = run("pdftotext", {"-layout", path, "-"});
    return facts;
}

// The totals are fixed and do not follow from the lines: two lines of 500 make 1000, not 150000. A
// test can therefore ask for many lines just to fill pages.
PosSaleRecord sampleSale(int lines = 2) {
    PosSaleRecord sale;
    sale.localSaleNumber = "S-0001";
    sale.storeId = "s1";
    sale.subtotalMinor = 150000;
    sale.grandTotalMinor = 150000;
    sale.paidTotalMinor = 150000;
    sale.soldAt = DateTime::fromMillisecondsSinceEpoch(1741338300000, true);  // 2025-03-07 09:05 UTC
    for (int i = 0; i < lines; ++i) {
        CartLine line;
        // Names count from 1, so the last of 80 lines is "Sugar 80", which shows whether the end
        // of a long sale was printed.
        line.productName = "Sugar " + std::to_string(i + 1);
        line.quantity = 1.5;
        line.unitPriceMinor = 333;
        sale.cartSnapshot.lines.push_back(line);
    }
    sale.payments.push_back(CartPayment{"cash", 150000});
    return sale;
}

class PrintingServiceTest : public ::testing::Test {
protected:
    // Each call gives a new service over the same fakes, so what a test checks later lives in the
    // fixture and not in the service. Pass nullopt for a shop without a known currency.
    PrintingFoundationService service(std::optional<QString> currency = QString("MWK")) {
        PrintingServiceEnvironment environment;
        environment.preferences = preferences;
        environment.printDialog = dialog;
        environment.receiptPrinter.port = port;
        environment.receiptPrinter.logo = [](int) { return std::nullopt; };
        // Without a logo, building a document needs no network.
        environment.logoLoader = [](QString) -> QCoro::Task<std::optional<QImage>> {
            co_return std::nullopt;
        };
        // The currency coroutine reads its capture from the lambda object, so that object has to
        // live until the task ends. The reporting callback holds `this`, so the service must not
        // outlive the fixture.
        return PrintingFoundationService(
            [currency]() -> QCoro::Task<std::optional<QString>> { co_return currency; },
            [this](const std::optional<AppSession>&, SalePrintFormat format) { printed.push_back(format); },
            environment);
    }

    // Stores the width together with the current printerName, so assign the name first. Both go
    // into the JSON text unescaped and must not contain quotes or backslashes.
    void setPaperWidth(const char* width) {
        preferences->setString("nelvo_pos.printing_settings",
                               QString("{\"receipt_paper_width\":\"%1\",\"receipt_printer_name\":\"%2\"}")
                                   .arg(width, printerName));
    }

    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<test::FakePdfPrintDialog> dialog = std::make_shared<test::FakePdfPrintDialog>();
    std::shared_ptr<test::FakeRawPrinterPort> port = std::make_shared<test::FakeRawPrinterPort>();
    // Formats reported as printed, in order; a failed or cancelled print must add nothing.
    std::vector<SalePrintFormat> printed;
    // Reaches the preferences only through setPaperWidth; empty stands for no chosen printer.
    QString printerName;
};

TEST_F(PrintingServiceTest, PageSizesOfTheTwoLayouts) {
    struct Case {
        SalePrintFormat format;
        const char* paper;
        QString size;
    };
    // Qt writes page sizes in whole points: 226.77 x 680.31 becomes 227 x 680.
    for (const Case& c : {Case{SalePrintFormat::a4, "mm58", "595 x 842 pts (A4)"},
                          Case{SalePrintFormat::thermal, "mm80", "227 x 680 pts"},
                          Case{SalePrintFormat::thermal, "mm58", "164 x 680 pts"}}) {
        // 58 mm is 164.4 pt, hence 164. The A4 case also stores mm58, to show that the receipt
        // width does not affect it.
        setPaperWidth(c.paper);
        // The temporary service lives until the end of this statement, so runTask has to finish
        // the task inside it.
        const PdfFacts facts =
            readPdf(test::runTask(service().buildSalePdf(c.format, "en", sampleSale(), {})));
        EXPECT_GE(facts.pages, 1);
        EXPECT_EQ(facts.pageSize, c.size) << c.paper;
    }
}

TEST_F(PrintingServiceTest, FrenchA4ShowsFrenchTitleTotalsAndLineFigures) {
    const PdfFacts facts =
        readPdf(test::runTask(service().buildSalePdf(SalePrintFormat::a4, "fr-FR", sampleSale(), {})));
    // The A4 page sets the title in capitals.
    EXPECT_TRUE(facts.text.contains("RECU DE VENTE")) << facts.text.toStdString();
    EXPECT_TRUE(facts.text.contains("Total general"));
    EXPECT_TRUE(facts.text.contains("Especes"));
    // The sample sale has no customer, so a placeholder stands in for the name.
    EXPECT_TRUE(facts.text.contains("Client de passage"));
    // 1.5 x 333 minor units rounds half away from zero to 500.
    EXPECT_TRUE(facts.text.contains("1.50"));
    EXPECT_TRUE(facts.text.contains("MWK 5.00"));
    EXPECT_TRUE(facts.text.contains("Merci d avoir choisi Nelvo"));
}

TEST_F(PrintingServiceTest, ALongSaleContinuesOnFurtherPagesOfTheSameSize) {
    const PdfFacts facts =
        readPdf(test::runTask(service().buildSalePdf(SalePrintFormat::a4, "en", sampleSale(80), {})));
    EXPECT_GE(facts.pages, 2);
    EXPECT_EQ(facts.pageSize, "595 x 842 pts (A4)");
    EXPECT_TRUE(facts.text.contains("Sugar 80"));
}

TEST(SaleTotalsRows, SixRowsWithoutChangePrepaidOrDebt) {
    PosSaleRecord sale = sampleSale();
    // The sample has neither change nor debt, and rows for such amounts appear only when there is
    // something to show.
    EXPECT_EQ(saleTotalsRows(sale).size(), 6u);
    sale.changeTotalMinor = 1;
    sale.debtAmountMinor = 5;
    const auto rows = saleTotalsRows(sale);
    // Two amounts were set, so two rows follow the six fixed ones, change before credit; the
    // prepaid row stays out.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[6].label, SalePdfLabel::change);
    EXPECT_EQ(rows[7].label, SalePdfLabel::creditAmount);
}

TEST_F(PrintingServiceTest, ThermalFailureMessagesNameTheConfiguredPrinter) {
    struct Case {
        QString printer;
        std::string message;
    };
    for (const Case& c :
         {Case{"",
               "Could not send the receipt to the printer. Check that it is connected, powered on, and has "
               "paper."},
          Case{"Front Desk",
               "Could not send the receipt to \"Front Desk\". Check that it is connected, powered on, "
               "and has paper, or choose another printer in Printing settings."}}) {
        // The name has to be set before setPaperWidth, which writes both into the preferences. No
        // printer is added to the port, so the print is expected to fail.
        printerName = c.printer;
        setPaperWidth("mm80");
        try {
            test::runTask(service().printSale(SalePrintFormat::thermal, "en", sampleSale(), {}));
            // Reached only if nothing was thrown. It records the failure and lets the loop go on
            // to the next printer.
            ADD_FAILURE() << "no failure for " << c.printer.toStdString();
        } catch (const ReceiptPrintFailed& error) {
            // The message is a std::string, so this compares the characters and not two pointers.
            EXPECT_EQ(error.what(), c.message);
        }
    }
    EXPECT_TRUE(printed.empty());
}

TEST_F(PrintingServiceTest, ThermalPrintReachesThePrinterAndReportsTheFormat) {
    // The port must list a printer under the same name as the one in the preferences.
    port->printers = {"Front Desk"};
    printerName = "Front Desk";
    setPaperWidth("mm80");
    test::runTask(service().printSale(SalePrintFormat::thermal, "en", sampleSale(), {}));
    EXPECT_FALSE(port->printedBytes().isEmpty());
    EXPECT_EQ(printed, std::vector<SalePrintFormat>{SalePrintFormat::thermal});
}

TEST_F(PrintingServiceTest, CancelledDialogPrintsNothingAndReportsNothing) {
    dialog->cancel = true;
    test::runTask(service().printSale(SalePrintFormat::a4, "en", sampleSale(), {}));
    // The dialog was still opened, with the sale number as job name; cancelling it is a normal end
    // and throws nothing.
    EXPECT_EQ(dialog->names, std::vector<QString>{"S-0001"});
    EXPECT_TRUE(printed.empty());

    dialog->cancel = false;
    test::runTask(service().printSale(SalePrintFormat::a4, "en", sampleSale(), {}));
    // `names` also holds the cancelled job, whereas `printed` holds only what went through.
    ASSERT_EQ(dialog->printed.size(), 1u);
    EXPECT_EQ(printed, std::vector<SalePrintFormat>{SalePrintFormat::a4});
}

TEST(LabelCopies, TypedCopiesStayWithinOneToTwoHundred) {
    // Text that is no number gives 1, as do 0 and negative values, so a job has at least one
    // label. Leading zeros do not matter: "007" is 7.
    const std::vector<std::pair<QString, int>> cases{{"0", 1},     {"500", 200}, {"007", 7}, {"", 1},
                                                     {" 12 ", 12}, {"abc", 1},   {"-4", 1}};
    for (const auto& [typed, copies] : cases) {
        EXPECT_EQ(labelCopiesFromText(typed), copies) << typed.toStdString();
    }
}

TEST_F(PrintingServiceTest, LabelPagesHaveTheLabelSizeOnePerCopy) {
    struct Case {
        ProductPrintFormat format;
        std::int64_t copies;
        int pages;
        QString size;
    };
    PosProduct product;
    product.name = "Sugar 1kg";
    product.priceMinor = 250000;
    product.sku = "SKU-1";
    // The builder limits the copies itself, 0 to 1 and 500 to 200, so a caller that skips
    // labelCopiesFromText gets the same range.
    for (const Case& c : {Case{ProductPrintFormat::barcodeOnly, 3, 3, "164 x 91 pts"},
                          Case{ProductPrintFormat::labelCompact, 0, 1, "198 x 113 pts"},
                          Case{ProductPrintFormat::labelWide, 500, 200, "255 x 142 pts"}}) {
        // The request is filled by position; its seventh value, BOX, is the one printed after
        // "Unidade:".
        const QByteArray bytes =
            test::runTask(service().buildProductLabelPdf({"6001234567890", c.copies, c.format, "pt", product,
                                                          std::nullopt, QString("BOX"), std::nullopt}));
        const PdfFacts facts = readPdf(bytes);
        EXPECT_EQ(facts.pages, c.pages);
        EXPECT_EQ(facts.pageSize, c.size);
        EXPECT_TRUE(facts.text.contains("Unidade: BOX"));
        // Comparing two truth values checks both directions: the price must appear on the compact
        // and wide labels and must be absent from the barcode-only one.
        EXPECT_EQ(facts.text.contains("Preco: MWK 2500.00"), c.format != ProductPrintFormat::barcodeOnly);
    }
}

// Every label format printed at a label printer's resolutions reads back as the code it carries,
// in Code 128 whether or not the text is a valid EAN-13.
TEST_F(PrintingServiceTest, EveryLabelScansAsItsCodeAtThreeAndSixHundredDpi) {
    if (!test::barcodeDecoderInstalled()) {
        GTEST_SKIP() << "zbarimg is not installed";
    }
    PosProduct product;
    product.name = "Maize flour 10kg";
    product.priceMinor = 18500;
    product.sku = "MF-10";
    struct Case {
        QString barcode;
        QString scanned;
    };
    // The first code is a valid EAN-13: its digits weigh 26 + 3 x 25 = 101, so the check digit is
    // 9. The last code ends in 0 and is not valid. Both have to be read as Code 128, so the
    // symbology must not depend on the check digit.
    for (const Case& c :
         {Case{"6001234567899", "CODE-128:6001234567899"}, Case{"MF-10/blue", "CODE-128:MF-10/blue"},
          Case{"6001234567890", "CODE-128:6001234567890"}}) {
        for (ProductPrintFormat format : {ProductPrintFormat::barcodeOnly, ProductPrintFormat::labelCompact,
                                          ProductPrintFormat::labelWide}) {
            const QByteArray pdf = test::runTask(
                service().buildProductLabelPdf({c.barcode, 1, format, "en", product, std::nullopt}));
            for (int dpi : {300, 600}) {
                // The whole list is compared, so a second or false reading on the same label fails
                // as well as a missing one.
                EXPECT_EQ(test::scannedBarcodes(pdf, dpi), QStringList{c.scanned})
                    << c.barcode.toStdString() << " format " << static_cast<int>(format) << " at " << dpi;
            }
        }
    }
}

TEST_F(PrintingServiceTest, AWideLabelWithEveryLineKeepsItsReferenceOnThePage) {
    // A long name, a price, a reference and both extra texts together make the label as full as
    // these tests get, which is when a line could slip off the page.
    PosProduct product;
    product.name = "Long grain parboiled rice, family bag";
    product.priceMinor = 1299900;
    product.localReferenceCode = "REF7731";
    const QByteArray bytes = test::runTask(
        service().buildProductLabelPdf({"6001234567890", 1, ProductPrintFormat::labelWide, "en", product,
                                        std::nullopt, QString("BAG"), QString("25KG")}));
    // pdftotext reads only what lies on the page.
    const PdfFacts facts = readPdf(bytes);
    EXPECT_TRUE(facts.text.contains("REF7731")) << facts.text.toStdString();
    EXPECT_TRUE(facts.text.contains("25KG"));
}

TEST_F(PrintingServiceTest, LabelJobGoesToTheDialogUnderProductAndBarcodeName) {
    PosProduct product;
    product.name = "Rice bag";
    test::runTask(
        service().printProductLabels({"A B 1", 1, ProductPrintFormat::labelCompact, "en", product}));
    // Spaces in the barcode become hyphens, while the one in the product name stays.
    EXPECT_EQ(dialog->names, std::vector<QString>{"Rice bag-A-B-1.pdf"});
}

TEST_F(PrintingServiceTest, AFailedLabelBuildShowsAnErrorNotificationAndReachesTheCaller) {
    NotificationQueueController queue;
    NotificationService::attach(&queue);
    PrintingServiceEnvironment environment;
    environment.printDialog = dialog;
    // Any font load throws, so the build fails before there is a PDF to hand to the dialog.
    environment.assets.loadFont = [](const QString& path) -> QString {
        throw PrintAssetError("missing " + path.toStdString());
    };
    PrintingFoundationService failing([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                                      {}, environment);
    PosProduct product;
    product.name = "Rice";
    // The error has to do both: raise a notification and still reach the caller.
    EXPECT_THROW(test::runTask(
                     failing.printProductLabels({"123", 1, ProductPrintFormat::labelCompact, "fr", product})),
                 PrintAssetError);
    // Detach before the ASSERT below: a failing ASSERT leaves the test at once, and the service
    // would keep a pointer to a queue that no longer exists.
    NotificationService::attach(nullptr);
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries().front().title, QString::fromUtf8("Étiquettes non imprimées"));
    EXPECT_TRUE(dialog->names.empty());
}

TEST(NetworkLogo, OnlyHttpAndHttpsAreFetched) {
    for (const char* url :
         {"", "   ", "logo.png", "file:///etc/passwd", "qrc:/assets/branding/marks/logo-icon.png",
          "data:image/png;base64,iVBORw0KGgo=", "ftp://example.com/logo.png"}) {
        // A refused address gives an empty result and no exception, so a sale can be printed
        // without its logo.
        EXPECT_EQ(test::runTask(loadNetworkLogo(url)), std::nullopt) << url;
    }
}

// A one-shot HTTP server on loopback answering every request with `status` and `body`.
class LoopbackImageServer {
public:
    LoopbackImageServer(int status, QByteArray body) {
        // With no port given the system picks a free one, so several servers can run at the same
        // time.
        server_.listen(QHostAddress::LocalHost);
        // `status` and `body` are captured by value because requests arrive after the constructor
        // has returned.
        QObject::connect(&server_, &QTcpServer::newConnection, [this, status, body] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, status, body] {
                socket->readAll();
                // Content-Length tells the client where the body ends. The type is image/png
                // whatever the body holds, so a test can send something that is not a picture.
                socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status) +
                              " X\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Qt closes the connection only after the pending bytes have been written, so the
                // answer is not cut off.
                socket->disconnectFromHost();
            });
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/logo.png").arg(server_.serverPort()); }

private:
    QTcpServer server_;
};

QByteArray pngBytes(int size) {
    QImage picture(size, size, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(NetworkLogo, LoopbackAnswersDecideTheImage) {
    const LoopbackImageServer ok(200, pngBytes(4));
    // The spaces around the address must be trimmed away before the fetch.
    const auto image = test::runTask(loadNetworkLogo(" " + ok.url() + " "));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 4);

    // The body is a valid picture, so the status alone has to cause the refusal.
    const LoopbackImageServer missing(404, pngBytes(4));
    EXPECT_EQ(test::runTask(loadNetworkLogo(missing.url())), std::nullopt);

    // Status and content type both look right here; decoding the body is what fails.
    const LoopbackImageServer notImage(200, "hello");
    EXPECT_EQ(test::runTask(loadNetworkLogo(notImage.url())), std::nullopt);

    // A valid picture with status 200, but over the limit of 100 bytes. The deadline of 5 seconds
    // is long enough that size, not time, decides.
    const LoopbackImageServer large(200, pngBytes(64));
    EXPECT_EQ(test::runTask(loadNetworkLogo(large.url(), {std::chrono::milliseconds(5000), 100})),
              std::nullopt);
}

// The deadline aborts the fetch while its timer is still emitting; the fetch ends right there.
TEST(NetworkLogo, AServerThatNeverAnswersGivesNothingAtTheDeadline) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&silent] {
        // One newConnection signal can stand for several waiting connections, hence the loop.
        while (QTcpSocket* socket = silent.nextPendingConnection()) {
            // The request is read but never answered and the socket stays open, so only the 200 ms
            // deadline can end the fetch.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        }
    });
    const QString url = QString("http://127.0.0.1:%1/logo.png").arg(silent.serverPort());
    EXPECT_EQ(test::runTask(loadNetworkLogo(url, {std::chrono::milliseconds(200), 1024})), std::nullopt);
    // What the fetch handed to the event loop goes before the server does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace nelvo
namespace nelvo {
namespace {
// Writes sample PDFs for looking at them by hand when NELVO_PDF_SAMPLES names a folder.
TEST_F(PrintingServiceTest, SamplesForScreenshots) {
    const QString folder = qEnvironmentVariable("NELVO_PDF_SAMPLES");
    if (folder.isEmpty()) {
        GTEST_SKIP();
    }
    // The folder must already exist: QFile creates the file but not the directories above it.
    auto save = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    };
    PosSaleRecord sale = sampleSale(3);
    PosCustomer customer;
    // An Arabic name shows right-to-left text inside the left-to-right French and English pages,
    // and in the Arabic one.
    customer.name = "محمد علي";
    customer.phone = "0999 123";
    // Only shipping has an address, so the sale has a shipping contact that differs from the
    // billing one.
    customer.metadata = JsonObject(Json{{"shipping", {{"address", "Area 47, Lilongwe"}}}});
    sale.cartSnapshot.customer = customer;
    sale.cartSnapshot.note = "Deliver after 5 pm";
    save("sale-a4-fr.pdf", test::runTask(service().buildSalePdf(SalePrintFormat::a4, "fr", sale, {})));
    save("sale-a4-ar.pdf", test::runTask(service().buildSalePdf(SalePrintFormat::a4, "ar", sale, {})));
    // No paper width is stored in this test, so the roll has the service's default width.
    save("sale-80-en.pdf",
         test::runTask(service().buildSalePdf(SalePrintFormat::thermal, "en", sale, {},
                                              {"sale", QString("FP-1"), QString("QR-VALUE")})));
    PosProduct product;
    product.name = "Sugar 1kg";
    product.priceMinor = 250000;
    product.sku = "SKU-1";
    save("label-wide.pdf", test::runTask(service().buildProductLabelPdf(
                               {"6001234567890", 1, ProductPrintFormat::labelWide, "en", product,
                                std::nullopt, QString("BOX"), QString("red")})));
}
}  // namespace
}  // namespace nelvo
