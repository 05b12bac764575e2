/*
 * Exercises the role screens against a fake staff service and checks both what the widgets show
 * and which requests the service logged. A test first adjusts the tenant JSON or the session, then
 * opens a page or an editor sheet on the shared container and runs or clicks an action. Hooks
 * stand in for dialogs a page would otherwise open, so a test can answer them in code. The request
 * log also holds the loading traffic, so tests that count requests clear it just before the action
 * under test.
 */
#include "features/staff/presentation/staff_activity_page.h"
#include "features/staff/presentation/staff_permissions_page.h"
#include "features/staff/presentation/staff_role_editor_sheet.h"
#include "features/staff/presentation/staff_roles_page.h"

#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"

#include "core/async/start_guarded.h"
#include "features/staff/presentation/staff_admin_components.h"

#include "eventually.h"
#include "staff_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace nelvo {
namespace {

using test::runTask;

// Builds a role in the shape the service sends, where each permission is an object and not a bare
// string: "tenant.sales.read" becomes {"code": "tenant.sales.read"}. No member count is set here,
// so the counts that tests expect come from the members list.
Json roleJson(const std::string& id, const std::string& code, const std::string& name,
              std::vector<std::string> permissions, bool system = false) {
    // Starts as an array so that a role without permissions is sent as [] and not as null.
    Json codes = Json::array();
    for (const std::string& p : permissions) {
        codes.push_back({{"code", p}});
    }
    return {{"id", id},
            {"code", code},
            {"name", name},
            {"display_name", name},
            {"description", nullptr},
            {"color", "#3B82F6"},
            {"priority", 50},
            {"is_system", system},
            {"is_active", true},
            {"permissions", codes}};
}

// Keeps one shown window as the parent of the pages, sheets and dialogs, which lets tests find a
// dialog with window.findChild.
class StaffRolesTest : public test::StaffServiceTest {
protected:
    // The base fixture is set up first. The window is shown here because a child page counts as
    // visible only while its parent window is.
    void SetUp() override {
        StaffServiceTest::SetUp();
        window.resize(1300, 900);
        window.show();
    }
    // Opens the roles page on the shared container. A test that passes no openEditor hook gets one
    // that only records the call, so clicking Edit or Clone opens no real sheet.
    std::unique_ptr<StaffRolesPage> openPage(StaffRolesPageHooks hooks = {}) {
        if (!hooks.openEditor) {
            hooks.openEditor = [this](QWidget*, ProviderContainer*, StaffRoleEditorMode mode,
                                      std::optional<staff::StaffRole> role,
                                      std::vector<staff::StaffPermissionGroup>) -> QCoro::Task<bool> {
                // Creating a role passes no source role, so that opening is recorded with an empty
                // code. The false result reports that nothing was saved.
                editorOpenings.emplace_back(mode, role ? role->code : std::string());
                co_return false;
            };
        }
        // The page has both a parent and a unique_ptr. The unique_ptr goes at the end of the test,
        // before the window, and Qt then takes the page off the window's child list, so it is
        // deleted once.
        auto page = std::make_unique<StaffRolesPage>(&container, std::move(hooks), &window);
        page->resize(1300, 900);
        page->show();
        return page;
    }
    // Waits until the roles provider holds a value, then returns a copy of the role with this
    // code. The copy stays as it was when the provider reloads later, which lets a test act on an
    // outdated role.
    staff::StaffRole loadedRole(const std::string& code) {
        EXPECT_TRUE(
            test::waitUntil([&] { return container.read(staffRolesProvider).valueOrNull() != nullptr; }));
        // Held in a named local so that the list behind valueOrNull() lives as long as the loop
        // over it.
        const AsyncValue<std::vector<staff::StaffRole>> roles = container.read(staffRolesProvider);
        for (const staff::StaffRole& role : *roles.valueOrNull()) {
            if (role.code == code) {
                return role;
            }
        }
        // ASSERT macros need a void function, so a missing role is recorded as a failure and an
        // empty role is returned.
        ADD_FAILURE() << "no role " << code;
        return {};
    }
    // Opens the editor sheet directly, without the roles page. The permission catalogue is fetched
    // to the end first, because the sheet takes it as a finished list.
    std::unique_ptr<StaffRoleEditorSheet> editor(StaffRoleEditorMode mode,
                                                 std::optional<staff::StaffRole> role) {
        const std::vector<staff::StaffPermissionGroup> catalogue =
            runTask(container.read(staffRepositoryProvider)->listPermissions());
        auto sheet =
            std::make_unique<StaffRoleEditorSheet>(&container, mode, std::move(role), catalogue, &window);
        sheet->show();
        return sheet;
    }
    // Picks requests by method and by the start and end of the path; the query is kept apart and
    // plays no part. An empty suffix matches every path. The prefix "/staff/" finds calls on one
    // member but not the list call "/staff". The result points into the service's log, so use it
    // before the log is cleared.
    std::vector<const test::FakeRequest*> requests(const QByteArray& method, const QString& prefix,
                                                   const QString& suffix = {}) const {
        std::vector<const test::FakeRequest*> found;
        for (const auto& r : service.requests()) {
            if (r.method == method && r.path.startsWith(prefix) && r.path.endsWith(suffix)) {
                found.push_back(&r);
            }
        }
        return found;
    }

