/*
 * Checks a number field that shows grouped text when idle and plain text while it is edited. The
 * text controller holds the plain number with a dot as decimal mark, whatever separators are
 * displayed; typing writes to it, and outside writes reach the display at once or, during editing,
 * when the focus leaves. Because the focus decides which form is shown, the fixture keeps a second
 * field to move it to and needs an active window. A last test covers the helper that selects the
 * whole text when a line edit gains the focus.
 */
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/select_all_focus_node.h"
#include "design_system/controls/text_controller.h"
#include "l10n/locale_controller.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

// A window with the field under test and a second field to move the focus to.
class FormattedNumberFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        field = new FormattedNumberField(&controller, &window);
        field->setLabel("Amount");
        field->setSeparators(NumberSeparators::latin());
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Keyboard focus is given only inside an active window, so the tests cannot start before
        // activation has happened.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        focusOther();  // the window gave its first field the focus
    }

    void focusField() {
        field->editor()->setFocus(Qt::TabFocusReason);
        // Work queued by the focus change has to run before a test reads the text or the
        // selection.
        QCoreApplication::processEvents();
    }
    void focusOther() {
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QWidget window;
    TextController controller{"1234.5"};
    FormattedNumberField* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(FormattedNumberFieldTest, ShowsGroupedWhenIdleAndThePlainNumberFullySelectedWhileEditing) {
    EXPECT_EQ(field->displayText(), "1,234.5");
    focusField();
    EXPECT_EQ(field->displayText(), "1234.5");
    EXPECT_EQ(field->editor()->selectedText(), "1234.5");
    focusOther();
    EXPECT_EQ(field->displayText(), "1,234.5");
    // Grouping belongs to the display alone and does not leak into the caller's text.
    EXPECT_EQ(controller.text(), "1234.5");
}

TEST_F(FormattedNumberFieldTest, TypingWritesThePlainTextAndReportsTheNumber) {
    std::vector<std::optional<double>> reported;
    field->setOnChanged([&](std::optional<double> v) { reported.push_back(v); });
    focusField();
    // Gaining the focus selected the old number, so the first key replaces it and the result is
    // not appended to 1234.5.
    QTest::keyClicks(field->editor(), "9876.25");
    EXPECT_EQ(controller.text(), "9876.25");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 9876.25);

    field->editor()->selectAll();
    // A lone minus is accepted as text because it may begin a negative number, but it has no
    // numeric value yet.
    QTest::keyClicks(field->editor(), "-");
    EXPECT_EQ(controller.text(), "-");
    EXPECT_EQ(reported.back(), std::nullopt) << "a lone minus is not a number";
    EXPECT_EQ(field->validate(), QStringLiteral("Enter a valid number"));
    // validate() both returns the message and puts it on the frame.
    EXPECT_EQ(field->frame()->errorText(), QStringLiteral("Enter a valid number"));
}

TEST_F(FormattedNumberFieldTest, ADecimalCommaLanguageTypesAndShowsItsOwnMarks) {
    // The first mark groups thousands and the second is the decimal mark, so 1234.5 is shown as
    // 1.234,5.
    field->setSeparators(NumberSeparators{".", ","});
    EXPECT_EQ(field->displayText(), "1.234,5");
    focusField();
    EXPECT_EQ(field->displayText(), "1234,5") << "edited without grouping, with the decimal comma";
    field->editor()->selectAll();
    QTest::keyClicks(field->editor(), "18,99");
    EXPECT_EQ(controller.text(), "18.99") << "not 1899";
    focusOther();
    EXPECT_EQ(field->displayText(), "18,99");
    EXPECT_EQ(field->validate(), std::nullopt);

    field->setSeparators(NumberSeparators::latin());
    focusField();
    field->editor()->selectAll();
    QTest::keyClicks(field->editor(), "18,99");
    EXPECT_EQ(field->validate(), QStringLiteral("Enter a valid number"))
        << "where \",\" groups thousands, 18,99 is refused rather than read as 1899";
}

