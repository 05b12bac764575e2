/*
 * Checks how JSON answers become staff records: members, profiles, roles, permissions, activity
 * entries and list pages. Each test passes literal JSON to a fromApi function and looks at the
 * resulting fields or the JsonDecodeError, with no service, widget or shared state involved. The
 * pattern throughout is that a missing value takes a default, while a value of the wrong JSON kind
 * usually fails the whole record; a few fields are more lenient and have their own tests.
 */
#include "features/staff/domain/staff_records.h"

#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

namespace nelvo::staff {
namespace {

// Covers several conversions in one record: the id is a number, can_login_admin is null, the first
// role has only a name and the second has both names. The tests for a full member and for wrapped
// records both rely on these values.
Json fullMember() {
    return Json::parse(R"({
        "id": 42, "name": "Ada Owner", "username": "ada", "email": "ada@acme.test", "phone": "+265 1",
        "is_active": false, "is_locked": true, "must_change_password": false,
        "primary_branch": {"id": "b1", "name": "City Centre"},
        "profile": {"staff_code": "S-1", "first_name": "Ada", "last_name": "Owner", "status": "suspended",
                    "can_login_pos": true, "can_login_admin": null, "job_title": "Owner"},
        "roles": [{"code": "store_owner", "name": "Owner", "color": "#2F5BFF"},
                  {"code": "cashier", "display_name": "Cashier", "name": "ignored"}]
    })");
}

TEST(StaffRecordsTest, MemberReadsEveryFieldAndNumbersAsText) {
    const StaffMember m = StaffMember::fromApi(fullMember());
    // The JSON holds the number 42; ids are kept as text, so a service may send either form.
    EXPECT_EQ(m.id, "42");
    EXPECT_FALSE(m.isActive);
    EXPECT_TRUE(m.isLocked);
    EXPECT_EQ(m.primaryBranchName, "City Centre");
    ASSERT_TRUE(m.profile);
    EXPECT_TRUE(m.profile->canLoginPos);
    // The JSON has null here, which reads as false and not as a wrong kind.
    EXPECT_FALSE(m.profile->canLoginAdmin);
    EXPECT_TRUE(m.isSuspended());
    EXPECT_FALSE(m.isArchived());
    ASSERT_EQ(m.roles.size(), 2u);
    // Without a display_name the role's name is shown; the next role has both, and there
    // display_name wins over "ignored".
    EXPECT_EQ(m.roles[0].displayName, "Owner");
    EXPECT_EQ(m.roles[1].displayName, "Cashier");
    EXPECT_EQ(m.roles[1].color, std::nullopt);
}

TEST(StaffRecordsTest, AMemberWithoutOptionalFieldsTakesTheDefaults) {
    // An empty object decodes without an error. A missing key is no wrong kind, so each field must
    // have a usable default.
    const StaffMember m = StaffMember::fromApi(Json::object());
    EXPECT_EQ(m.id, "");
    EXPECT_EQ(m.phone, std::nullopt);
    // The defaults differ: a member without the flag counts as active, but not as locked.
    EXPECT_TRUE(m.isActive);
    EXPECT_FALSE(m.isLocked);
    EXPECT_EQ(m.primaryBranchName, std::nullopt);
    // No profile key means no profile at all. That is different from the empty profile decoded
    // below, which exists and has the status "active".
    EXPECT_FALSE(m.profile);
    EXPECT_TRUE(m.roles.empty());
    EXPECT_FALSE(m.isSuspended());
    EXPECT_FALSE(m.isArchived());
    const StaffProfile p = StaffProfile::fromApi(Json::object());
    EXPECT_EQ(p.status, "active");
    EXPECT_FALSE(p.canLoginPos);
    const StaffRole r = StaffRole::fromApi(Json::object());
    EXPECT_EQ(r.priority, 50);
    EXPECT_TRUE(r.isActive);
    EXPECT_EQ(r.usersCount, 0);
}

// A value of the wrong JSON kind anywhere fails the whole record, naming the member.
TEST(StaffRecordsTest, AWrongKindFailsTheWholeDecode) {
    // The path names the offending value from the record's root: a dot leads into an object and
    // brackets give the list index, as in profile.can_login_pos and roles[0].
    struct Case {
        const char* name;
        const char* json;
        const char* path;
    };
    const Case cases[] = {
        {"flag as text", R"({"is_active": "true"})", "is_active"},
        {"flag as number", R"({"is_locked": 1})", "is_locked"},
        {"unkept flag", R"({"must_change_password": "no"})", "must_change_password"},
        {"profile flag", R"({"profile": {"can_login_pos": "yes"}})", "profile.can_login_pos"},
        {"profile not an object", R"({"profile": "manager"})", "profile"},
        {"branch not an object", R"({"primary_branch": ["City"]})", "primary_branch"},
        {"roles not a list", R"({"roles": {"code": "x"}})", "roles"},
        {"role not an object", R"({"roles": ["cashier"]})", "roles[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            StaffMember::fromApi(Json::parse(c.json));
            // Reached only if fromApi returned normally. Without it a decoder that accepts the
            // wrong kind would pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const JsonDecodeError& error) {
            EXPECT_EQ(error.path(), c.path);
        }
    }
    const Case roleCases[] = {
        {"priority as text", R"({"priority": "50"})", "priority"},
        {"count as flag", R"({"users_count": true})", "users_count"},
        {"unkept editable flag", R"({"is_editable": "yes"})", "is_editable"},
        {"permissions not a list", R"({"permissions": "all"})", "permissions"},
    };
    for (const Case& c : roleCases) {
        SCOPED_TRACE(c.name);
        // Neither kind is converted into the other: the text "50" is not read as a number, and
        // true is not read as 1.
        EXPECT_THROW(StaffRole::fromApi(Json::parse(c.json)), JsonDecodeError);
    }
    EXPECT_THROW(StaffPermission::fromApi(Json::parse(R"({"used_by_roles_count": "3"})")), JsonDecodeError);
    EXPECT_THROW(StaffPermission::fromApi(Json::parse(R"({"dependencies": "a"})")), JsonDecodeError);
    EXPECT_THROW(StaffActivityEntry::fromApi(Json::parse(R"({"subject": "Ada"})")), JsonDecodeError);
    EXPECT_THROW(StaffActivityEntry::fromApi(Json::parse(R"({"actor": 3})")), JsonDecodeError);
    // One bad record fails the whole page; it is not skipped, which would make the list silently
    // shorter.
    EXPECT_THROW(StaffListPage::fromApi(Json::parse(R"({"data": [{"is_active": "true"}]})")),
                 JsonDecodeError);
    // An empty object is not taken for an empty list.
    EXPECT_THROW(StaffListPage::fromApi(Json::parse(R"({"data": {}})")), JsonDecodeError);
    EXPECT_THROW(StaffListPage::fromApi(Json::parse(R"({"data": [], "meta": {"last_page": "2"}})")),
                 JsonDecodeError);
}

TEST(StaffRecordsTest, ACountIsCutTowardZero) {
    // 7.9 becomes 7 without rounding up. The next check tells truncation from flooring: -2.5
    // becomes -2, where flooring would give -3. It also shows that a negative count is kept and
    // not raised to zero.
    EXPECT_EQ(StaffRole::fromApi(Json::parse(R"({"priority": 7.9, "users_count": -2.5})")).priority, 7);
    EXPECT_EQ(StaffRole::fromApi(Json::parse(R"({"users_count": -2.5})")).usersCount, -2);
}

// resolvedName() tries the trimmed display name, then the full name, then first and last name
// joined by one blank. A missing last name leaves no blank at the end.
TEST(StaffRecordsTest, ResolvedNamePrefersTheTrimmedDisplayNameThenTheFullName) {
    struct Case {
        const char* json;
        // resolved is what the profile gives by itself; shown is what the member gives after
        // falling back to its own name.
        const char* resolved;
        const char* shown;
    };
    const Case cases[] = {
        {R"({"display_name": "  Ada  ", "full_name": "Ada Lovelace"})", "Ada", "Ada"},
        {R"({"display_name": "   ", "full_name": "Ada Lovelace"})", "Ada Lovelace", "Ada Lovelace"},
        {R"({"first_name": "Ada"})", "Ada", "Ada"},
        {R"({"first_name": "Ada", "last_name": "Owner"})", "Ada Owner", "Ada Owner"},
        {R"({})", "", "Fallback Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The member has a name in every case, so the two columns differ only where the profile
        // yields nothing: for {} the profile gives "" and the member "Fallback Name".
        Json member = {{"name", "Fallback Name"}, {"profile", Json::parse(c.json)}};
        const StaffMember m = StaffMember::fromApi(member);
        // The profile can be dereferenced even for {}, because an empty object still creates one.
        EXPECT_EQ(m.profile->resolvedName(), c.resolved);
        EXPECT_EQ(m.displayName(), c.shown);
    }
    // The same fallback when there is no profile at all.
    EXPECT_EQ(StaffMember::fromApi({{"name", "Only Name"}}).displayName(), "Only Name");
}

// An unknown text, a null and a missing key all give the standard risk without an error. "High"
// differs from "high" only in case and still counts as unknown.
TEST(StaffRecordsTest, OnlyTheExactLowerCaseRiskTextsCount) {
    const std::pair<const char*, StaffPermissionRisk> cases[] = {
        {R"({"risk_level": "high"})", StaffPermissionRisk::high},
        {R"({"risk_level": "elevated"})", StaffPermissionRisk::elevated},
        {R"({"risk_level": "High"})", StaffPermissionRisk::standard},
        {R"({"risk_level": null})", StaffPermissionRisk::standard},
        {R"({"name": "View"})", StaffPermissionRisk::standard},
    };
    for (const auto& [json, risk] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(StaffPermission::fromApi(Json::parse(json)).risk, risk);
    }
    // The name stands in for a missing label; when both are present the label is used.
    EXPECT_EQ(StaffPermission::fromApi(Json::parse(R"({"name": "View"})")).label, "View");
    EXPECT_EQ(StaffPermission::fromApi(Json::parse(R"({"label": "L", "name": "N"})")).label, "L");
}

TEST(StaffRecordsTest, RolePermissionsAreTheCodesInOrder) {
    const StaffRole r = StaffRole::fromApi(
        Json::parse(R"({"permissions": [{"code": "b"}, {"code": "a"}, {"label": "no code"}]})"));
    // The service's order stays, b before a. An entry without a code becomes an empty text instead
    // of being dropped, so positions still match the JSON list.
    EXPECT_EQ(r.permissions, (std::vector<std::string>{"b", "a", ""}));
}

// An exception to the strict rule: a text that is no date only empties createdAt, and the rest of
// the entry, such as the actor, is kept.
TEST(StaffRecordsTest, AnActivityTimeThatIsNoDateLeavesTheEntryWithoutATime) {
    const StaffActivityEntry bad = StaffActivityEntry::fromApi(Json::parse(
        R"({"event": "employee.created", "created_at": "yesterday", "actor": {"label": "Ada"}})"));
    EXPECT_EQ(bad.createdAt, std::nullopt);
    EXPECT_EQ(bad.actor->label, "Ada");
    const StaffActivityEntry good =
        StaffActivityEntry::fromApi(Json::parse(R"({"created_at": "2025-11-09T08:30:00Z"})"));
    ASSERT_TRUE(good.createdAt);
    // Milliseconds are written even when zero, and the final Z shows that the time is still in
    // UTC.
    EXPECT_EQ(good.createdAt->toIso8601String(), "2025-11-09T08:30:00.000Z");
}

TEST(StaffRecordsTest, ListTotalIsTheServiceCountWhenItIsANumber) {
    const struct {
        const char* json;
        std::int64_t total;
        std::size_t records;
    } cases[] = {
        {R"({"data": [{}, {}], "meta": {"total": 72, "current_page": 1, "last_page": 3}})", 72, 2},
        {R"({"data": [{}, {}]})", 2, 2},
        {R"({"data": [{}], "meta": {"total": "72"}})", 1, 1},
        {R"({"data": [], "meta": {"total": 9.7}})", 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const StaffListPage page = StaffListPage::fromApi(Json::parse(c.json));
        EXPECT_EQ(page.total, c.total);
        EXPECT_EQ(page.data.size(), c.records);
    }
    // A list answer without a list is no empty directory.
    for (const char* json : {R"({"data": null, "meta": null})", R"({"meta": {"total": 9.7}})"}) {
        // Both a null and a missing list throw, even with a total in the meta, so a broken answer
        // cannot pass for a directory without staff.
        EXPECT_THROW(StaffListPage::fromApi(Json::parse(json)), JsonDecodeError) << json;
    }
}

TEST(StaffRecordsTest, AWrittenRecordDecodesAlikeUnderDataOrBare) {
    const Json bare = fullMember();
    const Json wrapped = {{"data", bare}};
    // The addresses are compared to show that the bare record is returned by reference and not
    // copied. The result is therefore valid only as long as the Json passed in.
    EXPECT_EQ(&staffRecordOf(bare), &bare);
    EXPECT_EQ(StaffMember::fromApi(staffRecordOf(wrapped)).id, "42");
    // "data" that is not an object is no wrapper.
    const Json odd = {{"data", "x"}, {"id", "7"}};
    // Here the outer object is the record, so its own id is read and the stray "data" text is
    // ignored.
    EXPECT_EQ(StaffMember::fromApi(staffRecordOf(odd)).id, "7");
}

}  // namespace
}  // namespace nelvo::staff