    // Members of this class are destroyed before those of the base fixture, so widgets still
    // parented here go while the inherited container is alive.
    QWidget window;
    // Mode and role code of each opening, in click order, filled by the default hook of openPage.
    std::vector<std::pair<StaffRoleEditorMode, std::string>> editorOpenings;
};

// "packer" held by 230 members; the service pages "/staff" by at most 100.
void seedPackers(Json& tenant) {
    // Replaces the tenant's roles. Their order matters twice: the candidates offered for "packer"
    // are expected as stock, then cashier, and another test removes "stock" by its index 1.
    tenant["roles"] = Json::array({roleJson("role-packer", "packer", "Packer", {"tenant.products.read"}),
                                   roleJson("role-stock", "stock", "Stock", {"tenant.products.read"}),
                                   roleJson("role-cashier", "cashier", "Cashier", {"tenant.sales.read"})});
    Json members = Json::array();
    for (int i = 0; i < 230; ++i) {
        // Even members hold packer and cashier, odd ones stock and packer, 115 of each. The odd
        // half already holds the replacement, so moving them must not list "stock" twice.
        const bool even = i % 2 == 0;
        Json roles = even ? Json::array({{{"code", "packer"}, {"display_name", "Packer"}},
                                         {{"code", "cashier"}, {"display_name", "Cashier"}}})
                          : Json::array({{{"code", "stock"}, {"display_name", "Stock"}},
                                         {{"code", "packer"}, {"display_name", "Packer"}}});
        members.push_back({{"id", "p" + std::to_string(i)},
                           {"name", "Packer " + std::to_string(i)},
                           {"username", "p" + std::to_string(i)},
                           {"email", "p@acme.test"},
                           {"roles", roles}});
    }
    tenant["members"] = members;
}

// Runs the whole path of deleting a held role: offer the other roles, read all its members, send
// one role change for each, then delete the role.
TEST_F(StaffRolesTest, DeletingARoleMovesEveryMemberOfEveryPageThenDeletesIt) {
    seedPackers(tenantStaff());
    StaffRolesPageHooks hooks;
    std::vector<std::string> offered;
    // Records which roles are offered, then answers at once. The answer is a role id,
    // "role-stock", while the moves below carry role codes.
    hooks.chooseReplacement =
        [&](QWidget*, const staff::StaffRole&,
            std::vector<staff::StaffRole> candidates) -> QCoro::Task<std::optional<std::string>> {
        for (const auto& c : candidates) {
            offered.push_back(c.code);
        }
        co_return std::string("role-stock");
    };
    auto page = openPage(std::move(hooks));
    const staff::StaffRole packer = loadedRole("packer");
    // Makes sure the role counts as held before deletion starts; with no members the page would
    // take the path with a plain confirmation.
    ASSERT_EQ(packer.usersCount, 230);
    // Drops the requests made while the page loaded, so the counts below cover the deletion alone.
    service.clearRequests();
    runTask(page->deleteRole(packer));

    EXPECT_EQ(offered, (std::vector<std::string>{"stock", "cashier"}));
    const auto moves = requests("POST", "/staff/", "/roles");
    ASSERT_EQ(moves.size(), 230u);
    for (const auto* move : moves) {
        // Takes the member's number from the path: in "/staff/p17/roles" section 2 is "p17", and
        // without its first letter that is 17, an odd member.
        const int index = move->path.section('/', 2, 2).mid(1).toInt();
        // The deleted role goes out and the replacement is added at the end: [packer, cashier]
        // becomes [cashier, stock]. An odd member's [stock, packer] becomes just [stock].
        const Json expected =
            index % 2 == 0 ? Json::parse(R"(["cashier","stock"])") : Json::parse(R"(["stock"])");
        EXPECT_EQ(move->json()["role_codes"], expected) << move->path.toStdString();
    }
    // Every page was read before the first move.
    std::vector<QString> pagesBeforeMoves;
    // The list is filtered by the role being removed, so a member who has moved drops out of it.
    // Moving while still paging would shift later members onto pages already read and skip them.
    // 230 members at 100 a page make pages 1, 2 and 3, all of which must come before the first
    // POST.
    for (const auto& r : service.requests()) {
        if (r.method == "POST") {
            break;
        }
        if (r.method == "GET" && r.path == "/staff" && r.query.queryItemValue("role_code") == "packer") {
            pagesBeforeMoves.push_back(r.query.queryItemValue("page"));
        }
    }
    EXPECT_EQ(pagesBeforeMoves, (std::vector<QString>{"1", "2", "3"}));
    ASSERT_EQ(requests("DELETE", "/roles/").size(), 1u);
    EXPECT_EQ(requests("DELETE", "/roles/")[0]->path, "/roles/role-packer");
    // Looks at the service's own data after the run, not only at the requests, so a move that was
    // sent but not applied would show here.
    for (const Json& m : tenantStaff()["members"]) {
        for (const Json& r : m["roles"]) {
            EXPECT_NE(r["code"], "packer");
        }
    }
}

// The chosen role is checked again after the answer comes back, because the list of roles can
// change while the question is open.
TEST_F(StaffRolesTest, AReplacementThatVanishedStopsTheDeletionBeforeAnyChange) {
    seedPackers(tenantStaff());
    NotificationQueueController toasts;
    NotificationService::attach(&toasts);
    StaffRolesPageHooks hooks;
    hooks.chooseReplacement = [&](QWidget*, const staff::StaffRole&,
                                  std::vector<staff::StaffRole>) -> QCoro::Task<std::optional<std::string>> {
        // Someone deletes "stock" while the question is open; the roles reload.
        Json& roles = tenantStaff()["roles"];
        // Index 1 is "stock" in the order seedPackers gives, which leaves packer and cashier.
        roles.erase(roles.begin() + 1);
        container.invalidate(staffRolesProvider);
        // Waits for the reload to finish before answering. The loading check matters because an
        // old value can still be readable during a reload; the size of 2 shows that the new list
        // has arrived.
        test::waitUntil([&] {
            const AsyncValue<std::vector<staff::StaffRole>> roles = container.read(staffRolesProvider);
            return !roles.isLoading() && roles.valueOrNull() && roles.valueOrNull()->size() == 2;
        });
        // Answers with the id of the role that has just gone.
        co_return std::string("role-stock");
    };
    auto page = openPage(std::move(hooks));
    const staff::StaffRole packer = loadedRole("packer");
    service.clearRequests();
    runTask(page->deleteRole(packer));
    // Detached before the checks, since a failing ASSERT leaves the test at once and the service
    // would keep a pointer to the local toasts.
    NotificationService::attach(nullptr);
    EXPECT_TRUE(requests("POST", "/staff/").empty());
    EXPECT_TRUE(requests("DELETE", "/roles/").empty());
    EXPECT_TRUE(requests("GET", "/staff").empty()) << "not even the members are read";
    // An ASSERT, because back() on the next line needs at least one entry.
    ASSERT_EQ(toasts.entries().size(), 1);
    EXPECT_EQ(toasts.entries().back().message,
              "This role is assigned to 230 staff members. Choose another role before deleting.");
}

// A role nobody holds takes the short path: one yes or no question, no replacement and no role
// changes.
TEST_F(StaffRolesTest, ARoleWithoutMembersIsDeletedAfterOneQuestion) {
    tenantStaff()["roles"].push_back(roleJson("role-temp", "temp", "Temp", {}));
    int asked = 0;
    bool answer = false;
    StaffRolesPageHooks hooks;
    // Reads the answer by reference, so the same page can be told no on the first run and yes on
    // the second.
    hooks.confirmDelete = [&](QWidget*, const staff::StaffRole&) -> QCoro::Task<bool> {
        ++asked;
        co_return answer;
    };
    hooks.chooseReplacement = [](QWidget*, const staff::StaffRole&,
                                 std::vector<staff::StaffRole>) -> QCoro::Task<std::optional<std::string>> {
        // Reaching this hook is itself the failure; the empty answer only lets the coroutine end.
        ADD_FAILURE() << "no replacement for a role nobody holds";
        co_return std::nullopt;
    };
    auto page = openPage(std::move(hooks));
    const staff::StaffRole temp = loadedRole("temp");
    service.clearRequests();
    runTask(page->deleteRole(temp));
    EXPECT_TRUE(requests("DELETE", "/roles/").empty()) << "cancelled";
    answer = true;
    runTask(page->deleteRole(temp));
    // Counts both runs, the cancelled one and the confirmed one, so each deletion asks exactly
    // once.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(requests("DELETE", "/roles/").size(), 1u);
    EXPECT_TRUE(requests("POST", "/staff/").empty());
}

// Nothing is chosen in advance: index -1 keeps the confirm button disabled and chosen() empty, so
// a replacement is never picked by default.
TEST_F(StaffRolesTest, TheReassignDialogWaitsForAChoice) {
    const staff::StaffRole role = loadedRole("branch_manager");
    std::vector<staff::StaffRole> candidates = {loadedRole("cashier"), loadedRole("store_owner")};
    StaffRoleReassignDialog dialog(role, candidates, &window);
    EXPECT_EQ(dialog.replacementBox()->currentIndex(), -1);
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    EXPECT_EQ(dialog.chosen(), std::nullopt);
    // Index 1 is the second candidate, store_owner. The dialog returns its id, "role-owner", and
    // not its code.
    dialog.replacementBox()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.confirmButton()->isEnabled());
    EXPECT_EQ(dialog.chosen(), "role-owner");
}

