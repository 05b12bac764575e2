/*
 * Drives the branches page, its editor sheet and the branch selector as real widgets over a fake
 * service and a test database. The fixture overrides providers in a ProviderContainer, and the
 * widgets read their session, store and branches from it. Tests then click, type or call page
 * methods and look at the widgets, the selected branch in the container and the requests that
 * reached the service. Overrides and the session's permissions have to be in place before a widget
 * is built. The last test saves pictures of the same widgets in two languages and two themes.
 */
#include "features/branches/presentation/branches_page.h"

#include "core/providers/foundation_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"

#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "features/branches/presentation/branch_editor_sheet.h"
#include "features/branches/presentation/branch_overview_tab.h"
#include "features/branches/presentation/branch_selector.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "fake_operations.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

// Tests rely on this order and on these values: index 0 is b1, index 1 is the session's own branch
// CITY, which has no code, and index 2 is b3.
std::vector<BranchOption> threeBranches() {
    return {
        {"b1", "Downtown", "DT01"}, {"CITY", "City Centre", std::nullopt}, {"b3", "North Side Depot", "NSD"}};
}

// Shared by the page and selector tests. SetUp() prepares the container but builds no widget, so a
// test may still change the session, the branches or an override before it calls build() or makes
// its own widget.
class BranchesPageTest : public test::LivePosSyncTest {
protected:
    void SetUp() override {
        LivePosSyncTest::SetUp();
        // The selected branch starts from the restored session: the stored one, revalidated by
        // the fake service, whose answer replaces it; the service names the same branch CITY.
        service.state()["auth"]["tenants"]["ACME"]["branch"]["id"] = "CITY";
        container.overrideWithValue(authLocalDataSourceProvider, auth);
        container.overrideWithValue(nelvoApiClientProvider, client);
        container.overrideWithValue(appDatabaseProvider, db);
        container.overrideWithValue(operationsRemoteDataSourceProvider,
                                    std::make_shared<OperationsRemoteDataSource>(client, auth));
        // Managing is the default; build(false) replaces it with the permission to read.
        session.user.permissionCodes = {"tenant.branches.manage"};
        branches = threeBranches();
    }
    // The session is copied into its provider, so the permission has to change before that
    // override. With storedBranches the real branch provider stays in place, and the method
    // returns without waiting for the list, which the caller must fill and await.
    void build(bool mayManage = true, bool storedBranches = false) {
        if (!mayManage) {
            session.user.permissionCodes = {"tenant.branches.read"};
        }
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        if (!storedBranches) {
            container.overrideWith(branchOptionsProvider,
                                   [this](Ref&) -> QCoro::Task<std::vector<BranchOption>> {
                                       ++branchReads;
                                       // A copy named as such: this compiler moves a bare member out
                                       // of a co_return.
                                       co_return std::vector<BranchOption>(branches);
                                   });
        }
        // The hooks take the place of the delete question and the editor, so a test counts how
        // often each was asked for and sets the answer in advance.
        BranchesPageHooks hooks;
        hooks.confirmDelete = [this](QWidget*, BranchOption) -> QCoro::Task<bool> {
            ++deleteQuestions;
            co_return deleteAnswer;
        };
        hooks.openEditor = [this](QWidget*, ProviderContainer*, std::string,
                                  std::optional<BranchOption>) -> QCoro::Task<bool> {
            ++editorsOpened;
            co_return editorSaved;
        };
        page = std::make_unique<BranchesPage>(&container, std::move(hooks));
        page->resize(1100, 800);
        page->show();
        // Tab 1 holds the branch list and tab 0 the overview.
        page->showTab(1);
        if (storedBranches) {
            return;
        }
        ASSERT_EVENTUALLY(page->listState() == QStringLiteral("list"));
        // The restore has settled, the service's answer included: the selection starts from the
        // session's branch.
        ASSERT_EVENTUALLY(container.read(selectedBranchIdProvider) == std::optional<std::string>("CITY") &&
                          !container.notifier(authControllerProvider)->isRevalidatingAtStart());
    }
    // Looks through the whole widget tree of one card. The result is null when the card is not
    // shown or has no child of that name and type, which is how a test can tell that a badge is
    // missing.
    template <class T>
    T* inCard(const std::string& id, const char* name) {
        QWidget* card = page->card(id);
        return card ? card->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    ProviderContainer container;
    // Declared after the container, so it is destroyed first; the page works with a pointer to
    // that container.
    std::unique_ptr<BranchesPage> page;
    std::vector<BranchOption> branches;
    int branchReads = 0;
    int deleteQuestions = 0;
    // What the delete hook answers; false stands for a cancelled question.
    bool deleteAnswer = false;
    int editorsOpened = 0;
    // What the editor hook answers; true makes the page behave as after a saved branch.
    bool editorSaved = false;
};

TEST_F(BranchesPageTest, SearchMatchesNamesAndCodesAndBlanksCountAsNoQuery) {
    build();
    EXPECT_EQ(page->cards().size(), 3u);
    EXPECT_NE(page->allBranchesCard(), nullptr);
    page->searchField()->setText(QStringLiteral("   "));
    EXPECT_NE(page->allBranchesCard(), nullptr) << "spaces only keep the all-branches card";
    // Only the code DT01 contains these letters, as "Downtown" does not have them side by side, so
    // the match covers codes and ignores case.
    page->searchField()->setText(QStringLiteral("dt"));
    ASSERT_EQ(page->cards().size(), 1u);
    EXPECT_EQ(page->allBranchesCard(), nullptr);
    page->searchField()->setText(QStringLiteral("nothing like it"));
    EXPECT_EQ(page->listState(), QStringLiteral("empty"));
}

TEST_F(BranchesPageTest, ReadersSeeTheControlsDisabled) {
    // A reader still gets the buttons, only disabled, so the lookups below find them.
    build(false);
    EXPECT_FALSE(page->newBranchButton()->isEnabled());
    EXPECT_FALSE(inCard<QToolButton>("b1", "branchEdit")->isEnabled());
    EXPECT_FALSE(inCard<QToolButton>("b1", "branchDelete")->isEnabled());
    EXPECT_NE(inCard<QLabel>("CITY", "branchAssignedBadge"), nullptr) << "the session's own branch";
}

TEST_F(BranchesPageTest, DeletingTheSelectedBranchIsRefusedBeforeAnyDialog) {
    build();
    // With b1 selected, the refusal has to come before the hook is asked, hence no question and no
    // request.
    container.notifier(selectedBranchIdProvider)->select(std::string("b1"));
    runTask(page->confirmDelete(branches[0]));
    EXPECT_EQ(deleteQuestions, 0);
    EXPECT_TRUE(service.requestsTo("DELETE", "/branches/b1").empty());
    // The assigned branch, while another one is selected, reaches the service.
    deleteAnswer = true;
    Json& stored = service.state()["operations"]["branches"];
    // stored is a reference into the service's state, so this assignment gives the service a CITY
    // branch to delete. The selection is still b1, which leaves CITY free to go.
    stored = Json::array({Json{{"id", "CITY"}, {"store_id", "MAIN"}, {"name", "City Centre"}}});
    runTask(page->confirmDelete(branches[1]));
    EXPECT_EQ(deleteQuestions, 1);
    EXPECT_EQ(service.requestsTo("DELETE", "/branches/CITY").size(), 1u);
}

TEST_F(BranchesPageTest, TheDeleteDialogItselfAnswersCancelAndDelete) {
    build();
    // Built without hooks, unlike the fixture's page, so that confirmDelete() opens its real
    // dialog.
    BranchesPage shown(&container);
    shown.resize(1000, 700);
    shown.show();
    Json& stored = service.state()["operations"]["branches"];
    stored = Json::array({Json{{"id", "b3"}, {"store_id", "MAIN"}, {"name", "North Side Depot"}}});
    for (const char* button : {"branchDeleteCancel", "branchDeleteConfirm"}) {
        SCOPED_TRACE(button);
        // The task is kept and not awaited yet: it ends only once the dialog is answered, and the
        // click that answers it comes below.
        QCoro::Task<void> deleting = shown.confirmDelete(branches[2]);
        QDialog* dialog = nullptr;
        // The assignment inside the condition is intended: the search repeats until the dialog
        // exists and leaves it in the variable.
        ASSERT_EVENTUALLY((dialog = shown.findChild<QDialog*>(QStringLiteral("branchDeleteDialog"))));
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        runTask(std::move(deleting));
        // The old dialog must be gone before the next round, or the search there could find it
        // instead of the new one.
        ASSERT_EVENTUALLY(shown.findChild<QDialog*>(QStringLiteral("branchDeleteDialog")) == nullptr);
    }
    EXPECT_EQ(service.requestsTo("DELETE", "/branches/b3").size(), 1u) << "only Delete reaches the service";
}

TEST_F(BranchesPageTest, SelectingFromTheCardsAndTheSummaryTable) {
    build();
    // Three ways to select follow: a card, the all-branches card, which clears the selection to
    // nullopt, and a row of the overview's table.
    inCard<QPushButton>("b3", "branchCardTop")->click();
    EXPECT_EQ(container.read(selectedBranchIdProvider), std::optional<std::string>("b3"));
    ASSERT_NE(page->allBranchesCard(), nullptr);
    static_cast<QPushButton*>(page->allBranchesCard())->click();
    EXPECT_EQ(container.read(selectedBranchIdProvider), std::nullopt);
    page->showTab(0);
    ASSERT_EVENTUALLY(page->overview()->summaryRows().size() == 3u);
    // The first row is b1, in the order of threeBranches().
    static_cast<QPushButton*>(page->overview()->summaryRows()[0])->click();
    EXPECT_EQ(page->currentTab(), 1) << "a row switches to the branches tab";
    EXPECT_EQ(container.read(selectedBranchIdProvider), std::optional<std::string>("b1"));
}

TEST_F(BranchesPageTest, TheEditorClosedWithoutSavingRefreshesNothing) {
    build();
    // No branch means a new one. The hook answers false here, so the page must not fetch the list.
    runTask(page->openEditor(std::nullopt));
    EXPECT_EQ(editorsOpened, 1);
    EXPECT_TRUE(service.requestsTo("GET", "/branches").empty());
    editorSaved = true;
    // The list provider is overridden and sends no requests itself, so the single GET counted
    // below comes from the refresh after saving.
    runTask(page->openEditor(branches[0]));
    EXPECT_EQ(service.requestsTo("GET", "/branches").size(), 1u);
}

// Records every provider whose build threw.
class FailedProviders : public ProviderObserver {
public:
    // An exception_ptr gives no access to its text, so the error is thrown again to read what().
    // Anything that is not a std::exception is recorded with an empty reason.
    void providerDidFail(const QString& provider, const std::exception_ptr& error) override {
        std::string why;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            why = thrown.what();
        } catch (...) {
        }
        failed.push_back(provider.toStdString() + ": " + why);
    }
    std::vector<std::string> failed;
};

