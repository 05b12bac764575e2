/*
 * Runs the cash drawer page against a fake service and checks what it posts, shows and asks. A
 * test first seeds cash sessions in the service's JSON state, then calls build(), which fixes the
 * signed-in session, puts hooks in place of the dialogs and waits for the first load to end. It
 * then sets an answer field, runs a page method or clicks a button, and reads the recorded posts,
 * toasts and hook records. Two tests drive real dialogs without the fixture, and the last one
 * saves pictures of the page in each language and theme it lists.
 */
#include "features/cash_drawer/presentation/cash_drawer_page.h"

#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "database/schema/column_storage.h"
#include "features/cash_drawer/data/cash_drawer_providers.h"
#include "features/cash_drawer/presentation/cash_drawer_dialogs.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class CashDrawerPageTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        // Replaces the whole permission list, so a test starts without the approval permission
        // unless build(true) adds it.
        session.user.permissionCodes = {"tenant.sales.manage"};
        NotificationService::attach(&toasts);
    }
    void TearDown() override {
        // The service was given the address of a fixture member, so it has to let go before the
        // fixture is destroyed.
        NotificationService::attach(nullptr);
        PosSyncTest::TearDown();
    }
    // Gives an empty string when no toast was shown, so a comparison with an expected text fails
    // instead of reading the back of an empty list.
    QString lastToast() const {
        return toasts.entries().isEmpty() ? QString() : toasts.entries().back().message;
    }
    // The container, with the drawer's dialogs answered by the test.
    void build(bool mayApprove = false) {
        // Has to come before the overrides below: they take copies of the session, and a
        // permission added later would not reach them.
        if (mayApprove) {
            session.user.permissionCodes.push_back("tenant.finance.manage");
        }
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        container.overrideWithValue(posRepositoryProvider, repository);
        // The data source's lambda holds this shared pointer and reads through it at each call, so
        // a test can sign the user out or in after the page is built by assigning to *sessionNow.
        sessionNow = std::make_shared<std::optional<AppSession>>(session);
        container.overrideWithValue(cashDrawerRemoteDataSourceProvider,
                                    std::make_shared<CashDrawerRemoteDataSource>(
                                        client, [current = sessionNow] { return *current; }));
        CashDrawerPageHooks hooks;
        // An unset movementAnswer plays the cancelled dialog. The title is recorded first, so
        // tests can check which movement was asked for even when nothing is sent.
        hooks.askMovement = [this](QWidget*, QString title) -> QCoro::Task<std::optional<CashMovementEntry>> {
            askedTitles.push_back(title);
            // Copies named as such: a bare member in a co_return would be moved out of the test.
            co_return std::optional<CashMovementEntry>(movementAnswer);
        };
        hooks.askCloseWithPendingSales = [this](QWidget*, std::int64_t count) -> QCoro::Task<bool> {
            warnedCounts.push_back(count);
            co_return closeAnyway;
        };
        // Hands back the raw text as a cashier would type it, such as "1,234.50", which leaves the
        // parsing to the page.
        hooks.askBlindCount = [this](QWidget*) -> QCoro::Task<std::optional<QString>> {
            ++countsAsked;
            co_return std::optional<QString>(countAnswer);
        };
        // Returns at once after recording the session, so closeDrawer() does not wait for a
        // summary window to be dismissed.
        hooks.showSummary = [this](QWidget*, CashSessionView closed, std::string) -> QCoro::Task<void> {
            summaries.push_back(closed);
            co_return;
        };
        hooks.askApproval = [this](QWidget*, CashSessionView,
                                   std::string) -> QCoro::Task<std::optional<QString>> {
            co_return std::optional<QString>(approvalNote);
        };
        page = std::make_unique<CashDrawerPage>(&container, std::move(hooks));
        page->resize(900, 800);
        page->show();
        // Showing the page leads to an asynchronous load. Waiting here lets each test start from a
        // settled state, and it is why seeding has to happen before build().
        ASSERT_EVENTUALLY(page->shownState() != QStringLiteral("loading"));
    }
    // Returns a reference into the service's own state, so an edit made through it affects the
    // answers to later requests.
    Json& cash() { return service.state()["cash_sessions"]; }
    // Replaces the whole session list with one open session. Its id is the cs-9 found in the paths
    // the tests look up.
    void seedOpenSession() {
        cash()["sessions"] = Json::array({Json{{"id", "cs-9"},
                                               {"status", "open"},
                                               {"branch_id", "CITY"},
                                               {"opening_float", 100},
                                               {"opened_at", "2025-03-01T09:30:00Z"},
                                               {"movements", Json::array()}}});
    }
    // Gives a snapshot by value, so it has to be called again after each action to see new
    // requests.
    std::vector<test::FakeRequest> posts(const QString& path) { return service.requestsTo("POST", path); }

    NotificationQueueController toasts;
    ProviderContainer container;
    // Declared after the container whose address it is built with: members are destroyed in
    // reverse order, so the page goes first.
    std::unique_ptr<CashDrawerPage> page;
    // The session the drawer's client reads at each call.
    std::shared_ptr<std::optional<AppSession>> sessionNow;
    std::optional<CashMovementEntry> movementAnswer;
    std::vector<QString> askedTitles;
    std::vector<std::int64_t> warnedCounts;
    // Cancel is the default, so a close with pending sales goes no further unless the test says
    // so.
    bool closeAnyway = false;
    int countsAsked = 0;
    std::optional<QString> countAnswer;
    std::vector<CashSessionView> summaries;
    std::optional<QString> approvalNote;
};

