/*
 * Runs the registration page end to end against the fake service: layout, step changes, pickers,
 * error display, saving of settings and the final request. Each test opens the page through the
 * fixture, acts with keys and clicks, then checks the widgets, the router's path, the session, the
 * stored settings or the recorded requests. Scripted answers and provider overrides have to be in
 * place before the page asks for them. Work that runs through coroutines is awaited with
 * waitUntil(), while effects expected at once are checked directly after the click. Layout and
 * fades need a short wait for the event loop.
 */
#include "registration_page_fixture.h"

#include "features/auth/presentation/registration/registration_error_banner.h"
#include "features/auth/presentation/registration/registration_more_details_tile.h"
#include "features/auth/presentation/registration/registration_option_picker_sheet.h"
#include "features/auth/presentation/registration/registration_review_step.h"
#include "features/auth/presentation/registration/registration_summary_pane.h"
#include "features/auth/presentation/registration/registration_theme_picker.h"
#include "features/auth/presentation/registration_options_provider.h"
#include "gate.h"
#include "settings/data/settings_providers.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::RegistrationPageTest;
using test::runTask;
using P = RegistrationPicker;
using T = RegistrationText;
using registration_layout::StepRailState;

RegistrationPickerField* pickerField(RegistrationPage& page, P picker) {
    return page.businessStep()->picker(picker);
}

