/*
 * Drives the exchange rates page, its selection helper and the rate editor sheet through real
 * widgets, while the fixture's service keeps the rates as JSON under "exchange_rates". The page
 * tests seed that JSON, sign in a session and put hooks in place of the confirm and editor
 * dialogs, so a test steers the answer and reads back what was asked. The editor tests fill a
 * sheet, submit it and read the newest entry of "exchange_rate_writes". Loads, deletes and saves
 * end later on the event loop, so a test waits for the list, the write or the dialog result before
 * checking what depends on it.
 */
#include "features/analytics/presentation/pages/exchange_rates_page.h"
#include "design_system/display/progress_ring.h"
#include "features/analytics/presentation/exchange_rates_view.h"
#include "features/analytics/presentation/widgets/rate_card.h"
#include "features/analytics/presentation/widgets/rate_editor_sheet.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "l10n/locale_controller.h"

#include "analytics_fixture.h"
#include "eventually.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::AnalyticsServiceTest;
using test::runTask;

Json rate(const char* id, const char* base, const char* quote, double value, const char* status,
          bool isDefault, const char* notes = nullptr) {
    Json r = {{"id", id},         {"base_currency", base},   {"quote_currency", quote}, {"rate", value},
              {"status", status}, {"is_default", isDefault}, {"source", "manual"}};
    // Without notes the key is absent rather than null, which is how r2, r3 and r4 are seeded.
    if (notes) {
        r["notes"] = notes;
    }
    return r;
}

// The four rates are picked so that the counters differ: 4 in all, 3 active, and two defaults (r2
// and r4) to show which of them the page names.
class ExchangeRatesPageTest : public AnalyticsServiceTest {
protected:
    void SetUp() override {
        AnalyticsServiceTest::SetUp();
        service.state()["exchange_rates"] =
            Json::array({rate("r1", "USD", "MWK", 1730.5, "active", false, "Bank of the street"),
                         rate("r2", "EUR", "MWK", 1890, "active", true),
                         rate("r3", "ZAR", "MWK", 95.25, "inactive", false),
                         rate("r4", "GBP", "MWK", 2210, "active", true)});
        session.user.roleCodes = {"store_owner"};
        // The container gets a copy of the session, so a later change to the member has no effect
        // until the provider is overridden again.
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        hooks.confirmDelete = [this](QWidget*, QString title, QString) -> QCoro::Task<bool> {
            titles.push_back(title);
            co_return answer;
        };
        // No sheet is built here; the hook records the id it was given, or "new" when there was no
        // entry.
        hooks.openEditor = [this](QWidget*, ProviderContainer*,
                                  std::optional<ExchangeRateEntry> entry) -> QCoro::Task<bool> {
            opened.push_back(entry ? entry->id : std::string("new"));
            co_return false;
        };
    }
    // Takes the hooks and the container as they stand, so the role, the overrides and the seeded
    // rates must be in place before the call. The list is still loading when this returns.
    std::unique_ptr<ExchangeRatesPage> openPage() {
        auto page = std::make_unique<ExchangeRatesPage>(&container, hooks);
        page->resize(900, 1000);
        page->show();
        return page;
    }

    ExchangeRatesPageHooks hooks;
    // Titles of the questions in the order they were asked; the size tells how often the user was
    // asked.
    std::vector<QString> titles;
    std::vector<std::string> opened;
    // Read at the moment of the question, so a test can switch it between two deletes on the same
    // page.
    bool answer = true;
};

// Stat 0 is the number of rates, stat 1 the active ones (all but r3) and stat 2 the default pair.
// With r2 and r4 both default, r2 is named because it comes first.
TEST_F(ExchangeRatesPageTest, CountersCountTheWholeListWhileTheSearchNarrowsTheCards) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    EXPECT_EQ(page->statText(0), QStringLiteral("4"));
    EXPECT_EQ(page->statText(1), QStringLiteral("3"));
    EXPECT_EQ(page->statText(2), QStringLiteral("EUR/MWK")) << "the first default in list order";
    // Lower case must find the upper-case code; r1 is the one seeded rate with USD.
    page->searchField()->setText(QStringLiteral("usd"));
    EXPECT_EQ(page->shownIds(), std::vector<std::string>{"r1"});
    EXPECT_EQ(page->statText(0), QStringLiteral("4"));
    page->searchField()->setText(QStringLiteral("street"));
    EXPECT_EQ(page->shownIds(), std::vector<std::string>{"r1"}) << "the notes match";
    // Rates that are loaded but all filtered away give a state of their own, while the total stays
    // at 4.
    page->searchField()->setText(QStringLiteral("nothing"));
    EXPECT_EQ(page->contentState(), "no-match");
    EXPECT_EQ(page->statText(0), QStringLiteral("4"));
    page->searchField()->setText(QStringLiteral("   "));
    EXPECT_EQ(page->shownIds().size(), 4u) << "blanks alone match everything";
}