TEST_F(CashDrawerPageTest, AFloatOfZeroOpensAndBadFloatsSendNothing) {
    build();
    ASSERT_EQ(page->shownState(), QStringLiteral("closed"));
    // The last text fails on its grouping, not on having commas: "1,234.50" is accepted as a count
    // in a later test, but "1,234,5" ends in a group of one digit.
    for (const char* bad : {"", "-1", "abc", "1,234,5"}) {
        page->floatField()->setText(QString::fromLatin1(bad));
        runTask(page->openDrawer());
    }
    // Checked once after the loop, as a post from even one of the four texts would show up here.
    EXPECT_TRUE(posts("/cash-sessions").empty());
    page->floatField()->setText(QStringLiteral("0"));
    // The click gives the test no task to await, unlike openDrawer() above, so the result is
    // polled for.
    page->button(QStringLiteral("cashOpenButton"))->click();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("open"));
    EXPECT_EQ(posts("/cash-sessions").at(0).json()["opening_float"], 0.0);
    // The busy state has to end with the opening, not only the shown state change.
    EXPECT_FALSE(page->isBusy());
}

TEST_F(CashDrawerPageTest, MovementsNeedAnAmountAboveZeroAndAReasonForMoneyLeaving) {
    seedOpenSession();
    build();
    ASSERT_EQ(page->shownState(), QStringLiteral("open"));
    const QString path = QStringLiteral("/cash-sessions/cs-9/movements");
    const QString reasonRequired = QStringLiteral("Enter a reason for money leaving the drawer.");
    // A reason made only of spaces counts as no reason.
    movementAnswer = CashMovementEntry{QStringLiteral("5"), QStringLiteral("   ")};
    runTask(page->recordMovement("pay_out"));
    EXPECT_EQ(lastToast(), reasonRequired);
    // Both refusals show the same text, so the number of entries is what proves that the drop
    // raised a toast of its own.
    const auto shown = toasts.entries().size();
    runTask(page->recordMovement("drop"));
    EXPECT_EQ(toasts.entries().size(), shown + 1);
    EXPECT_EQ(lastToast(), reasonRequired);
    // The reason is valid this time, so only the zero amount can cause the refusal.
    movementAnswer = CashMovementEntry{QStringLiteral("0"), QStringLiteral("bank")};
    runTask(page->recordMovement("drop"));
    EXPECT_EQ(lastToast(), QStringLiteral("Enter a valid amount."));
    EXPECT_TRUE(posts(path).empty()) << "a blank reason and a zero amount send nothing";
    EXPECT_EQ(askedTitles.front(), QStringLiteral("Pay out"));

    // The amount is sent as the number 12.5 and the reason without its outer spaces, as "float
    // top-up".
    movementAnswer = CashMovementEntry{QStringLiteral("12.5"), QStringLiteral("  float top-up ")};
    runTask(page->recordMovement("pay_out"));
    // Money coming in needs no reason, and the empty one is left out of the body instead of being
    // sent as an empty string.
    movementAnswer = CashMovementEntry{QStringLiteral("3"), QString()};
    runTask(page->recordMovement("pay_in"));
    ASSERT_EQ(posts(path).size(), 2u);
    EXPECT_EQ(posts(path)[0].json()["reason"], "float top-up");
    EXPECT_EQ(posts(path)[0].json()["amount"], 12.5);
    EXPECT_FALSE(posts(path)[1].json().contains("reason"));
    // No load() is called in between: the page takes the movements into its session as they are
    // recorded.
    ASSERT_EQ(page->session()->movements.size(), 2u);
    // An unset answer is the cancelled dialog, so the count of two posts has to stay as it was.
    movementAnswer.reset();
    runTask(page->recordMovement("pay_in"));
    EXPECT_EQ(posts(path).size(), 2u) << "a cancelled dialog sends nothing";
}

