/*
 * Runs the debt management page and its payment sheet over seeded customers and checks the lists,
 * the charts, the write-off and the log of payments. A payment or write-off goes to the fake
 * service as a PUT; after it succeeds the saved balance is in the local store, where the next
 * sheet or list finds it. The payment log is separate: it lives in a provider of the shared
 * container, and removing an entry leaves the customers as they are. Tests that need customers
 * call seed before open, as the page loads when it is shown.
 */
#include "features/customers/presentation/pages/debt_management_page.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/text_controller.h"
#include "features/customers/presentation/widgets/debt_analytics_tab.h"
#include "features/customers/presentation/widgets/debt_charts.h"
#include "features/customers/presentation/widgets/debt_customer_list_view.h"
#include "features/customers/presentation/widgets/debt_overview_tab.h"
#include "features/customers/presentation/widgets/debt_tab_parts.h"
#include "features/customers/presentation/widgets/record_payment_sheet.h"
#include "l10n/app_localizations.h"
#include "shell/view_refreshers.h"

#include "customers_screens_fixture.h"
#include "local_stores.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

// Turns the page's pointers into copied names in the same order, so a comparison checks the
// sorting as well as the filter.
std::vector<std::string> names(const std::vector<const PosCustomer*>& customers) {
    std::vector<std::string> out;
    for (const PosCustomer* c : customers) {
        out.push_back(c->name);
    }
    return out;
}

class DebtManagementPageTest : public test::CustomersScreensTest {
protected:
    void seed() {
        // The seed has one customer for each situation: Ada without debt, Bea 40 days overdue, Cy
        // in debt with no due date, and Dan due in five days, as a negative count of days lies in
        // the future.
        customer("a", "Ada", 0.0);
        customer("b", "Bea", 50.0, {{"debt_due_date", dueDaysAgo(40)}, {"phone", "0888 555"}});
        customer("c", "Cy", 900.0, {{"credit_limit", 1000.0}});
        customer("d", "Dan", 120.0, {{"debt_due_date", dueDaysAgo(-5)}, {"email", "dan@shop.test"}});
    }

    std::unique_ptr<DebtManagementPage> open(int width = 1200) {
        auto page = std::make_unique<DebtManagementPage>(&container);
        page->resize(width, 900);
        page->show();
        EXPECT_EVENTUALLY(page->content() == DebtManagementPage::Content::tabs);
        return page;
    }

    // The sheet over the page, with its services pointed at this till.
    std::unique_ptr<RecordPaymentSheet> paymentSheet(const std::string& id, QWidget* parent) {
        // Reads the card from the local store each time, so a sheet opened after a saved payment
        // starts from the new debt.
        const PosCustomer card = *runTask(nelvo::test::localStoresBeside(local).customers->readCustomer(id));
        // The sheet has a Qt parent and is also held by the unique pointer. It must be destroyed
        // before that parent, which would otherwise delete it a second time, so callers declare it
        // after the page or window.
        return std::make_unique<RecordPaymentSheet>(card, "MAIN", std::string("CITY"),
                                                    recordPaymentServices(container, parent), parent);
    }
};

