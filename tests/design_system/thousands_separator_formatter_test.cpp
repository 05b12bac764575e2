/*
 * Checks how a typed amount is grouped, where the caret lands and whether the grouped text can be
 * read back as the same number. The first two tests call the formatter directly with a text and a
 * caret; the last puts it behind a validator in a real line edit and types keys. The separators
 * given to the formatter must also be the ones used for reading back.
 */
#include "core/format/typed_number.h"
#include "design_system/controls/edit_validators.h"
#include "design_system/controls/thousands_separator_input_formatter.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

// One edit: the text and caret as the field would hold them before formatting, then both as they
// should be afterwards. A caret of -1 means that there is none.
struct FormatCase {
    const char* name;
    QString typed;
    int caret;
    QString text;
    int expectedCaret;
};

// The caret is kept by digits passed, not by index. In "1,2534" with caret 4, three digits lie
// before it; in "12,534" the third digit ends at index 4. In "1234,567" four digits come first,
// which now end at 5.
TEST(ThousandsSeparatorInputFormatterTest, GroupsTheWholePartAndKeepsTheCaretAfterTheSameDigits) {
    const ThousandsSeparatorInputFormatter formatter(NumberSeparators::latin());
    const FormatCase cases[] = {
        {"grouped with decimals", "1234567.891", 11, "1,234,567.891", 13},
        {"later dots dropped", "12.3.4", 6, "12.34", 5},
        {"leading zeros dropped", "0012", 4, "12", 2},
        {"letters only", "abc", 3, "", 0},
        {"lone dot", ".", 1, ".", 1},
        {"decimal point typed", "1,234,567.", 10, "1,234,567.", 10},
        {"digit typed after the point", "1,234.56", 8, "1,234.56", 8},
        {"minus removed", "-1234", 5, "1,234", 5},
        {"fourth digit typed", "1234", 4, "1,234", 5},
        {"digit typed mid-number", "1,2534", 4, "12,534", 4},
        {"separator deleted", "1234,567", 4, "1,234,567", 5},
        {"no selection", "1234", -1, "1,234", 0},
        {"zero alone", "000", 3, "0", 1},
        {"decimals as typed", "1000.500", 8, "1,000.500", 9},
        {"far too long for any integer", "123456789012345678901234", 24, "123,456,789,012,345,678,901,234",
         31},
    };
    for (const FormatCase& c : cases) {
        const TextEditValue out = formatter.formatEditUpdate({}, {c.typed, c.caret});
        EXPECT_EQ(out.text, c.text) << c.name;
        EXPECT_EQ(out.caret, c.expectedCaret) << c.name;
    }
    // An empty text keeps even its caret of -1, whereas the non-empty "1234" with -1 above comes
    // out with caret 0.
    EXPECT_EQ(formatter.formatEditUpdate({"1", 1}, {"", -1}), (TextEditValue{"", -1}))
        << "empty stays as it is";
}

TEST(ThousandsSeparatorInputFormatterTest, ALanguageThatGroupsWithDotsReadsBackTheSameNumber) {
    // In Portuguese "1.234,5" is one thousand two hundred and thirty-four and a half. Grouping and
    // reading back with the same separators must not turn it into 1.2345.
    const NumberSeparators pt = NumberSeparators::forFormattingLocale("pt");
    // Fatal checks, since the expectations below mean nothing with other separators.
    ASSERT_EQ(pt.group, ".");
    ASSERT_EQ(pt.decimal, ",");
    const ThousandsSeparatorInputFormatter formatter(pt);
    const TextEditValue typed = formatter.formatEditUpdate({}, {"1234,5", 6});
    EXPECT_EQ(typed.text, "1.234,5");
    EXPECT_EQ(typed.caret, 7);
    // Editing the grouped text again keeps it.
    EXPECT_EQ(formatter.formatEditUpdate({}, {"1.234,56", 8}).text, "1.234,56");
    EXPECT_EQ(readTypedNumber(typed.text, pt), QStringLiteral("1234.5")) << "reads back as typed";
}

TEST(ThousandsSeparatorValidatorTest, GroupsWhileTheUserTypesInALineEdit) {
    QLineEdit edit;
    // A line edit doesn't own its validator, so the edit is also passed as the parent that deletes
    // it.
    edit.setValidator(
        new ThousandsSeparatorValidator(ThousandsSeparatorInputFormatter(NumberSeparators::latin()), &edit));
    edit.show();
    QTest::keyClicks(&edit, "1234567.8");
    EXPECT_EQ(edit.text(), "1,234,567.8");
    // The caret is at the very end: "1,234,567.8" has 11 characters.
    EXPECT_EQ(edit.cursorPosition(), 11);
    edit.setCursorPosition(1);               // after "1"
    QTest::keyClick(&edit, Qt::Key_Delete);  // removes the "," only: the number stays grouped
    EXPECT_EQ(edit.text(), "1,234,567.8");
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.text(), "1,234,567.8");
}

}  // namespace
}  // namespace nelvo
