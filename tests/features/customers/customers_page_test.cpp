/*
 * Opens the customers page over three seeded customers and checks its search, rights, refresh,
 * narrow layout and the state without a store. The customers go to the local store and to the fake
 * service, and the page is driven through its own methods, typed keys or registered shortcut
 * handlers. Page and test share one provider container: the search query lives there, and a
 * changed session or store reaches the page through an invalidated provider. Loading is
 * asynchronous, so open waits for the list before a test looks at it.
 */
#include "features/customers/presentation/pages/customers_page.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/customers/presentation/widgets/customer_details_sheet.h"
#include "features/customers/presentation/widgets/customer_list_view.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "shell/view_refreshers.h"

#include "customers_screens_fixture.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"
#include "shown_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace nelvo {
namespace {

using test::runTask;

class CustomersPageTest : public test::CustomersScreensTest {
protected:
    void SetUp() override {
        CustomersScreensTest::SetUp();
        // Amounts are given in major units here and come back in minor units from the page: a debt
        // of 120.0 is 12000 and a prepaid balance of 5.0 is 500.
        customer("c1", "John Banda", 120.0, {{"prepaid_balance", 5.0}, {"phone", "0999 1"}});
        customer("c2", "Mary", 30.0, {{"email", "mjones@shop.test"}, {"prepaid_balance", 2.5}});
        customer("c3", "Zed", 0.0, {{"metadata", {{"tin", "TIN-9"}}}});
    }

    std::unique_ptr<CustomersPage> open(int width = 1200) {
        auto page = std::make_unique<CustomersPage>(&container, nullptr);
        page->resize(width, 900);
        page->show();
        // An EXPECT form is needed because this method returns a value, and a fatal ASSERT can
        // stand only in a function returning void. After a timeout the test therefore goes on with
        // a page that has no list.
        EXPECT_EVENTUALLY(page->content() == CustomersPage::Content::list);
        return page;
    }

    // Runs the page's handler of `action`; false when the page registered none.
    static bool dispatch(QWidget* page, const std::string& action) {
        // Calls the registered handler directly, so the result does not depend on key bindings or
        // on which widget has the focus.
        auto* scope = page->findChild<ShortcutScope*>();
        if (!scope || !scope->config().handlers.contains(action)) {
            return false;
        }
        scope->config().handlers.at(action)();
        return true;
    }
};

TEST_F(CustomersPageTest, TheSearchKeepsItsBlanksAndTheMetricsFollowTheFilteredList) {
    const auto page = open();
    EXPECT_EQ(page->model()->rowCount(), 3);
    page->applySearchQuery(QStringLiteral(" JO "));
    EXPECT_EQ(container.read(customerQueryProvider), " JO ") << "the query is kept as typed";
    ASSERT_EQ(page->model()->rowCount(), 2);
    EXPECT_EQ(page->model()->entry(0)->name, "John Banda");
    EXPECT_EQ(page->model()->entry(1)->name, "Mary");
    // Two customers, prepaid 500 + 250 = 750 and debt 12000 + 3000 = 15000. Zed is filtered out
    // and adds nothing.
    EXPECT_EQ(page->metrics(), (CustomerPageMetrics{2, 750, 15000}));
    EXPECT_EQ(page->metricTexts()[0], QStringLiteral("2"));

    // This text stands only in Zed's metadata, so the search has to look inside that nested object
    // as well.
    page->applySearchQuery(QStringLiteral("tin-9"));
    ASSERT_EQ(page->model()->rowCount(), 1);
    EXPECT_EQ(page->model()->entry(0)->name, "Zed");

    page->applySearchQuery(QStringLiteral("nobody"));
    EXPECT_EQ(page->model()->rowCount(), 0);
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("customersEmpty"))->isVisibleTo(page.get()));

    // The query outlives the page.
    const auto reopened = open();
    // The second page is built on the same container and takes its text from the stored query,
    // while the first page is still open.
    EXPECT_EQ(reopened->searchField()->editor()->text(), QStringLiteral("nobody"));
}

// The suggestions of a keystroke reuse the list's matches for the same text.
TEST_F(CustomersPageTest, EachTypedTextOffersTheSuggestionsOfThatText) {
    const auto page = open();
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    struct Case {
        const char* typed;
        QStringList offered;
    };
    const std::vector<Case> cases{{"m", {"Mary"}},       {"ma", {"Mary"}}, {"0999", {"0999 1"}},
                                  {"j", {"John Banda"}}, {"z", {"Zed"}},   {"nobody", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from an empty field; otherwise "ma" would be typed after the "m" of the
        // case before.
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        // What is offered is the value that matched, not always the name: "0999" gives the phone
        // number "0999 1".
        EXPECT_EQ(page->suggestionOptions(), c.offered);
    }
}

TEST_F(CustomersPageTest, EnterSavesTheSearchAndARepeatedOneMovesToTheFront) {
    const auto page = open();
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    for (const char* text : {"Mary", "Zed", "Mary"}) {
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(text));
        // The second argument saves the text as a recent search. The list grows as Mary, then Zed
        // Mary, then Mary Zed, because the repeated text is moved and not added again.
        page->applySearchQuery(field->text(), true);
    }
    EXPECT_EQ(page->recentSearches(), (QStringList{"Mary", "Zed"}));
    // Enter in an empty field chooses the newest recent search again.
    page->clearSearch();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(container.read(customerQueryProvider), "Mary");
    EXPECT_EQ(page->recentSearches(), (QStringList{"Mary", "Zed"}));
}

