/*
 * Drives the wizard that creates a staff member and the sheet that edits one, then compares the
 * JSON the service recorded with what was typed or loaded. The fixture opens wizards over one
 * shown window, with a fixed clock and a picker that answers from a member variable. fillAll walks
 * a wizard forward to the password check, from where tests submit, go back or try another
 * password. Editor tests build a member from API JSON, save it and look at the PUT.
 */
#include "features/staff/presentation/staff_editor_sheet.h"
#include "features/staff/presentation/staff_wizard_sheet.h"

#include "eventually.h"
#include "staff_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace nelvo {
namespace {

using test::runTask;

class StaffSheetsTest : public test::StaffServiceTest {
protected:
    void SetUp() override {
        StaffServiceTest::SetUp();
        window.resize(1100, 900);
        window.show();
    }
    // The caller owns the sheet although the window is its Qt parent. The pointer is a local of
    // the test, so the sheet goes first and takes itself off the window's child list, and nothing
    // is deleted twice.
    std::unique_ptr<StaffWizardSheet> wizard() {
        auto sheet = std::make_unique<StaffWizardSheet>(&container, &window);
        // The callback reads pickedDay when it is called, not when it is installed, so a test may
        // choose the day after the wizard is open. The request is kept so that its date limits can
        // be checked later.
        sheet->setDatePicker([this](QWidget*, const DatePickerRequest& request) {
            lastRequest = request;
            return pickedDay;
        });
        // A fixed today makes the picker's upper limit a constant the first test can compare with.
        sheet->setNow([] { return QDateTime(QDate(2025, 11, 10), QTime(9, 0)); });
        sheet->show();
        return sheet;
    }
    // keyClicks sends real key events, so the field emits textEdited as it does for a user. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    static void type(StaffWizardSheet& sheet, const char* name, const QString& text) {
        QLineEdit* field = sheet.field(name);
        ASSERT_NE(field, nullptr) << name;
        field->clear();
        QTest::keyClicks(field, text);
    }
    // Fills the wizard up to the review step.
    void fillAll(StaffWizardSheet& sheet, const QString& password) {
        // The blanks around the name, the email and later the username are there on purpose: the
        // body must carry them trimmed.
        type(sheet, "staffFirstName", "  Grace ");
        type(sheet, "staffLastName", "Hopper");
        type(sheet, "staffEmail", " grace@acme.test ");
        sheet.next();
        ASSERT_EQ(sheet.step(), StaffWizardSheet::Step::employment);
        type(sheet, "staffJobTitle", "Cashier");
        // The picker answers at once with this value, so it has to be set before pickJoinDate()
        // runs.
        pickedDay = QDate(2025, 11, 9);
        runTask(sheet.pickJoinDate());
        sheet.next();
        ASSERT_EVENTUALLY(!container.read(staffRolesProvider).isLoading());
        sheet.toggleRole("cashier");
        sheet.toggleRole("branch_manager");
        // Two calls, because one more step lies between role and security; it is passed with its
        // defaults.
        sheet.next();
        sheet.next();
        ASSERT_EQ(sheet.step(), StaffWizardSheet::Step::security);
        type(sheet, "staffUsername", " grace ");
        // setText() does not emit textEdited, so the signal is sent by hand to let the sheet see
        // the change as an edit.
        sheet.field("staffPassword")->setText(password);
        emit sheet.field("staffPassword")->textEdited(password);
        // The step reached is left for the caller to check, since a password that is too short
        // keeps the wizard on security.
        sheet.next();
    }
    // Takes the newest POST. With none recorded the result is a null Json, which the is_object()
    // check in the first test turns into a clear failure.
    Json lastCreate() {
        const auto requests = service.requestsTo("POST", "/staff");
        return requests.empty() ? Json() : requests.back().json();
    }

    QWidget window;
    std::optional<QDate> pickedDay;
    DatePickerRequest lastRequest;
};

