/*
 * Checks the rules behind the staff screens that need no widget: filtering roles and permissions,
 * choosing permission codes, building the role payload, comparing and reassigning roles, and
 * sorting activity into days, icons and tones. Most tests feed small literal records to one
 * function and compare the complete result, order included. Code lists meant for sending or
 * comparing come out sorted, while filtered lists keep the order they came in. The day tests also
 * depend on the process's time zone, which a scoped object sets and puts back.
 */
#include "features/staff/domain/staff_role_rules.h"
#include "features/staff/domain/staff_display_rules.h"

#include <QByteArray>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace nelvo::staff {
namespace {

// Builds the role through the decoder, so a test names only the keys it cares about and the others
// take the decoder's defaults.
StaffRole roleOf(const char* json) {
    return StaffRole::fromApi(Json::parse(json));
}

StaffPermission permissionOf(const char* json) {
    return StaffPermission::fromApi(Json::parse(json));
}

// The device's time zone for one test.
class LocalZone {
public:
    // The zone belongs to the whole process, not to the object. It must be put back when the scope
    // ends, or later tests would compute their local times in the wrong zone.
    explicit LocalZone(const char* zone) : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (had_) {
            qputenv("TZ", previous_);
        } else {
            // Setting an empty text instead would not be the same as having no TZ, so a variable
            // that was unset is removed again.
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray previous_;
    bool had_;
};

TEST(StaffRoleRules, ScopeAndSearchKeepTheListOrder) {
    // Role 2 has the word "till" only in its description, in capitals, and role 3 only in its
    // code; neither display name contains it.
    const std::vector<StaffRole> roles = {
        roleOf(R"({"id":"1","code":"store_owner","display_name":"Store owner","is_system":true})"),
        roleOf(R"({"id":"2","code":"cashier","display_name":"Cashier","description":"Runs the TILL"})"),
        roleOf(R"({"id":"3","code":"till_lead","display_name":"Lead","is_system":true})"),
    };
    struct Case {
        const char* name;
        StaffRoleScope scope;
        QString search;
        std::vector<std::string> ids;
    };
    // Scope and search must both match. "owner" fits only role 1, which is a system role, so the
    // custom scope leaves nothing. Blanks around a search are trimmed, so a search of blanks only
    // filters nothing.
    const Case cases[] = {
        {"all, no search", StaffRoleScope::all, "", {"1", "2", "3"}},
        {"blanks only", StaffRoleScope::all, "   ", {"1", "2", "3"}},
        {"word with blanks, any case, over description and code", StaffRoleScope::all, "  till ", {"2", "3"}},
        {"custom only", StaffRoleScope::custom, "", {"2"}},
        {"system only", StaffRoleScope::system, "", {"1", "3"}},
        {"custom scope, a search only a system role matches", StaffRoleScope::custom, "owner", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        for (const StaffRole& role : staffFilteredRoles(roles, c.scope, c.search)) {
            ids.push_back(role.id);
        }
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(StaffRoleRules, CodesReadAsWords) {
    // The chip label uses only the part after the last dot and turns underscores into blanks; a
    // code without a dot is used whole.
    EXPECT_EQ(staffRoleChipLabel("tenant.sales.refund_all"), "Refund All");
    EXPECT_EQ(staffRoleChipLabel("plain"), "Plain");
    // The impact label drops just the leading "tenant" and keeps the area, so a refund reads
    // "Sales Refund" where the chip would say "Refund".
    EXPECT_EQ(staffImpactLabel("tenant.sales.refund"), "Sales Refund");
    EXPECT_EQ(staffImpactLabel("tenant.staff_manage"), "Staff Manage");
}

TEST(StaffRoleRules, TickingAddsTheListedDependenciesOnlyAndUntickingKeepsThem) {
    const StaffPermission refund = permissionOf(
        R"({"code":"tenant.sales.refund","label":"Refund","dependencies":["tenant.sales.read","tenant.products.read"]})");
    StaffCodeSelection selection;
    // Adds the code itself first and then its listed dependencies in their order. Only this one
    // permission is passed in, so what the dependencies may need in turn is not added.
    selection.tick(refund);
    EXPECT_EQ(selection.codes(),
              (std::vector<std::string>{"tenant.sales.refund", "tenant.sales.read", "tenant.products.read"}));
    // Takes away the named code alone; the two dependencies it brought along stay chosen.
    selection.remove("tenant.sales.refund");
    EXPECT_EQ(selection.codes(), (std::vector<std::string>{"tenant.sales.read", "tenant.products.read"}));
    selection.tick(refund);  // already chosen dependencies are not added twice
    EXPECT_EQ(selection.codes().size(), 3u);
    // Order does not matter, but the sets must be equal: the next check leaves out the refund
    // code, and a mere subset is not enough.
    EXPECT_TRUE(selection.sameSetAs({"tenant.products.read", "tenant.sales.refund", "tenant.sales.read"}));
    EXPECT_FALSE(selection.sameSetAs({"tenant.products.read", "tenant.sales.read"}));
}

TEST(StaffRoleRules, PayloadKeysAndSortedCodes) {
    // Filled by position, so the order of the fields in StaffRoleBasics matters: " packer " comes
    // out as the code, " Packer " as the name and the two blanks as the display name.
    StaffRoleBasics basics{" packer ", " Packer ", "  ", "", " #2F5BFF ", 35, false};
    const StaffCodeSelection selection({"b.z", "a.y", "B.x"});
    // The last argument tells creating from editing. With false the payload has no "code" key,
    // with true the code is appended.
    const Json edit = staffRolePayload(basics, selection, false);
    std::vector<std::string> keys;
    for (const auto& [key, value] : edit.items()) {
        keys.push_back(key);
    }
    // Compares the order of the keys too, which works only because Json keeps them as inserted; a
    // sorting object would begin with "color".
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "display_name", "description", "color", "priority",
                                              "is_active", "permission_codes"}));
    EXPECT_EQ(edit["name"], "Packer");
    // A display name of blanks only is sent as an empty text; the key is not left out.
    EXPECT_EQ(edit["display_name"], "");
    EXPECT_EQ(edit["color"], "#2F5BFF");
    EXPECT_EQ(edit["priority"], 35);
    EXPECT_EQ(edit["is_active"], false);
    // Capitals sort before small letters, so "B.x" precedes "a.y". The selection itself was given
    // in another order.
    EXPECT_EQ(edit["permission_codes"], Json::parse(R"(["B.x","a.y","b.z"])"));
    const Json create = staffRolePayload(basics, selection, true);
    EXPECT_EQ(create.back(), "packer");
    // The code is the last key of the payload, which is why back() above finds it.
    EXPECT_EQ(std::prev(create.end()).key(), "code");
}

TEST(StaffRoleRules, CodesSortByUtf16CodeUnits) {
    // U+FF21 sorts after U+10000 by UTF-8 bytes but before it by UTF-16 code units.
    EXPECT_EQ(staffSortedCodes({"\xF0\x90\x80\x80", "\xEF\xBC\xA1", "a"}),
              (std::vector<std::string>{"a", "\xF0\x90\x80\x80", "\xEF\xBC\xA1"}));
}

TEST(StaffRoleRules, ImpactListsAddedAndRemovedSorted) {
    // The first argument holds the codes before the change, the selection those after it. "c.keep"
    // is in both and so in neither result.
    const StaffRoleImpact impact =
        staffRoleImpact({"c.keep", "b.gone", "a.gone"}, StaffCodeSelection({"c.keep", "z.new", "d.new"}));
    EXPECT_EQ(impact.added, (std::vector<std::string>{"d.new", "z.new"}));
    EXPECT_EQ(impact.removed, (std::vector<std::string>{"a.gone", "b.gone"}));
    // The same codes in another order are no change.
    EXPECT_TRUE(staffRoleImpact({"x", "y"}, StaffCodeSelection({"y", "x"})).empty());
}

// The deleted role is dropped, each other role is kept at its first place, and the replacement
// goes to the end unless it is already held. From cashier, packer, cashier, packer one cashier
// remains, followed by stock.
TEST(StaffRoleRules, ReassignmentDropsTheDeletedRoleAndRepeats) {
    struct Case {
        const char* name;
        std::vector<const char*> held;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"deleted first", {"packer", "cashier"}, {"cashier", "stock"}},
        {"replacement held before", {"stock", "packer"}, {"stock"}},
        {"repeats kept once", {"cashier", "packer", "cashier", "packer"}, {"cashier", "stock"}},
        {"nothing else", {"packer"}, {"stock"}},
    };
    for (const Case& c : cases) {
        StaffMember member;
        for (const char* code : c.held) {
            // The code also serves as the display name, since the codes are what is compared.
            member.roles.push_back(StaffRoleBadge{code, code, std::nullopt});
        }
        // A member who held only the deleted role still ends up with the replacement, so the
        // result is not empty.
        EXPECT_EQ(staffReassignedRoleCodes(member, "packer", "stock"), c.expected) << c.name;
    }
}

// Each list is sorted by itself. A code set to inherit appears in neither, which is how the
// request says that no override applies to it.
TEST(StaffRoleRules, OverridesAreSortedAndInheritIsLeftOut) {
    const StaffOverrideLists lists = staffOverrideLists({{"t.z", StaffOverrideChoice::allow},
                                                         {"t.a", StaffOverrideChoice::allow},
                                                         {"t.m", StaffOverrideChoice::deny},
                                                         {"t.i", StaffOverrideChoice::inherit}});
    EXPECT_EQ(lists.allow, (std::vector<std::string>{"t.a", "t.z"}));
    EXPECT_EQ(lists.deny, (std::vector<std::string>{"t.m"}));
}

TEST(StaffRoleRules, UsageCountsEveryListingAndCategoriesSort) {
    const std::vector<StaffRole> roles = {
        roleOf(R"({"id":"1","permissions":[{"code":"a"},{"code":"b"},{"code":"a"}]})"),
        roleOf(R"({"id":"2","permissions":[{"code":"a"}]})"),
    };
    const std::map<std::string, int> usage = staffPermissionUsage(roles);
    // Counts listings and not roles: "a" is listed twice in the first role and once in the second,
    // which makes 3.
    EXPECT_EQ(usage.at("a"), 3);
    EXPECT_EQ(usage.at("b"), 1);
    // A code no role lists has no entry at all, so a caller must treat a missing key as zero; at()
    // would throw for it.
    EXPECT_EQ(usage.count("c"), 0u);
    const std::vector<StaffPermissionGroup> catalogue = {StaffPermissionGroup{"staff", {}},
                                                         StaffPermissionGroup{"Sales", {}},
                                                         StaffPermissionGroup{"roles", {}}};
    // The sort is case-sensitive, which puts "Sales" before "roles".
    EXPECT_EQ(staffSortedCategories(catalogue), (std::vector<std::string>{"Sales", "roles", "staff"}));
}

TEST(StaffRoleRules, VisibleGroupsFollowSearchAndCategory) {
    const std::vector<StaffPermissionGroup> catalogue = {
        StaffPermissionGroup::fromApi(Json::parse(
            R"({"category":"sales","permissions":[{"code":"t.sales.read","label":"View sales"},{"code":"t.sales.void","label":"Void","description":"Cancel a RECEIPT"}]})")),
        StaffPermissionGroup::fromApi(Json::parse(
            R"({"category":"staff","permissions":[{"code":"t.staff.read","label":"View staff"}]})")),
    };
    // An empty search with no category keeps every group.
    EXPECT_EQ(staffVisibleGroups(catalogue, "").size(), 2u);
    // The search is trimmed, ignores case and covers descriptions. It narrows within a group as
    // well: of the two sales permissions only the void one stays, and the staff group disappears
    // because nothing in it matches.
    const auto receipts = staffVisibleGroups(catalogue, " receipt ");
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].permissions.size(), 1u);
    EXPECT_EQ(receipts[0].permissions[0].code, "t.sales.void");
    // The word matches only in sales, so together with the staff category nothing is left.
    EXPECT_TRUE(staffVisibleGroups(catalogue, "receipt", std::string("staff")).empty());
    EXPECT_EQ(staffVisibleGroups(catalogue, "", std::string("staff")).size(), 1u);
}