TEST_F(ExchangeRatesPageTest, TheStatusFilterIsExactAndAllStatusesRestores) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    page->setStatusFilter("inactive");
    EXPECT_EQ(page->shownIds(), std::vector<std::string>{"r3"});
    // Filter and search must both match: r3 is inactive but its pair is ZAR/MWK, so "usd" leaves
    // nothing. Clearing the text brings r3 back with the filter still on.
    page->searchField()->setText(QStringLiteral("usd"));
    EXPECT_EQ(page->contentState(), "no-match");
    page->searchField()->clear();
    EXPECT_EQ(page->contentState(), "list");
    // No value stands for all statuses.
    page->setStatusFilter(std::nullopt);
    EXPECT_EQ(page->shownIds().size(), 4u);
}

// What a tap does depends on the tapped card alone, not on whether a selection exists: a selected
// card is deselected, an unselected one opens. A long press is what selects.
TEST_F(ExchangeRatesPageTest, TappingSelectsOnlyThroughTheSelectionAndOpensOtherwise) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    page->longPressCard("r1");
    ASSERT_TRUE(page->selection().contains("r1"));
    page->tapCard("r2");
    // The editor hook is a coroutine, so the test waits for its record instead of reading it at
    // once.
    ASSERT_EVENTUALLY(opened == std::vector<std::string>{"r2"});
    EXPECT_TRUE(page->selection().contains("r1"))
        << "an unselected card opens even while others are selected";
    page->tapCard("r1");
    EXPECT_FALSE(page->selection().contains("r1")) << "tapping a selected card only deselects it";
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ExchangeRatesPageTest, DeletingThreeSelectedAsksOnceAndClearsTheSelection) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    for (const char* id : {"r1", "r3", "r4"}) {
        page->longPressCard(id);
    }
    auto* bar = page->findChild<QLabel*>(QStringLiteral("exchangeRatesSelectedCount"));
    EXPECT_EQ(bar->text(), QStringLiteral("3 selected"));
    // The button itself is clicked, so its connection to the delete is covered as well.
    page->findChild<QPushButton*>(QStringLiteral("exchangeRatesDeleteSelected"))->click();
    ASSERT_EVENTUALLY(page->shownIds() == std::vector<std::string>{"r2"});
    // Comparing the whole list of titles, not just the last, proves that three rates led to one
    // question.
    EXPECT_EQ(titles, std::vector<QString>{QStringLiteral("Delete 3 Rates?")});
    EXPECT_TRUE(page->selection().empty());
    EXPECT_EQ(service.requestsTo("DELETE", QStringLiteral("/exchange-rates/r1")).size(), 1u);
}

// Runs the delete twice on one page: first the user says no, then the service refuses. Both must
// leave r1 selected so that the user can try again.
TEST_F(ExchangeRatesPageTest, ANotConfirmedOrFailedDeleteKeepsTheSelection) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    page->longPressCard("r1");
    answer = false;
    page->deleteSelected();
    ASSERT_EVENTUALLY(titles.size() == 1u);
    EXPECT_EQ(titles[0], QStringLiteral("Delete Rate?"));
    EXPECT_TRUE(page->selection().contains("r1"));
    answer = true;
    // Makes the service refuse the delete with status 500; the user's answer is now yes, so this
    // is what stops it.
    analytics()["fail"]["exchange-rates-delete"] = {{"status", 500}, {"message", "no"}};
    page->deleteSelected();
    ASSERT_EVENTUALLY(!centrallyShown.empty()) << "the refusal is shown";
    // One DELETE over both attempts: the unconfirmed one sent nothing and the refused one was not
    // repeated.
    EXPECT_EQ(service.requestsTo("DELETE", QStringLiteral("/exchange-rates/r1")).size(), 1u);
    EXPECT_TRUE(page->selection().contains("r1"));
    EXPECT_EQ(page->shownIds().size(), 4u);
}