TEST_F(RegistrationPageTest, StepsValidateOnlyTheCurrentStepAndKeepEveryValue) {
    RegistrationPage& p = openPage();
    ASSERT_EQ(p.view(), RegistrationPage::View::form);
    EXPECT_EQ(card().stepCounter()->text(), QStringLiteral("Step 1 of 3"));
    EXPECT_EQ(card().stepTitle()->text(), QStringLiteral("Account"));
    EXPECT_EQ(card().backButton()->text(), QStringLiteral("Back to sign in"));
    EXPECT_EQ(card().nextButton()->text(), QStringLiteral("Continue"));

    // On an untouched form the required fields complain, while the optional phone stays quiet.
    pressNext();
    EXPECT_EQ(p.form().step(), 0);
    EXPECT_EQ(errorUnder(T::ownerName), QStringLiteral("This field is required."));
    EXPECT_EQ(errorUnder(T::ownerEmail), QStringLiteral("This field is required."));
    EXPECT_EQ(errorUnder(T::password), QStringLiteral("This field is required."));
    EXPECT_EQ(errorUnder(T::ownerPhone), QString());

    // The typed text is still wrong, yet the messages go: an edit clears them without checking
    // anything, and the next press of Continue brings back those that still apply.
    type(T::ownerEmail, QStringLiteral("grace"));
    EXPECT_EQ(errorUnder(T::ownerName), QString()) << "an edit clears every message";
    fillAccountStep();
    type(T::ownerEmail, QStringLiteral("grace"));
    pressNext();
    EXPECT_EQ(errorUnder(T::ownerEmail), QStringLiteral("Enter a valid email address"));
    type(T::ownerEmail, QStringLiteral("grace@lilongwe-fresh.test"));
    // Differs from the password by its trailing blank alone, so this fails only as long as neither
    // text is trimmed.
    type(T::passwordConfirmation, QStringLiteral("fresh-produce-2025"));
    pressNext();
    EXPECT_EQ(errorUnder(T::password), QStringLiteral("Passwords do not match."));
    EXPECT_EQ(errorUnder(T::passwordConfirmation), QStringLiteral("Passwords do not match."));
    type(T::passwordConfirmation, QStringLiteral("fresh-produce-2025 "));
    EXPECT_EQ(editor(T::password)->echoMode(), QLineEdit::Password);
    // Reveals the password field; the confirmation must keep hiding its text.
    p.textField(T::password)->visibilityButton()->click();
    EXPECT_EQ(editor(T::password)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(editor(T::passwordConfirmation)->echoMode(), QLineEdit::Password)
        << "each field has its own eye";
    pressNext();

    ASSERT_EQ(p.form().step(), 1);
    EXPECT_EQ(card().stepCounter()->text(), QStringLiteral("Step 2 of 3"));
    EXPECT_EQ(card().stepTitle()->text(), QStringLiteral("Business"));
    EXPECT_EQ(card().backButton()->text(), QStringLiteral("Back"));
    // Indexed by step: 0 account, 1 business, 2 review. The same tiles are looked at again on the
    // last step.
    const auto& tiles = p.summaryPane()->tiles();
    EXPECT_EQ(tiles[0]->state(), StepRailState::completed);
    EXPECT_EQ(tiles[1]->state(), StepRailState::current);
    EXPECT_EQ(tiles[2]->state(), StepRailState::later);
    // Defaults from the options; the currency keeps USD although the list starts with MWK.
    EXPECT_EQ(pickerField(p, P::country)->displayText(), QStringLiteral("Malawi"));
    EXPECT_EQ(pickerField(p, P::currency)->displayText(), QStringLiteral("USD - US Dollar"));
    EXPECT_EQ(pickerField(p, P::timezone)->displayText(), QStringLiteral("Africa/Blantyre"));
    EXPECT_EQ(pickerField(p, P::language)->displayText(), QStringLiteral("English"));
    EXPECT_FALSE(p.businessStep()->moreDetails()->isExpanded());

    type(T::businessName, QStringLiteral("Lilongwe Fresh"));
    // Typed while the tile is closed. The failed check has to open it, or the user would be held
    // on this step with no visible reason.
    type(T::ownerUsername, QStringLiteral("ab"));
    pressNext();
    EXPECT_EQ(p.form().step(), 1) << "Continue checks the business step";
    EXPECT_EQ(errorUnder(T::ownerUsername), QStringLiteral("This field is required."));
    EXPECT_EQ(errorUnder(T::ownerName), QString()) << "the account step is not checked again";
    EXPECT_TRUE(p.businessStep()->moreDetails()->isExpanded())
        << "the message must not hide in a closed tile";

    // The username is optional, so emptying it repairs the step and lets the later Continue
    // through.
    type(T::ownerUsername, QString());
    pressBack();
    EXPECT_EQ(p.form().step(), 0);
    EXPECT_EQ(editor(T::ownerName)->text(), QStringLiteral("Grace Banda")) << "values survive the steps";
    // The first press checks the account step again with the values it kept, the second passes the
    // business step, whose texts survived the way back too.
    pressNext();
    pressNext();
    ASSERT_EQ(p.form().step(), 2);
    EXPECT_EQ(card().nextButton()->text(), QStringLiteral("Create business"));
    EXPECT_EQ(tiles[1]->state(), StepRailState::completed);
    const auto& sections = p.reviewStep()->sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].rows[0].value, QStringLiteral("Grace Banda"));
    // An optional field left empty is shown as a dash, so the row stays in the review.
    EXPECT_EQ(sections[0].rows[2].value, QStringLiteral("-"));
    EXPECT_EQ(sections[1].rows[0].value, QStringLiteral("Lilongwe Fresh"));
    EXPECT_EQ(sections[2].rows[2].value, QStringLiteral("USD - US Dollar"));
}

TEST_F(RegistrationPageTest, SignInAndBackOnTheFirstStepLeadToTheLogin) {
    openPage();
    card().signInButton()->click();
    EXPECT_EQ(router->current().location.path, QStringLiteral("/login"));
    // The router builds no widgets in these tests, so the same page is still there on its first
    // step, and Back now has to lead out of the wizard.
    router->go(QStringLiteral("/register"));
    pressBack();
    EXPECT_EQ(router->current().location.path, QStringLiteral("/login"));
}

