/*
 * Tests the staff feature's data path from the remote data source through the repository and
 * actions up to the providers, against a fake service. The first tests check requests and
 * decoding: which query items and paths are sent, and which answers are refused. The later ones
 * listen to providers, run an action and count the GET requests that follow, so the request log
 * serves as the record of what was reloaded. That log and the service's staff data are shared
 * within a test, which is why it is cleared before each measured step.
 */
#include "core/json/paged_list_items.h"
#include "features/staff/data/staff_providers.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/staff/domain/staff_records.h"

#include "eventually.h"
#include "staff_fixture.h"

#include <functional>

namespace nelvo {
namespace {

using test::runTask;

class StaffDataTest : public test::StaffServiceTest {
protected:
    std::shared_ptr<StaffRepository> repository() { return container.read(staffRepositoryProvider); }
    std::shared_ptr<StaffActions> actions() { return container.read(staffActionsProvider); }
    // Waits for the provider's next settled value.
    template <class P>
    auto settled(const P& provider) {
        // Blocks until the provider's future completes, so a test may change a filter and read the
        // matching result on the next line.
        return runTask(container.future(provider));
    }
    // Appends to the service's own list through a reference, so the members already there stay.
    // The surname is part of each name, which gives a search something to match.
    Json addMembers(int count, const std::string& surname) {
        Json& members = tenantStaff()["members"];
        for (int i = 0; i < count; ++i) {
            members.push_back({{"id", "bulk-" + std::to_string(i)},
                               {"name", "Person " + std::to_string(i) + " " + surname},
                               {"username", "p" + std::to_string(i)},
                               {"email", "p" + std::to_string(i) + "@acme.test"}});
        }
        return members;
    }
    // Gives an empty query when no such request was made. A check that an item is absent would
    // then pass as well, so callers first make sure a request has gone out.
    QUrlQuery lastQuery(const QString& path) {
        const auto requests = service.requestsTo("GET", path);
        return requests.empty() ? QUrlQuery() : requests.back().query;
    }
};

TEST_F(StaffDataTest, WithoutASessionEveryCallFailsAndNothingIsSent) {
    runTask(auth->clearSession());
    // Each lambda is a coroutine that reads its captures from the closure object, not from the
    // coroutine frame. The array keeps those closures alive until the loop below has run each task
    // to its end.
    const std::function<QCoro::Task<void>()> calls[] = {
        [this]() -> QCoro::Task<void> {
            auto task = remote->fetchStaff(30, {}, {}, {});
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->fetchEmployee("staff-acme-002");
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->createEmployee(Json::object());
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->updateEmployee("x", Json::object());
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->assignRoles("x", {"cashier"});
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->archiveEmployee("x");
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->suspendEmployee("x", "r");
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->reactivateEmployee("x");
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->resetEmployeePassword("x", "password1");
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->fetchStaffActivity({}, {});
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->fetchRolesList();
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->createRole(Json::object());
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->updateRole("r", Json::object());
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->deleteRole("r");
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->syncRolePermissions("r", {});
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->cloneRole("r", "c", "n");
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->fetchPermissions();
            co_await std::move(task);
        },
        [this]() -> QCoro::Task<void> {
            auto task = remote->setEmployeePermissionOverrides("x", {}, {});
            co_await std::move(task);
        },
    };
    int index = 0;
    for (const auto& call : calls) {
        // The running index is the only thing that tells which of the calls failed, as the lambdas
        // have no names.
        SCOPED_TRACE(index++);
        try {
            runTask(call());
            // Reached only when the call succeeded. It records a failure without throwing, so the
            // loop goes on to the remaining calls.
            ADD_FAILURE() << "no failure";
        } catch (const NelvoApiException& error) {
            EXPECT_EQ(error.message(), "No authenticated session is available.");
            // No status code, because the refusal comes before any request exists. That sets it
            // apart from an error the service answered with.
            EXPECT_FALSE(error.statusCode().has_value());
        }
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST(StaffListAnswer, ARoleOrPermissionListOfTheWrongShapeFailsAndNonObjectsAreSkipped) {
    // Refused are a missing list, null, a number, and a list whose single entry is a string. A
    // string standing beside a real object is merely dropped, so the mixed list below yields one
    // item.
    for (const Json& answer : {Json::object(), Json{{"data", nullptr}}, Json{{"data", 42}},
                               Json{{"data", Json::array({"cashier"})}}}) {
        EXPECT_THROW(readListAnswer(answer, "roles"), JsonDecodeError) << answer.dump();
    }
    EXPECT_EQ(readListAnswer(Json{{"data", Json::array({Json{{"code", "x"}}, "y"})}}, "roles").size(), 1u);
}

TEST_F(StaffDataTest, ListQueriesSendOnlyWhatIsSet) {
    struct Case {
        std::optional<std::string> search;
        std::optional<std::string> status;
        std::optional<std::string> role;
        QString expected;  // the query as sent, keys sorted
    };
    // An empty string counts as not set, just like nullopt, so the first two cases send only the
    // paging items. The service never sees a blank filter such as search= with no value.
    const Case cases[] = {
        {std::string(), std::nullopt, std::nullopt, "page=1&per_page=30"},
        {std::nullopt, std::string(), std::string(), "page=1&per_page=30"},
        {std::string("ada"), std::string("active"), std::string("cashier"),
         "page=1&per_page=30&role_code=cashier&search=ada&status=active"},
    };
    for (const Case& c : cases) {
        runTask(remote->fetchStaff(30, c.role, c.search, c.status));
        QUrlQuery query = lastQuery("/staff");
        auto items = query.queryItems();
        // The order in which the items are sent is not part of the contract, so they are sorted
        // before being compared as one text.
        std::sort(items.begin(), items.end());
        QStringList joined;
        for (const auto& [key, value] : items) {
            joined << key + u'=' + value;
        }
        EXPECT_EQ(joined.join(u'&'), c.expected);
    }
    runTask(remote->fetchRolesList());
    // Asks for inactive roles as well, which the repository test relies on when it finds one in
    // its list.
    EXPECT_EQ(lastQuery("/roles").queryItemValue("active_only"), "false");
    EXPECT_EQ(lastQuery("/roles").queryItemValue("per_page"), "100");
    // The first argument is the event filter, left out because it is empty; the second is the
    // subject and is sent.
    runTask(remote->fetchStaffActivity(std::string(), std::string("staff-acme-003")));
    EXPECT_FALSE(lastQuery("/staff/activity").hasQueryItem("event"));
    EXPECT_EQ(lastQuery("/staff/activity").queryItemValue("subject_id"), "staff-acme-003");
    EXPECT_EQ(lastQuery("/staff/activity").queryItemValue("per_page"), "25");
}

TEST_F(StaffDataTest, AnIdIsOneEscapedPathSegmentAndAnEmptyIdSendsNothing) {
    EXPECT_THROW(runTask(remote->fetchEmployee("a/../roles")), NelvoApiException);  // 404 of the fake
    ASSERT_EQ(service.requests().size(), 1u);
    // The slashes are escaped as %2F, so an id cannot climb to another path: unescaped,
    // "a/../roles" could resolve to /staff/roles. The service decodes the segment back to the same
    // id.
    EXPECT_EQ(service.requests()[0].encodedPath, "/staff/a%2F..%2Froles");
    EXPECT_EQ(service.requests()[0].params.value("id"), "a/../roles");
    service.clearRequests();
    // A different exception type from the 404 above, thrown before anything is sent. With an empty
    // segment the path would become /staff/, which is the list and not a member.
    EXPECT_THROW(runTask(remote->fetchEmployee("")), std::invalid_argument);
    EXPECT_THROW(runTask(remote->suspendEmployee("", "r")), std::invalid_argument);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(StaffDataTest, RepositoryDecodesTheServiceAnswers) {
    const staff::StaffMember owner = runTask(repository()->getEmployee("user-acme-owner"));
    EXPECT_EQ(owner.displayName(), "Ada Owner");
    const auto roles = runTask(repository()->listRoles());
    ASSERT_EQ(roles.size(), 4u);
    EXPECT_FALSE(roles[3].isActive) << "inactive roles are listed too";
    const auto catalogue = runTask(repository()->listPermissions());
    EXPECT_EQ(catalogue.front().category, "staff");
    const auto activity = runTask(repository()->listActivity({}, std::string("staff-acme-004")));
    ASSERT_EQ(activity.data.size(), 1u);
    EXPECT_EQ(activity.data[0].event, "employee.suspended");

    // A bare object and a "data" wrapper decode alike.
    service.script("POST", "/staff", test::FakeResponse::ok({{"id", "s-9"}, {"name", "Bare"}}));
    // Scripted answers are served in the order they were added, so the first create gets the bare
    // object and the second the wrapped one.
    service.script("POST", "/staff", test::FakeResponse::ok({{"data", {{"id", "s-9"}, {"name", "Bare"}}}}));
    EXPECT_EQ(runTask(repository()->createEmployee(Json::object())).id, "s-9");
    EXPECT_EQ(runTask(repository()->createEmployee(Json::object())).id, "s-9");

    // A record of the wrong shape fails the whole answer.
    service.script("GET", "/staff",
                   test::FakeResponse::ok({{"data", {{{"id", "1"}, {"is_active", "true"}}}}}));
    // Queued behind the answer with the bad is_active, so the first listStaff call uses up that
    // one and the second call meets this nested error.
    service.script(
        "GET", "/staff",
        test::FakeResponse::ok({{"data", {{{"id", "1"}, {"profile", {{"can_login_pos", "yes"}}}}}}}));
    EXPECT_THROW(runTask(repository()->listStaff()), JsonDecodeError);
    try {
        runTask(repository()->listStaff());
        ADD_FAILURE() << "decoded";
    } catch (const JsonDecodeError& error) {
        // The path names the list index and the nested field, so a bad record can be found in a
        // long answer.
        EXPECT_EQ(error.path(), "data[0].profile.can_login_pos");
    }
}

TEST_F(StaffDataTest, TheListHoldsThirtyOfSeventyTwoMatchesAndBlanksAreNoSearch) {
    addMembers(72, "Match");
    // The blanks around the text must be trimmed before it is sent, and the match ignores case:
    // "match" finds the surname "Match".
    container.notifier(staffSearchProvider)->set("  match  ");
    const staff::StaffListPage page = settled(staffListProvider);
    EXPECT_EQ(page.data.size(), 30u);
    // The total comes from the service and counts all matches, while data holds just the first
    // page of 30.
    EXPECT_EQ(page.total, 72);
    EXPECT_EQ(lastQuery("/staff").queryItemValue("search"), "match");

    container.notifier(staffSearchProvider)->set("   ");
    const staff::StaffListPage all = settled(staffListProvider);
    EXPECT_FALSE(lastQuery("/staff").hasQueryItem("search"));
    // The 72 added members plus the 5 the fixture starts with.
    EXPECT_EQ(all.total, 77);

    container.notifier(staffStatusFilterProvider)->set(std::string("active"));
    (void)settled(staffListProvider);
    EXPECT_EQ(lastQuery("/staff").queryItemValue("status"), "active");
    // Clearing the filter has to remove the item from the query, not send it empty.
    container.notifier(staffStatusFilterProvider)->set(std::nullopt);
    (void)settled(staffListProvider);
    EXPECT_FALSE(lastQuery("/staff").hasQueryItem("status"));

    // The directory is a separate read with a page size of 100, so all 77 members arrive where the
    // staff list would stop at 30.
    EXPECT_EQ(settled(staffAllMembersProvider).size(), 77u);
    EXPECT_EQ(lastQuery("/staff").queryItemValue("per_page"), "100");
}

// Which reads each action causes, once every staff provider has been read and is listened to.
TEST_F(StaffDataTest, EachActionReloadsWhatItTouches) {
    const std::string id = "staff-acme-002";
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>(StaffActions&)> run;
        bool lists;  // the staff list, the directory and the roles
        // Expects one GET of the member's own path.
        bool member;
        // Expects one GET of the permission catalogue.
        bool catalogue;
    };
    // The cases run in this order against one service state, so each starts from what the previous
    // one left behind. Archiving comes last, and the member read after the loop is therefore the
    // archived one.
    const Case cases[] = {
        {"update",
         [&](StaffActions& a) -> QCoro::Task<void> {
             auto task = a.updateEmployee(
                 id, {{"first_name", "B"}, {"last_name", "B"}, {"username", "b"}, {"email", "b@x"}});
             co_await std::move(task);
         },
         true, true, false},
        {"assign roles",
         [&](StaffActions& a) -> QCoro::Task<void> {
             auto task = a.assignRoles(id, {"cashier"});
             co_await std::move(task);
         },
         true, true, false},
        {"suspend",
         [&](StaffActions& a) -> QCoro::Task<void> {
             auto task = a.suspendEmployee(id, "r");
             co_await std::move(task);
         },
         true, true, false},
        {"reactivate",
         [&](StaffActions& a) -> QCoro::Task<void> {
             auto task = a.reactivateEmployee(id);
             co_await std::move(task);
         },
         true, true, false},
        {"overrides",
         [&](StaffActions& a) -> QCoro::Task<void> {
             auto task = a.setEmployeePermissionOverrides(id, {"a"}, {"b"});
             co_await std::move(task);
         },
         true, true, false},
        {"reset password",
         [&](StaffActions& a) -> QCoro::Task<void> {
             // A new password changes nothing that the lists show, so only the member is read
             // again.
             auto task = a.resetEmployeePassword(id, "new-secret");
             co_await std::move(task);
         },
         false, true, false},
        {"delete role",
         [&](StaffActions& a) -> QCoro::Task<void> {
             // Names no employee, so the member is not reloaded. This is the one case that reads
             // the permission catalogue again.
             auto task = a.deleteRole("role-old");
             co_await std::move(task);
         },
         true, false, true},
        {"archive",
         [&](StaffActions& a) -> QCoro::Task<void> {
             auto task = a.archiveEmployee(id);
             co_await std::move(task);
         },
         true, true, false},
    };
    int changes = 0;
    const auto keep = [&](const auto&) { ++changes; };
    QObject listener;
    // A listener keeps its provider in use, so that an invalidation leads to a new request at once
    // and can be counted. Without one, a missing reload would look the same as one put off until
    // the next read.
    container.listen(staffListProvider, &listener, keep);
    container.listen(staffAllMembersProvider, &listener, keep);
    container.listen(staffRolesProvider, &listener, keep);
    container.listen(staffPermissionsProvider, &listener, keep);
    container.listen(staffMemberProvider(id), &listener, keep);
    container.listen(staffActivityProvider, &listener, keep);
    // The initial loads have to be over before the first case clears the log, or their requests
    // would be counted as reloads.
    ASSERT_EVENTUALLY(!container.read(staffListProvider).isLoading() &&
                      !container.read(staffPermissionsProvider).isLoading() &&
                      !container.read(staffMemberProvider(id)).isLoading() &&
                      !container.read(staffActivityProvider).isLoading());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        auto a = actions();
        runTask(c.run(*a));
        // A fixed wait, not a poll: the counts below must also catch a reload too many, which may
        // arrive after the expected ones.
        QTest::qWait(150);
        // The staff list and the directory both read /staff and differ only in page size, 30
        // against 100. Without perPage all requests to the path are counted.
        const auto gets = [&](const QString& path, const char* perPage = nullptr) {
            int n = 0;
            for (const auto& r : service.requestsTo("GET", path)) {
                n += perPage == nullptr || r.query.queryItemValue("per_page") == QLatin1String(perPage);
            }
            return n;
        };
        EXPECT_EQ(gets("/staff", "30"), c.lists ? 1 : 0) << "staff list";
        EXPECT_EQ(gets("/staff", "100"), c.lists ? 1 : 0) << "directory";
        EXPECT_EQ(gets("/roles"), c.lists ? 1 : 0) << "roles";
        EXPECT_EQ(gets(QString::fromStdString("/staff/" + id)), c.member ? 1 : 0) << "member";
        EXPECT_EQ(gets("/permissions"), c.catalogue ? 1 : 0) << "catalogue";
        EXPECT_EQ(gets("/staff/activity"), 0) << "the activity log reloads itself";
    }
    // After the suspension the three views show the new status.
    const auto member = container.read(staffMemberProvider(id));
    ASSERT_TRUE(member.valueOrNull());
    EXPECT_TRUE(member.valueOrNull()->isArchived());
}

TEST_F(StaffDataTest, ACreateReloadsTheNewMemberAndAFailedActionReloadsNothing) {
    QObject listener;
    // Listens to an id that does not exist yet, the one the fake gives to the next member created.
    // The create must load this provider again for the request below to appear.
    container.listen(staffMemberProvider("staff-new-100"), &listener, [](const auto&) {});
    container.listen(staffMemberProvider("staff-acme-002"), &listener, [](const auto&) {});
    ASSERT_EVENTUALLY(!container.read(staffMemberProvider("staff-acme-002")).isLoading());
    // Drops the requests of the first loads, including the one for the member not yet created, so
    // that only the reload after the create is counted.
    service.clearRequests();
    auto a = actions();
    const staff::StaffMember created = runTask(a->createEmployee({{"first_name", "New"},
                                                                  {"last_name", "Hire"},
                                                                  {"username", "nh"},
                                                                  {"email", "nh@x"},
                                                                  {"password", "12345678"}}));
    EXPECT_EQ(created.id, "staff-new-100");
    QTest::qWait(100);
    EXPECT_EQ(requestCount("GET", "/staff/staff-new-100"), 1u);
    // Another member being listened to stays untouched, so the reload is aimed at the new id and
    // not at members in general.
    EXPECT_EQ(requestCount("GET", "/staff/staff-acme-002"), 0u);

    // Makes the service refuse suspensions with a 500 from here on, while reads keep working. A
    // wrongly triggered reload would therefore succeed and show up in the log.
    service.state()["staff"]["fail"]["suspend"] = {{"status", 500}};
    service.clearRequests();
    EXPECT_THROW(runTask(a->suspendEmployee("staff-acme-002", "r")), NelvoApiException);
    QTest::qWait(100);
    EXPECT_EQ(service.requests().size(), 1u) << "only the refused suspension";
    const auto member = container.read(staffMemberProvider("staff-acme-002"));
    ASSERT_TRUE(member.valueOrNull());
    // Not loading and still holding its value: the failed action neither invalidated the provider
    // nor marked the member suspended ahead of the answer.
    EXPECT_FALSE(member.isLoading());
    EXPECT_FALSE(member.valueOrNull()->isSuspended());
}

TEST_F(StaffDataTest, AnotherTenantStartsEveryStaffProviderAgain) {
    // Leaves a search in place on purpose, so that the tenant switch has something to reset. It
    // narrows the 5 members to 1.
    container.notifier(staffSearchProvider)->set("ada");
    EXPECT_EQ(settled(staffListProvider).data.size(), 1u);
    EXPECT_EQ(settled(staffAllMembersProvider).size(), 5u);
    tenantStaff("BETA")["members"] = Json::array({{{"id", "beta-1"}, {"name", "Beta Person"}}});
    session.tenant = TenantContextSnapshot{.id = "tenant-beta", .code = "BETA", .name = "Beta"};
    // The new session has to be stored before the provider is invalidated, since the provider
    // would otherwise start again from the old tenant.
    runTask(auth->persistSession(session));
    container.invalidate(signedInSessionProvider);
    EXPECT_EQ(container.read(staffSearchProvider), "") << "the search starts empty";
    const auto members = settled(staffAllMembersProvider);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].id, "beta-1");
    // Also proves the search is gone: the text "ada" does not occur in "Beta Person", so a filter
    // carried over would give a total of 0.
    EXPECT_EQ(settled(staffListProvider).total, 1);
    // The list is filtered by tenant on the service side through this header, so the last request
    // must already carry the new code.
    EXPECT_EQ(service.requestsTo("GET", "/staff").back().header("X-Tenant-Code"), "BETA");
}

}  // namespace
}  // namespace nelvo