TEST_F(BranchesPageTest, BranchesCreatedFromTheEditorLeaveNoProviderFailed) {
    const auto failures = std::make_shared<FailedProviders>();
    // Added before the page exists, so that failures of the very first provider builds are
    // recorded too.
    container.addObserver(failures);
    // The return type is spelled out because a plain lambda would return a copy, and branches
    // added to it would never reach the service.
    const auto stored = [this]() -> Json& { return test::fakeOperations(service)["branches"]; };
    stored() = Json::array({Json{{"id", "CITY"}, {"store_id", "MAIN"}, {"name", "City Centre"}}});
    // The real branch provider runs here, since a failure in its rebuilding is what this test
    // looks for.
    build(true, true);
    runTask(page->refresh());
    ASSERT_EVENTUALLY(page->cards().size() == 1u);
    editorSaved = true;
    for (const char* name : {"Lakeside", "Airport"}) {
        // The hook saves nothing, it only says so. The new branch is therefore put into the
        // service by hand, and the page's refresh has to bring it in: one card at first, three
        // after both rounds.
        stored().push_back(Json{{"id", std::string("new-") + name}, {"store_id", "MAIN"}, {"name", name}});
        runTask(page->openEditor(std::nullopt));
    }
    ASSERT_EVENTUALLY(page->cards().size() == 3u);
    // Gives rebuilds that are still queued time to run, and to fail, before the record is checked.
    QTest::qWait(50);
    // front() is evaluated only when the check fails, so an empty record is never asked for its
    // first entry.
    EXPECT_TRUE(failures->failed.empty()) << failures->failed.front();
}

