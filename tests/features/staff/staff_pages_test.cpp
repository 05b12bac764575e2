/*
 * Drives the staff list and details pages against the loopback fake service, from user actions
 * down to the requests sent and the widgets left showing. Pages are built on the fixture's
 * container with hooks that record navigation and answer the dialogs from fields of the test
 * class, so no dialog opens. Tests shape the answers through the service's state or the session,
 * act on the page, and wait for the outcome, since answers arrive through the event loop. Recorded
 * requests are cleared before an action whose own traffic is to be counted.
 */
#include "features/staff/presentation/staff_details_page.h"
#include "features/staff/presentation/staff_page.h"

#include "design_system/theme/nelvo_theme.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/staff/presentation/staff_admin_components.h"

#include "eventually.h"
#include "staff_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace nelvo {
namespace {

using test::runTask;

class StaffPagesTest : public test::StaffServiceTest {
protected:
    // The hooks capture this and the page points to the container, so a page must be destroyed
    // before the fixture. The tests keep it in a local, which goes at the end of the test body.
    std::unique_ptr<StaffPage> openList() {
        StaffPageHooks hooks;
        hooks.push = [this](const QString& location) { pushed.push_back(location); };
        hooks.openWizard = [this](QWidget*, ProviderContainer*) -> QCoro::Task<bool> {
            ++wizards;
            co_return false;
        };
        auto page = std::make_unique<StaffPage>(&container, std::move(hooks));
        page->resize(1100, 800);
        page->show();
        return page;
    }
    std::unique_ptr<StaffDetailsPage> openDetails(const QString& id) {
        StaffDetailsHooks hooks;
        hooks.pop = [this] { ++pops; };
        // The field is read when the hook runs, not when the page opens, so a test can change the
        // answer between two actions on one page. An empty optional, the initial value, means a
        // dismissed dialog.
        hooks.askNewPassword = [this](QWidget*) -> QCoro::Task<std::optional<QString>> {
            co_return typedPassword;
        };
        hooks.askSuspendReason = [this](QWidget*) -> QCoro::Task<std::optional<QString>> {
            co_return typedReason;
        };
        hooks.confirmArchive = [](QWidget*) -> QCoro::Task<bool> { co_return true; };
        auto page = std::make_unique<StaffDetailsPage>(&container, id, std::move(hooks));
        page->resize(1100, 800);
        page->show();
        return page;
    }
    // The size of the result tells how often an action was sent, and the elements what it carried;
    // an empty result means that nothing was sent.
    std::vector<Json> posted(const QString& path) {
        std::vector<Json> bodies;
        for (const auto& r : service.requestsTo("POST", path)) {
            bodies.push_back(r.json());
        }
        return bodies;
    }

    std::vector<QString> pushed;
    int wizards = 0;
    int pops = 0;
    std::optional<QString> typedPassword;
    std::optional<QString> typedReason;
};

TEST_F(StaffPagesTest, ASearchOfSeventyTwoShowsThirtyRowsAndTheTotal) {
    // Seventy-two matching members join the five seeded ones. The full list and the search
    // therefore have different totals, 77 and 72, while both fill a page of 30 tiles.
    Json& members = tenantStaff()["members"];
    for (int i = 0; i < 72; ++i) {
        members.push_back(
            {{"id", "m" + std::to_string(i)}, {"name", "Kim " + std::to_string(i)}, {"username", "k"}});
    }
    auto page = openList();
    ASSERT_EVENTUALLY(page->listState() == "list");
    EXPECT_EQ(page->tiles().size(), 30u);
    EXPECT_EQ(page->countText(), "77 members");
    // setText() emits textChanged but not textEdited; the key press after it emits both, as typing
    // does. The field then holds four blanks.
    page->searchField()->setText("   ");
    QTest::keyClick(page->searchField(), Qt::Key_Space);
    QTest::qWait(100);
    EXPECT_FALSE(service.requestsTo("GET", "/staff").back().query.hasQueryItem("search"))
        << "blanks search nothing";
    page->searchField()->clear();
    QTest::keyClicks(page->searchField(), "kim");
    ASSERT_EVENTUALLY(page->listState() == "list" && page->tiles().size() == 30u);
    EXPECT_EQ(page->countText(), "72 members");
    // Requests for "k", "ki" and "kim" may reach the service in any order; the page shows the last typed.
    const auto asked = service.requestsTo("GET", "/staff");
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [](const auto& r) { return r.query.queryItemValue("search") == "kim"; }));
    EXPECT_TRUE(page->clearButton()->isVisibleTo(page.get()));
    page->clearSearch();
    // Thirty tiles show both before and after the search is cleared, so only the total tells that
    // the full list is back.
    ASSERT_EVENTUALLY(page->tiles().size() == 30u && page->countText() == "77 members");
}

