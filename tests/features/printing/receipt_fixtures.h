/*
 * Builds the sample sale, shop inputs and logo that receipt tests print from, and compares the
 * resulting streams with stored bytes. latinSale and latinInputs describe the same invoice, so a
 * change to a total or number in one has to be carried into the other. readFixture loads an
 * expected stream from disk, and sameBytes compares it with an actual one and reports the first
 * difference.
 */
#pragma once

#include "cart_line_fixture.h"
#include "fake_raw_printer_port.h"
#include "features/printing/services/escpos_windows_printer.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nelvo::test {

// A two-row logo whose bits are easy to find in a stream.
inline std::optional<ReceiptLogo> tinyLogo(int) {
    // Two rows of two bytes make exactly the four bitmap bytes. The requested size is ignored.
    return ReceiptLogo{2, QByteArray("\xF0\x0F\x81\x18", 4), 2};
}

inline CartLine receiptLine(std::string name, double quantity, std::int64_t unitPriceMinor,
                            std::optional<std::string> variant = std::nullopt) {
    CartLine line = cartLine(unitPriceMinor, quantity, std::nullopt, std::nullopt, "line", std::move(name));
    line.variantName = std::move(variant);
    return line;
}

// A Latin sale that touches every block of the receipt: logo, branch, customer, a variant, a
// rounded line amount, a prepaid balance, two payments, a two-line note and a fiscal QR value.
inline PosSaleRecord latinSale() {
    PosSaleRecord sale;
    sale.localSaleNumber = "S-0042";
    sale.localInvoiceNumber = "INV-0042";
    sale.customerName = "Jane Doe";
    // 2 x 1250 + 1.5 x 1999 is 5498.5, kept as 5499. The grand total follows from it: 5499 - 200 +
    // 870 + 100 = 6269, which the two payments, 5769 + 500, add up to.
    sale.subtotalMinor = 5499;
    sale.discountTotalMinor = 200;
    sale.taxTotalMinor = 870;
    sale.feeTotalMinor = 100;
    sale.grandTotalMinor = 6269;
    sale.paidTotalMinor = 6269;
    sale.customerBalanceAppliedMinor = 500;
    sale.debtAmountMinor = 1000;
    sale.payments = {CartPayment{.method = "cash", .amountMinor = 5769},
                     CartPayment{.method = "prepaid_balance", .amountMinor = 500}};
    sale.cartSnapshot.lines = {receiptLine("Sugar 1kg", 2, 1250),
                               receiptLine("T-shirt", 1.5, 1999, " Large ")};
    sale.cartSnapshot.note = "Deliver after 5pm\nCall first";
    sale.soldAt = DateTime::fromFields(2025, 3, 1, 9, 5, 0, 0, 0, true);
    return sale;
}

inline SaleReceiptInputs latinInputs() {
    return SaleReceiptInputs{
        .branding = Json{{"store_name", "Caf\xC3\xA9 Corner"}, {"branch_name", "Main Street"}},
        .currencyCode = QStringLiteral("USD"),
        .fiscalQrValue = QStringLiteral("MRA|INV-0042|62.69")};
}

inline QByteArray readFixture(const QString& name) {
    QFile file(QStringLiteral(NELVO_TEST_SOURCE_DIR "/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // A non-fatal failure: the calling test is marked failed but runs on with an empty array.
        ADD_FAILURE() << "fixture missing: " << file.fileName().toStdString();
        return {};
    }
    return file.readAll();
}

// Byte-for-byte equality that says where two streams part, with the bytes around it.
inline ::testing::AssertionResult sameBytes(const QByteArray& expected, const QByteArray& actual) {
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    // Ends at the first differing byte, or at the shorter length when one stream is a prefix of
    // the other.
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        ++at;
    }
    const auto around = [at](const QByteArray& bytes) {
        // Shows up to eight bytes before the difference and 24 in all: a difference at byte 20
        // prints from byte 12, one at byte 3 prints from byte 0.
        return bytes.mid(std::max<qsizetype>(0, at - 8), 24).toHex(' ').toStdString();
    };
    return ::testing::AssertionFailure()
           << "streams differ at byte " << at << " (expected " << expected.size() << " bytes, got "
           << actual.size() << ")\n  expected: " << around(expected) << "\n  actual:   " << around(actual);
}

}  // namespace nelvo::test