TEST_F(BranchesPageTest, AFailedRefreshKeepsTheListAndClearsTheFlag) {
    build();
    // The next fetch of the branches gets this 500. The refresh must still reset its flag and
    // button and leave the three cards alone.
    service.script("GET", "/branches", test::FakeResponse::json(500, Json{{"message", "down"}}));
    runTask(page->refresh());
    EXPECT_FALSE(page->isRefreshing());
    EXPECT_TRUE(page->refreshButton()->isEnabled());
    EXPECT_EQ(page->cards().size(), 3u);
}

TEST_F(BranchesPageTest, TheOverviewWithoutBranches) {
    branches.clear();
    container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
    container.overrideWith(branchOptionsProvider, [](Ref&) -> QCoro::Task<std::vector<BranchOption>> {
        co_return std::vector<BranchOption>{};
    });
    // build() does not fit here, as it waits for a filled list and for CITY to be selected.
    page = std::make_unique<BranchesPage>(&container);
    page->show();
    // The figures are compared only after loading, when the placeholder has gone.
    ASSERT_EVENTUALLY(!page->overview()->showsSkeleton());
    // One figure has no value without branches and shows a dash, while the others show 0.
    EXPECT_EQ(page->overview()->kpiTexts(), (std::vector<QString>{"0", "0", QString(QChar(0x2014)), "0"}));
    EXPECT_TRUE(page->overview()->charts().empty());
    EXPECT_TRUE(page->overview()->summaryRows().empty());
}