// The menu acts on its own card and not on the selection: r3 goes while r2 is selected, and the
// title is the singular one. The selection is dropped afterwards although r2 is still in the list.
TEST_F(ExchangeRatesPageTest, ADeleteFromACardMenuClearsASelectionOfOthers) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    page->longPressCard("r2");
    page->runCardAction("r3", QStringLiteral("delete"));
    ASSERT_EVENTUALLY(page->shownIds().size() == 3u);
    EXPECT_EQ(titles.back(), QStringLiteral("Delete Rate?"));
    EXPECT_TRUE(page->selection().empty());
}

TEST_F(ExchangeRatesPageTest, TheDefaultCardHasNoSetAsDefault) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    for (auto* card : page->findChildren<RateCard*>()) {
        const bool isDefault = card->rateId() == "r2" || card->rateId() == "r4";
        EXPECT_EQ(card->menuActions().contains(QStringLiteral("setDefault")), !isDefault) << card->rateId();
    }
    // The third counter reads EUR/MWK before this and must follow the new default.
    page->runCardAction("r1", QStringLiteral("setDefault"));
    ASSERT_EVENTUALLY(page->statText(2) == QStringLiteral("USD/MWK"));
}

TEST_F(ExchangeRatesPageTest, WithoutTheRightOnlyTheRestrictedTextShows) {
    session.user.roleCodes = {"cashier"};
    // The codes are emptied too, so neither the role nor a single permission can grant the right.
    session.user.permissionCodes = {};
    container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
    auto page = openPage();
    // Checked without waiting: the restriction must hold from the first moment, not after the
    // load.
    EXPECT_EQ(page->contentState(), "restricted");
    // The add button still exists and is merely hidden, whereas the shortcut scope is not created
    // at all.
    EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("exchangeRatesAdd"))->isVisibleTo(page.get()));
    EXPECT_EQ(page->findChild<ShortcutScope*>(), nullptr);
    // The list still loads behind the text; it must settle before the service goes away.
    ASSERT_EVENTUALLY(!container.read(exchangeRatesProvider).isLoading());
}

// A second toggle takes an id out of the middle and leaves the others in place: b, a, c becomes b,
// c.
TEST(ExchangeRatesViewTest, SelectionKeepsTheOrderAndTogglesOff) {
    RateSelection selection;
    selection.toggle("b");
    selection.toggle("a");
    selection.toggle("c");
    selection.toggle("a");
    EXPECT_EQ(selection.ids(), (std::vector<std::string>{"b", "c"}));
}

// Holds one rate whose status, "pending", is neither active nor inactive and which has notes, so
// an edit can show what becomes of both.
class RateEditorTest : public AnalyticsServiceTest {
protected:
    void SetUp() override {
        AnalyticsServiceTest::SetUp();
        service.state()["exchange_rates"] =
            Json::array({rate("r1", "USD", "MWK", 1730, "pending", false, "old")});
        // Waits for the load to end, so no test begins with it pending.
        runTask(container.future(exchangeRatesProvider));
    }
    // Call this only after a save has reached the service: back() needs at least one write.
    Json lastWrite() { return service.state()["exchange_rate_writes"].back()["body"]; }
};

TEST_F(RateEditorTest, CodesAreUpperCasedLettersOfAtMostThree) {
    RateEditorSheet sheet(&container, std::nullopt);
    // Key events are used because QLineEdit::setText bypasses validators. Of "us1dx" the digit is
    // refused and the x would be a fourth letter, which leaves USD.
    QTest::keyClicks(sheet.baseField(), QStringLiteral("us1dx"));
    EXPECT_EQ(sheet.baseField()->text(), QStringLiteral("USD"));
    QTest::keyClicks(sheet.rateField(), QStringLiteral("-12a"));
    EXPECT_EQ(sheet.rateField()->text(), QStringLiteral("12")) << "a minus cannot be typed";
}