// Follows the order of a close: push the waiting sales, warn about those left, ask for the blind
// count, post, then show the summary. Stopping at the warning must leave the drawer open.
TEST_F(CashDrawerPageTest, SalesStillPendingAfterThePushAreCountedBeforeTheBlindCount) {
    seedOpenSession();
    completeSale("L1");
    completeSale("L2");
    // The two sales are not due yet: the push claims nothing and they stay pending.
    runTask(db->serializedWrite([this](SqlConnection& c) {
        // There is no WHERE clause, so both entries move an hour ahead, far beyond the time the
        // test takes.
        c.execute("UPDATE sync_outbox_entries SET available_at = ?",
                  db::dateTimeToStoredSeconds(inSeconds(3600)));
    }));
    build();
    closeAnyway = false;
    runTask(page->closeDrawer());
    // Compares the whole list, so it checks both that the warning came once and that it named two
    // sales.
    ASSERT_EQ(warnedCounts, std::vector<std::int64_t>{2});
    // Cancel at the warning ends the close before the count is asked for.
    EXPECT_EQ(countsAsked, 0);
    EXPECT_TRUE(posts("/cash-sessions/cs-9/close").empty()) << "Cancel sends no close";
    EXPECT_EQ(page->shownState(), QStringLiteral("open"));

    // The second try gets the same warning but goes on, and the typed "1,234.50" is posted as
    // 1234.5.
    closeAnyway = true;
    countAnswer = QStringLiteral("1,234.50");
    runTask(page->closeDrawer());
    ASSERT_EQ(posts("/cash-sessions/cs-9/close").size(), 1u);
    EXPECT_EQ(posts("/cash-sessions/cs-9/close")[0].json()["counted_cash"], 1234.5);
    ASSERT_EQ(summaries.size(), 1u);
    // The count is far from the opening float of 100, and no movements were recorded, so the
    // closed session comes back waiting for review.
    EXPECT_TRUE(summaries[0].awaitsReview());
    EXPECT_EQ(page->shownState(), QStringLiteral("closed"));
    EXPECT_TRUE(page->reviews().empty()) << "the new variance waits for the next load";
}

TEST_F(CashDrawerPageTest, ReviewsAreAskedOnlyOfApproversAndApprovalRemovesTheSession) {
    // A session waiting for review does exist, so the empty results below come from the missing
    // permission and not from missing data.
    cash()["sessions"] = Json::array({Json{{"id", "cs-3"},
                                           {"status", "closed"},
                                           {"branch_id", "CITY"},
                                           {"review_status", "pending"},
                                           {"variance", -12.5},
                                           {"opened_by", Json{{"name", "Ada"}}}}});
    build();
    EXPECT_TRUE(service.requestsTo("GET", "/cash-sessions").empty()) << "no request for pending reviews";
    EXPECT_TRUE(page->reviews().empty());
    // A null pointer means that the button was not created at all, which is stricter than being
    // hidden or disabled.
    EXPECT_EQ(page->button(QStringLiteral("cashApproveButton")), nullptr);
}