// Checks what a card offers for each kind of role, then takes the user's rights away and checks
// that the same page follows.
TEST_F(StaffRolesTest, CardsFollowTheRightsAndTheRoleKind) {
    // Seven codes of different shapes, to test both the limit on chips and how their texts are
    // made.
    tenantStaff()["roles"].push_back(
        roleJson("role-seven", "seven", "Seven",
                 {"a.b.one", "a.b.two", "a.three_x", "four", "a.five", "a.six", "a.seven"}));
    auto page = openPage();
    ASSERT_EVENTUALLY(page->bodyState() == "grid");
    EXPECT_NE(page->createButton(), nullptr);
    EXPECT_EQ(page->metricValues(), (std::vector<QString>{"5", "4", "4", "9"}));
    std::map<std::string, StaffRoleCard*> cards;
    for (StaffRoleCard* card : page->cards()) {
        // Keyed by role code so that the checks below don't depend on the order of the cards.
        cards[card->role().code] = card;
    }
    // Checked before the lookups, because operator[] on a map adds a null entry for an unknown
    // code.
    ASSERT_EQ(cards.size(), 5u);
    // store_owner can only be cloned, so its main button offers that in place of Edit.
    EXPECT_EQ(cards["store_owner"]->menuActions(), (std::vector<StaffRoleAction>{StaffRoleAction::clone}));
    EXPECT_EQ(cards["store_owner"]->mainButton()->text(), "Clone role");
    EXPECT_EQ(cards["cashier"]->menuActions(),
              (std::vector<StaffRoleAction>{StaffRoleAction::edit, StaffRoleAction::clone,
                                            StaffRoleAction::remove}));
    EXPECT_EQ(cards["cashier"]->mainButton()->text(), "Edit");
    // A chip shows the last part of the code with underscores as spaces and capitals added:
    // "a.three_x" gives "Three X", and "four", which has no dot, gives "Four". Only the first four
    // codes get a chip, while the count label still says 7.
    EXPECT_EQ(cards["seven"]->chipTexts(), (std::vector<QString>{"One", "Two", "Three X", "Four"}));
    EXPECT_EQ(cards["seven"]->findChild<QLabel*>("staffRolePermissionCount")->text(), "7 permissions");
    QTest::mouseClick(cards["store_owner"]->mainButton(), Qt::LeftButton);
    QTest::mouseClick(cards["cashier"]->mainButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(editorOpenings.size() == 2u);
    EXPECT_EQ(editorOpenings[0], std::make_pair(StaffRoleEditorMode::clone, std::string("store_owner")));
    EXPECT_EQ(editorOpenings[1], std::make_pair(StaffRoleEditorMode::edit, std::string("cashier")));

    // Changing the session alone does not reach the page; the provider has to be invalidated for
    // its readers to see the new rights.
    session.user.permissionCodes = {"tenant.roles.read"};
    container.invalidate(signedInSessionProvider);
    ASSERT_EVENTUALLY(page->createButton() == nullptr);
    // Asks the page for its cards again, since the pointers in the map above may belong to cards
    // from before the rebuild.
    for (StaffRoleCard* card : page->cards()) {
        EXPECT_EQ(card->menuButton(), nullptr);
        EXPECT_FALSE(card->mainButton()->isEnabled());
    }
}

// Resizes each of the three access pages through widths around the points where their layout
// changes, and expects no horizontal scroll range at any of them.
TEST_F(StaffRolesTest, NoAccessPageScrollsSidewaysAtAnyWidth) {
    // 892 and 932: a 1,180 and a 1,220 window less the sidebar; the grid's column counts change at 908 and
    // 1,328.
    const int widths[] = {620, 860, 892, 908, 932, 1000, 1180, 1328, 1400};
    std::vector<std::unique_ptr<QWidget>> pages;
    pages.push_back(openPage());
    pages.push_back(std::make_unique<StaffPermissionsPage>(&container, StaffPermissionsPageHooks{}, &window));
    pages.push_back(std::make_unique<StaffActivityPage>(&container, StaffActivityPageHooks{}, &window));
    for (const auto& page : pages) {
        page->show();
        for (const int width : widths) {
            // The window stays 40 wider than the page, so the page's own width is what is under
            // test.
            window.resize(width + 40, 900);
            page->resize(width, 900);
            QScrollArea* scroll = page->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            // Let the body settle: the pages rebuild their grids on a width change.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
            }
            // Waits for real content, because a page that is still empty would fit any width and
            // pass for nothing.
            ASSERT_TRUE(test::waitUntil([&] { return page->findChildren<QFrame*>().size() > 4; }));
            // A loaded machine can leave the last relayout for a later turn of the loop.
            test::waitUntil([&] { return scroll->horizontalScrollBar()->maximum() == 0; }, 1000);
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
                << page->metaObject()->className() << " at " << width << ": content "
                << scroll->widget()->minimumSizeHint().width() << " in " << scroll->viewport()->width();
        }
    }
}

