/*
 * Checks the bytes a receipt printer is sent and the choice of the printer that gets them. Whole
 * jobs go through a fake port that records opened printers, jobs and bytes, and two of them are
 * compared byte for byte with stored streams. Other tests call buildReceipt directly and search
 * the stream for rows laid out by ReceiptTextLayout, so the expected spacing comes from the same
 * layout code. Clock, time zone and logo are fixed, because each of them could change the bytes.
 */
#include <QByteArray>

#include "core/local_time_zone.h"
#include "features/printing/services/receipt_raster_text.h"
#include "fixed_clock.h"
#include "receipt_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeRawPrinterPort;

// The port, clock and logo given to each printer are the same; tests vary the printer name, the
// paper width and the state of the port.
class EscPosPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Receipts print local times, so the zone has to be pinned before a stream is built, or
        // the bytes would differ between machines.
        test::pinLocalTimeZone();
        port->printers = {"POS-80", "Kitchen"};
    }

    // The name is passed on untouched, so tests can hand in padded or empty names. The printer
    // gets a pointer to the fixture's clock and must not be used after the test.
    EscPosWindowsPrinter printer(QString name, ReceiptPaperWidth width = ReceiptPaperWidth::mm80) {
        return EscPosWindowsPrinter(std::move(name), width,
                                    {.port = port, .clock = &clock, .logo = test::tinyLogo});
    }

    // Shared with the printers, so a test can still read the recorded jobs after a temporary
    // printer is gone.
    std::shared_ptr<FakeRawPrinterPort> port = std::make_shared<FakeRawPrinterPort>();
    test::FixedClock clock;  // 2025-12-06 07:46 in the pinned zone
};

TEST_F(EscPosPrinterTest, TestPageOn58mmIsTheExpectedStream) {
    // The result is the name of the printer that took the job, not just a yes or no.
    EXPECT_EQ(printer("POS-80", ReceiptPaperWidth::mm58).printTestPage(), QStringLiteral("POS-80"));
    ASSERT_EQ(port->jobs.size(), 1u);
    EXPECT_EQ(port->jobs[0]->documentName, "NelvoTestPage");
    EXPECT_TRUE(test::sameBytes(test::readFixture("test_page_58mm.bin"), port->printedBytes()));
}

TEST_F(EscPosPrinterTest, LatinSaleOn80mmIsTheExpectedStream) {
    EXPECT_TRUE(printer("POS-80").printSale(test::latinInputs(), test::latinSale()));
    ASSERT_EQ(port->jobs.size(), 1u);
    EXPECT_EQ(port->jobs[0]->documentName, "NelvoReceipt");
    EXPECT_TRUE(test::sameBytes(test::readFixture("latin_sale_80mm.bin"), port->printedBytes()));
}

TEST_F(EscPosPrinterTest, ConfiguredPrinterIsOpenedTrimmedAndAloneWithoutAskingForTheDefault) {
    // The default is another installed printer, so a wrong choice would show up in the list of
    // opened names.
    port->defaultPrinter = "Kitchen";
    EXPECT_TRUE(printer("  POS-80  ").printSale(test::latinInputs(), test::latinSale()));
    EXPECT_EQ(port->opened, std::vector<std::string>{"POS-80"});
    EXPECT_EQ(port->defaultLookups, 0);

    port->opened.clear();
    EXPECT_FALSE(printer(" Missing ").printTestPage());
    EXPECT_EQ(port->opened, std::vector<std::string>{"Missing"});  // never falls back to another printer
    EXPECT_EQ(port->defaultLookups, 0);
}

TEST_F(EscPosPrinterTest, AHalfSentReceiptIsCancelledAndReportedAsNotPrinted) {
    // The write fails after the job has been opened, so one job exists. It has to be cancelled and
    // must not be finished, otherwise part of a receipt could come out while the sale is reported
    // as not printed.
    port->failWriteAfter = 100;
    EXPECT_FALSE(printer("POS-80").printSale(test::latinInputs(), test::latinSale()));
    ASSERT_EQ(port->jobs.size(), 1u);
    EXPECT_TRUE(port->jobs[0]->cancelled);
    EXPECT_FALSE(port->jobs[0]->finished);
}

// The stream of `sale` with the customer row taken out, and where that row stood.
struct WithoutCustomer {
    QByteArray head;  // up to and including the Date row
    QByteArray tail;
};

// Takes the sale by value, since it removes the customer. The head ends with the line break of the
// Date row, and the tail starts where a customer row would be inserted. The fixture sale's date
// must be the one searched for, as the cut is counted from where that text is found.
WithoutCustomer splitAtCustomer(const EscPosWindowsPrinter& printer, PosSaleRecord sale) {
    sale.customerName.reset();
    const QByteArray stream = printer.buildReceipt(test::latinInputs(), sale);
    const QByteArray dateRow = QByteArrayLiteral("2025-03-01 09:05\n");
    const qsizetype end = stream.indexOf(dateRow) + dateRow.size();
    return {stream.left(end), stream.mid(end)};
}

