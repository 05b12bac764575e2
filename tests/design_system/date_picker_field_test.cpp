/*
 * Checks how a date field picks, shows and clears an optional date. One test covers the free
 * function that works out the picker's range and opening date; the others drive a shown field
 * whose clock, picker and change callback are replaced in SetUp. A click or pickDate() sends a
 * request to the fake picker, which records it and returns the prepared answer, and a chosen date
 * arrives in the list of changes. The field itself keeps its old display until setValue() is
 * called.
 */
#include "design_system/controls/date_picker_field.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

TEST(DatePickerRangeTest, OffersTwoThousandToTenYearsAheadAndClampsTheOpeningDate) {
    const QDateTime now(QDate(2025, 6, 15), QTime(10, 0));
    const DatePickerRequest none = datePickerRequestFor(std::nullopt, now);
    EXPECT_EQ(none.firstDate, QDate(2000, 1, 1));
    // Ten calendar years from June 15, 2025 are 3,652 days, because of February 29 in 2028 and
    // 2032, so 3,650 days end two days earlier.
    EXPECT_EQ(none.lastDate, QDate(2035, 6, 13)) << "3,650 days, leap days included";
    EXPECT_EQ(none.initialDate, QDate(2025, 6, 15));
    EXPECT_EQ(datePickerRequestFor(QDate(2024, 2, 29), now).initialDate, QDate(2024, 2, 29));
    EXPECT_EQ(datePickerRequestFor(QDate(1999, 12, 31), now).initialDate, QDate(2000, 1, 1));
    EXPECT_EQ(datePickerRequestFor(QDate(2090, 1, 1), now).initialDate, QDate(2035, 6, 13));
}

class DatePickerFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default locale is process-wide, so TearDown puts the C locale back for later tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        field.setLabel("Expiry");
        field.setNow([] { return QDateTime(QDate(2025, 6, 15), QTime(9, 0)); });
        field.setPicker([this](QWidget*, const DatePickerRequest& request) {
            requests.push_back(request);
            return answer;
        });
        field.setOnChanged([this](const std::optional<QDate>& d) { changes.push_back(d); });
        field.show();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    DatePickerField field;
    std::vector<DatePickerRequest> requests;
    std::vector<std::optional<QDate>> changes;
    // What the fake picker returns; empty stands for a dismissed picker.
    std::optional<QDate> answer;
};

TEST_F(DatePickerFieldTest, WithoutValueShowsNothingAndOpensOnToday) {
    EXPECT_TRUE(field.displayText().isEmpty());
    EXPECT_FALSE(field.clearButton()->isVisible());
    answer = QDate(2025, 7, 1);
    QTest::mouseClick(field.editor(), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].initialDate, QDate(2025, 6, 15));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], QDate(2025, 7, 1));
    EXPECT_TRUE(field.displayText().isEmpty()) << "the field waits for its caller to pass the value back";
}

TEST_F(DatePickerFieldTest, ADismissedPickerChangesNothing) {
    answer.reset();
    field.pickDate();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DatePickerFieldTest, ShowsTheValueAndClearsIt) {
    field.setValue(QDate(2025, 3, 1));
    EXPECT_EQ(field.displayText(), "Mar 1, 2025");
    EXPECT_TRUE(field.clearButton()->isVisible());
    // Text written straight into the editor acts as a marker: it survives unless setValue() really
    // rewrites the display.
    field.editor()->setText("edited elsewhere");
    field.setValue(QDate(2025, 3, 1));  // the same value again does not reset the text
    EXPECT_EQ(field.displayText(), "edited elsewhere");
    field.setValue(QDate(2026, 1, 2));
    EXPECT_EQ(field.displayText(), "Jan 2, 2026");
    field.pickDate();
    // With a value set, the picker opens on that date and not on today.
    EXPECT_EQ(requests.back().initialDate, QDate(2026, 1, 2));
    QTest::mouseClick(field.clearButton(), Qt::LeftButton);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::nullopt);
    field.setValue(std::nullopt);
    EXPECT_TRUE(field.displayText().isEmpty());
    EXPECT_FALSE(field.clearButton()->isVisible());
}

}  // namespace
}  // namespace nelvo