TEST_F(CashDrawerPageTest, AnApproverApprovesWithANote) {
    cash()["sessions"] = Json::array({Json{{"id", "cs-3"},
                                           {"status", "closed"},
                                           {"branch_id", "CITY"},
                                           {"review_status", "pending"},
                                           {"variance", -12.5},
                                           {"opened_by", Json{{"name", "Ada"}}}}});
    build(true);
    // Holds straight after build(), so the reviews have arrived by the time the page leaves its
    // loading state.
    ASSERT_EQ(page->reviews().size(), 1u);
    approvalNote = QStringLiteral("  miscounted coins ");
    page->button(QStringLiteral("cashApproveButton"))->click();
    // The approved session leaves the list without the test calling load() again.
    ASSERT_EVENTUALLY(page->reviews().empty());
    EXPECT_EQ(posts("/cash-sessions/cs-3/approve-variance").at(0).json()["note"], "miscounted coins");
}

// Runs the failures one after another on the same page, so each error text has to replace the one
// before it. The test ends by showing that a good load clears the error state.
TEST_F(CashDrawerPageTest, ErrorsShowTheServiceMessageOrTheConnectionText) {
    build();
    ASSERT_EQ(page->shownState(), QStringLiteral("closed"));
    const QString connection = QStringLiteral("The cash drawer needs a connection to the server.");
    struct Case {
        const char* name;
        Json fail;
        QString shown;
    };
    for (const Case& c : {
             Case{"a dropped connection", Json{{"drop", true}}, connection},
             // The REST client gives a blank server fault its own message, shown as it came.
             Case{"a blank server fault", Json{{"status", 503}, {"message", "   "}},
                  QStringLiteral("The server could not complete the request.")},
             Case{"a refusal", Json{{"status", 409}, {"message", "Drawer locked by the office."}},
                  QStringLiteral("Drawer locked by the office.")},
         }) {
        SCOPED_TRACE(c.name);
        cash()["fail"]["current"] = c.fail;
        runTask(page->load());
        EXPECT_EQ(page->shownState(), QStringLiteral("error"));
        EXPECT_EQ(page->errorText(), c.shown);
    }
    // The failure is removed first, so the next error can come only from being signed out.
    cash()["fail"].erase("current");
    *sessionNow = std::nullopt;
    // The data source throws its own sign-in message here, and the page shows the connection text
    // in its place.
    runTask(page->load());
    EXPECT_EQ(page->errorText(), connection) << "signed out: the connection text, not the client's own";
    *sessionNow = session;
    runTask(page->load());
    EXPECT_EQ(page->shownState(), QStringLiteral("closed"));
}

TEST(CashApproveDialogTest, ApproveNeedsFiveCharactersAfterTrimming) {
    CashSessionView review;
    review.id = "cs-1";
    review.variance = 12.5;
    CashApproveDialog dialog(review, "en", nullptr);
    // Eight characters are typed but only four remain after trimming, one short of the minimum.
    // The next text has exactly five.
    dialog.noteField()->setPlainText(QStringLiteral("  abcd  "));
    EXPECT_FALSE(dialog.approveButton()->isEnabled());
    dialog.noteField()->setPlainText(QStringLiteral(" abcde "));
    EXPECT_TRUE(dialog.approveButton()->isEnabled());
    // Text past the limit is cut instead of refused: of 600 characters the first 500 stay.
    dialog.noteField()->setPlainText(QString(600, u'x'));
    EXPECT_EQ(dialog.noteField()->toPlainText().size(), 500);
}

TEST(CashPendingSalesDialogTest, TheWarningLeadsWithTheCountAndCancelSaysNo) {
    QWidget page;
    page.resize(800, 600);
    page.show();
    // A QCoro task starts running when it is called, so the dialog opens while the test keeps the
    // task and awaits its answer later.
    QCoro::Task<bool> asking = askCloseWithPendingSales(&page, 2);
    QDialog* dialog = nullptr;
    // The inner parentheses hold an assignment: each poll searches the page's children again, and
    // the pointer is kept once the dialog is there.
    ASSERT_EVENTUALLY((dialog = page.findChild<QDialog*>(QStringLiteral("cashPendingSalesDialog"))));
    const QString text = dialog->findChild<QLabel*>(QStringLiteral("cashPendingSalesText"))->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("2 sales"))) << text.toStdString();
    dialog->findChild<QPushButton*>(QStringLiteral("cashDialogCancel"))->click();
    // Waits for the task that the click has let finish. Cancel has to come out as false, which
    // stops the close.
    EXPECT_FALSE(runTask(std::move(asking)));
}