TEST_F(DebtManagementPageTest, TheCustomersTabListsTheDebtorsLargestFirstAndItsChipsIgnoreTheSearch) {
    seed();
    const auto page = open();
    page->setTab(DebtManagementPage::customersTab);
    // The tab starts on the debtors, sorted by debt: 900, 120, 50. Ada owes nothing and is left
    // out.
    EXPECT_EQ(names(page->visibleCustomers()), (std::vector<std::string>{"Cy", "Dan", "Bea"}));
    EXPECT_EQ(page->filterChips()[0]->text(), QStringLiteral("All (4)"));
    EXPECT_EQ(page->filterChips()[1]->text(), QStringLiteral("In debt (3)"));
    EXPECT_EQ(page->filterChips()[2]->text(), QStringLiteral("Overdue (1)"));
    EXPECT_TRUE(page->filterChips()[1]->isChecked());

    page->setSearch(QStringLiteral("555"));
    // "555" is part of Bea's phone number. The list shrinks to her, while the chip still counts
    // three debtors.
    EXPECT_EQ(names(page->visibleCustomers()), (std::vector<std::string>{"Bea"}));
    EXPECT_EQ(page->filterChips()[1]->text(), QStringLiteral("In debt (3)"));
    // The search has to be cleared, or it would go on narrowing the lists checked below.
    page->setSearch(QString());

    page->filterChips()[0]->click();
    page->setSort(DebtSort::dueDateSoon);
    const auto byDue = names(page->visibleCustomers());
    ASSERT_EQ(byDue.size(), 4u);
    // Bea's date is 40 days past and Dan's five days ahead, so Bea comes first. Ada and Cy have no
    // due date, and their order is left open.
    EXPECT_EQ((std::vector<std::string>(byDue.begin(), byDue.begin() + 2)),
              (std::vector<std::string>{"Bea", "Dan"}));
    page->filterChips()[2]->click();
    EXPECT_EQ(names(page->visibleCustomers()), (std::vector<std::string>{"Bea"}));
    // No customer matches, so the empty state must show although the overdue filter has an entry
    // of its own.
    page->setSearch(QStringLiteral("nobody"));
    EXPECT_TRUE(page->emptyState()->isVisibleTo(page.get()));
}

TEST_F(DebtManagementPageTest, WithoutTheRightToCreateCustomersTheCardsOfferNoAction) {
    seed();
    withoutCustomerRights();
    const auto page = open();
    page->setTab(DebtManagementPage::customersTab);
    EXPECT_FALSE(page->list()->cardDelegate()->mayManage());
    // Copied out of the list, so it does not depend on the page's pointers. The first debtor is
    // Cy, whose id "c" appears in the request check at the end.
    const PosCustomer card = *page->visibleCustomers().front();
    const DebtCardGeometry g = debtCardGeometry(QRect(0, 0, 800, 400), card, false, false);
    // A null rectangle means the card has no place for the button, so there is nothing to draw or
    // click.
    EXPECT_TRUE(g.menuButton.isNull());
    EXPECT_TRUE(g.payButton.isNull());
    // Reached anyway, the actions do nothing.
    bool asked = false;
    page->setConfirmWriteOff([&asked](QWidget*, QString) -> QCoro::Task<bool> {
        asked = true;
        co_return true;
    });
    // Calls the action directly, past the missing buttons. The right has to be checked before the
    // question is asked, as the confirmation must not run either.
    runTask(page->writeOff(card));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(service.requestsTo("PUT", "/customers/c").empty());
}

TEST_F(DebtManagementPageTest, AWriteOffAsksFirstAndSendsTheCustomerWithNoDebtAndNoDueDate) {
    seed();
    const auto page = open();
    // Declining comes first: it leaves Bea's debt of 50.00 in place for the second pass, which
    // confirms and clears it.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        page->setConfirmWriteOff([confirm](QWidget*, QString name) -> QCoro::Task<bool> {
            EXPECT_EQ(name, QStringLiteral("Bea"));
            co_return confirm;
        });
        const PosCustomer bea = *runTask(nelvo::test::localStoresBeside(local).customers->readCustomer("b"));
        bool finished = false;
        QObject::connect(page.get(), &DebtManagementPage::writeOffFinished, page.get(),
                         [&finished](bool) { finished = true; });
        runTask(page->writeOff(bea));
        EXPECT_TRUE(finished);
        // The request log is not cleared between the passes, so this is a running total: 0 after
        // declining, 1 after confirming.
        EXPECT_EQ(service.requestsTo("PUT", "/customers/b").size(), confirm ? 1u : 0u);
    }
    const Json body = service.requestsTo("PUT", "/customers/b")[0].json();
    EXPECT_EQ(body["debt_balance"], 0.0);
    EXPECT_TRUE(body["debt_due_date"].is_null());
    EXPECT_TRUE(container.read(debtPaymentsProvider).empty()) << "a write-off is not a payment";
    page->setTab(DebtManagementPage::customersTab);
    // With her debt at zero Bea no longer passes the filter for debtors. The page reloads on its
    // own, so the check waits for the new list.
    EXPECT_EVENTUALLY_EQ(names(page->visibleCustomers()), (std::vector<std::string>{"Cy", "Dan"}));
}