TEST_F(RegistrationPageTest, TheSummaryPaneMovesAboveTheFormBelow1100) {
    RegistrationPage& p = openPage(1100, 800);
    // Looked up by object name; renaming the scroll area would make this null and stop the test at
    // the next line.
    QWidget* scroll = p.findChild<QScrollArea*>(QStringLiteral("registrationScroll"));
    ASSERT_NE(scroll, nullptr);
    struct Case {
        int width;
        bool beside;
    };
    // The order crosses the limit in both directions (1100, 1099, 1400, 900), so the pane also has
    // to return to the side after it has been on top.
    for (const Case& c : {Case{1100, true}, Case{1099, false}, Case{1400, true}, Case{900, false}}) {
        p.resize(c.width, 800);
        // The new geometry is applied by the event loop, so the positions are read after a short
        // wait.
        QTest::qWait(20);
        EXPECT_EQ(p.summaryBesideForm(), c.beside) << c.width;
        const QRect pane = p.summaryPane()->geometry();
        const QRect form = scroll->geometry();
        if (c.beside) {
            EXPECT_EQ(pane.width(), 360) << c.width;
            // QRect::right() is left + width - 1. A 360 pixel pane starting at 0 ends at 359 and
            // the form may begin at 360, so touching edges pass and an overlap of more than one
            // pixel fails.
            EXPECT_LE(pane.right(), form.left()) << c.width;
            EXPECT_EQ(pane.height(), p.height()) << c.width;
        } else {
            EXPECT_EQ(pane.height(), 220) << c.width;
            EXPECT_EQ(pane.width(), p.width()) << c.width;
            EXPECT_LE(pane.bottom(), form.top()) << c.width;
        }
    }
}

TEST_F(RegistrationPageTest, FieldRowsStackBelow720) {
    RegistrationPage& p = openPage(1280, 860);
    QWidget* name = p.textField(T::ownerName);
    QWidget* email = p.textField(T::ownerEmail);
    // y() is relative to the parent widget, so the comparison is meaningful as long as both fields
    // share one parent.
    EXPECT_EQ(name->y(), email->y()) << "side by side on a wide card";
    // Halving an odd width leaves one field a pixel wider, hence the tolerance of 1.
    EXPECT_NEAR(name->width(), email->width(), 1);
    p.resize(700, 860);
    QTest::qWait(20);
    // y + height - 1 is the last pixel row of the name field, so the e-mail field has to start
    // below it.
    EXPECT_GT(email->y(), name->y() + name->height() - 1) << "one above the other";
    EXPECT_EQ(name->width(), email->width());
}

TEST_F(RegistrationPageTest, AFailedSignInShowsInTheBannerUntilAFieldIsEdited) {
    // The failed login leaves its error in the auth state before the page exists. openPage() sees
    // the error and skips its own restore, so the page opens with it.
    restore();
    runTask(controller()->login("owner", "wrong password", "ACME", "en"));
    ASSERT_TRUE(authState().hasError());
    openPage();
    ASSERT_TRUE(card().banner()->isVisibleTo(page.get()));
    EXPECT_FALSE(card().banner()->text().trimmed().isEmpty());
    type(T::ownerName, QStringLiteral("G"));
    EXPECT_FALSE(card().banner()->isVisibleTo(page.get()));
    // Hiding the banner isn't enough: an error left in the session would still be there for
    // whatever shows it next.
    EXPECT_FALSE(authState().hasError()) << "the session's error is cleared";
}