TEST_F(EscPosPrinterTest, ArabicCustomerIsOnePictureOfThePaperWidthAndALatinOneATextRow) {
    const QString arabic = QStringLiteral("\u0645\u062D\u0645\u062F \u0639\u0644\u064A");
    struct Case {
        ReceiptPaperWidth width;
        int rowBytes;
    };
    // A raster row packs eight dots into a byte, so 72 bytes are 576 dots on 80 mm paper and 48
    // bytes are 384 dots on 58 mm.
    for (const Case& c : {Case{ReceiptPaperWidth::mm80, 72}, Case{ReceiptPaperWidth::mm58, 48}}) {
        const EscPosWindowsPrinter p = printer("POS-80", c.width);
        const WithoutCustomer parts = splitAtCustomer(p, test::latinSale());

        PosSaleRecord sale = test::latinSale();
        sale.customerName = arabic.toStdString();
        const QByteArray stream = p.buildReceipt(test::latinInputs(), sale);
        // Head and tail must match first: the customer row is whatever lies between them, and its
        // length is computed from theirs.
        ASSERT_TRUE(stream.startsWith(parts.head));
        ASSERT_TRUE(stream.endsWith(parts.tail));
        const QByteArray row =
            stream.mid(parts.head.size(), stream.size() - parts.head.size() - parts.tail.size());
        // The ESC/POS raster command GS v 0 in normal mode, then the width in bytes and the height
        // in dots, each as low byte and high byte. The height is 24 dots.
        const char header[] = {29, 118, 48, 0, static_cast<char>(c.rowBytes), 0, 24, 0};
        // The length is given because the header contains zero bytes, at which a plain C string
        // would end.
        EXPECT_TRUE(row.startsWith(QByteArray(header, 8)));
        // On 80 mm that is 8 + 72 * 24 = 1736 bytes, on 58 mm 8 + 48 * 24 = 1160. An exact size
        // also rules out a second picture or a stray line break.
        EXPECT_EQ(row.size(), 8 + c.rowBytes * 24);
        // A zero byte is eight white dots, so a picture made up only of zero bytes would show no
        // name at all.
        EXPECT_LT(row.mid(8).count('\0'), c.rowBytes * 24) << "the picture is blank";

        sale.customerName = "Jane Doe";
        const QByteArray latin = p.buildReceipt(test::latinInputs(), sale);
        EXPECT_EQ(latin.mid(parts.head.size(), latin.size() - parts.head.size() - parts.tail.size()),
                  ReceiptTextLayout(c.width).row("Customer", "Jane Doe").toLatin1());
    }
}

// The order is invoice number, then local invoice number, then S-0042, which the fixture sale
// brings along. An empty text counts as missing at each step.
TEST_F(EscPosPrinterTest, ReferenceFallsBackFromInvoiceNumberToLocalNumbers) {
    struct Case {
        std::optional<std::string> invoice;
        std::optional<std::string> localInvoice;
        QByteArray expected;
    };
    const Case cases[] = {
        {"INV-9", "LOC-9", "INV-9"},
        {std::nullopt, "LOC-9", "LOC-9"},
        {std::nullopt, std::nullopt, "S-0042"},
        {"", "", "S-0042"},  // a blank number would print an empty barcode
    };
    for (const Case& c : cases) {
        PosSaleRecord sale = test::latinSale();
        sale.invoiceNumber = c.invoice;
        sale.localInvoiceNumber = c.localInvoice;
        const QByteArray stream = printer("POS-80").buildReceipt(test::latinInputs(), sale);
        EXPECT_TRUE(stream.contains(
            ReceiptTextLayout(ReceiptPaperWidth::mm80).row("Reference", c.expected).toLatin1()))
            << c.expected.toStdString();
        // {B selects code set B in the ESC/POS barcode data. The number stands once in the barcode
        // and once more below it as readable text, and both must be the same reference as in the
        // row above.
        EXPECT_TRUE(stream.contains("{B" + c.expected + "\n" + c.expected + "\n"))
            << c.expected.toStdString();
    }
}

TEST_F(EscPosPrinterTest, OptionalBlocksAreLeftOutWhenThereIsNothingToShow) {
    PosSaleRecord sale = test::latinSale();
    sale.payments.clear();
    sale.customerBalanceAppliedMinor = 0;  // the debt amount stays: it never prints
    sale.cartSnapshot.note.reset();
    SaleReceiptInputs inputs = test::latinInputs();
    inputs.fiscalQrValue = QString();
    // Without branding the receipt falls back to the app's own name at the top and its own closing
    // lines, which the last two checks look for.
    inputs.branding = Json::object();
    const QByteArray stream = printer("POS-80").buildReceipt(inputs, sale);

    for (const char* absent :
         {"Payments", "Credit Amount", "Note\n", "MRA Fiscal", "\x1d(k", "Main Street"}) {
        // The sequence \x1d(k starts the printer's QR code commands, so its absence shows that no
        // code is sent, not only that its caption is gone.
        EXPECT_FALSE(stream.contains(absent)) << absent;
    }
    EXPECT_TRUE(stream.contains("\x1b!\x10Nelvo POS\n\x1b!\x00"));
    EXPECT_TRUE(stream.contains("Thank you for choosing Nelvo POS\nPowered by Nelvo OS\n"));
}