TEST_F(StaffPagesTest, ARefusalShowsTheAccessDeniedPanelUnderTheHeader) {
    // The session holds the right to manage staff, so the page does ask, and it is the service
    // that refuses. This differs from the "restricted" state, where no request is made. The page
    // shows its own sentence and not the service's "Forbidden".
    service.state()["staff"]["fail"]["list"] = {{"status", 403}, {"message", "Forbidden"}};
    auto page = openList();
    ASSERT_EVENTUALLY(page->listState() == "denied");
    EXPECT_TRUE(page->tiles().empty());
    EXPECT_EQ(page->messageText(), "You do not have permission to view staff.");
    EXPECT_TRUE(page->searchField()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->refreshButton()->isVisibleTo(page.get()));
    // The header stays usable after a refusal: its refresh button asks again, and a 500 now gives
    // the "error" state instead of "denied".
    service.state()["staff"]["fail"]["list"] = {{"status", 500}};
    page->refreshButton()->click();
    ASSERT_EVENTUALLY(page->listState() == "error");
    EXPECT_EQ(page->messageText(), "Failed to load staff");
}

TEST_F(StaffPagesTest, WhatTheSessionMaySeeDecidesThePage) {
    struct Case {
        std::vector<std::string> permissions;
        const char* state;
        bool add;
    };
    const Case cases[] = {
        {{"tenant.products.read"}, "restricted", false},
        {{"tenant.staff.read"}, "list", false},
        {{"tenant.staff.manage"}, "list", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The fixture's override copies session when the provider is computed, so a change to the
        // field has no effect until the provider is invalidated.
        session.user.permissionCodes = c.permissions;
        container.invalidate(signedInSessionProvider);
        service.clearRequests();
        auto page = openList();
        ASSERT_EVENTUALLY(page->listState() == c.state);
        if (std::string(c.state) == "restricted") {
            // There is no event to wait for when nothing should happen; the pause gives an
            // unwanted request time to reach the service.
            QTest::qWait(100);
            EXPECT_TRUE(service.requestsTo("GET", "/staff").empty()) << "no staff provider is read";
        } else {
            EXPECT_EQ(page->addButton()->isVisibleTo(page.get()), c.add);
        }
    }
}

TEST_F(StaffPagesTest, TilesShowStatusDotsTwoRolesAndInitials) {
    Json& members = tenantStaff()["members"];
    // Member a is both suspended and locked, and its dot has the suspended colour, so suspension
    // wins over the lock. Member d has neither a status nor a lock and gets the dot of an active
    // member. The empty name of a gives the avatar "?", while "Act Ive" gives "AI".
    members = Json::array({
        {{"id", "a"},
         {"name", ""},
         {"profile", {{"status", "suspended"}}},
         {"is_locked", true},
         {"roles",
          {{{"code", "r1"}, {"name", "One"}, {"color", "#22C55E"}},
           {{"code", "r2"}, {"name", "Two"}, {"color", "blue"}},
           {{"code", "r3"}, {"name", "Three"}}}}},
        {{"id", "b"}, {"name", "Arch Ive"}, {"profile", {{"status", "archived"}}}},
        {{"id", "c"}, {"name", "Lock Ed"}, {"is_locked", true}},
        {{"id", "d"}, {"name", "Act Ive"}},
    });
    auto page = openList();
    ASSERT_EVENTUALLY(page->listState() == "list");
    const auto tiles = page->tiles();
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0]->dotColour(), "#f59e0b");
    EXPECT_EQ(tiles[1]->dotColour(), QColor::fromRgba(NelvoTheme::current().tokens.textSecondary).name());
    EXPECT_EQ(tiles[2]->dotColour(), "#ef4444");
    EXPECT_EQ(tiles[3]->dotColour(), "#22c55e");
    EXPECT_EQ(tiles[0]->findChild<QLabel*>("staffAvatar")->text(), "?");
    EXPECT_EQ(tiles[3]->findChild<QLabel*>("staffAvatar")->text(), "AI");
    const auto chips = tiles[0]->findChildren<QLabel*>("staffRoleChip");
    ASSERT_EQ(chips.size(), 2u);
    // The property puts the alpha first, so the role colour #22C55E reads #ff22c55e, fully opaque.
    // The third role gets no chip.
    EXPECT_EQ(chips[0]->property("colour").toString(), "#ff22c55e");
    EXPECT_EQ(chips[1]->property("colour").toString(), "#ff2f5bff") << "not hexadecimal: the brand colour";
    QTest::mouseClick(tiles[3], Qt::LeftButton);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0], "/staff/d");
}

