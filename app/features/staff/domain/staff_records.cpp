/*
 * Decodes the service's staff JSON into records and picks the names to show from them. The
 * decoding is nested: a page decodes its entries, a member its profile and role badges, a group
 * its permissions, each through the inner type's own fromApi. Some members are read only to check
 * their kind, so a malformed answer can fail even where its value is not kept. Both page types
 * take a parsed answer, with an overload that wraps plain Json first, and staffRecordOf finds the
 * record inside a single-record answer.
 */
#include "features/staff/domain/staff_records.h"

#include "core/json/json_api_read.h"
#include "core/json/json_api_rules.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/json/paged_list_loop.h"
#include "core/text/unicode_trim.h"

#include <string_view>

namespace nelvo::staff {
namespace {

using json_api::optionalText;
using json_api::text;

using json_api::strict::flag;

// The members whose value is not kept still have to be of their kind.
void checkFlag(const Json& object, std::string_view key) {
    (void)flag(object, key, false);
}

void checkCount(const Json& object, std::string_view key) {
    (void)json_api::optionalWholeNumber(object, key);
}

void checkObject(const Json& object, std::string_view key) {
    (void)json_api::objectOrNone(object, key);
}

using json_api::strict::everyRecord;
using json_api::strict::optionalRecord;

// "display_name", else "name".
std::string displayNameOrName(const Json& object) {
    // Presence decides, not content: once "display_name" is found, "name" is not consulted, even
    // if the text turns out blank.
    if (presentJsonMember(object, "display_name") != nullptr) {
        return text(object, "display_name");
    }
    return text(object, "name");
}

std::string trimmed(const std::string& value) {
    return std::string(trimUnicodeWhitespace(value));
}

}  // namespace

StaffProfile StaffProfile::fromApi(const Json& object) {
    StaffProfile p;
    p.staffCode = text(object, "staff_code");
    p.firstName = text(object, "first_name");
    p.lastName = text(object, "last_name");
    p.displayName = optionalText(object, "display_name");
    p.fullName = optionalText(object, "full_name");
    p.jobTitle = optionalText(object, "job_title");
    p.department = optionalText(object, "department");
    p.employmentType = optionalText(object, "employment_type");
    p.joinDate = optionalText(object, "join_date");
    p.workEmail = optionalText(object, "work_email");
    p.workPhone = optionalText(object, "work_phone");
    // The three login permissions fall back to false, so a profile that does not mention them
    // grants no access, while its status falls back to "active".
    p.canLoginPos = flag(object, "can_login_pos", false);
    p.canLoginAdmin = flag(object, "can_login_admin", false);
    p.canLoginBackoffice = flag(object, "can_login_backoffice", false);
    p.status = text(object, "status", "active");
    p.notes = optionalText(object, "notes");
    return p;
}

// Tries the trimmed display name, then the full name, then first and last name joined. The last
// trim removes the joining blank when one part is empty: "Lina" and "" give "Lina". With nothing
// filled in the result is empty, which StaffMember::displayName relies on to fall back to the
// account name.
std::string StaffProfile::resolvedName() const {
    if (displayName) {
        std::string shown = trimmed(*displayName);
        if (!shown.empty()) {
            return shown;
        }
    }
    if (fullName && !fullName->empty()) {
        return *fullName;
    }
    return trimmed(firstName + ' ' + lastName);
}

StaffRoleBadge StaffRoleBadge::fromApi(const Json& object) {
    StaffRoleBadge b;
    b.code = text(object, "code");
    b.displayName = displayNameOrName(object);
    b.color = optionalText(object, "color");
    return b;
}

StaffMember StaffMember::fromApi(const Json& object) {
    StaffMember m;
    m.id = text(object, "id");
    m.name = text(object, "name");
    m.username = text(object, "username");
    m.email = text(object, "email");
    m.phone = optionalText(object, "phone");
    // The fallbacks differ on purpose of meaning: a member without these flags counts as active
    // and not locked.
    m.isActive = flag(object, "is_active", true);
    m.isLocked = flag(object, "is_locked", false);
    checkFlag(object, "must_change_password");
    // Only the branch's name is kept; without a branch object primaryBranchName stays unset.
    if (const Json* branch = json_api::objectOrNone(object, "primary_branch")) {
        m.primaryBranchName = optionalText(*branch, "name");
    }
    m.profile = optionalRecord(object, "profile", StaffProfile::fromApi);
    m.roles = everyRecord(object, "roles", StaffRoleBadge::fromApi);
    return m;
}

std::string StaffMember::displayName() const {
    // The profile is optional, and even a present one may resolve to an empty name, so both cases
    // end at `name`.
    if (profile) {
        std::string resolved = profile->resolvedName();
        if (!resolved.empty()) {
            return resolved;
        }
    }
    return name;
}

StaffRole StaffRole::fromApi(const Json& object) {
    StaffRole r;
    r.id = text(object, "id");
    r.code = text(object, "code");
    r.name = text(object, "name");
    r.displayName = displayNameOrName(object);
    r.description = optionalText(object, "description");
    r.color = optionalText(object, "color");
    // A role without these numbers gets priority 50 and a user count of 0.
    r.priority = json_api::wholeNumber(object, "priority", 50);
    r.isSystem = flag(object, "is_system", false);
    r.isActive = flag(object, "is_active", true);
    r.usersCount = json_api::wholeNumber(object, "users_count", 0);
    checkFlag(object, "is_editable");
    // Each permission arrives as an object, but only its code is kept; staffGrantedCodes later
    // merges these codes across roles.
    r.permissions = everyRecord(object, "permissions", [](const Json& item) { return text(item, "code"); });
    return r;
}

StaffPermission StaffPermission::fromApi(const Json& object) {
    StaffPermission p;
    p.code = text(object, "code");
    p.label = presentJsonMember(object, "label") != nullptr ? text(object, "label") : text(object, "name");
    p.description = optionalText(object, "description");
    const std::optional<std::string> risk = optionalText(object, "risk_level");
    // An unset optional equals neither text, so a missing or unknown level leaves the risk at the
    // record's initial value and does not fail the decode.
    if (risk == "high") {
        p.risk = StaffPermissionRisk::high;
    } else if (risk == "elevated") {
        p.risk = StaffPermissionRisk::elevated;
    }
    // Without a list the dependencies stay empty; items are taken in their text form, in the order
    // sent.
    if (const Json* list = json_api::arrayOrNone(object, "dependencies")) {
        for (const Json& item : *list) {
            p.dependencies.push_back(json_api::textForm(item));
        }
    }
    checkCount(object, "used_by_roles_count");
    return p;
}

StaffPermissionGroup StaffPermissionGroup::fromApi(const Json& object) {
    StaffPermissionGroup g;
    g.category = text(object, "category");
    g.permissions = everyRecord(object, "permissions", StaffPermission::fromApi);
    return g;
}

StaffActivityEntity StaffActivityEntity::fromApi(const Json& object) {
    return StaffActivityEntity{optionalText(object, "label")};
}

StaffActivityEntry StaffActivityEntry::fromApi(const Json& object) {
    StaffActivityEntry e;
    e.event = text(object, "event");
    e.description = optionalText(object, "description");
    e.actor = optionalRecord(object, "actor", StaffActivityEntity::fromApi);
    // The subject is checked to be an object and then dropped; only the actor is kept.
    checkObject(object, "subject");
    e.createdAt = json_api::date(object, "created_at");
    return e;
}

StaffListPage StaffListPage::fromApi(const ParsedJson& answer) {
    StaffListPage page;
    page.data = decodeListAnswer(answer, "staff", StaffMember::fromApi);
    page.lastPage = readPageNumbers(answer, 1).last;
    std::optional<std::int64_t> total;
    // objectOrNone looks a value up by key, so the "meta" member is wrapped in a small object
    // again before it is read.
    const Json head{{"meta", answer.member("meta")}};
    if (const Json* meta = json_api::objectOrNone(head, "meta")) {
        const Json* counted = presentJsonMember(*meta, "total");
        // A total that is missing or not a number is passed over, and the number of decoded rows
        // stands in: 12 rows without a total report 12. reassignMembersAndDeleteRole relies on
        // this count to see whether a role still has holders.
        if (counted != nullptr && counted->is_number()) {
            total = json_api::optionalWholeNumber(*meta, "total");
        }
    }
    page.total = total.value_or(std::int64_t(page.data.size()));
    return page;
}

StaffListPage StaffListPage::fromApi(const Json& answer) {
    return fromApi(ParsedJson::of(answer));
}

StaffActivityPage StaffActivityPage::fromApi(const ParsedJson& answer) {
    StaffActivityPage page;
    page.data = decodeListAnswer(answer, "staff/activity", StaffActivityEntry::fromApi);
    (void)readPageNumbers(answer, 1);
    // The total is not kept here but still has to be of its kind, which is stricter than
    // StaffListPage, where a total that is not a number is ignored.
    const Json head{{"meta", answer.member("meta")}};
    if (const Json* meta = json_api::objectOrNone(head, "meta")) {
        try {
            checkCount(*meta, "total");
        } catch (const JsonDecodeError& error) {
            // checkCount sees only the inner object, so the error knows just "total"; this puts
            // "meta" in front of it.
            throw error.within("meta");
        }
    }
    return page;
}

StaffActivityPage StaffActivityPage::fromApi(const Json& answer) {
    return fromApi(ParsedJson::of(answer));
}

// Returns a reference into `answer` or `answer` itself, never a copy: memberOf and roleOf compare
// addresses to learn which it was, and the argument must outlive the result. A "data" that is not
// an object, such as a list or null, leaves the whole answer as the record.
const Json& staffRecordOf(const Json& answer) {
    const Json* data = findJsonMember(answer, "data");
    return data != nullptr && data->is_object() ? *data : answer;
}

}  // namespace nelvo::staff