TEST_F(FormattedNumberFieldTest, ZeroDecimalPlacesRefuseTheDot) {
    // With no decimal places the dot is dropped like the letter: the keys 1 2 . 5 x leave 125.
    field->setDecimalPlaces(0);
    controller.setText("");
    focusField();
    QTest::keyClicks(field->editor(), "12.5x");
    EXPECT_EQ(controller.text(), "125");
    focusOther();
    EXPECT_EQ(field->displayText(), "125");
}

TEST_F(FormattedNumberFieldTest, ValidatesTheCallerTextInOrder) {
    // The order of the checks matters: an empty text gets the message about a required field, 0.5
    // then fails the minimum of 1, and 2 passes.
    field->setRequired(true);
    field->setMinValue(1);
    EXPECT_EQ(field->frame()->label(), "Amount *");
    controller.setText("");
    EXPECT_EQ(field->validate(), QStringLiteral("This field is required"));
    controller.setText("0.5");
    EXPECT_EQ(field->validate(), QStringLiteral("Minimum value is 1.0"));
    controller.setText("2");
    EXPECT_EQ(field->validate(), std::nullopt);
    // A successful validation also removes the message that the previous one left on the frame.
    EXPECT_TRUE(field->frame()->errorText().isEmpty());
}

TEST_F(FormattedNumberFieldTest, ErrorsComeInTheLanguageOfTheScreen) {
    LocaleController arabic(AppLocale::parse(u"ar"));
    // Attached to the window and not to the field, so the field has to find its language through
    // the window it sits in.
    arabic.attachTo(&window);
    field->setRequired(true);
    field->setMinValue(1);
    controller.setText("");
    EXPECT_EQ(field->validate(), QString::fromUtf8("هذا الحقل مطلوب"));
    controller.setText("0.5");
    const std::optional<QString> minimum = field->validate();
    ASSERT_TRUE(minimum.has_value());
    // The start of the message is compared and the number after it is left open.
    EXPECT_TRUE(minimum->startsWith(QString::fromUtf8("القيمة الدنيا هي"))) << minimum->toStdString();
}

TEST_F(FormattedNumberFieldTest, OutsideChangesWaitUntilTheUserStopsEditing) {
    controller.setText("42");
    EXPECT_EQ(field->displayText(), "42");
    focusField();
    QTest::keyClicks(field->editor(), "77");
    // The controller now holds 5000 while the editor still shows 77. When the focus leaves, the
    // controller's text wins, so the typed 77 is replaced by 5,000.
    controller.setText("5000");  // the caller writes while the user edits
    EXPECT_EQ(field->displayText(), "77");
    focusOther();
    EXPECT_EQ(field->displayText(), "5,000");
}

TEST_F(FormattedNumberFieldTest, SubmitGivesThePlainText) {
    QString submitted;
    field->setOnSubmitted([&](const QString& t) { submitted = t; });
    focusField();
    QTest::keyClicks(field->editor(), "1500");
    QTest::keyClick(field->editor(), Qt::Key_Return);
    // Return hands over the text without grouping, 1500 and not 1,500.
    EXPECT_EQ(submitted, "1500");
}

TEST(SelectAllFocusNodeTest, SelectsEverythingEachTimeTheFieldGainsFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit("250", &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    new SelectAllFocusNode(edit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A second round shows that the selection comes back with a later focus gain and is not made
    // just once.
    for (int round = 0; round < 2; ++round) {
        other->setFocus();
        QCoreApplication::processEvents();
        // Clears what the previous round selected, so the selection checked below must come from
        // the new focus.
        edit->deselect();
        // A click focuses the field and places the caret; the whole text is still selected after it.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->selectedText(), "250") << "round " << round;
    }
    // With no text there is nothing to select, and typing must still work as usual.
    edit->clear();
    other->setFocus();
    edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->selectedText().isEmpty());
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "7");
}

}  // namespace
}  // namespace nelvo