TEST_F(StaffSheetsTest, TheWizardSendsWhatWasTypedInItsForm) {
    auto sheet = wizard();
    fillAll(*sheet, "secret 12 ");
    ASSERT_EQ(sheet->step(), StaffWizardSheet::Step::review);
    runTask(sheet->submit());
    const Json body = lastCreate();
    ASSERT_TRUE(body.is_object());
    // The keys are compared as a sequence that is not alphabetical, so Json has to keep insertion
    // order. A key added, dropped or moved in the body fails here.
    std::vector<std::string> keys;
    for (const auto& item : body.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "first_name", "last_name",        "username",          "email",
                        "phone",      "password",         "is_active",         "display_name",
                        "job_title",  "department",       "employment_type",   "join_date",
                        "notes",      "can_login_pos",    "can_login_admin",   "can_login_backoffice",
                        "role_codes", "primary_store_id", "primary_branch_id", "branch_ids"}));
    EXPECT_EQ(body["first_name"], "Grace");
    EXPECT_EQ(body["email"], "grace@acme.test");
    EXPECT_EQ(body["username"], "grace");
    EXPECT_TRUE(body["phone"].is_null()) << "an empty phone is null";
    // The trailing blank belongs to the password: trimming it, as is done for the name, email and
    // username, would store a password the user did not type.
    EXPECT_EQ(body["password"], "secret 12 ") << "as typed";
    EXPECT_EQ(body["join_date"], "2025-11-09");
    EXPECT_EQ(body["role_codes"], Json::array({"cashier", "branch_manager"})) << "in the order picked";
    // Branch and store are not typed anywhere in the wizard; they come from the signed-in session.
    EXPECT_EQ(body["branch_ids"], Json::array({"branch-acme-city"}));
    EXPECT_EQ(body["primary_store_id"], "store-acme-main");
    // The picker may go from the start of 2000 to one year after the fixed today: 2025-11-10 gives
    // 2026-11-10.
    EXPECT_EQ(lastRequest.firstDate, QDate(2000, 1, 1));
    EXPECT_EQ(lastRequest.lastDate, QDate(2026, 11, 10));
    EXPECT_EVENTUALLY(sheet->result() == QDialog::Accepted);
}

TEST_F(StaffSheetsTest, WithoutABranchTheSessionSendsNoBranchKeys) {
    session.branch.reset();
    session.store.reset();
    // Changing the session fields alone does not reach a value the provider has already computed,
    // so it is invalidated before the wizard opens.
    container.invalidate(signedInSessionProvider);
    auto sheet = wizard();
    fillAll(*sheet, "12345678");
    runTask(sheet->submit());
    const Json body = lastCreate();
    // These keys are left out altogether, unlike an empty phone, which is sent as null.
    EXPECT_FALSE(body.contains("primary_branch_id"));
    EXPECT_FALSE(body.contains("branch_ids"));
    EXPECT_FALSE(body.contains("primary_store_id"));
}

TEST_F(StaffSheetsTest, FieldChecksKeepTheStep) {
    struct Case {
        const char* email;
        const char* error;
    };
    // Three blanks count as empty, so the first case reports the missing value and not the bad
    // format. The second has text but no @ sign.
    const Case cases[] = {{"   ", "Required"}, {"grace.acme.test", "Invalid email"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        // A new sheet for each case, so that an error left by the one before cannot satisfy the
        // check.
        auto sheet = wizard();
        type(*sheet, "staffFirstName", "Grace");
        type(*sheet, "staffLastName", "Hopper");
        type(*sheet, "staffEmail", c.email);
        sheet->next();
        EXPECT_EQ(sheet->step(), StaffWizardSheet::Step::personal);
        EXPECT_EQ(sheet->fieldError("staffEmail"), c.error);
    }
    auto sheet = wizard();
    fillAll(*sheet, "1234567");
    EXPECT_EQ(sheet->step(), StaffWizardSheet::Step::security) << "seven characters";
    EXPECT_EQ(sheet->fieldError("staffPassword"), "At least 8 characters");
    // Seven digits and a blank make eight characters. The length is taken from the raw text, in
    // line with the password being sent as typed.
    sheet->field("staffPassword")->setText("1234567 ");
    emit sheet->field("staffPassword")->textEdited("1234567 ");
    sheet->next();
    EXPECT_EQ(sheet->step(), StaffWizardSheet::Step::review) << "a trailing blank counts";
}

TEST_F(StaffSheetsTest, ARefusedCreateKeepsTheReviewStepAndEveryValue) {
    // Makes the service answer the create with a 422 that blames the username, a field two steps'
    // worth of input away from nothing: it sits on the security step, one back from review.
    service.state()["staff"]["fail"]["create"] = {
        {"status", 422},
        {"message", "The given data was invalid."},
        {"errors", {{"username", {"The username has already been taken."}}}}};
    auto sheet = wizard();
    fillAll(*sheet, "secret 12 ");
    runTask(sheet->submit());
    EXPECT_EQ(sheet->step(), StaffWizardSheet::Step::review);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->isSubmitting());
    EXPECT_TRUE(sheet->primaryButton()->isEnabled());
    EXPECT_EQ(sheet->values().password, "secret 12 ");
    EXPECT_EQ(sheet->values().roleCodes, (std::vector<std::string>{"cashier", "branch_manager"}));
    sheet->back();
    ASSERT_EQ(sheet->step(), StaffWizardSheet::Step::security);
    ASSERT_NE(sheet->field("staffUsername"), nullptr);
    // The blanks are still in the field after a submit, so trimming happens in the body that is
    // sent and does not rewrite what the user sees.
    EXPECT_EQ(sheet->field("staffUsername")->text(), " grace ");
}

