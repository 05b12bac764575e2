#include "features/printing/services/receipt_formatting.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(ReceiptMoney, CurrencyDigitsWithHalvesAwayFromZero) {
    struct Case {
        const char* code;
        std::int64_t minor;
        const char* text;
    };
    const Case cases[] = {
        // The kwacha is shown without decimals, but its sales keep the tambala: the receipt
        // prints what was charged, never a rounded total.
        {"MWK", 150000, "MWK 1500.00"},
        {"MWK", 291250, "MWK 2912.50"},
        {"MWK", -12350, "MWK -123.50"},
        {"USD", 150000, "USD 1500.00"},
        {"USD", -1999, "USD -19.99"},
        {"USD", -5, "USD -0.05"},
        // Currencies sold in whole units print whole, halves away from zero.
        {"UGX", 12350, "UGX 124"},
        {"UGX", -12350, "UGX -124"},
        {"UGX", 12349, "UGX 123"},
        {"jpy", 990, "jpy 10"},
        {"", 7, " 0.07"},
        {"USD", 123456789012, "USD 1234567890.12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(receiptMoney(c.code, c.minor), c.text) << c.code << " " << c.minor;
    }
}

TEST(ReceiptDate, ZeroPaddedFromTheValuesOwnFields) {
    EXPECT_EQ(receiptDate(*DateTime::fromFields(2025, 3, 1, 9, 5, 59, 0, 0, true)), "2025-03-01 09:05");
    EXPECT_EQ(receiptDate(*DateTime::fromFields(987, 12, 31, 23, 0, 0, 0, 0, true)), "0987-12-31 23:00");
}

TEST(ReceiptQuantity, AlwaysTwoFractionDigits) {
    EXPECT_EQ(receiptQuantity(1), "1.00");
    EXPECT_EQ(receiptQuantity(0.5), "0.50");
    EXPECT_EQ(receiptQuantity(2.125), "2.13");
}

}  // namespace
}  // namespace nelvo
