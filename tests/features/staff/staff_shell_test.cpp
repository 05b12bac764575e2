/*
 * Checks what the staff feature gives the shell around it: a member's name for the breadcrumb,
 * staff rows for the global search, and the member id held in a location. The first two depend on
 * the signed-in session, so the tests switch tenant or permissions midway and ask again.
 */
#include "features/staff/presentation/staff_shell_seams.h"

#include "core/router/location.h"
#include "core/router/route_pattern.h"
#include "features/shell/domain/search_record_kind.h"

#include "eventually.h"
#include "staff_fixture.h"

namespace nelvo {
namespace {

using test::runTask;

class StaffShellTest : public test::StaffServiceTest {
protected:
    std::vector<SearchRecordFields> search(const QString& query) {
        auto source = staffSearchSource(container);
        return runTask(source->matchTake(query, 10));
    }
};

TEST_F(StaffShellTest, TheCrumbNamesTheMemberOfTheSignedInTenantOnly) {
    auto names = staffCrumbNames(container);
    QObject listener;
    container.listen(staffMemberProvider("staff-acme-002"), &listener, [](const auto&) {});
    // The call answers at once from what is loaded so far, so it has no name until the load ends.
    EXPECT_EQ(names("staff-acme-002"), std::nullopt) << "while it loads";
    ASSERT_EVENTUALLY(names("staff-acme-002") == std::optional<QString>("Brian Banda"));
    container.invalidate(staffMemberProvider("staff-acme-002"));
    EXPECT_EQ(names("staff-acme-002"), std::optional<QString>("Brian Banda")) << "a reload keeps the name";
    // Gives the reload time to finish before the tenant changes.
    QTest::qWait(100);
    switchTenant();
    EXPECT_EQ(names("staff-acme-002"), std::nullopt) << "another tenant: not the earlier name";
    QTest::qWait(200);
    EXPECT_EQ(names("staff-acme-002"), std::nullopt) << "the new tenant has no such member";
}

TEST_F(StaffShellTest, TheSearchListsStaffOfTheTenantToThoseWhoMayViewStaff) {
    const auto found = search("brian");
    ASSERT_EQ(found.size(), 1u);
    SearchRecordLabels labels;
    labels.staff = QStringLiteral("Staff");
    const SearchRecordHit hit = searchRecordHit(SearchRecordKind::staffMember, found[0], labels);
    EXPECT_EQ(hit.title, "Brian Banda");
    EXPECT_EQ(hit.subtitle, "Staff · brian@acme.test");
    EXPECT_EQ(hit.route, "/staff");
    EXPECT_EQ(search("+265 999 100 003").size(), 1u) << "the phone is searched";

    switchTenant();
    // An empty query matches every member, so the single row shows that the search is limited to
    // the new tenant.
    const auto after = search("");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0][0], "Beta Person");
    EXPECT_TRUE(search("brian").empty());

    session.user.permissionCodes = {"tenant.products.read"};
    container.invalidate(signedInSessionProvider);
    // Forgets the requests of the earlier searches, so the last check proves that a user without
    // the permission causes no request at all.
    service.clearRequests();
    EXPECT_TRUE(search("").empty());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(StaffShellTest, AnEncodedSlashStaysInsideTheIdOfALocation) {
    // %2F stays encoded in the path and is decoded only after the route is split into segments.
    // Decoded earlier, the id would become three segments and no longer match /staff/:id.
    const Location location = Location::parse("/staff/a%2F..%2Froles");
    EXPECT_EQ(location.path, "/staff/a%2F..%2Froles");
    const auto params = RoutePattern("/staff/:id").match(location.path);
    ASSERT_TRUE(params);
    EXPECT_EQ(params->value("id"), "a/../roles");
    EXPECT_FALSE(RoutePattern("/staff/roles").match(location.path));
    // %20 is decoded here, but %252F is left alone; matching then decodes it once, to the text %2F
    // and not to a slash.
    EXPECT_EQ(Location::parse("/x/a%20b%252F").path, "/x/a b%252F");
    const auto odd = RoutePattern("/x/:id").match(Location::parse("/x/a%20b%252F").path);
    EXPECT_EQ(odd->value("id"), "a b%2F");

    const struct {
        const char* path;
        std::optional<QString> id;
    } cases[] = {
        {"/staff/s-1", QString("s-1")}, {"/staff/a%2F..%2Froles", QString("a/../roles")},
        {"/staff/roles", std::nullopt}, {"/staff/activity", std::nullopt},
        {"/staff", std::nullopt},       {"/staff/s-1/edit", std::nullopt},
    };
    // roles and activity are pages of their own and not ids, and a further segment such as /edit
    // gives no id either.
    for (const auto& c : cases) {
        EXPECT_EQ(staffMemberIdOfLocation(c.path), c.id) << c.path;
    }
}

}  // namespace
}  // namespace nelvo