TEST_F(StaffPagesTest, ChoosingActiveThenAllDropsTheStatusKey) {
    auto page = openList();
    ASSERT_EVENTUALLY(page->listState() == "list");
    page->setStatusFilter(std::string("active"));
    // The request is awaited and not the list state, which was already "list" before the filter
    // changed.
    ASSERT_EVENTUALLY(service.requestsTo("GET", "/staff").back().query.queryItemValue("status") == "active");
    EXPECT_EQ(page->statusChip()->text(), "Active");
    page->setStatusFilter(std::nullopt);
    // The key itself has to be gone: hasQueryItem() would also find a status sent with an empty
    // value.
    ASSERT_EVENTUALLY(!service.requestsTo("GET", "/staff").back().query.hasQueryItem("status"));
    EXPECT_EQ(page->statusChip()->text(), "All");
}

TEST_F(StaffPagesTest, AnIdFromTheRouteIsRequestedAsOneSegment) {
    auto page = openDetails("a/../roles");
    ASSERT_EVENTUALLY(page->state() == "error");
    ASSERT_FALSE(service.requests().empty());
    // The slashes are sent as %2F, so the id stays one path segment and its ".." cannot turn the
    // request into one for /staff/roles. The encoded path is compared because a decoded one would
    // hide the difference.
    EXPECT_EQ(service.requests().back().encodedPath, "/staff/a%2F..%2Froles");
}

TEST_F(StaffPagesTest, OnOnesOwnRecordSuspendAndArchiveAreDisabled) {
    const struct {
        const char* id;
        bool own;
    } cases[] = {{"user-acme-owner", true}, {"staff-acme-002", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto page = openDetails(c.id);
        ASSERT_EVENTUALLY(page->state() == "member");
        page->showTab(StaffDetailsPage::Tab::security);
        // button() returns null for a button that the tab does not have, so its presence is
        // asserted before it is used.
        ASSERT_NE(page->button("staffResetPassword"), nullptr);
        EXPECT_TRUE(page->button("staffResetPassword")->isEnabled());
        // The fixture signs in user-acme-owner, so the first case opens the user's own record.
        // Resetting the password stays possible there; only suspending and archiving are blocked,
        // with a note that is absent on other records.
        EXPECT_EQ(page->button("staffSuspend")->isEnabled(), !c.own);
        EXPECT_EQ(page->button("staffArchive")->isEnabled(), !c.own);
        EXPECT_EQ(page->findChild<QLabel*>("staffOwnAccountNote") != nullptr, c.own);
    }
}

// The list shown while another tenant's staff load must not be the earlier tenant's.
TEST_F(StaffPagesTest, AfterATenantSwitchTheListShowsNoneOfTheEarlierStaff) {
    auto page = openList();
    ASSERT_EVENTUALLY(page->listState() == "list" && page->tiles().size() == 5u);
    switchTenant();
    // An empty list passes too, so the first check accepts a page with no tiles while the new
    // tenant's staff load. The wait for exactly one tile is what gives the second check its force.
    const auto onlyBeta = [&] {
        for (const StaffMemberTile* tile : page->tiles()) {
            if (tile->memberId() != "beta-1")
                return false;
        }
        return true;
    };
    EXPECT_TRUE(onlyBeta()) << "right after the switch";
    ASSERT_EVENTUALLY(page->listState() == "list" && page->tiles().size() == 1u);
    EXPECT_TRUE(onlyBeta());
    EXPECT_EQ(page->countText(), QStringLiteral("1 member"));
}

TEST_F(StaffPagesTest, APasswordOfSevenCharactersSendsNothingAndEightBlanksAreSent) {
    auto page = openDetails("staff-acme-002");
    ASSERT_EVENTUALLY(page->state() == "member");
    page->showTab(StaffDetailsPage::Tab::security);
    NotificationQueueController toasts;
    NotificationService::attach(&toasts);
    typedPassword = QStringLiteral("1234567");
    runTask(page->resetPassword());
    // Detached before the first ASSERT, because a failing ASSERT returns from the test and would
    // leave the notification service with a pointer to a destroyed local. The queue keeps its
    // entries for the checks below.
    NotificationService::attach(nullptr);
    EXPECT_TRUE(posted("/staff/staff-acme-002/reset-password").empty());
    ASSERT_EQ(toasts.entries().size(), 1);
    EXPECT_EQ(toasts.entries().back().message, QStringLiteral("At least 8 characters"));
    // Blanks count as characters and are not trimmed: eight of them meet the minimum of 8 and
    // reach the service unchanged.
    typedPassword = QStringLiteral("        ");
    // Opening the page already fetched the member. Without this the count of one GET below would
    // include that fetch as well as the reload after the reset.
    service.clearRequests();
    runTask(page->resetPassword());
    const auto bodies = posted("/staff/staff-acme-002/reset-password");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], Json({{"password", "        "}}));
    QTest::qWait(100);
    EXPECT_EQ(service.requestsTo("GET", "/staff/staff-acme-002").size(), 1u) << "only the member reloads";
    EXPECT_TRUE(service.requestsTo("GET", "/staff").empty());
    EXPECT_FALSE(page->isBusy());
}