TEST_F(RegistrationPageTest, ServiceErrorsShowInTheBannerAndUnderTheirFields) {
    RegistrationPage& p = openPage();
    fillAccountStep();
    type(T::ownerEmail, QStringLiteral("owner@acme.test"));  // already taken at the service
    pressNext();
    type(T::businessName, QStringLiteral("Acme Again"));
    pressNext();
    ASSERT_EQ(p.form().step(), 2);
    // Scripted before the press that sends the request. The delay outlasts the short wait in
    // pressNext(), so the busy state can be checked. The blank first text and the empty store_name
    // text exercise the fallbacks for unusable messages.
    service.script(
        "POST", "/registration/self-service",
        FakeResponse::json(
            422, Json{{"message", "The given data was invalid."},
                      {"error_code", "VALIDATION_FAILED"},
                      {"errors",
                       {{"owner_email", {"  ", "The email has already been taken."}}, {"store_name", {""}}}}})
            .after(300));
    pressNext();
    EXPECT_TRUE(card().nextButton()->isLoading());
    EXPECT_EQ(card().nextButton()->text(), QStringLiteral("Saving…"));
    EXPECT_FALSE(card().backButton()->isEnabled());
    EXPECT_FALSE(card().signInButton()->isEnabled());
    EXPECT_TRUE(editor(T::ownerName)->isEnabled()) << "fields stay usable";

    ASSERT_TRUE(waitUntil([&] { return card().banner()->isVisibleTo(page.get()); }));
    // The banner prefers the first usable field message to the general "The given data was
    // invalid."
    EXPECT_EQ(card().banner()->text(), QStringLiteral("The email has already been taken."));
    // The page doesn't jump to the field at fault. The messages stay on their fields and are found
    // by going back, as the next steps do.
    EXPECT_EQ(p.form().step(), 2);
    EXPECT_FALSE(card().nextButton()->isLoading());
    EXPECT_TRUE(card().backButton()->isEnabled());
    EXPECT_EQ(card().nextButton()->text(), QStringLiteral("Create business"));
    EXPECT_EQ(session(), std::nullopt);

    pressBack();
    ASSERT_EQ(p.form().step(), 1);
    EXPECT_TRUE(p.businessStep()->moreDetails()->isExpanded()) << "store_name carries a message";
    // The service gave no text for store_name, so its general message is shown under the field.
    EXPECT_EQ(errorUnder(T::storeName), QStringLiteral("The given data was invalid."));
    EXPECT_TRUE(card().banner()->isVisibleTo(page.get())) << "going back keeps the banner";
    pressBack();
    EXPECT_EQ(errorUnder(T::ownerEmail), QStringLiteral("The email has already been taken."));
    // One edit removes the banner and the field message together, just as it clears local errors.
    type(T::ownerEmail, QStringLiteral("grace@lilongwe-fresh.test"));
    EXPECT_FALSE(card().banner()->isVisibleTo(page.get()));
    EXPECT_EQ(errorUnder(T::ownerEmail), QString());
}

TEST_F(RegistrationPageTest, ABotTrapMessageShowsInTheBannerOnly) {
    RegistrationPage& p = openPage();
    fillAccountStep();
    pressNext();
    type(T::businessName, QStringLiteral("Lilongwe Fresh"));
    pressNext();
    // The general message is empty, so the banner text can come from the bot_trap entry alone.
    service.script("POST", "/registration/self-service",
                   FakeResponse::json(
                       422, Json{{"message", ""}, {"errors", {{"bot_trap", {"Rejected as automated."}}}}}));
    pressNext();
    ASSERT_TRUE(waitUntil([&] { return card().banner()->isVisibleTo(page.get()); }));
    EXPECT_EQ(card().banner()->text(), QStringLiteral("Rejected as automated."));
    // Goes through the text fields to make sure that an error with no field of its own isn't
    // pinned on one of them.
    for (const auto t :
         {T::ownerName, T::ownerEmail, T::ownerPhone, T::ownerUsername, T::password, T::passwordConfirmation,
          T::businessName, T::legalName, T::storeName, T::branchName}) {
        EXPECT_EQ(errorUnder(t), QString()) << registrationWireKey(t);
    }
    EXPECT_EQ(p.form().step(), 2);
}

TEST_F(RegistrationPageTest, LoadFailureOffersARetryThatFetchesAgain) {
    // Queued before openPage(), because that call already waits for the options to load. The retry
    // then has to fetch again: showing the failed result once more would keep the view on
    // loadError.
    service.script("GET", "/registration/options", FakeResponse::json(500, Json{{"message", "down"}}));
    service.script("GET", "/registration/options", FakeResponse::json(500, Json{{"message", "down"}}));
    service.script("GET", "/registration/options", FakeResponse::json(500, Json{{"message", "down"}}));
    RegistrationPage& p = openPage();
    ASSERT_EQ(p.view(), RegistrationPage::View::loadError);
    ASSERT_TRUE(p.retryButton()->isVisibleTo(page.get()));
    EXPECT_EQ(p.retryButton()->text(), QStringLiteral("Retry"));
    p.retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return p.view() == RegistrationPage::View::form; }));
    EXPECT_EQ(pickerField(p, P::country)->displayText(), QStringLiteral("Malawi"));
}