// Scope and search work together: none of the three custom roles matches "owner", so the page is
// empty although store_owner exists. Both setters take effect at once, without a wait.
TEST_F(StaffRolesTest, AnEmptyResultSaysWhatToDoNext) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->bodyState() == "grid");
    page->setScope(staff::StaffRoleScope::custom);
    page->setSearch("owner");
    EXPECT_EQ(page->bodyState(), "empty");
    EXPECT_EQ(page->messageText(), "Try a different search term or scope.");
    page->setSearch("   ");
    EXPECT_EQ(page->bodyState(), "grid") << "blanks find every role in scope";
    EXPECT_EQ(page->cards().size(), 3u);
}

// With only the right to read staff, the page is denied without asking the service for roles, and
// the tabs leave out the routes for roles and permissions.
TEST_F(StaffRolesTest, OnlyStaffReadersSeeStaffAndActivityTabs) {
    session.user.permissionCodes = {"tenant.staff.read"};
    // Done before the page is opened, so that its very first state is built from the reduced
    // rights.
    container.invalidate(signedInSessionProvider);
    auto page = openPage();
    EXPECT_EQ(page->bodyState(), "denied");
    EXPECT_EQ(service.requestsTo("GET", "/roles").size(), 0u);
    const StaffAdminSectionTabs tabs(StaffAdminSection::staff, session, {});
    EXPECT_EQ(tabs.routes(), (std::vector<QString>{"/staff", "/staff/activity"}));
}