TEST_F(RateEditorTest, InARightToLeftSheetCodesAndTheRateStartAtTheRight) {
    RateEditorSheet sheet(&container, std::nullopt);
    sheet.setLayoutDirection(Qt::RightToLeft);
    for (QLineEdit* field : {sheet.baseField(), sheet.quoteField(), sheet.rateField()}) {
        // Qt mirrors left and right in a right-to-left widget unless AlignAbsolute is set, so the
        // flag belongs to the expected value. The mask removes the vertical part.
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute)
            << field->objectName().toStdString();
    }
    // The alignment must follow a change of direction on a living sheet, not just the one it was
    // built with.
    sheet.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(sheet.rateField()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft | Qt::AlignAbsolute);
}

TEST_F(RateEditorTest, TheRateValidatorRefusesZeroAndALonePoint) {
    struct Case {
        const char* typed;
        // An empty text marks input that is valid.
        const char* error;
    };
    const Case cases[] = {{"", "Required"},
                          {"0", "Enter a valid positive number"},
                          {"0.00", "Enter a valid positive number"},
                          {".", "Enter a valid positive number"},
                          {"12.5", ""}};
    RateEditorSheet sheet(&container, std::nullopt);
    // Short and equal codes are deliberate: they pass, so the rate alone can hold back the submit.
    sheet.baseField()->setText(QStringLiteral("US"));
    sheet.quoteField()->setText(QStringLiteral("US"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sheet.rateField()->setText(QString::fromLatin1(c.typed));
        // Ties the parser to the form: a number comes out exactly when no error is expected, here
        // for "12.5" alone.
        EXPECT_EQ(parsedPositiveRate(sheet.rateField()->text()).has_value(), *c.error == '\0');
        // The valid case is not submitted, since it would write and spoil the check that nothing
        // was sent.
        if (*c.error) {
            sheet.submit();
            EXPECT_EQ(sheet.errorOf(QStringLiteral("rate")), QString::fromUtf8(c.error));
            EXPECT_TRUE(service.state()["exchange_rate_writes"].is_null()) << "nothing is sent";
        }
    }
    EXPECT_EQ(sheet.errorOf(QStringLiteral("base")), QString()) << "two letters and equal codes pass";
}

TEST_F(RateEditorTest, AnEmptyBaseCodeIsRequiredAndSendsNothing) {
    RateEditorSheet sheet(&container, std::nullopt);
    sheet.quoteField()->setText(QStringLiteral("MWK"));
    sheet.rateField()->setText(QStringLiteral("5"));
    sheet.submit();
    EXPECT_EQ(sheet.errorOf(QStringLiteral("base")), QStringLiteral("Required"));
    // An absence cannot be waited for, so the event loop gets a little time in which a wrongly
    // sent request would show up.
    QTest::qWait(20);
    EXPECT_TRUE(service.state()["exchange_rate_writes"].is_null());
}

TEST_F(RateEditorTest, ANewRateIsSentAsTheFormSays) {
    RateEditorSheet sheet(&container, std::nullopt);
    QTest::keyClicks(sheet.baseField(), QStringLiteral("usd"));
    QTest::keyClicks(sheet.quoteField(), QStringLiteral("mwk"));
    QTest::keyClicks(sheet.rateField(), QStringLiteral("2450.75"));
    // The group mark is put in while typing; the body further down must still carry the plain
    // number 2450.75.
    EXPECT_EQ(sheet.rateField()->text(), QStringLiteral("2,450.75"));
    sheet.defaultSwitch()->setChecked(true);
    sheet.submit();
    // These checks run before the event loop turns again, so submit must switch the button to its
    // saving look before it returns.
    EXPECT_FALSE(sheet.saveButton()->isEnabled()) << "Save cannot be pressed again while saving";
    EXPECT_TRUE(sheet.saveRing()->isVisibleTo(sheet.saveButton())) << "the ring stands in for the label";
    EXPECT_TRUE(sheet.saveButton()->text().isEmpty());
    ASSERT_EVENTUALLY(sheet.result() == QDialog::Accepted);
    const Json body = lastWrite();
    EXPECT_EQ(body["base_currency"], "USD");
    EXPECT_EQ(body["rate"].get<double>(), 2450.75);
    // The active switch was never touched, so this is the starting value of a new sheet.
    EXPECT_EQ(body["status"], "active");
    EXPECT_EQ(body["is_default"], true);
    // An untouched field leaves its key out of the body instead of sending null or an empty text.
    EXPECT_FALSE(body.contains("notes"));
    EXPECT_FALSE(body.contains("effective_at"));
}

// In a language whose decimal mark is a comma the rate is grouped, shown and read with its marks.
TEST_F(RateEditorTest, ARateIsTypedAndShownWithTheLanguagesMarks) {
    // Installed before a sheet is built, so that the fields take their marks from this language.
    LocaleController portuguese(AppLocale::parse(u"pt"));
    portuguese.installForApplication();
    const auto list = runTask(container.future(exchangeRatesProvider));
    RateEditorSheet stored(&container, list.at(0));
    // A stored rate fills the field ungrouped and with at least one decimal: 1730 becomes
    // "1730,0".
    EXPECT_EQ(stored.rateField()->text(), QStringLiteral("1730,0"));

    RateEditorSheet sheet(&container, std::nullopt);
    QTest::keyClicks(sheet.baseField(), QStringLiteral("usd"));
    QTest::keyClicks(sheet.quoteField(), QStringLiteral("mzn"));
    // The comma is the decimal mark here. Taken for a group mark it would make the rate a hundred
    // times too large.
    QTest::keyClicks(sheet.rateField(), QStringLiteral("2450,75"));
    EXPECT_EQ(sheet.rateField()->text(), QStringLiteral("2.450,75"));
    sheet.submit();
    ASSERT_EVENTUALLY(sheet.result() == QDialog::Accepted);
    EXPECT_EQ(lastWrite()["rate"].get<double>(), 2450.75) << "not 245075";
}

TEST_F(RateEditorTest, EditingEmptiedNotesSendsNoKeyAndAnOddStatusSavesActive) {
    const auto list = runTask(container.future(exchangeRatesProvider));
    RateEditorSheet sheet(&container, list.at(0));
    EXPECT_TRUE(sheet.isEdit());
    EXPECT_EQ(sheet.rateField()->text(), QStringLiteral("1730.0"));
    EXPECT_TRUE(sheet.activeSwitch()->isChecked()) << "a status other than inactive opens active";
    // Blanks count as empty, so the stored "old" is replaced by a body without the key.
    sheet.notesField()->setPlainText(QStringLiteral("   "));
    sheet.submit();
    ASSERT_EVENTUALLY(sheet.result() == QDialog::Accepted);
    const Json body = lastWrite();
    EXPECT_EQ(service.state()["exchange_rate_writes"].back()["operation"], "update");
    EXPECT_FALSE(body.contains("notes"));
    // The switch knows two states, so saving turns "pending" into "active" even though the user
    // did not touch it.
    EXPECT_EQ(body["status"], "active");
}

TEST_F(RateEditorTest, AFailedSaveKeepsTheSheetOpenWithWhatWasTyped) {
    analytics()["fail"]["exchange-rates-create"] = {{"status", 422}, {"message", "Pair exists."}};
    RateEditorSheet sheet(&container, std::nullopt);
    sheet.baseField()->setText(QStringLiteral("USD"));
    sheet.quoteField()->setText(QStringLiteral("MWK"));
    sheet.rateField()->setText(QStringLiteral("9"));
    sheet.submit();
    ASSERT_EVENTUALLY(!sheet.isSaving());
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    // Button, ring and label must all return to how they were, or the user could not try again.
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    EXPECT_FALSE(sheet.saveRing()->isVisibleTo(sheet.saveButton()));
    EXPECT_EQ(sheet.saveButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(sheet.baseField()->text(), QStringLiteral("USD"));
}

TEST_F(RateEditorTest, TheDatePickerEndsAtTodayPlusFiveYears) {
    RateEditorSheet sheet(&container, std::nullopt);
    // A fixed today keeps the limits independent of the clock.
    sheet.setToday([] { return QDate(2026, 1, 10); });
    DatePickerRequest asked;
    QDate answer(2031, 1, 9);
    // Both locals are captured by reference: the request is kept for the checks, and a later
    // change to the answer reaches the next pick.
    sheet.setDatePicker([&](QWidget*, const DatePickerRequest& request) {
        asked = request;
        return std::optional<QDate>(answer);
    });
    sheet.dateField()->pickDate();
    EXPECT_EQ(asked.firstDate, QDate(2000, 1, 1));
    // The span is counted in days, 5 x 365 = 1825. 29 February 2028 lies inside it, so the end
    // falls on 9 January and not on the 10th.
    EXPECT_EQ(asked.lastDate, QDate(2031, 1, 9)) << "1,825 days on";
    EXPECT_EQ(sheet.dateField()->value(), std::optional<QDate>(QDate(2031, 1, 9)));
    // This picker ignores the range it was given, so the refusal has to come from the field, which
    // keeps its former value.
    answer = QDate(2031, 1, 10);
    sheet.dateField()->pickDate();
    EXPECT_EQ(sheet.dateField()->value(), std::optional<QDate>(QDate(2031, 1, 9)))
        << "a later day cannot be picked";
}

TEST(RateEditorRules, TextsAndBody) {
    EXPECT_EQ(rateEditorText(1300), QStringLiteral("1300.0"));
    EXPECT_EQ(rateEditorText(2450.75), QStringLiteral("2450.75"));
    // The sheet hands the rate in the plain form; grouped text is read there, by the language.
    EXPECT_EQ(parsedPositiveRate(QStringLiteral("1234.5")), std::optional<double>(1234.5));
    EXPECT_EQ(parsedPositiveRate(QStringLiteral("1,234.5")), std::nullopt);
    // The builder trims and upper-cases by itself, so " usd " gives USD without help from the
    // input field. The first flag is the active one, and false yields "inactive".
    RateEditorValues values{
        QStringLiteral(" usd "), QStringLiteral("mwk"),  QStringLiteral("1000"), false, false,
        QDate(2025, 3, 1),       QStringLiteral(" ref ")};
    const Json body = rateEditorBody(values);
    EXPECT_EQ(body["base_currency"], "USD");
    EXPECT_EQ(body["rate"], 1000.0);
    EXPECT_EQ(body["status"], "inactive");
    EXPECT_EQ(body["notes"], "ref");
    // The first 19 characters end with the seconds; a fraction after them does not matter here.
    EXPECT_EQ(body["effective_at"].get<std::string>().substr(0, 19), "2025-03-01T00:00:00");
}

// An edit that leaves the date alone sends back the instant the service gave, as it gave it; only a
// changed day becomes the new day's local midnight.
TEST(RateEditorRules, AnUntouchedDateGoesBackAsTheStoredInstant) {
    // One instant is in UTC and one is local. The fraction would show up a value that was rebuilt
    // from the day alone.
    for (const char* stored : {"2025-03-01T09:30:15.250Z", "2025-03-01T09:30:15.250"}) {
        SCOPED_TRACE(stored);
        const DateTime kept = *DateTime::tryParse(stored);
        // The day is worked out in local time, as the UTC instant may fall on another date
        // depending on the machine's zone.
        const QDate day = kept.toLocal().toQDateTime().date();
        RateEditorValues values{QStringLiteral("USD"),
                                QStringLiteral("MWK"),
                                QStringLiteral("1730.5"),
                                true,
                                false,
                                day,
                                QString()};
        values.keptEffective = kept;
        EXPECT_EQ(rateEditorBody(values)["effective_at"], kept.toIso8601String());
        EXPECT_EQ(rateEditorBody(values)["effective_at"].get<std::string>().back() == 'Z', kept.isUtc());

        // The kept instant is still set; the differing day alone makes the builder ignore it.
        values.effective = day.addDays(3);
        const std::string moved = rateEditorBody(values)["effective_at"];
        // startOfDay is used because some zones skip midnight when the clocks change.
        EXPECT_EQ(moved, DateTime::fromQDateTime(day.addDays(3).startOfDay()).toIso8601String());
        EXPECT_NE(moved.back(), 'Z');
    }
}

}  // namespace
}  // namespace nelvo