TEST_F(StaffSheetsTest, ReselectingARoleMovesItToTheEnd) {
    auto sheet = wizard();
    // The list goes [a], [a, b], [b], [b, a]. Removing a role forgets its place, which matters
    // because role_codes is sent in the order picked.
    sheet->toggleRole("a");
    sheet->toggleRole("b");
    sheet->toggleRole("a");
    sheet->toggleRole("a");
    EXPECT_EQ(sheet->values().roleCodes, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(sheet->hasUnsavedChanges());
}

// The role step is a list of boxes: clicking two cards takes both, each reads as ticked, and a
// second click on one lets only that one go.
TEST_F(StaffSheetsTest, ClickingRoleCardsTakesAnyNumberOfRoles) {
    auto sheet = wizard();
    type(*sheet, "staffFirstName", "Grace");
    type(*sheet, "staffLastName", "Hopper");
    type(*sheet, "staffEmail", "grace@acme.test");
    sheet->next();
    // Leaves the employment step with nothing filled in, so none of its fields may become required
    // without this test changing.
    sheet->next();
    ASSERT_EQ(sheet->step(), StaffWizardSheet::Step::role);
    ASSERT_EVENTUALLY(!container.read(staffRolesProvider).isLoading());
    // Searches again on every call and gives null while no card has the code. A pointer kept
    // across a click would dangle if the click made the sheet rebuild its cards.
    const auto card = [&](const char* code) -> QPushButton* {
        for (QPushButton* c : sheet->findChildren<QPushButton*>(QStringLiteral("staffRoleCard"))) {
            if (c->property("roleCode").toString() == QLatin1String(code)) {
                return c;
            }
        }
        return nullptr;
    };
    ASSERT_EVENTUALLY(card("cashier") != nullptr && card("branch_manager") != nullptr);
    QTest::mouseClick(card("cashier"), Qt::LeftButton);
    ASSERT_EVENTUALLY(card("branch_manager") != nullptr);
    QTest::mouseClick(card("branch_manager"), Qt::LeftButton);
    ASSERT_EVENTUALLY(card("cashier") != nullptr && card("branch_manager") != nullptr);
    EXPECT_EQ(sheet->values().roleCodes, (std::vector<std::string>{"cashier", "branch_manager"}));
    for (const char* code : {"cashier", "branch_manager"}) {
        EXPECT_TRUE(card(code)->isCheckable() && card(code)->isChecked()) << code;
    }
    QTest::mouseClick(card("cashier"), Qt::LeftButton);
    ASSERT_EVENTUALLY(card("cashier") != nullptr && !card("cashier")->isChecked());
    EXPECT_EQ(sheet->values().roleCodes, (std::vector<std::string>{"branch_manager"}));
    EXPECT_TRUE(card("branch_manager")->isChecked());
}

TEST_F(StaffSheetsTest, EscapeWithChangesAsksFirst) {
    auto sheet = wizard();
    type(*sheet, "staffFirstName", "G");
    sheet->reject();
    // Runs the event loop for a moment, so the question can open, or the sheet wrongly close,
    // before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(sheet->isVisible()) << "the discard question is open";
    // findChild searches the whole tree below the window, so the dialog is found whichever widget
    // in it is the parent.
    QDialog* question = window.findChild<QDialog*>("staffDiscardDialog");
    ASSERT_NE(question, nullptr);
    question->reject();  // "Continue editing"
    QTest::qWait(50);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->values().firstName, "G");
    // Declining once must not count as an answer for later: the second attempt has to ask again.
    sheet->reject();
    QTest::qWait(50);
    question = window.findChild<QDialog*>("staffDiscardDialog");
    ASSERT_NE(question, nullptr);
    question->accept();  // "Discard"
    ASSERT_EVENTUALLY(!sheet->isVisible());
}