// The role editor.

TEST_F(StaffRolesTest, ACloneStartsFromItsSourceAndIsSentOnce) {
    const staff::StaffRole cashier = loadedRole("cashier");
    tenantStaff();
    // Makes only the permission sync fail, which leaves the clone done and the rest undone.
    service.state()["staff"]["fail"]["role_sync"] = {{"status", 500}, {"message", "Down"}};
    auto sheet = editor(StaffRoleEditorMode::clone, cashier);
    // Code and name get a copy mark and the display name is taken over as it is. The sheet counts
    // as edited from the start, although nobody has typed yet.
    EXPECT_EQ(sheet->field("staffRoleCode")->text(), "cashier_copy");
    EXPECT_EQ(sheet->field("staffRoleName")->text(), "Cashier Copy");
    EXPECT_EQ(sheet->field("staffRoleDisplayName")->text(), "Cashier");
    EXPECT_TRUE(sheet->isDirty());
    sheet->setPermission("tenant.staff.read", true);
    service.clearRequests();
    runTask(sheet->submit());
    // Set by the first submit even though its sync failed; the second submit goes on from this
    // role.
    ASSERT_TRUE(sheet->clonedRole());
    EXPECT_TRUE(sheet->isVisible()) << "the failed sync keeps the sheet";
    service.state()["staff"]["fail"].erase("role_sync");
    runTask(sheet->submit());

    const auto clones = requests("POST", "/roles/", "/clone");
    ASSERT_EQ(clones.size(), 1u) << "a retry sends no second clone";
    EXPECT_EQ(clones[0]->path, "/roles/role-cashier/clone");
    // The clone request carries only code and name, so a changed permission set needs a call of
    // its own.
    EXPECT_EQ(clones[0]->json(), Json::parse(R"({"code":"cashier_copy","name":"Cashier Copy"})"));
    const auto syncs = requests("PUT", "/roles/", "/permissions");
    // Two in all: the failed first attempt and the retry.
    ASSERT_EQ(syncs.size(), 2u);
    const QString newId = QString::fromStdString(sheet->clonedRole()->id);
    EXPECT_EQ(syncs[1]->path, "/roles/" + newId + "/permissions");
    // The source's two codes keep their order and the added one follows.
    EXPECT_EQ(syncs[1]->json()["permission_codes"],
              Json::parse(R"(["tenant.sales.read","tenant.products.read","tenant.staff.read"])"))
        << "in the order chosen";
    // Using the id as both prefix and suffix leaves out "/roles/<id>/permissions" and finds only
    // an update of the role itself.
    EXPECT_TRUE(requests("PUT", "/roles/" + newId, newId).empty()) << "basics unchanged: no update";
    EXPECT_FALSE(sheet->isVisible());
}