TEST_F(DebtManagementPageTest, ThePaymentSheetChecksTheAmountOnlyWhenSaving) {
    seed();
    const auto page = open();
    // Declared after the page, its parent, and so destroyed before it.
    const auto sheet = paymentSheet("c", page.get());
    EXPECT_EQ(sheet->method(), "cash");
    // Empty, zero and negative amounts must all end in the same message on the field.
    for (const char* text : {"", "0", "-5"}) {
        SCOPED_TRACE(text);
        sheet->amountText()->setText(QString::fromLatin1(text));
        sheet->save();
        // No save may have started: the refusal comes at once, before a request is made.
        EXPECT_FALSE(sheet->saving());
        EXPECT_EQ(sheet->amountField()->errorFor().value_or(QString()),
                  QStringLiteral("Enter a valid positive amount."));
    }
    // Leaves time for a wrongly sent request to arrive, so that the empty log below is meaningful.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("PUT", "/customers/c").empty());
    // An amount above the debt is accepted and previews nothing left.
    sheet->amountText()->setText(QStringLiteral("1500"));
    // 1500 against a debt of 900 would leave -600, which the preview holds at zero.
    EXPECT_DOUBLE_EQ(sheet->remainingDebt(), 0.0);
    sheet->amountText()->setText(QStringLiteral("1234.5"));
    EXPECT_DOUBLE_EQ(sheet->paymentAmount(), 1234.5);
}

TEST_F(DebtManagementPageTest, ASavedPaymentIsLoggedFirstAndAFailedOneLogsNothingAndKeepsTheSheetOpen) {
    seed();
    customer("e", "Eve", 250.0);
    const auto page = open();
    {
        const auto sheet = paymentSheet("e", page.get());
        sheet->show();
        // A scripted answer serves one request, so this rejection meets the first save, and the
        // saves in the loop below get the service's normal answer.
        service.script("PUT", "/customers/e", FakeResponse::json(422, Json{{"message", "Rejected."}}));
        sheet->amountText()->setText(QStringLiteral("80"));
        // Not the default "cash", so finding "mobile" after the failure shows that the choice was
        // kept and not reset.
        sheet->setMethod("mobile");
        // Empty means the save has not finished yet. That keeps a failure, which is false, apart
        // from still waiting.
        std::optional<bool> outcome;
        QObject::connect(sheet.get(), &RecordPaymentSheet::saveFinished, sheet.get(),
                         [&outcome](bool saved) { outcome = saved; });
        sheet->save();
        ASSERT_EVENTUALLY(outcome.has_value());
        EXPECT_FALSE(*outcome);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_FALSE(sheet->saving());
        EXPECT_EQ(sheet->amountText()->text(), QStringLiteral("80"));
        EXPECT_EQ(sheet->method(), "mobile");
        EXPECT_TRUE(container.read(debtPaymentsProvider).empty());
    }
    // Removes the rejected PUT from the log, so the two counted below are those of the loop.
    service.clearRequests();
    for (const char* amount : {"30", "80"}) {
        const auto sheet = paymentSheet("e", page.get());
        sheet->show();
        sheet->amountText()->setText(QString::fromLatin1(amount));
        std::optional<bool> outcome;
        QObject::connect(sheet.get(), &RecordPaymentSheet::saveFinished, sheet.get(),
                         [&outcome](bool saved) { outcome = saved; });
        sheet->save();
        // Each sheet must have finished before the next is made, since the second one reads the
        // debt that the first has saved.
        ASSERT_EVENTUALLY(outcome.has_value());
        EXPECT_TRUE(*outcome);
        EXPECT_EQ(sheet->result(), QDialog::Accepted);
    }
    const auto putsToE = service.requestsTo("PUT", "/customers/e");
    ASSERT_EQ(putsToE.size(), 2u);
    // 250.00 - 30.00 = 220.00, and then 220.00 - 80.00 = 140.00.
    EXPECT_EQ(putsToE[0].json()["debt_balance"], 220.0);
    EXPECT_EQ(putsToE[1].json()["debt_balance"], 140.0) << "the second payment starts from the saved debt";
    const auto log = container.read(debtPaymentsProvider);
    ASSERT_EQ(log.size(), 2u);
    // The log holds the newest payment first, so the 80.00 saved last is at index 0. The rejected
    // attempt for the same amount left no entry.
    EXPECT_EQ(log[0].amountMinor, 8000);
    EXPECT_EQ(log[1].amountMinor, 3000);
    EXPECT_EQ(log[0].customerName, "Eve");
}