TEST_F(StaffPagesTest, ASuspensionShowsEverywhereAndABlankReasonIsTheDefault) {
    auto list = openList();
    ASSERT_EVENTUALLY(list->listState() == "list");
    QObject listener;
    // Gives the provider a listener before the suspension, so the check further down is about a
    // value already in use and not one first loaded afterwards.
    container.listen(staffAllMembersProvider, &listener, [](const auto&) {});
    auto page = openDetails("staff-acme-002");
    ASSERT_EVENTUALLY(page->state() == "member");
    page->showTab(StaffDetailsPage::Tab::security);
    typedReason = QStringLiteral("   ");
    runTask(page->suspend());
    const auto bodies = posted("/staff/staff-acme-002/suspend");
    ASSERT_EQ(bodies.size(), 1u);
    // A reason is trimmed, unlike a password: three blanks count as no reason, and the default
    // text is sent in their place.
    EXPECT_EQ(bodies[0], Json({{"reason", "Suspended by administrator"}}));
    ASSERT_EVENTUALLY(page->button("staffReactivate") != nullptr);
    EXPECT_EQ(page->button("staffSuspend"), nullptr);
    ASSERT_NE(page->findChild<StaffStatusPill*>(), nullptr);
    EXPECT_EQ(page->findChild<StaffStatusPill*>()->text(), "Suspended");
    // Index 1 here and in the provider's value relies on the seeded order, in which staff-acme-002
    // comes second. The list page was open all along and is not refreshed by the test, so the new
    // dot shows that the suspension reached it.
    ASSERT_EVENTUALLY(!list->tiles().empty() && list->tiles()[1]->dotColour() == "#f59e0b");
    ASSERT_EVENTUALLY(!container.read(staffAllMembersProvider).isLoading());
    EXPECT_TRUE(container.read(staffAllMembersProvider).valueOrNull()->at(1).isSuspended());

    typedReason.reset();  // the dialog was dismissed
    service.clearRequests();
    runTask(page->suspend());
    // A dismissal is not a blank reason: the blank one suspended the member with the default text,
    // while this one must send nothing, not even a reload.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(StaffPagesTest, ArchivingClosesThePage) {
    auto page = openDetails("staff-acme-003");
    ASSERT_EVENTUALLY(page->state() == "member");
    runTask(page->archive());
    // The hook confirms the archiving without a dialog, and the page asks to be closed exactly
    // once through the pop hook.
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(posted("/staff/staff-acme-003/archive").size(), 1u);
}