TEST_F(CashDrawerPageTest, TheRouterBuildsThePage) {
    // The lookup goes by the name string, so renaming the entry on one side only makes this return
    // null.
    EXPECT_NE(PageRegistry::instance().find(QStringLiteral("CashDrawerPage")), nullptr);
}

// Sets its own overrides instead of calling build(), because it makes a new page for each look and
// needs no dialog answers.
TEST_F(CashDrawerPageTest, Screenshots) {
    seedOpenSession();
    cash()["sessions"][0]["movements"] =
        Json::array({Json{{"type", "pay_in"}, {"amount", 50}, {"reason", "Change from the office"}},
                     Json{{"type", "pay_out"}, {"amount", 12.5}, {"reason", "Cleaning supplies"}},
                     Json{{"type", "drop"}, {"amount", 300}, {"reason", "Safe"}}});
    // A second, closed session puts a pending review beside the open drawer. It is seen only with
    // the permission added below.
    cash()["sessions"].push_back(Json{{"id", "cs-2"},
                                      {"status", "closed"},
                                      {"branch_id", "CITY"},
                                      {"review_status", "pending"},
                                      {"variance", -12.5},
                                      {"closed_at", "2025-02-28T18:05:00Z"},
                                      {"opened_by", Json{{"name", "Ada Owner"}}}});
    session.user.permissionCodes.push_back("tenant.finance.manage");
    container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
    container.overrideWithValue(posRepositoryProvider, repository);
    container.overrideWithValue(
        cashDrawerRemoteDataSourceProvider,
        std::make_shared<CashDrawerRemoteDataSource>(client, [this] { return session; }));
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1000, 820}, "en-light"},
                             Look{"en", ThemeMode::dark, {1000, 820}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1000, 820}, "ar-light"},
                             Look{"ar", ThemeMode::dark, {1000, 820}, "ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // Lives until the end of the iteration, so both pages and the dialog are created and
        // grabbed under this language and theme.
        test::ScreenshotLook applied(look.language, look.mode);
        {
            CashDrawerPage shown(&container);
            shown.resize(look.size);
            shown.show();
            ASSERT_EVENTUALLY(shown.shownState() == QStringLiteral("open"));
            // Lets the event loop run for a moment, so that layout and painting settle before the
            // grab.
            QTest::qWait(50);
            ASSERT_TRUE(shown.grab().save(
                dir + QStringLiteral("/cash-drawer-open-%1.png").arg(QLatin1String(look.name))));
            CashBlindCountDialog count(&shown);
            count.countedField()->setText(QStringLiteral("1,234.50"));
            count.show();
            QTest::qWait(30);
            ASSERT_TRUE(count.grab().save(
                dir + QStringLiteral("/cash-drawer-blind-count-%1.png").arg(QLatin1String(look.name))));
        }
        Json& sessions = cash()["sessions"];
        // A copy, not a reference: the next line changes the stored session, and the copy puts it
        // back at the end.
        Json openOne = sessions[0];
        sessions[0]["status"] = "closed";
        {
            // A new page is made after the state change, so its first load finds no open session
            // and shows the closed form.
            CashDrawerPage shown(&container);
            shown.resize(look.size);
            shown.show();
            ASSERT_EVENTUALLY(shown.shownState() == QStringLiteral("closed"));
            QTest::qWait(50);
            ASSERT_TRUE(shown.grab().save(
                dir + QStringLiteral("/cash-drawer-closed-%1.png").arg(QLatin1String(look.name))));
        }
        // The next look begins by waiting for the open state, which it would never reach if the
        // session stayed closed.
        sessions[0] = openOne;
    }
}

}  // namespace
}  // namespace nelvo