TEST_F(RegistrationPageTest, ALoadFailureLeadsBackToSignInByButtonOrEscape) {
    // Unlike the retry test, this one needs no good answer; the load has to end in loadError and
    // stay there.
    for (int i = 0; i < 6; ++i) {
        service.script("GET", "/registration/options", FakeResponse::json(500, Json{{"message", "down"}}));
    }
    RegistrationPage& p = openPage();
    ASSERT_EQ(p.view(), RegistrationPage::View::loadError);
    ASSERT_TRUE(p.loadErrorBackButton()->isVisibleTo(page.get()));
    EXPECT_EQ(p.loadErrorBackButton()->text(), QStringLiteral("Back to sign in"));
    p.loadErrorBackButton()->click();
    EXPECT_EQ(router->current().location.path, QStringLiteral("/login"));

    // The page survived the first navigation and still shows the load error, so the second way out
    // can be tried on it.
    router->go(QStringLiteral("/register"));
    // The key is sent to the retry button, which covers Escape while a child of the page has the
    // focus.
    QTest::keyClick(p.retryButton(), Qt::Key_Escape);
    EXPECT_EQ(router->current().location.path, QStringLiteral("/login"));
}

TEST_F(RegistrationPageTest, PickersFilterChooseAndSaveAtOnce) {
    RegistrationPage& p = openPage();
    fillAccountStep();
    pressNext();

    RegistrationOptionPickerSheet* sheet = p.openPicker(P::country);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->shown().size(), 6u);
    // The leading blank and the capitals show that the filter trims its text and ignores case.
    QTest::keyClicks(sheet->searchEditor(), QStringLiteral(" SOUTH"));
    ASSERT_EQ(sheet->list()->count(), 1);
    EXPECT_EQ(sheet->list()->item(0)->text(), QStringLiteral("South Africa"));
    // The row counts within the filtered list: row 0 is South Africa here, although the unfiltered
    // list holds six countries.
    sheet->chooseRow(0);
    EXPECT_EQ(pickerField(p, P::country)->displayText(), QStringLiteral("South Africa"));
    // The zone was Africa/Blantyre by default and follows the country, although nobody opened the
    // zone picker.
    EXPECT_EQ(pickerField(p, P::timezone)->displayText(), QStringLiteral("Africa/Johannesburg"));

    sheet = p.openPicker(P::timezone);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shown().size(), 1u) << "the zones of the chosen country";
    // Closing without a choice must leave the field as it was.
    sheet->dismiss();
    EXPECT_EQ(pickerField(p, P::timezone)->displayText(), QStringLiteral("Africa/Johannesburg"));

    sheet = p.openPicker(P::currency);
    // "rand" occurs in the currency's name and not in its code, so the filter has to search names.
    QTest::keyClicks(sheet->searchEditor(), QStringLiteral("rand"));
    ASSERT_EQ(sheet->list()->count(), 1);
    // List rows aren't widgets. The click goes to the viewport, which receives the mouse events
    // and whose coordinates visualItemRect() uses.
    QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {},
                      sheet->list()->visualItemRect(sheet->list()->item(0)).center());
    EXPECT_EQ(pickerField(p, P::currency)->displayText(), QStringLiteral("ZAR - South African Rand"));

    sheet = p.openPicker(P::language);
    // "pt" is the code and doesn't occur in "Português", so the filter has to search codes as
    // well.
    QTest::keyClicks(sheet->searchEditor(), QStringLiteral("pt"));
    ASSERT_EQ(sheet->list()->count(), 1);
    sheet->chooseRow(0);
    EXPECT_EQ(pickerField(p, P::language)->displayText(), QStringLiteral("Português"));
    EXPECT_EQ(settingsState().languageCode, "pt") << "the language is saved at once";

    // The controller's state changes at once, but the write to the preferences finishes later, so
    // the stored value is awaited further down.
    p.businessStep()->themePicker()->segment("dark")->click();
    EXPECT_EQ(settingsState().themeMode, "dark") << "the theme is saved at once";
    EXPECT_TRUE(p.businessStep()->themePicker()->segment("dark")->isChecked());
    ASSERT_TRUE(waitUntil([&] { return storedSettings() && storedSettings()->themeMode == "dark"; }));
    // Saving the theme must not drop the language saved just before it; both live in the same
    // stored record.
    EXPECT_EQ(storedSettings()->languageCode, "pt");
}