TEST(StaffRoleRules, DayGroupsGoByCalendarDate) {
    struct Moment {
        int y, m, d, h, min;
        // The table of cases is built before any zone is set, so it holds bare numbers. This turns
        // them into a local time only when called, which must be after LocalZone has set the
        // case's zone.
        QDateTime local() const { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime); }
    };
    struct Case {
        const char* name;
        const char* zone;
        Moment now;
        std::optional<Moment> at;
        StaffActivityDayKind kind;
        // Filled only when the kind is date; the other kinds are expected to give an empty text.
        QString date;
    };
    // What counts is the calendar date, not the hours passed. 23:50 on the 9th is only 9 h 10 min
    // before 09:00 on the 10th and is still yesterday. In Berlin 23:40 on the 29th is 23 h 50 min
    // before 00:30 on the 31st, less than a day, but two dates back.
    const Case cases[] = {
        {"no time", "Africa/Blantyre", {2025, 11, 10, 9, 0}, std::nullopt, StaffActivityDayKind::unknown, ""},
        {"00:05 today",
         "Africa/Blantyre",
         {2025, 11, 10, 9, 0},
         Moment{2025, 11, 10, 0, 5},
         StaffActivityDayKind::today,
         ""},
        {"23:50 the day before",
         "Africa/Blantyre",
         {2025, 11, 10, 9, 0},
         Moment{2025, 11, 9, 23, 50},
         StaffActivityDayKind::yesterday,
         ""},
        {"two days ago",
         "Africa/Blantyre",
         {2024, 3, 7, 9, 0},
         Moment{2024, 3, 5, 23, 59},
         StaffActivityDayKind::date,
         "2024-03-05"},
        // The 30th of March 2025 had 23 hours in Berlin: 86,400 s before 00:30 on the 31st is the 29th.
        {"an hour after the spring change",
         "Europe/Berlin",
         {2025, 3, 31, 0, 30},
         Moment{2025, 3, 30, 0, 10},
         StaffActivityDayKind::yesterday,
         ""},
        {"the day before the change",
         "Europe/Berlin",
         {2025, 3, 31, 0, 30},
         Moment{2025, 3, 29, 23, 40},
         StaffActivityDayKind::date,
         "2025-03-29"},
    };
    for (const Case& c : cases) {
        // Must live through the whole iteration, as both the moments and staffActivityDay depend
        // on the local zone.
        LocalZone zone(c.zone);
        std::optional<DateTime> at;
        if (c.at) {
            // The moment is passed on as a point in time without a calendar date, so
            // staffActivityDay has to work out the local date itself.
            at = DateTime::fromMillisecondsSinceEpoch(c.at->local().toMSecsSinceEpoch(), true);
        }
        const StaffActivityDay day = staffActivityDay(at, c.now.local());
        EXPECT_EQ(day.kind, c.kind) << c.name;
        EXPECT_EQ(day.date, c.date) << c.name;
    }
}