// Each extra call is sent only if its part differs from the source, and the clone call comes first
// because the others need the new id.
TEST_F(StaffRolesTest, ACloneSendsWhatItsRequestCannotCarryAsAnUpdate) {
    struct Case {
        const char* name;
        bool addPermission;
        bool changeDescription;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"nothing changed", false, false, {"clone"}},
        {"a permission added", true, false, {"clone", "sync"}},
        {"a description typed", false, true, {"clone", "update"}},
    };
    const staff::StaffRole cashier = loadedRole("cashier");
    int n = 0;
    for (const Case& c : cases) {
        auto sheet = editor(StaffRoleEditorMode::clone, cashier);
        // Every case gets its own code, cashier_1 to cashier_3, since clones from earlier cases
        // stay in the service.
        sheet->field("staffRoleCode")->setText(QStringLiteral("cashier_%1").arg(++n));
        if (c.addPermission) {
            sheet->setPermission("tenant.staff.read", true);
        }
        if (c.changeDescription) {
            sheet->descriptionField()->setPlainText("Weekend tills");
        }
        service.clearRequests();
        runTask(sheet->submit());
        std::vector<std::string> calls;
        for (const auto& r : service.requests()) {
            if (r.path.endsWith("/clone")) {
                // Turns the log into short names in sending order; other requests, such as
                // reloads, are skipped. Paths ending in "/permissions" are tested before a plain
                // PUT because both use the same method.
                calls.push_back("clone");
            } else if (r.method == "PUT" && r.path.endsWith("/permissions")) {
                calls.push_back("sync");
            } else if (r.method == "PUT") {
                calls.push_back("update");
                EXPECT_EQ(r.json()["description"], "Weekend tills") << c.name;
                EXPECT_FALSE(r.json().contains("code")) << c.name;
            }
        }
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

// An edit sends the role's fields without its code, even when nothing was changed. A new role is
// checked in the sheet before anything is sent.
TEST_F(StaffRolesTest, EditAndCreatePayloads) {
    auto edit = editor(StaffRoleEditorMode::edit, loadedRole("branch_manager"));
    EXPECT_EQ(edit->field("staffRoleCode"), nullptr) << "a role's code is not changed";
    EXPECT_FALSE(edit->isDirty());
    // Can run to its end here because the permission set is unchanged; a changed set on a held
    // role would wait for the impact dialog.
    runTask(edit->submit());
    const auto updates = service.requestsTo("PUT", "/roles/role-manager");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].json().contains("code"));
    EXPECT_EQ(
        updates[0].json()["permission_codes"],
        Json::parse(
            R"(["tenant.products.read","tenant.sales.read","tenant.sales.refund","tenant.staff.read"])"));
    EXPECT_EQ(updates[0].json()["priority"], 50);

    auto create = editor(StaffRoleEditorMode::create, std::nullopt);
    // An empty form reports both missing fields in one go and sends no request.
    runTask(create->submit());
    EXPECT_EQ(create->fieldError("staffRoleCode"), "Code is required.");
    EXPECT_EQ(create->fieldError("staffRoleName"), "Name is required.");
    EXPECT_TRUE(service.requestsTo("POST", "/roles").empty());
    // The blanks around the code are trimmed: " packer " is sent as "packer".
    create->field("staffRoleCode")->setText(" packer ");
    create->field("staffRoleName")->setText("Packer");
    create->setPermission("tenant.products.read", true);
    runTask(create->submit());
    const auto creates = service.requestsTo("POST", "/roles");
    ASSERT_EQ(creates.size(), 1u);
    const Json body = creates[0].json();
    // The code is the last key of the body, after the fields it shares with an update.
    EXPECT_EQ(std::prev(body.end()).key(), "code");
    EXPECT_EQ(body["code"], "packer");
    EXPECT_EQ(body["display_name"], "") << "a blank display name goes as an empty text";
}