TEST_F(RegistrationPageTest, TheKeyboardAloneChoosesInThePickersAndGoesOnWithEnter) {
    RegistrationPage& p = openPage();
    fillAccountStep();
    QTest::keyClick(editor(T::passwordConfirmation), Qt::Key_Return);
    ASSERT_EQ(p.form().step(), 1) << "Enter on the step's last field goes on";

    // Typed and Enter: the only row left.
    RegistrationOptionPickerSheet* sheet = p.openPicker(P::country);
    ASSERT_NE(sheet, nullptr);
    // No row has been highlighted with the arrow keys. Enter takes the single match that the
    // filter leaves.
    QTest::keyClicks(sheet->searchEditor(), QStringLiteral("south"));
    QTest::keyClick(sheet->searchEditor(), Qt::Key_Return);
    EXPECT_EQ(pickerField(p, P::country)->displayText(), QStringLiteral("South Africa"));

    // Down moves the highlight from the search field; Enter takes the highlighted row.
    sheet = p.openPicker(P::currency);
    ASSERT_NE(sheet, nullptr);
    ASSERT_GE(sheet->list()->count(), 2);
    // Copied before the choice, because the row belongs to the sheet, which closes once a row is
    // taken.
    const QString second = sheet->list()->item(1)->text();
    // Nothing is highlighted at first: one Down goes to row 0, the second to row 1. The keys go to
    // the search field, which keeps the focus and passes the movement on.
    QTest::keyClick(sheet->searchEditor(), Qt::Key_Down);
    QTest::keyClick(sheet->searchEditor(), Qt::Key_Down);
    QTest::keyClick(sheet->searchEditor(), Qt::Key_Return);
    EXPECT_EQ(pickerField(p, P::currency)->displayText(), second);

    // Tab reaches the list on its first row; Enter takes it.
    sheet = p.openPicker(P::currency);
    ASSERT_NE(sheet, nullptr);
    const QString first = sheet->list()->item(0)->text();
    // The focus reason is what tells the list that it was reached by Tab, so it has to be given
    // here. The field held the second currency until now, so ending on the first one proves that
    // Enter really chose.
    sheet->list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->list(), Qt::Key_Return);
    EXPECT_EQ(pickerField(p, P::currency)->displayText(), first);

    // Enter runs the same check as Continue, so a missing name holds the step.
    QTest::keyClick(editor(T::businessName), Qt::Key_Return);
    EXPECT_EQ(p.form().step(), 1) << "the business name is missing";
    type(T::businessName, QStringLiteral("Maputo Fresh"));
    QTest::keyClick(editor(T::businessName), Qt::Key_Return);
    EXPECT_EQ(p.form().step(), 2);
}

TEST_F(RegistrationPageTest, AClosedPageIgnoresALateChoice) {
    RegistrationPage& p = openPage();
    // A QPointer turns null when the sheet is destroyed, so the test can tell whether the sheet
    // outlived its page.
    QPointer<RegistrationOptionPickerSheet> sheet = p.openPicker(P::language);
    ASSERT_TRUE(sheet);
    page.reset();
    // The sheet may be gone already or still be waiting for deferred deletion. In the second case
    // a choice made now must reach neither the destroyed page nor the settings.
    if (sheet) {
        sheet->chooseRow(static_cast<int>(sheet->shown().size()) - 1);
    }
    // Gives a deferred deletion the chance to run before the pointer is checked.
    QTest::qWait(10);
    EXPECT_FALSE(sheet) << "the sheet closes with its page";
    // "system" is the untouched starting value, so the late choice was not saved.
    EXPECT_EQ(settingsState().languageCode, "system");
}