// Icon and tone are chosen independently: role.created and role.deleted share the role icon but
// differ in tone. An event that is not known, such as device.paired, gets the other icon and the
// brand tone instead of failing.
TEST(StaffRoleRules, EventIconsAndTones) {
    struct Case {
        const char* event;
        StaffEventIcon icon;
        StaffEventTone tone;
    };
    const Case cases[] = {
        {"role.deleted", StaffEventIcon::role, StaffEventTone::warning},
        {"employee.permissions_overridden", StaffEventIcon::permission, StaffEventTone::info},
        {"employee.branch_assigned", StaffEventIcon::branch, StaffEventTone::brand},
        {"employee.archived", StaffEventIcon::suspension, StaffEventTone::warning},
        {"employee.password_reset", StaffEventIcon::password, StaffEventTone::brand},
        {"role.created", StaffEventIcon::role, StaffEventTone::info},
        {"device.paired", StaffEventIcon::other, StaffEventTone::brand},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(staffActivityEventIconKind(c.event), c.icon) << c.event;
        EXPECT_EQ(staffActivityEventTone(c.event), c.tone) << c.event;
    }
}

TEST(StaffRoleRules, AStaffAnswerGivesItsLastPage) {
    EXPECT_EQ(StaffListPage::fromApi(Json::parse(R"({"data":[],"meta":{"last_page":3}})")).lastPage, 3);
    // Without a meta block there is one page, so a caller that loads pages up to lastPage stops
    // after the first.
    EXPECT_EQ(StaffListPage::fromApi(Json::parse(R"({"data":[]})")).lastPage, 1);
}

}  // namespace
}  // namespace nelvo::staff