TEST_F(CustomersPageTest, WithoutTheRightToCreateThereIsNoNewButtonNoEditAndTheShortcutDoesNothing) {
    struct Case {
        const char* name;
        bool rights;
    };
    // The case with rights must come first, since withoutCustomerRights changes the session for
    // the rest of the test and nothing gives the right back.
    for (const Case c : {Case{"may create", true}, Case{"may not", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.rights) {
            withoutCustomerRights();
        }
        const auto page = open();
        EXPECT_EQ(page->newButton()->isVisibleTo(page.get()), c.rights);
        // dispatch returns false when no handler is registered, so without the right the action
        // must be missing from the scope, not just ignored.
        EXPECT_EQ(dispatch(page.get(), "customers.new"), c.rights);
        // Gives an editor that opens from the event loop time to appear, so that its absence in
        // the second case means something.
        QTest::qWait(50);
        if (auto* dialog = test::shownWidget<QDialog>()) {
            EXPECT_TRUE(c.rights) << "an editor opened without the right";
            EXPECT_FALSE(dialog->isWindow()) << "the editor opened as a window of its own";
            dialog->reject();
        }
        // Stays null until the page reports the sheet, which makes it the condition of the wait
        // below.
        QWidget* shown = nullptr;
        QObject::connect(page.get(), &CustomersPage::detailsShown, page.get(),
                         [&shown](QWidget* sheet) { shown = sheet; });
        page->openDetails(0);
        ASSERT_EVENTUALLY(shown != nullptr);
        auto* details = qobject_cast<CustomerDetailsSheet*>(shown);
        ASSERT_NE(details, nullptr);
        EXPECT_FALSE(details->isWindow()) << "the details opened as a window of its own";
        // Without the right the sheet has no edit button at all: the pointer is null, not a hidden
        // or disabled button.
        EXPECT_EQ(details->editButton() != nullptr, c.rights);
        details->reject();
    }
}

TEST_F(CustomersPageTest, TheRefreshShortcutOnTheCustomersPageRunsOneRefresh) {
    const auto page = open();
    // Drops what was requested up to here, so the count at the end covers the refresh alone.
    service.clearRequests();
    ASSERT_TRUE(runViewRefresher(ViewRefreshTarget::customers, ViewRefreshContext{container, page.get()},
                                 page.get()));
    EXPECT_TRUE(page->isRefreshing());
    // A second press while it runs changes nothing.
    ASSERT_TRUE(runViewRefresher(ViewRefreshTarget::customers, ViewRefreshContext{container, page.get()},
                                 page.get()));
    ASSERT_EVENTUALLY(!page->isRefreshing());
    EXPECT_EVENTUALLY(page->content() == CustomersPage::Content::list);
    // One request after two presses shows that the second did not start or queue another load,
    // although its runViewRefresher call also returned true.
    EXPECT_EQ(service.requestsTo("GET", "/customers").size(), 1u);
    EXPECT_FALSE(page->refreshButton()->isLoading());
}

TEST_F(CustomersPageTest, ANarrowWindowShowsIconOnlyButtonsAndOnlyThePrepaidChip) {
    // The two widths lie on either side of the breakpoint: 839 is still narrow, 840 is already
    // wide.
    for (const int width : {839, 840}) {
        SCOPED_TRACE(width);
        const auto page = open(width);
        EXPECT_EQ(page->headerLabelled(), width >= 840);
        EXPECT_EQ(page->list()->cardDelegate()->wide(), width >= 840);
    }
}

TEST_F(CustomersPageTest, WithoutAnActiveStoreOnlyTheMessageShows) {
    // The provider reads this plain member through a lambda, so the container does not notice the
    // reset. Without the invalidate below, an already read "MAIN" could stay in use.
    store.reset();
    container.invalidate(activeStoreIdProvider);
    // Built by hand because open waits for the list, which does not show without a store.
    CustomersPage page(&container, nullptr);
    page.resize(900, 700);
    page.show();
    EXPECT_TRUE(page.noStore());
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("customersNoStore"))->isVisibleTo(&page));
    EXPECT_FALSE(page.searchField()->isVisibleTo(&page));
    EXPECT_FALSE(dispatch(&page, "search.focus.page.customers"));
}

TEST_F(CustomersPageTest, Screenshots) {
    customer("c4", "Ruth Phiri", 450.0,
             {{"credit_limit", 500.0}, {"prepaid_balance", 20.0}, {"phone", "0888 4"}});
    const test::ScreenshotCase looks[] = {{"en", ThemeMode::light, {1280, 860}, "wide-en-light"},
                                          {"en", ThemeMode::dark, {1280, 860}, "wide-en-dark"},
                                          {"ar", ThemeMode::light, {1280, 860}, "wide-ar-light"},
                                          {"ar", ThemeMode::dark, {1280, 860}, "wide-ar-dark"},
                                          {"en", ThemeMode::light, {720, 860}, "narrow-en-light"},
                                          {"ar", ThemeMode::dark, {720, 860}, "narrow-ar-dark"}};
    for (const auto& look : looks) {
        // Declared before the page, so the look is in place when the page is built and is
        // destroyed after it.
        test::ScreenshotLook applied(look.language, look.mode);
        CustomersPage page(&container, nullptr);
        page.resize(look.size);
        page.show();
        ASSERT_EVENTUALLY(page.content() == CustomersPage::Content::list);
        // Lets the event loop run for 50 ms, so that pending layout and painting are done before
        // the grab.
        QTest::qWait(50);
        EXPECT_TRUE(page.grab().save(test::screenshotsFolder() +
                                     QStringLiteral("/customers-%1.png").arg(QLatin1String(look.name))));
    }
}

}  // namespace
}  // namespace nelvo