// The dialog needs three things at once: an edit, a role with members and a changed permission
// set. Each "no" case lacks one of the last two, or is a clone, whose new role has no members yet.
TEST_F(StaffRolesTest, TheImpactDialogShowsOnlyForAChangedSetOfARoleWithMembers) {
    // branch_manager is held by one member of the seeded team, cashier by four.
    struct Case {
        const char* name;
        const char* role;
        StaffRoleEditorMode mode;
        bool change;
        bool asks;
    };
    const Case cases[] = {
        {"members and a changed set", "cashier", StaffRoleEditorMode::edit, true, true},
        {"members, set unchanged", "cashier", StaffRoleEditorMode::edit, false, false},
        {"clone of a held role", "cashier", StaffRoleEditorMode::clone, true, false},
    };
    for (const Case& c : cases) {
        auto sheet = editor(c.mode, loadedRole(c.role));
        if (c.mode == StaffRoleEditorMode::clone) {
            sheet->field("staffRoleCode")->setText("cashier_impact");
        }
        if (c.change) {
            // One code added and one removed, so the dialog has a plus line and a minus line to
            // show.
            sheet->setPermission("tenant.staff.read", true);
            sheet->setPermission("tenant.products.read", false);
        }
        service.clearRequests();
        bool finished = false;
        // Started without waiting for the end, because submit stays suspended while the dialog is
        // open and the test has to answer it.
        startGuarded(sheet.get(), sheet->submit(), [&] { finished = true; });
        // A fixed wait, since a dialog that should not appear gives nothing to wait for.
        QTest::qWait(100);
        auto* dialog = window.findChild<StaffRoleImpactDialog*>();
        EXPECT_EQ(dialog != nullptr, c.asks) << c.name;
        if (dialog) {
            EXPECT_EQ(dialog->lines(), (std::vector<QString>{"+ Staff Read", "- Products Read"})) << c.name;
            EXPECT_TRUE(service.requests().empty()) << c.name << ": nothing sent while it asks";
            // Rejecting ends the submit without an update, and the sheet can be submitted again.
            dialog->reject();
            ASSERT_EVENTUALLY(finished);
            EXPECT_TRUE(service.requestsTo("PUT", "/roles/role-cashier").empty()) << c.name << ": cancelled";
            startGuarded(sheet.get(), sheet->submit(), [&] { finished = true; });
            // Still true from the cancelled run. The new submit is held up by its dialog, so the
            // flag turns true again only after the accept below.
            finished = false;
            ASSERT_EVENTUALLY((dialog = window.findChild<StaffRoleImpactDialog*>()) != nullptr);
            dialog->accept();
        }
        ASSERT_EVENTUALLY(finished) << c.name;
        EXPECT_FALSE(service.requests().empty()) << c.name;
    }
}