TEST_F(BranchesPageTest, TheRouterBuildsThePage) {
    // The lookup goes by this text, so the page has to stay registered under exactly this name.
    EXPECT_NE(PageRegistry::instance().find(QStringLiteral("BranchesPage")), nullptr);
}

TEST_F(BranchesPageTest, TheEditorCleansTheCodeAndKeepsABlankNameOpen) {
    build();
    BranchEditorSheet sheet(&container, std::nullopt, "MAIN", page.get());
    sheet.show();
    // Typed key by key, as a user would. The space and the slash are dropped and the letters
    // become capitals: "dt 01/x" turns into DT01X.
    QTest::keyClicks(sheet.codeField(), QStringLiteral("dt 01/x"));
    EXPECT_EQ(sheet.codeField()->text(), QStringLiteral("DT01X"));
    // Spaces alone count as no name: save() sets the error, keeps the sheet open and sends no
    // request.
    sheet.nameField()->setText(QStringLiteral("   "));
    runTask(sheet.save());
    EXPECT_EQ(sheet.nameError(), QStringLiteral("Branch name is required"));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(service.requestsTo("POST", "/branches").empty());
    // The same sheet can be saved after the correction, and the name goes out without its outer
    // spaces.
    sheet.nameField()->setText(QStringLiteral("  Westside "));
    runTask(sheet.save());
    ASSERT_EQ(service.requestsTo("POST", "/branches").size(), 1u);
    EXPECT_EQ(service.requestsTo("POST", "/branches")[0].json()["name"], "Westside");
    EXPECT_EQ(sheet.result(), QDialog::Accepted);

    // Given a branch, the sheet starts from its values and saves with a PUT to that branch instead
    // of a POST.
    BranchEditorSheet edit(&container, branches[0], "MAIN", page.get());
    edit.show();
    EXPECT_EQ(edit.codeField()->text(), QStringLiteral("DT01"));
    edit.codeField()->clear();
    runTask(edit.save());
    ASSERT_EQ(service.requestsTo("PUT", "/branches/b1").size(), 1u);
    EXPECT_FALSE(service.requestsTo("PUT", "/branches/b1")[0].json().contains("code"))
        << "an emptied code is not sent";
}