TEST_F(DebtManagementPageTest, TheOverviewAndAnalyticsOfAStoreWithoutCustomers) {
    const auto page = open();
    const auto& metrics = page->overview()->metrics();
    // With no customers the net is zero, and zero has to count as credit, not as debt.
    EXPECT_EQ(metrics[3]->subtitleText(), QStringLiteral("Net credit"));
    EXPECT_FALSE(page->overview()->portfolioChart()->isVisibleTo(page.get()));
    // In place of the chart there is a label, looked up by its object name, so renaming it in the
    // tab would break this test.
    EXPECT_TRUE(page->overview()->findChild<QLabel*>(QStringLiteral("debtNoCustomersInDebt")));
    EXPECT_FALSE(page->overview()->agingCard()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->overview()->utilizationCard()->isVisibleTo(page.get()));
    page->setTab(DebtManagementPage::analyticsTab);
    EXPECT_FALSE(page->analytics()->riskRow()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->analytics()->findChild<QLabel*>(QStringLiteral("debtNoPayments")));
    page->setTab(DebtManagementPage::customersTab);
    EXPECT_EQ(page->filterChips()[0]->text(), QStringLiteral("All (0)"));
    EXPECT_TRUE(page->emptyState()->isVisibleTo(page.get()));
}

TEST_F(DebtManagementPageTest, TouchingThePortfolioRingEnlargesTheSectionUntilThePointerLeaves) {
    seed();
    const auto page = open();
    DebtRingChart* ring = page->overview()->portfolioChart();
    ASSERT_TRUE(ring->isVisibleTo(page.get()));
    // Twelve o'clock on the ring is the start of the first section (clear).
    const QPointF top(ring->width() / 2.0, ring->height() / 2.0 - 28 - 20);
    // The point lies 48 pixels straight above the centre. Checking it first makes sure that the
    // move below hits section 0 and not the hole or the space outside the ring.
    ASSERT_EQ(ring->sectionAt(top), std::optional<int>(0));
    QMouseEvent move(QEvent::MouseMove, top, ring->mapToGlobal(top), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so no wait is needed and the event may live
    // on the stack.
    QApplication::sendEvent(ring, &move);
    EXPECT_EQ(page->touchedSection(), std::optional<int>(0));
    // The page keeps the touched section and the ring draws it, so both have to agree.
    EXPECT_EQ(ring->highlighted(), std::optional<int>(0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ring, &leave);
    EXPECT_EQ(page->touchedSection(), std::nullopt);
}

TEST_F(DebtManagementPageTest, RemovingALoggedPaymentLowersTheCountAndChangesNoCustomer) {
    seed();
    // Fixed ids replace the generated ones, so the test can tell which entry is left at the end.
    container.notifier(debtPaymentsProvider)->add(DebtPaymentRecord::create(4000, "Cy", now(), [] {
        return "p1";
    }));
    container.notifier(debtPaymentsProvider)->add(DebtPaymentRecord::create(1000, "Bea", now(), [] {
        return "p2";
    }));
    const auto page = open();
    page->setTab(DebtManagementPage::analyticsTab);
    // The pointer is kept and read again after the removal, so the card has to change the text of
    // this label and not build a new one.
    auto* title = page->analytics()->paymentsCard()->findChild<QLabel*>(QStringLiteral("debtSectionTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("Session Payments  \u00b7  2"));
    auto* remove =
        page->analytics()->paymentsCard()->findChild<QToolButton*>(QStringLiteral("debtPaymentRemove"));
    ASSERT_NE(remove, nullptr);
    // findChild returns one of the two buttons, and it has to be that of the newest entry, p2,
    // which is listed first. p1 must remain.
    remove->click();
    EXPECT_EVENTUALLY_EQ(title->text(), QStringLiteral("Session Payments  \u00b7  1"));
    ASSERT_EQ(container.read(debtPaymentsProvider).size(), 1u);
    EXPECT_EQ(container.read(debtPaymentsProvider)[0].id, "p1");
    // The removed entry was Bea's. Taking it out of the log does not undo a payment, so nothing is
    // sent for her.
    EXPECT_TRUE(service.requestsTo("PUT", "/customers/b").empty());
}

TEST_F(DebtManagementPageTest, Screenshots) {
    seed();
    // Adds what the seed lacks: a debt over its limit (2400 of 2000), debts 75 and 100 days late
    // beside Bea's 40, a customer with both debt and prepaid money, and one with prepaid money
    // alone.
    customer("e", "Eve Mwale", 2400.0,
             {{"credit_limit", 2000.0}, {"debt_due_date", dueDaysAgo(75)}, {"credit_days", 30}});
    customer("f", "Faith Chirwa", 300.0, {{"prepaid_balance", 40.0}, {"debt_due_date", dueDaysAgo(100)}});
    customer("g", "Grace", 0.0, {{"prepaid_balance", 120.0}});
    container.notifier(debtPaymentsProvider)->add(DebtPaymentRecord::create(4000, "Cy", now()));
    const test::ScreenshotCase looks[] = {{"en", ThemeMode::light, {1280, 1000}, "wide-en-light"},
                                          {"en", ThemeMode::dark, {1280, 1000}, "wide-en-dark"},
                                          {"ar", ThemeMode::light, {1280, 1000}, "wide-ar-light"},
                                          {"ar", ThemeMode::dark, {1280, 1000}, "wide-ar-dark"},
                                          {"en", ThemeMode::light, {720, 1000}, "narrow-en-light"}};
    // The index selects the page's tab and the file name together, so these names must stay in the
    // order of the tabs.
    const char* tabs[] = {"overview", "customers", "analytics"};
    for (const auto& look : looks) {
        // Has to stand before the page and the sheet, which are built under this language and
        // theme and destroyed before it goes.
        test::ScreenshotLook applied(look.language, look.mode);
        DebtManagementPage page(&container);
        page.resize(look.size);
        page.show();
        ASSERT_EVENTUALLY(page.content() == DebtManagementPage::Content::tabs);
        for (int tab = 0; tab < 3; ++tab) {
            page.setTab(tab);
            QTest::qWait(50);
            EXPECT_TRUE(page.grab().save(
                test::screenshotsFolder() +
                QStringLiteral("/debt-%1-%2.png").arg(QLatin1String(tabs[tab]), QLatin1String(look.name))));
        }
        // The sheet gets a plain window as its parent, so it is shown and grabbed apart from the
        // page.
        auto window = std::make_unique<QWidget>();
        window->resize(look.size);
        window->show();
        auto sheet = paymentSheet("c", window.get());
        sheet->amountText()->setText(QStringLiteral("250"));
        // The sheet is at most 640 wide. Both window widths used here, 1280 and 720, are larger,
        // so it comes out at 640 in every look.
        sheet->setGeometry(0, 0, std::min(640, look.size.width()), 620);
        sheet->show();
        QTest::qWait(50);
        EXPECT_TRUE(
            sheet->grab().save(test::screenshotsFolder() +
                               QStringLiteral("/debt-payment-sheet-%1.png").arg(QLatin1String(look.name))));
    }
}

}  // namespace
}  // namespace nelvo