// Covers three ways to change the selection: single codes that pull in what they depend on, a
// category toggle limited to the search result, and a preset that ignores the search.
TEST_F(StaffRolesTest, SelectionFollowsDependenciesPresetsAndTheVisibleHalf) {
    auto sheet = editor(StaffRoleEditorMode::create, std::nullopt);
    // Dependencies are followed through more than one code and added after the code that needs
    // them. Removing the code again leaves them selected.
    sheet->setPermission("tenant.sales.refund", true);
    EXPECT_EQ(sheet->selection().codes(),
              (std::vector<std::string>{"tenant.sales.refund", "tenant.sales.read", "tenant.products.read"}));
    sheet->setPermission("tenant.sales.refund", false);
    EXPECT_EQ(sheet->selection().codes(),
              (std::vector<std::string>{"tenant.sales.read", "tenant.products.read"}));

    // The header counts only the codes the search leaves visible: 0 of 1, although
    // "tenant.sales.read" is selected but hidden.
    sheet->setSearch("refund");
    ASSERT_EVENTUALLY(!sheet->categoryHeaders().empty());
    EXPECT_EQ(sheet->categoryHeaders(),
              (std::vector<std::pair<QString, QString>>{{"Sales (0/1)", "Select all"}}));
    sheet->toggleCategory("sales");
    EXPECT_EQ(sheet->categoryHeaders(),
              (std::vector<std::pair<QString, QString>>{{"Sales (1/1)", "Clear all"}}));
    EXPECT_FALSE(sheet->selection().contains("tenant.sales.void")) << "the hidden one stays out";

    ASSERT_EVENTUALLY(!sheet->presetTexts().empty());
    EXPECT_EQ(sheet->presetTexts(), (std::vector<QString>{"Store owner (8)"}));
    // Presets are named by role id. The search for "refund" is still active here, yet all 8 codes
    // of the role are taken.
    sheet->applyPreset("role-owner");
    EXPECT_EQ(sheet->selection().codes().size(), 8u) << "the whole selection, hidden codes too";
    EXPECT_FALSE(sheet->selection().contains("tenant.sales.void"));
}

// Closing asks only when something was changed, and each kind of field has to count as a change.
TEST_F(StaffRolesTest, ClosingAnEditedRoleAsksFirst) {
    struct Case {
        const char* name;
        // Left empty in the first case. It also gives the expected result: a case with a touch
        // asks and keeps the sheet open, one without closes at once.
        std::function<void(StaffRoleEditorSheet&)> touch;
    };
    const Case cases[] = {
        {"untouched", {}},
        {"a name typed", [](StaffRoleEditorSheet& s) { s.field("staffRoleName")->setText("Till"); }},
        {"priority chosen", [](StaffRoleEditorSheet& s) { s.setPriority(70); }},
        {"active switched", [](StaffRoleEditorSheet& s) { s.activeSwitch()->click(); }},
        {"a permission ticked", [](StaffRoleEditorSheet& s) { s.setPermission("tenant.staff.read", true); }},
    };
    staff::StaffRole role = loadedRole("cashier");
    // A priority the box does not list leaves it without a selection, which must not count as an
    // edit nor change the value on saving.
    role.priority = 35;
    for (const Case& c : cases) {
        auto sheet = editor(StaffRoleEditorMode::edit, role);
        EXPECT_EQ(sheet->priorityBox()->currentIndex(), -1) << "35 is not offered";
        if (c.touch) {
            c.touch(*sheet);
        }
        sheet->reject();
        // Gives the question time to appear; for the untouched case there is nothing to wait for.
        QTest::qWait(50);
        QDialog* question = window.findChild<QDialog*>("staffDiscardDialog");
        EXPECT_EQ(question != nullptr, bool(c.touch)) << c.name;
        EXPECT_EQ(sheet->isVisible(), bool(c.touch)) << c.name;
        if (question) {
            question->accept();
            ASSERT_EVENTUALLY(!sheet->isVisible());
            // The question must be gone before the next case, or findChild would find the old one.
            ASSERT_EVENTUALLY(window.findChild<QDialog*>("staffDiscardDialog") == nullptr);
        }
    }
    auto untouched = editor(StaffRoleEditorMode::edit, role);
    runTask(untouched->submit());
    // Saving without touching the box sends the role's own 35 and not a listed value.
    EXPECT_EQ(service.requestsTo("PUT", "/roles/role-cashier").back().json()["priority"], 35);
}

}  // namespace
}  // namespace nelvo