TEST_F(RegistrationPageTest, ANewBusinessSignsTheOwnerInAndLandsOnPos) {
    RegistrationPage& p = openPage();
    fillAccountStep();
    type(T::ownerPhone, QStringLiteral(" +265 888 100 200 "));
    pressNext();
    type(T::businessName, QStringLiteral("  Lilongwe Fresh "));
    p.businessStep()->moreDetails()->setExpanded(true);
    type(T::storeName, QStringLiteral("Area 47"));
    // Saves the theme straight away, so the confirmed registration starts with a setting that
    // differs from the default.
    p.businessStep()->themePicker()->segment("light")->click();
    pressNext();
    ASSERT_EQ(p.form().step(), 2);
    // A plain click instead of pressNext(): with no wait in between, the next line sees the button
    // before the event loop has run, so the busy state has to be set within the click itself.
    card().nextButton()->click();
    EXPECT_TRUE(card().nextButton()->isLoading()) << "busy from the press on, while the settings are saved";
    card().nextButton()->click();  // an impatient second press sends nothing more

    ASSERT_TRUE(waitUntil([&] { return router->current().location.path == QStringLiteral("/pos"); }));
    ASSERT_TRUE(session());
    EXPECT_EQ(session()->tenant->code, "LILONGWE");
    EXPECT_EQ(settingsState().lastTenantCode, std::optional<std::string>("LILONGWE"));
    // The session and the controller know the tenant first and the stored record follows, so the
    // write is awaited.
    ASSERT_TRUE(waitUntil([&] { return storedSettings() && storedSettings()->lastTenantCode.has_value(); }));
    EXPECT_EQ(storedSettings()->lastTenantCode, std::optional<std::string>("LILONGWE"));
    EXPECT_EQ(storedSettings()->languageCode, "en") << "the wizard's language is saved before the request";
    EXPECT_EQ(storedSettings()->themeMode, "light");

    const auto requests = service.requestsTo("POST", "/registration/self-service");
    // Two presses, one request: the second arrived while the page was busy.
    ASSERT_EQ(requests.size(), 1u);
    const Json body = requests[0].json();
    EXPECT_EQ(body["owner_name"], "Grace Banda");
    EXPECT_EQ(body["owner_phone"], "+265 888 100 200");
    EXPECT_EQ(body["password"], "fresh-produce-2025 ") << "passwords go as typed";
    EXPECT_EQ(body["password_confirmation"], "fresh-produce-2025 ");
    EXPECT_EQ(body["business_name"], "Lilongwe Fresh");
    EXPECT_EQ(body["store_name"], "Area 47");
    // An optional text left empty goes out as null, not as an empty string, unlike in the form's
    // payload.
    EXPECT_EQ(body["legal_name"], nullptr);
    EXPECT_EQ(body["country_code"], "MW");
    EXPECT_EQ(body["timezone"], "Africa/Blantyre");
    EXPECT_EQ(body["currency"], "USD");
    EXPECT_EQ(body["language"], "en");
    EXPECT_EQ(body["theme_mode"], "light");
    EXPECT_EQ(body["bot_trap"], "");
    // What the settings page reads back as the store's configuration and language.
    const Json& kept = service.tenantState("LILONGWE")["analytics"]["settings"]["settings"];
    // The request says "currency", but the stored configuration calls it "currency_code"; the
    // values have to match across the two names.
    EXPECT_EQ(kept["store_config"], Json::parse(R"({"country_code": "MW", "currency_code": "USD"})"));
    EXPECT_EQ(kept["localization"], Json::parse(R"({"language": "en"})"));
}

