// Creating and editing a customer: the form the service receives, the checks before it is sent,
// the debt due date, the net balance strip, a failed save, and pictures of the sheet.
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/customers/presentation/controllers/customer_editor_form.h"
#include "features/customers/presentation/widgets/customer_editor_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include "run_task.h"
#include "screenshot_look.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

// Stands in for the customer service: it keeps what each save was given and can be told to fail.
// The action it hands out holds a pointer to this object, so the object must outlive every sheet
// that uses the action.
struct Saved {
    std::vector<Json> payloads;
    std::vector<std::optional<std::string>> ids;
    bool fail = false;
    std::vector<std::exception_ptr> handled;

    CustomerEditorSheet::SaveAction action() {
        return [this](Json payload, std::optional<std::string> id) -> QCoro::Task<void> {
            // The payload and id are recorded before the failure is thrown, so a refused save
            // still leaves its trace.
            payloads.push_back(std::move(payload));
            ids.push_back(std::move(id));
            if (fail) {
                throw std::runtime_error("The name has already been taken.");
            }
            co_return;
        };
    }
};

// Opens the sheet with a recording save action and a date picker that answers at once, so the
// tests run without a service or a second dialog. Tests fill the fields by object name, click Save
// and read what was recorded.
class CustomerEditorTest : public ::testing::Test {
protected:
    std::unique_ptr<CustomerEditorSheet> open(std::optional<PosCustomer> customer) {
        auto sheet = std::make_unique<CustomerEditorSheet>(
            "MAIN", std::optional<std::string>("CITY"), std::move(customer), saved.action(),
            [this](std::exception_ptr e) { saved.handled.push_back(e); }, FormatContext{}, &host);
        // Replaces the calendar: the request is kept so that its limits can be checked, and the
        // answer is whatever the test put in picked beforehand.
        sheet->setDatePicker([this](QWidget*, const DatePickerRequest& request) {
            requests.push_back(request);
            return picked;
        });
        return sheet;
    }
    // The helpers return void because a fatal gtest assertion leaves its function with a plain
    // return. It ends the helper only, not the test that called it.
    static void type(CustomerEditorSheet& sheet, const char* name, const QString& text) {
        auto* frame = sheet.findChild<NelvoInputFrame*>(QString::fromLatin1(name));
        ASSERT_NE(frame, nullptr) << name;
        frame->editor()->setText(text);
    }
    static void typeNumber(CustomerEditorSheet& sheet, const char* name, const QString& text) {
        auto* field = sheet.findChild<FormattedNumberField*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        // The field is given focus before the text is set, as it would have when somebody types
        // into it.
        field->editor()->setFocus();
        field->editor()->setText(text);
        // QLineEdit sends textEdited only for edits made by the user, not for setText, so the
        // signal is sent by hand to make the number field treat the text as typed.
        emit field->editor()->textEdited(text);
    }
    static void click(CustomerEditorSheet& sheet, const char* name) {
        auto* button = sheet.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    static QString errorOf(CustomerEditorSheet& sheet, const char* name) {
        return sheet.findChild<NelvoInputFrame*>(QString::fromLatin1(name))->errorText();
    }

    // Declared first so that the look is in place before the host widget is built and is taken
    // down after it.
    test::ScreenshotLook look{"en"};
    QWidget host;
    // The sheets live in the test bodies and so are gone before this member, which their save
    // action points to.
    Saved saved;
    std::vector<DatePickerRequest> requests;
    std::optional<QDate> picked;
};

// Fills in nearly the whole form and compares the complete payload with a stored JSON file, so a
// key that is added, dropped or renamed shows up as well as a wrong value.
TEST_F(CustomerEditorTest, ANewCustomerSendsTheDocumentedForm) {
    auto sheet = open(std::nullopt);
    // Some inputs carry blanks at their ends on purpose, here and in the tax number and the notes;
    // the fixture decides how they must arrive.
    type(*sheet, "customerEditorName", QStringLiteral("  Green Valley Traders "));
    type(*sheet, "customerEditorPhone", QStringLiteral("+265 999 123 456"));
    type(*sheet, "customerEditorReference", QStringLiteral("REF-9"));
    type(*sheet, "customerEditorTin", QStringLiteral(" 1002003 "));
    sheet->findChild<QPlainTextEdit*>(QStringLiteral("customerEditorBillingAddress"))->setPlainText("Plot 7");
    // The copy buttons are clicked after the name, phone and billing address have been entered, so
    // there is something to copy. Moving these clicks up would change what the payload can hold.
    click(*sheet, "customerEditorBillingCopy");
    click(*sheet, "customerEditorShippingCopy");
    typeNumber(*sheet, "customerEditorCreditLimit", QStringLiteral("1500.5"));
    typeNumber(*sheet, "customerEditorPrepaid", QStringLiteral("12.5"));
    // An emptied amount is a case of its own: it goes through the same typed path as the numbers,
    // with no text at all.
    typeNumber(*sheet, "customerEditorOpeningDebt", QString());
    typeNumber(*sheet, "customerEditorCreditDays", QStringLiteral("30"));
    picked = QDate(2026, 4, 30);
    click(*sheet, "customerEditorDueDate");
    ASSERT_EQ(requests.size(), 1u);
    // The picker must be offered a fixed range, from the first day of 2000 to the first day of
    // 2100.
    EXPECT_EQ(requests[0].firstDate, QDate(2000, 1, 1));
    EXPECT_EQ(requests[0].lastDate, QDate(2100, 1, 1));
    sheet->findChild<QPlainTextEdit*>(QStringLiteral("customerEditorNotes"))->setPlainText(" Pays monthly ");

    click(*sheet, "customerEditorSave");
    // No waiting is needed: the recording action never suspends, so the save has run to its end
    // when the click returns.
    ASSERT_EQ(saved.payloads.size(), 1u);
    QFile golden(QStringLiteral(NELVO_TEST_SOURCE_DIR "/fixtures/new_customer_payload.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.payloads[0], Json::parse(golden.readAll().toStdString())) << saved.payloads[0].dump(2);
    // A new customer is sent without an id; the test of an existing one below expects its id here.
    EXPECT_EQ(saved.ids[0], std::nullopt);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

// Each name fails one rule: only blanks count as missing, a single letter between blanks counts as
// one character and is below the minimum of 2, and 121 characters are one over the maximum of 120.
TEST_F(CustomerEditorTest, NameChecksStopTheSave) {
    const AppLocalizations& l10n = localizationsOf(&host);
    const struct {
        QString name;
        QString error;
    } cases[] = {
        {QStringLiteral("   "), l10n.validatorRequired()},
        {QStringLiteral(" A "), l10n.validatorMinLength(2)},
        {QString(121, u'x'), l10n.validatorMaxLength(120)},
    };
    for (const auto& c : cases) {
        auto sheet = open(std::nullopt);
        type(*sheet, "customerEditorName", c.name);
        // The phone is wrong as well, so every case also shows that one click marks all bad fields
        // and does not stop at the first.
        type(*sheet, "customerEditorPhone", QStringLiteral("123456"));
        click(*sheet, "customerEditorSave");
        EXPECT_EQ(errorOf(*sheet, "customerEditorName"), c.error);
        EXPECT_EQ(errorOf(*sheet, "customerEditorPhone"), l10n.validatorPhone());
        // The record is shared by all three cases, so it must still be empty after the last one:
        // none of them may reach the service.
        EXPECT_TRUE(saved.payloads.empty());
        EXPECT_NE(sheet->result(), QDialog::Accepted);
    }
    EXPECT_EQ(l10n.validatorMinLength(2), QStringLiteral("Must be at least 2 characters"));
}

// Builds a stored customer with a due date and no billing details. The balance is in minor units
// and negative when the customer owes: -1240 is a debt of 12.40.
PosCustomer existing(std::int64_t netBalanceMinor) {
    PosCustomer c;
    c.id = "c-42";
    c.name = "Chikondi Mwale";
    c.phone = "0888 000 111";
    c.email = "chikondi@shop.test";
    c.netBalanceMinor = netBalanceMinor;
    c.debtDueDate = DateTime::fromFields(2026, 5, 1);
    c.creditDays = 14;
    return c;
}

TEST_F(CustomerEditorTest, ClearingTheDueDateSendsNullAndBillingStartsFromTheCustomer) {
    auto sheet = open(existing(0));
    // The customer has no billing contact of its own, so the billing name must be filled from the
    // customer's name, and further down the billing email from its email.
    EXPECT_EQ(
        sheet->findChild<NelvoInputFrame*>(QStringLiteral("customerEditorBillingName"))->editor()->text(),
        QStringLiteral("Chikondi Mwale"));
    auto* clear = sheet->findChild<QToolButton*>(QStringLiteral("customerEditorClearDueDate"));
    // The clear button is there only while a date is set, so it shows for this customer and hides
    // as soon as it has been used.
    ASSERT_FALSE(clear->isHidden());
    clear->click();
    EXPECT_TRUE(clear->isHidden());
    click(*sheet, "customerEditorSave");
    ASSERT_EQ(saved.payloads.size(), 1u);
    EXPECT_TRUE(saved.payloads[0]["debt_due_date"].is_null());
    // The credit days were not touched and must go out as they were loaded; clearing the date may
    // not take them along.
    EXPECT_EQ(saved.payloads[0]["credit_days"], 14);
    EXPECT_EQ(saved.payloads[0]["metadata"]["billing"]["email"], "chikondi@shop.test");
    EXPECT_EQ(saved.ids[0], std::optional<std::string>("c-42"));
}

// Runs through a debt, a settled balance and a new customer. The debt is shown without relying on
// its sign: red amount and a separate owed label, both of which must be missing at zero.
TEST_F(CustomerEditorTest, TheNetBalanceStripShowsWhatIsOwed) {
    const struct {
        std::optional<std::int64_t> net;
        const char* amount;
        bool owed;
    } cases[] = {{-1240, "12.40", true}, {0, "0.00", false}, {std::nullopt, nullptr, false}};
    for (const auto& c : cases) {
        auto sheet = open(c.net ? std::optional<PosCustomer>(existing(*c.net)) : std::nullopt);
        auto* strip = sheet->findChild<QWidget*>(QStringLiteral("customerEditorNetBalance"));
        // Without a customer there is no balance to speak of, so the strip is not built at all,
        // and the checks on its labels are skipped.
        if (!c.net) {
            EXPECT_EQ(strip, nullptr);
            continue;
        }
        ASSERT_NE(strip, nullptr);
        const auto* amount = strip->findChild<QLabel*>(QStringLiteral("customerEditorNetBalanceAmount"));
        EXPECT_TRUE(amount->text().contains(QString::fromLatin1(c.amount))) << amount->text().toStdString();
        EXPECT_EQ(amount->styleSheet().contains(QStringLiteral("#ef4444")), c.owed);
        EXPECT_EQ(strip->findChild<QLabel*>(QStringLiteral("customerEditorOwed")) != nullptr, c.owed);
    }
}

// A refused save must cost the user nothing: the error is handed on once, the sheet stays open,
// Save can be pressed again and the typed name is still there.
TEST_F(CustomerEditorTest, AFailedSaveKeepsTheSheetOpenWithItsInputs) {
    saved.fail = true;
    auto sheet = open(std::nullopt);
    sheet->show();
    type(*sheet, "customerEditorName", QStringLiteral("Bright Phiri"));
    click(*sheet, "customerEditorSave");
    EXPECT_EQ(saved.handled.size(), 1u);
    EXPECT_TRUE(sheet->isVisible());
    // The saving state has to be cleared on the failing path too, or the sheet would stay locked
    // after the first error.
    EXPECT_FALSE(sheet->saving());
    EXPECT_TRUE(sheet->findChild<QPushButton*>(QStringLiteral("customerEditorSave"))->isEnabled());
    EXPECT_EQ(sheet->fields().name, QStringLiteral("Bright Phiri"));
}

// Amounts become doubles rounded to two decimals, and text that is not a number, such as one with
// a decimal comma, becomes 0. Whole numbers are stricter: 3.5 is refused with no value and not cut
// down to 3.
TEST(CustomerEditorForm, TextToNumberConversions) {
    const struct {
        const char* text;
        double value;
    } amounts[] = {{"", 0},        {"abc", 0},      {" 12.5 ", 12.5}, {"12,5", 0},
                   {"1.005", 1.0}, {"0.125", 0.13}, {"-3", -3}};
    for (const auto& c : amounts) {
        EXPECT_DOUBLE_EQ(textToDouble(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(nullIfEmptyInt(QStringLiteral(" 30 ")), 30);
    EXPECT_EQ(nullIfEmptyInt(QStringLiteral("3.5")), std::nullopt);
    EXPECT_EQ(nullIfEmptyInt(QString()), std::nullopt);
    EXPECT_EQ(CustomerEditorFields::from(std::nullopt).creditLimit, QStringLiteral("0.00"));
}

TEST(CustomerEditorSheetPictures, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            test::ScreenshotLook look(language, mode);
            // The sheet stands alone without a host. Nothing is saved here, so the action does
            // nothing and the error handler is left empty.
            CustomerEditorSheet sheet(
                "MAIN", std::nullopt, existing(-1240),
                [](Json, std::optional<std::string>) -> QCoro::Task<void> { co_return; }, {},
                FormatContext{NelvoLocale::parse(language)});
            // Tall enough to get the long form into a single picture.
            sheet.resize(760, 1500);
            sheet.show();
            QTest::qWait(50);
            ASSERT_TRUE(sheet.grab().save(QDir(dir).absoluteFilePath(
                QStringLiteral("customer-editor-%1-%2.png")
                    .arg(QString::fromLatin1(language), mode == ThemeMode::dark ? "dark" : "light"))));
        }
    }
}

}  // namespace
}  // namespace nelvo