TEST_F(EscPosPrinterTest, LineAmountsRoundHalfAwayFromZeroAndZeroDecimalCurrenciesPrintWhole) {
    PosSaleRecord sale = test::latinSale();
    sale.cartSnapshot.lines = {test::receiptLine("Milk", 2.5, 199)};
    // Set apart from the line on purpose of the check: the Grand Total row prints this stored
    // total and is not summed from the lines, which come to 498.
    sale.grandTotalMinor = 150000;
    SaleReceiptInputs inputs = test::latinInputs();
    // Rows are compared in full, so the label, the padding and the right-aligned amount must all
    // fit the 80 mm layout.
    const ReceiptTextLayout layout(ReceiptPaperWidth::mm80);

    EXPECT_TRUE(printer("POS-80")
                    .buildReceipt(inputs, sale)
                    .contains(layout.row("2.50 x USD 1.99", "USD 4.98").toLatin1()));
    // The kwacha keeps its tambala on the receipt: what was charged, to the minor unit.
    inputs.currencyCode = QStringLiteral("MWK");
    const QByteArray mwk = printer("POS-80").buildReceipt(inputs, sale);
    EXPECT_TRUE(mwk.contains(layout.row("2.50 x MWK 1.99", "MWK 4.98").toLatin1()));
    EXPECT_TRUE(mwk.contains(layout.row("Grand Total", "MWK 1500.00").toLatin1()));
    // The stored amounts stay in hundredths for a currency without decimals and are rounded for
    // print: 199 becomes 2, the line's 498 becomes 5 and 150000 becomes 1500.
    inputs.currencyCode = QStringLiteral("UGX");
    const QByteArray ugx = printer("POS-80").buildReceipt(inputs, sale);
    EXPECT_TRUE(ugx.contains(layout.row("2.50 x UGX 2", "UGX 5").toLatin1()));
    EXPECT_TRUE(ugx.contains(layout.row("Grand Total", "UGX 1500").toLatin1()));
}

// Credit is money still owed, so it must not appear under Paid. In the mixed case 2000 in cash and
// 4450 on credit settle 6450, and the receipt shows USD 20.00.
TEST_F(EscPosPrinterTest, ASaleOnCreditPrintsWhatWasTakenAsPaid) {
    PosSaleRecord sale = test::latinSale();
    sale.grandTotalMinor = 6450;
    sale.customerBalanceAppliedMinor = 0;
    const ReceiptTextLayout layout(ReceiptPaperWidth::mm80);
    const struct {
        std::vector<CartPayment> payments;
        std::int64_t debt;
        const char* paid;
    } cases[] = {
        {{CartPayment{.method = "credit", .amountMinor = 6450}}, 6450, "USD 0.00"},
        {{CartPayment{.method = "cash", .amountMinor = 2000},
          CartPayment{.method = "credit", .amountMinor = 4450}},
         4450,
         "USD 20.00"},
        {{CartPayment{.method = "cash", .amountMinor = 6450}}, 0, "USD 64.50"},
    };
    for (const auto& c : cases) {
        sale.payments = c.payments;
        sale.debtAmountMinor = c.debt;
        sale.paidTotalMinor = 6450;  // the settled paid total counts the credit payment too
        const QByteArray stream = printer("POS-80").buildReceipt(test::latinInputs(), sale);
        EXPECT_TRUE(stream.contains(layout.row("Paid", c.paid).toLatin1())) << c.paid;
    }
}

// The fallback model is tried first although it is not installed here. Only when opening it fails
// is the default looked up, hence two opened names in this order.
TEST_F(EscPosPrinterTest, WithoutAConfiguredPrinterTheFallbackModelComesBeforeTheDefault) {
    port->printers = {"Kitchen"};
    port->defaultPrinter = "Kitchen";
    EXPECT_EQ(printer("").printTestPage(), QStringLiteral("Kitchen"));
    EXPECT_EQ(port->opened, (std::vector<std::string>{"RONGTA 80mm Series Printer", "Kitchen"}));
}

// Only exact repeats are dropped: b-printer is listed once, while A-printer and a-printer differ
// in case and both stay.
TEST_F(EscPosPrinterTest, InstalledPrintersAreListedOnceInCaseInsensitiveOrder) {
    port->listed = {"b-printer", "A-printer", "a-printer", "b-printer"};
    const QStringList names = EscPosWindowsPrinter::installedPrinters(port);
    ASSERT_EQ(names.size(), 3);
    // The two spellings are equal in a case-insensitive order, so either may come first; comparing
    // in lower case leaves that open.
    EXPECT_EQ(names[0].toLower(), "a-printer");
    EXPECT_EQ(names[1].toLower(), "a-printer");
    EXPECT_EQ(names[2], "b-printer");
}

}  // namespace
}  // namespace nelvo