// Reuses the fixture for its container and data, but calls no build(), so the selector is tested
// without a page around it.
class BranchSelectorTest : public BranchesPageTest {};

TEST_F(BranchSelectorTest, TheChipNamesTheSelectionAndThePanelMarksIt) {
    container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
    container.overrideWith(branchOptionsProvider, [this](Ref&) -> QCoro::Task<std::vector<BranchOption>> {
        co_return std::vector<BranchOption>(branches);
    });
    QWidget window;
    window.resize(1000, 600);
    // The window is the parent and deletes the selector, which is why a plain pointer is enough.
    auto* selector = new BranchSelector(&container, &window);
    selector->move(20, 10);
    window.show();
    // The label starts from the session's branch, CITY, and shows its name rather than its id.
    ASSERT_EVENTUALLY(selector->labelText() == QStringLiteral("City Centre"));
    // An id that matches no branch stays selected, yet the chip shows it as all branches and no
    // item in the panel is marked.
    container.notifier(selectedBranchIdProvider)->select(std::string("gone"));
    ASSERT_EVENTUALLY(selector->labelText() == QStringLiteral("All Branches"));
    EXPECT_TRUE(selector->isAllBranchesMode());
    selector->toggle();
    ASSERT_TRUE(selector->isOpen());
    const auto items = selector->dropdown()->items();
    // Three branches and the entry for all of them, which comes first. Index 2 is therefore CITY
    // and index 3 is b3.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](auto* i) { return i->isSelected(); }))
        << "an unknown id checks no item";
    EXPECT_EQ(items[2]->findChild<QLabel*>(QStringLiteral("branchDropdownCode")), nullptr)
        << "no code, no badge";
    // Emitting the signal stands in for a click on the item: the panel closes and the selection
    // moves to b3.
    emit items[3]->chosen();
    EXPECT_FALSE(selector->isOpen());
    EXPECT_EQ(container.read(selectedBranchIdProvider), std::optional<std::string>("b3"));
}

TEST_F(BranchSelectorTest, NoBranchesHideTheChip) {
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
    container.overrideWith(branchOptionsProvider, [](Ref&) -> QCoro::Task<std::vector<BranchOption>> {
        co_return std::vector<BranchOption>{};
    });
    QWidget window;
    auto* selector = new BranchSelector(&container, &window);
    window.show();
    // Time for the empty list to arrive, so that the check sees the chip after loading.
    QTest::qWait(50);
    // The chip disappears by having no width, so the width is what gets checked.
    EXPECT_EQ(selector->maximumWidth(), 0);
}

