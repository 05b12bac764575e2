/*
 * Checks how a label and its value are laid out on paper 32 or 48 characters wide, and how the
 * paper width is read from its stored name. Expected rows are spelled out with their padding, so
 * the column where a value starts is tested along with the text.
 */
#include "features/printing/services/receipt_text_layout.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(ReceiptTextLayout, RowsShareOneLineOnlyWhenABlankStillFitsBetween) {
    const ReceiptTextLayout narrow(ReceiptPaperWidth::mm58);  // 32 characters
    struct Case {
        const char* name;
        QString left;
        QString right;
        QString expected;
    };
    const QString value40(40, QLatin1Char('X'));
    const Case cases[] = {
        {"fits", "Paid", "USD 5.00", "Paid" + QString(20, ' ') + "USD 5.00\n"},
        {"exactly one blank", QString(15, 'L'), QString(16, 'R'),
         QString(15, 'L') + " " + QString(16, 'R') + "\n"},
        {"one character too many", QString(16, 'L'), QString(16, 'R'),
         QString(16, 'L') + "\n" + QString(16, ' ') + QString(16, 'R') + "\n"},
        {"value longer than the line", "Reference", value40, "Reference\n" + value40 + "\n"},
        {"emoji counts once", QStringLiteral("\U0001F600"), "x",
         QStringLiteral("\U0001F600") + QString(30, ' ') + "x\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrow.row(c.left, c.right), c.expected) << c.name;
    }
}

TEST(ReceiptTextLayout, RulerAndSeparatorFillTheLine) {
    const QString wide = ReceiptTextLayout(ReceiptPaperWidth::mm80).ruler();
    // 48 digits and the line feed. Each digit is its column number modulo 10, so the last is 8
    // here and 2 on the narrow roll.
    EXPECT_EQ(wide.size(), 49);
    EXPECT_TRUE(wide.endsWith("012345678\n"));
    EXPECT_TRUE(ReceiptTextLayout(ReceiptPaperWidth::mm58).ruler().endsWith("890123456789012\n"));
    EXPECT_EQ(ReceiptTextLayout(ReceiptPaperWidth::mm58).separator(), QString(32, '.') + "\n");
}

TEST(ReceiptPaperWidth, StoredNamesReadBackAndAnythingElseIsTheWideRoll) {
    EXPECT_EQ(paperWidthFromName("mm58"), ReceiptPaperWidth::mm58);
    EXPECT_EQ(paperWidthFromName(paperWidthName(ReceiptPaperWidth::mm80)), ReceiptPaperWidth::mm80);
    // The match is exact, including case.
    for (const char* other : {"mm57", "MM58", "", "58"}) {
        EXPECT_EQ(paperWidthFromName(other), ReceiptPaperWidth::mm80) << other;
    }
}

}  // namespace
}  // namespace nelvo
