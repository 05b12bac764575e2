/*
 * Prints through the platform's raw printer port into a private CUPS scheduler and compares what
 * its capture back end wrote with what was sent. One scheduler is started for the whole suite, and
 * each test gets a port of its own. A test that prints adds a queue, sends a job and waits for
 * that queue's capture file. Where no scheduler can be started the tests are skipped with the
 * reason.
 */
#include "features/printing/services/escpos_windows_printer.h"
#include "features/sale/domain/pos_sale_record.h"
#include "platform/raw_printing/raw_print_sender.h"
#include "private_cups_scheduler.h"

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

// Raw jobs through a real CUPS scheduler to a queue without a driver, read back from the device.
class CupsRawPrintingTest : public ::testing::Test {
protected:
    // Ownership leaves the unique_ptr here and ends with the delete in TearDownTestSuite. Null
    // means the start failed, with the cause in whyNot_.
    static void SetUpTestSuite() { scheduler_ = test::PrivateCupsScheduler::start(whyNot_).release(); }
    static void TearDownTestSuite() {
        delete scheduler_;
        scheduler_ = nullptr;
    }
    void SetUp() override {
        if (!scheduler_) {
            GTEST_SKIP() << "no private CUPS scheduler could be started here: " << whyNot_.toStdString();
        }
        port = createPlatformRawPrinterPort();
    }
    void addQueue(const QString& queue) {
        QString why;
        // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
        // void.
        ASSERT_TRUE(scheduler_->addRawQueue(queue, why)) << why.toStdString();
    }

    static inline test::PrivateCupsScheduler* scheduler_ = nullptr;
    static inline QString whyNot_;
    std::shared_ptr<RawPrinterPort> port;
};

PosSaleRecord arabicCustomerSale() {
    PosSaleRecord sale;
    sale.localSaleNumber = "S-0001";
    sale.customerName = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF";  // Arabic: drawn as a picture
    // The totals agree with the line below: 2 × 1250 = 2500, paid in full by one cash payment.
    sale.grandTotalMinor = sale.paidTotalMinor = sale.subtotalMinor = 2500;
    CartLine line;
    line.productName = "Sugar 1kg";
    line.quantity = 2;
    line.unitPriceMinor = 1250;
    sale.cartSnapshot.lines = {line};
    sale.payments = {CartPayment{.method = "cash", .amountMinor = 2500}};
    // A fixed time makes two calls of this function give equal sales, so the expected receipt and
    // the printed one can be compared byte for byte.
    sale.soldAt = DateTime::fromFields(2025, 3, 1, 9, 5, 0, 0, 0, true);
    return sale;
}

TEST_F(CupsRawPrintingTest, AReceiptArrivesByteForByte) {
    addQueue("Cap80");
    const EscPosWindowsPrinter printer("Cap80", ReceiptPaperWidth::mm80, {.port = port});
    const SaleReceiptInputs inputs{.branding = Json{{"store_name", "Corner Shop"}},
                                   .currencyCode = "USD",
                                   .fiscalQrValue = QStringLiteral("MRA|S-0001")};
    const QByteArray expected = printer.buildReceipt(inputs, arabicCustomerSale());

    ASSERT_TRUE(printer.printSale(inputs, arabicCustomerSale()));
    const std::optional<QByteArray> captured = scheduler_->waitForCapture("Cap80");
    ASSERT_TRUE(captured) << "nothing reached the device";
    EXPECT_EQ(captured->size(), expected.size());
    // The comparison sits inside EXPECT_TRUE, so a mismatch prints the message and not two binary
    // receipts.
    EXPECT_TRUE(*captured == expected) << "the job was changed on its way";
}

TEST_F(CupsRawPrintingTest, EveryByteValuePassesUnchanged) {
    addQueue("AllBytes");
    std::vector<unsigned char> bytes(256);
    for (int i = 0; i < 256; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    }
    EXPECT_EQ(sendRawJob(*port, "AllBytes", bytes, "NelvoTestPage"), "AllBytes");
    const std::optional<QByteArray> captured = scheduler_->waitForCapture("AllBytes");
    ASSERT_TRUE(captured);
    // The length is given because the first byte is 0: read as a C string, the expected value
    // would be empty.
    EXPECT_EQ(*captured, QByteArray(reinterpret_cast<const char*>(bytes.data()), 256));
}

TEST_F(CupsRawPrintingTest, AMissingQueueTakesNothing) {
    const EscPosWindowsPrinter printer("NoSuchQueue", ReceiptPaperWidth::mm58, {.port = port});
    EXPECT_EQ(printer.printTestPage(), std::nullopt);
}

TEST_F(CupsRawPrintingTest, WithoutAConfiguredPrinterTheDefaultQueuePrints) {
    addQueue("Counter");
    qputenv("PRINTER", "Counter");  // libcups' own way to name the default, the system's stays untouched
    EXPECT_EQ(EscPosWindowsPrinter::systemDefaultPrinter(port), QStringLiteral("Counter"));
    const EscPosWindowsPrinter printer("", ReceiptPaperWidth::mm58, {.port = port});
    EXPECT_EQ(printer.printTestPage(), QStringLiteral("Counter"));
    // The variable belongs to the whole process, so it is removed before the next assertion, which
    // may leave the test early. The job has already been handed over by then.
    qunsetenv("PRINTER");
    ASSERT_TRUE(scheduler_->waitForCapture("Counter"));
    EXPECT_TRUE(EscPosWindowsPrinter::installedPrinters(port).contains(QStringLiteral("Counter")));
}

}  // namespace
}  // namespace nelvo