TEST_F(RegistrationPageTest, QuickStepChangesLeaveNoBodyHalfFaded) {
    RegistrationPage& p = openPage();
    // Climbs from the field to the body of the account step. The name check below stops the test
    // if the nesting changes and the climb ends on another widget.
    QWidget* account = p.textField(T::ownerName)->parentWidget()->parentWidget();
    ASSERT_EQ(account->objectName(), QStringLiteral("account"));
    fillAccountStep();
    pressNext();
    pressBack();  // each within the 180 ms fade of the one before
    pressNext();
    // Longer than a whole fade, so anything still attached afterwards was left behind and isn't
    // merely unfinished.
    QTest::qWait(400);
    EXPECT_EQ(p.form().step(), 1);
    // The effect has to be removed, not just brought to full opacity, on the step that was left as
    // well as on the one now shown.
    EXPECT_EQ(account->graphicsEffect(), nullptr) << "an interrupted fade must not leave its opacity behind";
    EXPECT_EQ(p.businessStep()->graphicsEffect(), nullptr);
    EXPECT_TRUE(p.businessStep()->isVisible());
    // Looks at the card's direct children alone, which leaves out labels nested inside the steps.
    for (QLabel* label : card().findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(label->pixmap().isNull()) << "no leftover picture of an old step";
    }
}

// Device settings whose writes wait until the test lets them finish.
class SlowSettingsStore final : public SettingsLocalDataSource {
public:
    using SettingsLocalDataSource::SettingsLocalDataSource;

    // Each call waits at its own gate before the real write. `settings` is taken by value, so the
    // coroutine keeps its own copy while it is suspended.
    QCoro::Task<void> write(AppSettings settings) override {
        gates.push_back(std::make_unique<test::Gate>());
        // Another write may add a gate during the wait and make the vector move its elements. The
        // Gate itself stays in place behind its unique_ptr, so this pointer remains valid.
        test::Gate* gate = gates.back().get();
        co_await gate->wait();
        auto write = SettingsLocalDataSource::write(std::move(settings));
        co_await std::move(write);
    }
    bool finishWrites() {
        bool any = false;
        // Loops by index and asks for the size each time: if opening a gate resumes a writer that
        // starts another write, the vector grows during the loop, which would invalidate
        // iterators. Gates without waiters are skipped, and the result tells whether a write was
        // released.
        for (std::size_t i = 0; i < gates.size(); ++i) {
            if (gates[i]->hasWaiters()) {
                gates[i]->open();
                any = true;
            }
        }
        return any;
    }

    // One gate for each write so far, in call order; opened gates stay in the list.
    std::vector<std::unique_ptr<test::Gate>> gates;
};

TEST_F(RegistrationPageTest, TheRequestWaitsForTheSavedSettingsAndGoesOutOnce) {
    // Writes through to the fixture's preferences, so released writes end up in the same store as
    // usual.
    auto slow = std::make_shared<SlowSettingsStore>(preferences);
    // Has to come before openPage(), which loads the settings through this provider. The cast
    // gives the override the base type explicitly.
    container().overrideWithValue(settingsLocalDataSourceProvider,
                                  std::static_pointer_cast<SettingsLocalDataSource>(slow));
    RegistrationPage& p = openPage();
    fillAccountStep();
    pressNext();
    type(T::businessName, QStringLiteral("Lilongwe Fresh"));
    pressNext();
    ASSERT_EQ(p.form().step(), 2);

    card().nextButton()->click();
    // Time enough for a request to leave if it didn't wait for the save, so the empty list below
    // means something.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("POST", "/registration/self-service").empty())
        << "nothing is sent before the language and theme are saved";
    EXPECT_TRUE(card().nextButton()->isLoading());
    EXPECT_FALSE(card().backButton()->isEnabled());
    // While the save is pending, neither a second press nor Back may have an effect: the step
    // stays at 2 and no further request follows.
    card().nextButton()->click();
    card().backButton()->click();
    EXPECT_EQ(p.form().step(), 2);

    // Gates are opened on every poll, not once, because a save that begins later, such as the one
    // for the tenant code after sign-in, waits at a new gate.
    ASSERT_TRUE(waitUntil([&] {
        slow->finishWrites();
        return router->current().location.path == QStringLiteral("/pos");
    }));
    // Counted after the whole run, so a request released late by the second press would show up
    // here.
    EXPECT_EQ(service.requestsTo("POST", "/registration/self-service").size(), 1u);
    EXPECT_EQ(settingsState().lastTenantCode, std::optional<std::string>("LILONGWE"));
}

}  // namespace
}  // namespace nelvo