TEST_F(BranchesPageTest, Screenshots) {
    Json& stored = service.state()["operations"]["branches"];
    (void)stored;
    container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
    container.overrideWith(branchOptionsProvider, [this](Ref&) -> QCoro::Task<std::vector<BranchOption>> {
        co_return std::vector<BranchOption>(branches);
    });
    // Written straight into the table, so the overview's charts have stock to draw for each of the
    // three branches.
    runTask(db->serializedWrite([](SqlConnection& c) {
        // Each row holds branch, product, status, quantity on hand and inventory value.
        const char* rows[][5] = {
            {"b1", "p1", "healthy", "12", "1500"},     {"b1", "p2", "low", "2", "240"},
            {"b1", "p3", "healthy", "40", "3200"},     {"CITY", "p1", "out_of_stock", "0", "0"},
            {"CITY", "p2", "healthy", "900", "12500"}, {"b3", "p1", "critical", "1", "80"},
            {"b3", "p4", "healthy", "300", "2100"}};
        int n = 0;
        for (const auto& r : rows) {
            // The quantity is converted to a number for its column, while the value is spliced
            // into the JSON text unquoted and so reads as a number there. The counter makes the
            // ids s1 to s7.
            c.execute(
                "INSERT INTO inventory_snapshot_entries (id, store_id, branch_id, store_product_id, "
                "product_name, "
                "status, on_hand_quantity, payload_json, updated_at) VALUES (?, 'MAIN', ?, ?, 'P', ?, ?, ?, "
                "1740787200)",
                "s" + std::to_string(++n), std::string(r[0]), std::string(r[1]), std::string(r[2]),
                std::stod(r[3]), "{\"inventory_value\":" + std::string(r[4]) + "}");
        }
    }));
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1200, 900}, "en-light"},
                             Look{"en", ThemeMode::dark, {1200, 900}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1200, 900}, "ar-light"},
                             Look{"ar", ThemeMode::dark, {1200, 900}, "ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // Declared before the widgets of this round, so they are built under this language and
        // theme and destroyed before it ends.
        test::ScreenshotLook applied(look.language, look.mode);
        // Set again in each round, so that all pictures start from the same selection.
        container.notifier(selectedBranchIdProvider)->select(std::string("CITY"));
        BranchesPage shown(&container);
        shown.resize(look.size);
        shown.show();
        // Waits for the charts as well as for the placeholder to go, since a picture taken earlier
        // could lack the figures.
        ASSERT_EVENTUALLY(!shown.overview()->showsSkeleton() && !shown.overview()->charts().empty());
        QTest::qWait(80);
        ASSERT_TRUE(shown.grab().save(
            dir + QStringLiteral("/branches-overview-%1.png").arg(QLatin1String(look.name))));
        shown.showTab(1);
        ASSERT_EVENTUALLY(shown.listState() == QStringLiteral("list"));
        QTest::qWait(50);
        ASSERT_TRUE(
            shown.grab().save(dir + QStringLiteral("/branches-list-%1.png").arg(QLatin1String(look.name))));
        BranchEditorSheet sheet(&container, branches[0], "MAIN", &shown);
        sheet.show();
        QTest::qWait(50);
        ASSERT_TRUE(
            sheet.grab().save(dir + QStringLiteral("/branch-editor-%1.png").arg(QLatin1String(look.name))));

        QWidget window;
        window.resize(700, 420);
        // The theme's colour is a packed number, which name() turns into the #rrggbb text a style
        // sheet accepts.
        window.setStyleSheet(QStringLiteral("background:%1;")
                                 .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
        auto* selector = new BranchSelector(&container, &window);
        // Arabic runs from right to left, so the chip is placed towards the right of the 700 pixel
        // window. Comparing with a std::string compares the text and not an address.
        selector->move(look.language == std::string("ar") ? 420 : 40, 20);
        // No layout manages the window, so the selector has to be given its size by hand.
        selector->resize(selector->sizeHint());
        window.show();
        QTest::qWait(50);
        selector->toggle();
        QTest::qWait(80);
        ASSERT_TRUE(window.grab().save(
            dir + QStringLiteral("/branch-selector-open-%1.png").arg(QLatin1String(look.name))));
    }
}

}  // namespace
}  // namespace nelvo