TEST_F(StaffPagesTest, AFailedActionLeavesThePageAsItWas) {
    // The failure is set for this one action, so the member itself still loads. staff-acme-004 is
    // seeded as suspended, which is why the page offers to reactivate it.
    service.state()["staff"]["fail"]["reactivate"] = {{"status", 500}, {"message", "Down"}};
    auto page = openDetails("staff-acme-004");
    ASSERT_EVENTUALLY(page->state() == "member");
    page->showTab(StaffDetailsPage::Tab::security);
    ASSERT_NE(page->button("staffReactivate"), nullptr);
    runTask(page->reactivate());
    EXPECT_FALSE(page->isBusy());
    // The button must still be there and enabled, so that the user can try again.
    EXPECT_NE(page->button("staffReactivate"), nullptr);
    EXPECT_TRUE(page->button("staffReactivate")->isEnabled());
}

TEST_F(StaffPagesTest, TheActivityTabAsksOncePerOpeningOrRefresh) {
    auto page = openDetails("staff-acme-004");
    ASSERT_EVENTUALLY(page->state() == "member");
    page->showTab(StaffDetailsPage::Tab::activity);
    ASSERT_EVENTUALLY(page->findChild<QLabel*>("staffActivityTitle") != nullptr);
    EXPECT_EQ(page->findChild<QLabel*>("staffActivityTitle")->text(), "Staff member suspended")
        << "no description: the event's label";
    EXPECT_EQ(service.requestsTo("GET", "/staff/activity").back().query.queryItemValue("subject_id"),
              "staff-acme-004");
    // Neither a reload of the member nor showing the tab that is already open counts as an
    // opening, so the number of activity requests stays at one. The refresh makes it two, and
    // leaving for the overview and coming back makes it three.
    container.invalidate(staffMemberProvider("staff-acme-004"));  // the member reloads elsewhere
    QTest::qWait(150);
    page->showTab(StaffDetailsPage::Tab::activity);
    QTest::qWait(50);
    EXPECT_EQ(service.requestsTo("GET", "/staff/activity").size(), 1u);
    page->refresh();
    ASSERT_EVENTUALLY(service.requestsTo("GET", "/staff/activity").size() == 2u);
    page->showTab(StaffDetailsPage::Tab::overview);
    page->showTab(StaffDetailsPage::Tab::activity);
    ASSERT_EVENTUALLY(service.requestsTo("GET", "/staff/activity").size() == 3u);
}

TEST_F(StaffPagesTest, TheAccessTabShowsWhatTheRolesGrant) {
    auto page = openDetails("staff-acme-003");  // branch manager and cashier
    ASSERT_EVENTUALLY(page->state() == "member");
    page->showTab(StaffDetailsPage::Tab::access);
    // The content is tested for null first, and the labels are awaited because what the roles
    // grant may arrive after the member.
    ASSERT_EVENTUALLY(page->tabContent() &&
                      !page->tabContent()->findChildren<QLabel*>("staffGroupAccess").isEmpty());
    QStringList shown;
    // Each label reads granted/total for one group, so "2/3" means two of its three permissions. A
    // group with nothing granted has no label, which is why three are expected and not four.
    for (QLabel* label : page->tabContent()->findChildren<QLabel*>("staffGroupAccess")) {
        shown << label->text();
    }
    // staff 1 of 2, sales 2 of 3, products 1 of 2; roles none.
    EXPECT_EQ(shown, QStringList({"1/2", "2/3", "1/2"}));
}

TEST_F(StaffPagesTest, AReaderSeesNoEditAndNoSecurityActions) {
    // The read right is enough to load the member and open its tabs; what is missing is the right
    // to manage.
    session.user.permissionCodes = {"tenant.staff.read"};
    container.invalidate(signedInSessionProvider);
    auto page = openDetails("staff-acme-002");
    ASSERT_EVENTUALLY(page->state() == "member");
    EXPECT_EQ(page->button("staffDetailsEdit"), nullptr);
    page->showTab(StaffDetailsPage::Tab::security);
    EXPECT_EQ(page->button("staffResetPassword"), nullptr);
    // The security tab still opens for a reader, with a message in place of the actions.
    ASSERT_NE(page->tabContent()->findChild<QLabel*>("staffEmptyMessage"), nullptr);
}

}  // namespace
}  // namespace nelvo