// Goes through fromApi, so the tests start from the same parsing as a service reply, and absent
// keys get its defaults.
staff::StaffMember memberOf(const char* json) {
    return staff::StaffMember::fromApi(Json::parse(json));
}

TEST_F(StaffSheetsTest, SavingUnchangedSendsEveryKeyWithTheLoadedValues) {
    const staff::StaffMember member = memberOf(R"({
        "id": "staff-acme-002", "name": "Brian Banda", "username": "brian", "email": "brian@acme.test",
        "is_active": true,
        "profile": {"first_name": "Brian", "last_name": "Banda", "employment_type": "seasonal",
                    "join_date": "2024-03-05T23:30:00Z", "can_login_pos": false, "can_login_admin": true},
        "roles": [{"code": "cashier"}, {"code": "legacy_clerk"}]})");
    StaffEditorSheet sheet(&container, member, &window);
    sheet.show();
    runTask(sheet.save());
    const auto requests = service.requestsTo("PUT", "/staff/staff-acme-002");
    ASSERT_EQ(requests.size(), 1u);
    const Json body = requests[0].json();
    std::vector<std::string> keys;
    for (const auto& item : body.items()) {
        keys.push_back(item.key());
    }
    // Compared with the create body, this one adds work_email and work_phone and has no password,
    // store or branch keys.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "first_name", "last_name", "username", "email", "phone", "is_active", "display_name",
                        "job_title", "department", "work_email", "work_phone", "employment_type", "join_date",
                        "notes", "can_login_pos", "can_login_admin", "can_login_backoffice", "role_codes"}));
    EXPECT_TRUE(body["phone"].is_null());
    EXPECT_TRUE(body["work_email"].is_null());
    EXPECT_EQ(body["employment_type"], "seasonal") << "a type outside the five is sent back";
    // Taking the date from the text avoids a shift of time zone: 23:30 UTC on 5 March is already 6
    // March at UTC+2, and an unchanged save would then move the join date.
    EXPECT_EQ(body["join_date"], "2024-03-05") << "the date part of its own text";
    EXPECT_EQ(body["can_login_pos"], false);
    EXPECT_EQ(body["can_login_admin"], true);
    EXPECT_EQ(body["role_codes"], Json::array({"cashier", "legacy_clerk"})) << "an inactive role stays";
    EXPECT_FALSE(body.contains("password"));
}

TEST_F(StaffSheetsTest, AMemberWithoutProfileOpensWithPosLoginOn) {
    const staff::StaffFormValues values = staffEditorValues(memberOf(R"({"id": "x", "username": "u"})"));
    EXPECT_TRUE(values.canLoginPos);
    EXPECT_FALSE(values.canLoginAdmin);
    EXPECT_FALSE(values.canLoginBackoffice);
    EXPECT_FALSE(values.joinDate);
    // Text that is not a date gives no join date, the same as a missing one.
    EXPECT_FALSE(staffEditorValues(memberOf(R"({"profile": {"join_date": "soon"}})")).joinDate);
}

TEST_F(StaffSheetsTest, EditorChecksAndRoleChangesGoIntoTheSave) {
    StaffEditorSheet sheet(&container,
                           memberOf(R"({"id": "staff-acme-002", "username": "brian", "email": "b@x",
        "profile": {"first_name": "Brian", "last_name": "Banda"}, "roles": [{"code": "cashier"}]})"),
                           &window);
    sheet.show();
    sheet.field("staffEmail")->setText("   ");
    emit sheet.field("staffEmail")->textEdited("   ");
    runTask(sheet.save());
    EXPECT_EQ(sheet.fieldError("staffEmail"), "Required");
    // The blank email stops the save before any request is made, which is also why exactly one PUT
    // is expected at the end.
    EXPECT_TRUE(service.requestsTo("PUT", "/staff/staff-acme-002").empty());
    sheet.field("staffEmail")->setText("b@x");
    emit sheet.field("staffEmail")->textEdited("b@x");
    sheet.toggleRole("cashier");
    runTask(sheet.save());
    const auto requests = service.requestsTo("PUT", "/staff/staff-acme-002");
    ASSERT_EQ(requests.size(), 1u);
    // Toggling the only loaded role removes it. The empty list is still sent, as an empty array
    // and not as null or a missing key.
    EXPECT_EQ(requests[0].json()["role_codes"], Json::array());
}

}  // namespace
}  // namespace nelvo
