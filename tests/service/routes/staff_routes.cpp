/*
 * Answers a client's staff, role and permission requests from JSON held in the service's state, so
 * a later read shows what an earlier write did. Each handler passes refusal first and then takes
 * its tenant's record through tenantStaff, which creates it on first use; writes change that
 * record in place and add an entry through logActivity. What the handlers share is this record:
 * its roles supply the badges on members, its members decide a role's count and whether it can be
 * deleted, and one counter numbers new members and roles alike. Checks come before the first
 * change, so a refused write leaves the records as they were.
 */
#include "fake_auth_session.h"
#include "fake_service.h"

#include <QString>

#include <algorithm>
#include <string>

// Staff administration, per tenant (the "X-Tenant-Code" header) in state()["staff"]["tenants"][code]:
// "members" (employee objects as the service answers them), "roles", "permissions" (catalogue
// groups), "activity" (entries, newest first) and "overrides" (employee id -> allow and deny codes).
// ACME is seeded with a small team; other tenants start empty. state()["staff"]["fail"] holds
// per-route switches by route name ("list", "member", "create", "update", "roles_assign",
// "archive", "suspend", "reactivate", "reset_password", "activity", "roles", "role_create",
// "role_update", "role_clone", "role_sync", "role_delete", "permissions", "overrides"):
// {"status", "message", "errors"} answers that error until a test removes it.
// Every route answers 401 without a bearer token and a tenant code. "/staff" pages by at most 100
// members whatever "per_page" asks, as the service does; a role's "users_count" is counted from
// the members at each answer, and a role still held by a member is not deleted (409).

namespace nelvo::test {
namespace {

// The permissions end up as objects such as {"code": "tenant.sales.read"}, not plain strings,
// which is also the shape applyRole writes. The stored users_count stays 0; the real count is put
// on a copy when the roles are listed.
Json role(const char* id, const char* code, const char* name, const char* color,
          std::initializer_list<const char*> permissions, bool active = true, bool system = false) {
    Json codes = Json::array();
    for (const char* p : permissions) {
        codes.push_back({{"code", p}});
    }
    return {{"id", id},
            {"code", code},
            {"name", name},
            {"display_name", name},
            {"description", std::string(name) + " role"},
            {"color", color},
            {"priority", 50},
            {"is_system", system},
            {"is_active", active},
            {"users_count", 0},
            {"permissions", codes}};
}

// Dependencies are plain code strings, unlike the code objects inside a role. They are only passed
// on to the client: no route here checks them when a role is given its permissions.
Json permission(const char* code, const char* label, const char* risk = "standard",
                std::initializer_list<const char*> dependencies = {}) {
    Json needs = Json::array();
    for (const char* d : dependencies) {
        needs.push_back(d);
    }
    return {{"code", code}, {"label", label}, {"risk_level", risk}, {"dependencies", needs}};
}

// The id needs at least three characters, since its last three end the phone number and the staff
// code: "staff-acme-002" gives "+265 999 100 002" and "S-002". The status argument goes to the
// profile only; is_active starts as true whatever it says.
Json member(const std::string& id, const std::string& first, const std::string& last,
            const std::string& username, const std::string& jobTitle, const Json& roles,
            const std::string& status = "active") {
    Json badges = Json::array();
    // A badge is a copy of three role fields taken now. Later changes to the role's display name
    // or colour do not reach members who already hold it.
    for (const Json& r : roles) {
        badges.push_back({{"code", r["code"]}, {"display_name", r["display_name"]}, {"color", r["color"]}});
    }
    return {{"id", id},
            {"name", first + " " + last},
            {"username", username},
            {"email", username + "@acme.test"},
            {"phone", "+265 999 100 " + id.substr(id.size() - 3)},
            {"is_active", true},
            {"is_locked", false},
            {"must_change_password", false},
            {"primary_branch", {{"id", "branch-acme-city"}, {"name", "City Centre"}}},
            {"profile",
             {{"staff_code", "S-" + id.substr(id.size() - 3)},
              {"first_name", first},
              {"last_name", last},
              {"display_name", nullptr},
              {"full_name", first + " " + last},
              {"job_title", jobTitle},
              {"department", "Retail"},
              {"employment_type", "full_time"},
              {"join_date", "2024-03-05"},
              {"work_email", nullptr},
              {"work_phone", nullptr},
              {"can_login_pos", true},
              {"can_login_admin", false},
              {"can_login_backoffice", false},
              {"status", status},
              {"notes", nullptr}}},
            {"roles", badges}};
}

// Roles are built before members because members copy their badges from them by position: 0 is the
// owner, 1 the cashier, 2 the branch manager and 3 the inactive clerk. Inserting a role earlier in
// the list shifts these positions and changes who holds what.
Json seededAcme() {
    Json roles = Json::array({
        role("role-owner", "store_owner", "Store owner", "#2F5BFF",
             {"tenant.staff.read", "tenant.staff.manage", "tenant.roles.read", "tenant.roles.manage",
              "tenant.sales.read", "tenant.sales.refund", "tenant.products.read", "tenant.products.manage"},
             true, true),
        role("role-cashier", "cashier", "Cashier", "#22C55E", {"tenant.sales.read", "tenant.products.read"}),
        role("role-manager", "branch_manager", "Branch manager", "#F59E0B",
             {"tenant.staff.read", "tenant.sales.read", "tenant.sales.refund", "tenant.products.read"}),
        role("role-old", "legacy_clerk", "Legacy clerk", "#94A3B8", {"tenant.sales.read"}, false),
    });
    // The owner role holds every code listed here except "tenant.sales.void", which no seeded role
    // has. "tenant.sales.refund" depends on codes from two categories, its own and products.
    Json permissions = Json::array({
        {{"category", "staff"},
         {"permissions", Json::array({permission("tenant.staff.read", "View staff"),
                                      permission("tenant.staff.manage", "Manage staff", "high")})}},
        {{"category", "roles"},
         {"permissions", Json::array({permission("tenant.roles.read", "View roles"),
                                      permission("tenant.roles.manage", "Manage roles", "high")})}},
        {{"category", "sales"},
         {"permissions", Json::array({permission("tenant.sales.read", "View sales"),
                                      permission("tenant.sales.refund", "Refund sales", "elevated",
                                                 {"tenant.sales.read", "tenant.products.read"}),
                                      permission("tenant.sales.void", "Void sales", "elevated")})}},
        {{"category", "products"},
         {"permissions", Json::array({permission("tenant.products.read", "View products"),
                                      permission("tenant.products.manage", "Manage products")})}},
    });
    // This id ends in "ner" rather than digits, so the phone number that member() derives from it
    // is replaced on the next line.
    Json owner = member("user-acme-owner", "Ada", "Owner", "owner", "Owner", Json::array({roles[0]}));
    owner["phone"] = "+265 999 000 001";
    Json members = Json::array({
        owner,
        member("staff-acme-002", "Brian", "Banda", "brian", "Senior cashier", Json::array({roles[1]})),
        member("staff-acme-003", "Chikondi", "Phiri", "chikondi", "Branch manager",
               Json::array({roles[2], roles[1]})),
        member("staff-acme-004", "Dalitso", "Mwale", "dalitso", "Stock clerk", Json::array({roles[1]}),
               "suspended"),
        member("staff-acme-005", "Esther", "Zulu", "esther", "Cashier", Json::array({roles[1]})),
    });
    // Index 4 is Esther, the only locked member of the seed. She is still is_active, so the
    // "locked" filter finds her and the "active" filter leaves her out.
    members[4]["is_locked"] = true;
    // Entries must be listed newest first, because logActivity puts later ones in front. The
    // second and third carry only subject_id and no "subject" object, and the second has a null
    // description, so a client meets the sparse forms too.
    Json activity = Json::array({
        {{"id", "act-1"},
         {"event", "employee.created"},
         {"description", "Esther Zulu joined as cashier"},
         {"actor", {{"label", "Ada Owner"}}},
         {"subject", {{"label", "Esther Zulu"}, {"id", "staff-acme-005"}}},
         {"subject_id", "staff-acme-005"},
         {"created_at", "2025-11-09T08:30:00Z"}},
        {{"id", "act-2"},
         {"event", "employee.suspended"},
         {"description", nullptr},
         {"actor", {{"label", "Ada Owner"}}},
         {"subject_id", "staff-acme-004"},
         {"created_at", "2025-11-08T15:10:00Z"}},
        {{"id", "act-3"},
         {"event", "employee.roles_assigned"},
         {"description", "Cashier and Branch manager"},
         {"actor", {{"label", "Ada Owner"}}},
         {"subject_id", "staff-acme-003"},
         {"created_at", "2025-11-07T10:00:00Z"}},
    });
    // These six keys must match those tenantStaff gives an empty tenant, since the routes take
    // them for granted. Having them all from the start also means that no later write adds a key
    // to the record and moves its neighbours.
    return {{"members", members},          {"roles", roles},
            {"permissions", permissions},  {"activity", activity},
            {"overrides", Json::object()}, {"next_id", 100}};
}

// Fills in only what is absent, so a test may set "fail" before the first request and still get
// the seeded team. The reference it returns lasts until another key is added to the service's
// state.
Json& staffRoot(FakeService& s) {
    Json& root = s.state()["staff"];
    if (!root.is_object()) {
        root = Json::object();
    }
    // Reading a missing key with [] creates it as null, which is not an object, so the first call
    // seeds. If a test has already put an object here, it is kept as it is and ACME is not added.
    if (!root["tenants"].is_object()) {
        root["tenants"] = Json::object();
        root["tenants"]["ACME"] = seededAcme();
    }
    if (!root["fail"].is_object()) {
        root["fail"] = Json::object();
    }
    return root;
}

// The header value is the key exactly as sent: "ACME" reaches the seeded team, while "acme" gets
// an empty tenant of its own. The first request for a code creates the record, even when that
// request only reads.
Json& tenantStaff(const FakeRequest& r, FakeService& s) {
    Json& tenants = staffRoot(s)["tenants"];
    const std::string code = r.header("X-Tenant-Code").toStdString();
    // Adding a new code can move the other tenants' records, so a reference to one tenant must not
    // be held while another is looked up. Each handler asks for a single tenant.
    Json& t = tenants[code];
    if (!t.is_object()) {
        t = {{"members", Json::array()},  {"roles", Json::array()},      {"permissions", Json::array()},
             {"activity", Json::array()}, {"overrides", Json::object()}, {"next_id", 100}};
    }
    return t;
}

// Returns nothing when the handler may go on. The token and tenant check comes first, so a call
// without them gets that refusal even if the route also has a failure switched on.
std::optional<FakeResponse> refusal(const FakeRequest& r, FakeService& s, const char* route) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return refused;
    }
    const Json& fail = staffRoot(s)["fail"];
    const auto found = fail.find(route);
    // A switch that is not an object, null for instance, counts as off, so a test can turn a
    // failure off by overwriting it as well as by erasing it.
    if (found == fail.end() || !found->is_object()) {
        return std::nullopt;
    }
    // An empty object is enough to switch a route to failure: it then answers 500 with "Server
    // error.". {"status": 503, "message": "Busy"} answers 503 with that text. Field errors are
    // added only when given.
    Json body = {{"message", found->value("message", std::string("Server error."))}};
    if (found->contains("errors")) {
        body["errors"] = (*found)["errors"];
    }
    return FakeResponse::json(found->value("status", 500), body);
}

// The pointer leads into the members array and holds only until a member is added or removed.
// Callers may log activity while holding it, because that grows a different array.
Json* findMember(Json& t, const QString& id) {
    for (Json& m : t["members"]) {
        if (m.value("id", std::string()) == id.toStdString()) {
            return &m;
        }
    }
    return nullptr;
}

FakeResponse notFound() {
    return FakeResponse::json(404, Json{{"message", "Staff member not found."}});
}

// A null or other non-string value gives an empty string, which contains no non-empty search text,
// so such a field simply does not match.
QString lower(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()).toLower() : QString();
}

// Only the two flags are read, not profile.status. The seeded suspended member has is_active true
// and so still matches "active", whereas one suspended through the route has it cleared and
// matches "inactive".
bool matchesStatus(const Json& m, const std::string& status) {
    const bool active = m.value("is_active", true);
    const bool locked = m.value("is_locked", false);
    if (status == "active") {
        return active && !locked;
    }
    if (status == "inactive") {
        return !active;
    }
    // Locking is judged apart from activity, so a member who is both locked and inactive is found
    // under "locked" and under "inactive", but not under "active".
    if (status == "locked") {
        return locked;
    }
    // An empty or unknown status filters nothing out.
    return true;
}

// Roles are matched by code, which no update route changes, so renaming a role does not detach its
// holders.
bool holdsRole(const Json& m, const std::string& code) {
    for (const Json& r : m.value("roles", Json::array())) {
        if (r.value("code", std::string()) == code) {
            return true;
        }
    }
    return false;
}

// Missing, non-numeric, zero and negative values all give the fallback: "per_page=0" and
// "per_page=abc" both mean 15. The result is therefore at least 1 as long as the fallback is, and
// paged relies on that when it divides.
int intQuery(const FakeRequest& r, const char* key, int fallback) {
    bool ok = false;
    const int value = r.query.queryItemValue(QString::fromLatin1(key)).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// A maxPerPage of 0 means no cap. With a cap of 100, "per_page=500" becomes 100, and last_page is
// worked out from the capped size.
FakeResponse paged(const FakeRequest& r, const Json& all, int maxPerPage = 0) {
    int perPage = intQuery(r, "per_page", 15);
    if (maxPerPage > 0) {
        perPage = std::min(perPage, maxPerPage);
    }
    const int page = intQuery(r, "page", 1);
    Json data = Json::array();
    // Pages count from 1: page 2 at 15 per page starts at index 15. A page past the end gives
    // empty data, while current_page still repeats the number asked for.
    const std::size_t from = std::size_t(page - 1) * std::size_t(perPage);
    for (std::size_t i = from; i < all.size() && i < from + std::size_t(perPage); ++i) {
        data.push_back(all[i]);
    }
    // Rounds up, so 5 entries at 2 per page give (5 + 2 - 1) / 2 = 3 pages. An empty list would
    // give 0 and is raised to 1.
    const int last = std::max(1, int((all.size() + std::size_t(perPage) - 1) / std::size_t(perPage)));
    return FakeResponse::ok(
        {{"data", data}, {"meta", {{"total", all.size()}, {"current_page", page}, {"last_page", last}}}});
}

// The service's validation of an employee body: the first field error leads.
std::optional<FakeResponse> invalidEmployee(const Json& body, bool creating) {
    Json errors = Json::object();
    // These four fields are required on an update as well as on creation, so an update that sends
    // only the changed field is answered with 422. All failing fields are collected before
    // answering.
    for (const char* key : {"first_name", "last_name", "username", "email"}) {
        if (!body.contains(key) || !body[key].is_string() || body[key].get<std::string>().empty()) {
            errors[key] = Json::array({std::string("The ") + key + " field is required."});
        }
    }
    // The length is taken on the QString, not on the UTF-8 bytes: seven letters, one of them
    // accented, make eight bytes but are still refused. An absent password becomes null and fails
    // the same test. Updates do not look at the password at all.
    if (creating) {
        const Json password = body.value("password", Json(nullptr));
        if (!password.is_string() || QString::fromStdString(password.get<std::string>()).size() < 8) {
            errors["password"] = Json::array({"The password must be at least 8 characters."});
        }
    }
    if (errors.empty()) {
        return std::nullopt;
    }
    return FakeResponse::json(422, {{"message", "The given data was invalid."}, {"errors", errors}});
}

// Keeps the order of the codes given, and any repeats. Anything other than an array gives no
// badges, which leaves the member without roles.
Json badgesFor(Json& t, const Json& codes) {
    Json badges = Json::array();
    if (!codes.is_array()) {
        return badges;
    }
    for (const Json& code : codes) {
        // A code that no role of the tenant has is not refused: its badge shows the code itself as
        // the name and has no colour.
        Json badge = {{"code", code}, {"display_name", code}, {"color", nullptr}};
        for (const Json& r : t["roles"]) {
            if (r["code"] == code) {
                badge["display_name"] = r["display_name"];
                badge["color"] = r["color"];
            }
        }
        badges.push_back(badge);
    }
    return badges;
}

// Copies only the listed keys that the body carries, so an absent key keeps its old value while an
// explicit null overwrites it. Other keys, such as "id", "is_locked" or "password", are ignored.
// Serves both creation, on a nearly empty object, and update.
void applyEmployee(Json& t, Json& m, const Json& body) {
    // The member's own keys first: adding a key to the object moves its members, so no reference
    // into it is held across.
    for (const char* key : {"username", "email", "phone", "is_active"}) {
        if (body.contains(key)) {
            m[key] = body[key];
        }
    }
    if (body.contains("role_codes")) {
        m["roles"] = badgesFor(t, body["role_codes"]);
    }
    // Only a member being created lacks a profile. It starts as "active" with an empty staff code,
    // which the create route fills in afterwards.
    if (!m["profile"].is_object()) {
        m["profile"] = {{"status", "active"}, {"staff_code", ""}};
    }
    // Works on a copy and writes it back once complete, so keys can be added to the member or the
    // profile without leaving a reference dangling.
    Json profile = m["profile"];
    for (const char* key : {"first_name", "last_name", "display_name", "job_title", "department",
                            "employment_type", "join_date", "notes", "work_email", "work_phone",
                            "can_login_pos", "can_login_admin", "can_login_backoffice"}) {
        if (body.contains(key)) {
            profile[key] = body[key];
        }
    }
    const auto textOf = [&](const char* key) {
        return profile.contains(key) && profile[key].is_string() ? profile[key].get<std::string>()
                                                                 : std::string();
    };
    // The full name is rebuilt from the stored profile, not from the body, and goes to both
    // full_name and name, so the two agree and the search sees the new name. display_name has no
    // part in it.
    const std::string name = textOf("first_name") + " " + textOf("last_name");
    profile["full_name"] = name;
    m["profile"] = profile;
    m["name"] = name;
}

// The actor and the time are fixed whoever calls, which keeps answers repeatable. That time is
// later than every seeded entry, so putting new entries in front keeps the list newest first. For
// role events the subject id is the role's id.
void logActivity(Json& t, const char* event, const QString& subjectId, const std::string& description = {}) {
    // The id comes from the list length: after the three seeded entries the next is "act-4". This
    // stays unique because no route removes entries.
    Json entry = {{"id", "act-" + std::to_string(t["activity"].size() + 1)},
                  {"event", event},
                  {"description", description.empty() ? Json(nullptr) : Json(description)},
                  {"actor", {{"label", "Ada Owner"}}},
                  {"subject_id", subjectId.toStdString()},
                  {"created_at", "2025-11-10T09:00:00Z"}};
    t["activity"].insert(t["activity"].begin(), entry);
}

// Counts members, not badges, so someone holding the same code twice counts once. In the seed
// "cashier" gives 4 and "legacy_clerk" gives 0.
int usersOf(Json& t, const std::string& code) {
    int count = 0;
    for (const Json& m : t["members"]) {
        count += holdsRole(m, code) ? 1 : 0;
    }
    return count;
}

// The pointer leads into the roles array, so it must not be used after a role has been added or
// erased.
Json* findRole(Json& t, const QString& id) {
    for (Json& role : t["roles"]) {
        if (role.value("id", std::string()) == id.toStdString()) {
            return &role;
        }
    }
    return nullptr;
}

FakeResponse roleNotFound() {
    return FakeResponse::json(404, Json{{"message", "Role not found."}});
}

// A new code must be given and free; a name must be given whenever the body carries one.
std::optional<FakeResponse> invalidRole(Json& t, const Json& body, bool creating) {
    Json errors = Json::object();
    // The code is checked only on creation. An update may carry one, but it is neither checked
    // here nor copied by applyRole.
    if (creating) {
        const std::string code = body.is_object() ? body.value("code", std::string()) : std::string();
        if (code.empty()) {
            errors["code"] = Json::array({"The code field is required."});
        }
        for (const Json& role : t["roles"]) {
            if (!code.empty() && role.value("code", std::string()) == code) {
                errors["code"] = Json::array({"The code has already been taken."});
            }
        }
    }
    // A body that is not an object is reported as a missing name, so once this check passes
    // callers may read body as an object. On an update an empty object is valid and changes
    // nothing.
    if (!body.is_object() || (creating && !body.contains("name")) ||
        (body.contains("name") && (!body["name"].is_string() || body["name"].get<std::string>().empty()))) {
        errors["name"] = Json::array({"The name field is required."});
    }
    if (errors.empty()) {
        return std::nullopt;
    }
    return FakeResponse::json(422, {{"message", "The given data was invalid."}, {"errors", errors}});
}

// Call this only after validation, so that a refused request uses up no number. The counter is
// shared with new members: creating an employee and then a role gives "staff-new-100" and
// "role-new-101". It never goes down, so a deleted role's id is not given out again.
Json newRole(Json& t, const std::string& code, const std::string& name) {
    const int next = t.value("next_id", 100);
    t["next_id"] = next + 1;
    return {{"id", "role-new-" + std::to_string(next)},
            {"code", code},
            {"name", name},
            {"display_name", name},
            {"description", nullptr},
            {"color", nullptr},
            {"priority", 50},
            {"is_system", false},
            {"is_active", true},
            {"users_count", 0},
            {"permissions", Json::array()}};
}

// Copies the keys present and leaves the rest. Changing "name" alone therefore keeps the old
// display_name, and "code", "is_system" and "users_count" cannot be changed this way.
void applyRole(Json& role, const Json& body) {
    if (!body.is_object()) {
        return;
    }
    for (const char* key : {"name", "display_name", "description", "color", "priority", "is_active"}) {
        if (body.contains(key)) {
            role[key] = body[key];
        }
    }
    // The list replaces the old permissions as a whole, and an empty array clears them. Codes are
    // stored as given, without comparing them with the catalogue or its dependencies.
    if (body.contains("permission_codes") && body["permission_codes"].is_array()) {
        Json permissions = Json::array();
        for (const Json& code : body["permission_codes"]) {
            permissions.push_back({{"code", code}});
        }
        role["permissions"] = permissions;
    }
}

// Handlers look up the state anew on each request through their own s parameter, so whatever a
// test changes between two requests takes effect at once.
void install(FakeService& s) {
    s.route("GET", "/staff", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "list")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        const QString search = r.query.queryItemValue(QStringLiteral("search")).toLower();
        const std::string status = r.query.queryItemValue(QStringLiteral("status")).toStdString();
        const std::string roleCode = r.query.queryItemValue(QStringLiteral("role_code")).toStdString();
        Json found = Json::array();
        for (const Json& m : t["members"]) {
            // The const lookups need every member to have name, email and username. Seeding and
            // creation ensure that, and a member placed in the state by a test must have them too.
            // The search text is lowercased as well, so "BANDA" finds Brian Banda.
            const bool searched = search.isEmpty() || lower(m["name"]).contains(search) ||
                                  lower(m["email"]).contains(search) || lower(m["username"]).contains(search);
            if (searched && matchesStatus(m, status) && (roleCode.empty() || holdsRole(m, roleCode))) {
                found.push_back(m);
            }
        }
        // Paging comes after filtering, so total and last_page describe the matches, not the whole
        // team.
        return paged(r, found, 100);
    });
    s.route("GET", "/staff/activity", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "activity")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        const std::string event = r.query.queryItemValue(QStringLiteral("event")).toStdString();
        const std::string subject = r.query.queryItemValue(QStringLiteral("subject_id")).toStdString();
        Json found = Json::array();
        for (const Json& e : t["activity"]) {
            // Both filters are exact and case-sensitive, and both must hold when both are given.
            // The stored order is kept, so the first page has the newest entries.
            if ((event.empty() || e.value("event", std::string()) == event) &&
                (subject.empty() || e.value("subject_id", std::string()) == subject)) {
                found.push_back(e);
            }
        }
        return paged(r, found);
    });
    s.route("GET", "/staff/:id", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "member")) {
            return *refused;
        }
        Json* m = findMember(tenantStaff(r, s), r.params.value(QStringLiteral("id")));
        return m ? FakeResponse::ok({{"data", *m}}) : notFound();
    });
    s.route("POST", "/staff", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "create")) {
            return *refused;
        }
        const Json body = r.json();
        if (auto invalid = invalidEmployee(body, true)) {
            return *invalid;
        }
        Json& t = tenantStaff(r, s);
        // The number is taken only after the body has passed validation, and serves both the id
        // and the staff code: 100 gives "staff-new-100" and "S-100".
        const int next = t.value("next_id", 100);
        t["next_id"] = next + 1;
        Json m = {{"id", "staff-new-" + std::to_string(next)},
                  {"is_locked", false},
                  {"must_change_password", true},
                  {"roles", Json::array()}};
        // is_active is set only if the body carries it; without it, matchesStatus treats the new
        // member as active.
        applyEmployee(t, m, body);
        // Must follow applyEmployee, which creates the profile this writes into.
        m["profile"]["staff_code"] = "S-" + std::to_string(next);
        t["members"].push_back(m);
        logActivity(t, "employee.created", QString::fromStdString(m["id"].get<std::string>()));
        return FakeResponse::json(201, {{"data", m}});
    });
    s.route("PUT", "/staff/:id", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "update")) {
            return *refused;
        }
        const Json body = r.json();
        // The body is checked before the member is looked up, so an invalid body for an unknown id
        // answers 422, not 404. The role update does it the other way round.
        if (auto invalid = invalidEmployee(body, false)) {
            return *invalid;
        }
        Json& t = tenantStaff(r, s);
        Json* m = findMember(t, r.params.value(QStringLiteral("id")));
        if (!m) {
            return notFound();
        }
        applyEmployee(t, *m, body);
        logActivity(t, "employee.updated", r.params.value(QStringLiteral("id")));
        return FakeResponse::ok({{"data", *m}});
    });
    s.route("POST", "/staff/:id/roles", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "roles_assign")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        Json* m = findMember(t, r.params.value(QStringLiteral("id")));
        if (!m) {
            return notFound();
        }
        (*m)["roles"] = badgesFor(t, r.json().value("role_codes", Json::array()));
        logActivity(t, "employee.roles_assigned", r.params.value(QStringLiteral("id")));
        return FakeResponse::ok({{"data", *m}});
    });
    // The status changes answer no record; the client reads the employee again.
    const auto statusRoute = [&s](const char* path, const char* name, const char* event, const char* status) {
        s.route("POST", QString::fromLatin1(path),
                [name, event, status](const FakeRequest& r, FakeService& s) {
                    if (auto refused = refusal(r, s, name)) {
                        return *refused;
                    }
                    Json& t = tenantStaff(r, s);
                    Json* m = findMember(t, r.params.value(QStringLiteral("id")));
                    if (!m) {
                        return notFound();
                    }
                    // Only "active" sets is_active. Archiving and suspending both clear it, which
                    // moves the member to the "inactive" filter, and reactivating brings them
                    // back. is_locked is left alone, so a locked member stays locked after
                    // reactivation.
                    if (status != nullptr) {
                        (*m)["profile"]["status"] = status;
                        (*m)["is_active"] = std::string(status) == "active";
                    }
                    const Json body = r.json();
                    // The reason is optional and becomes the entry's description; without one the
                    // description is null.
                    logActivity(t, event, r.params.value(QStringLiteral("id")),
                                body.is_object() ? body.value("reason", std::string()) : std::string());
                    return FakeResponse::ok({{"message", "OK"}});
                });
    };
    statusRoute("/staff/:id/archive", "archive", "employee.archived", "archived");
    statusRoute("/staff/:id/suspend", "suspend", "employee.suspended", "suspended");
    statusRoute("/staff/:id/reactivate", "reactivate", "employee.reactivated", "active");
    s.route("POST", "/staff/:id/reset-password", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "reset_password")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        // The lookup only confirms that the member exists. The new password is checked for length
        // but not stored, and must_change_password stays as it was; the activity entry is the only
        // trace.
        if (!findMember(t, r.params.value(QStringLiteral("id")))) {
            return notFound();
        }
        const Json body = r.json();
        const Json password = body.is_object() ? body.value("password", Json(nullptr)) : Json(nullptr);
        if (!password.is_string() || QString::fromStdString(password.get<std::string>()).size() < 8) {
            return FakeResponse::json(
                422, {{"message", "The given data was invalid."},
                      {"errors", {{"password", {"The password must be at least 8 characters."}}}}});
        }
        logActivity(t, "employee.password_reset", r.params.value(QStringLiteral("id")));
        return FakeResponse::ok({{"message", "Password reset."}});
    });

    s.route("GET", "/roles", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "roles")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        // Counts are written to a copy, so the stored roles keep their 0. This list is the only
        // answer that counts holders; the create, update, clone and permission routes answer the
        // stored value.
        Json roles = t["roles"];
        for (Json& role : roles) {
            role["users_count"] = usersOf(t, role.value("code", std::string()));
        }
        return paged(r, roles);
    });
    s.route("POST", "/roles", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "role_create")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        const Json body = r.json();
        if (auto invalid = invalidRole(t, body, true)) {
            return *invalid;
        }
        // The new role starts with defaults and a display_name equal to its name; applyRole then
        // overrides whatever the body gives, including its permissions.
        Json created = newRole(t, body.value("code", std::string()), body.value("name", std::string()));
        applyRole(created, body);
        t["roles"].push_back(created);
        logActivity(t, "role.created", QString::fromStdString(created["id"].get<std::string>()));
        return FakeResponse::json(201, {{"data", created}});
    });
    s.route("PUT", "/roles/:id", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "role_update")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        Json* role = findRole(t, r.params.value(QStringLiteral("id")));
        if (!role) {
            return roleNotFound();
        }
        const Json body = r.json();
        if (auto invalid = invalidRole(t, body, false)) {
            return *invalid;
        }
        applyRole(*role, body);
        // The answer is copied before logging, so it shows the role as updated and does not depend
        // on the pointer afterwards.
        Json answer = *role;
        logActivity(t, "role.updated", r.params.value(QStringLiteral("id")));
        return FakeResponse::ok({{"data", answer}});
    });
    s.route("POST", "/roles/:id/clone", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "role_clone")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        Json* source = findRole(t, r.params.value(QStringLiteral("id")));
        if (!source) {
            return roleNotFound();
        }
        const Json body = r.json();
        if (auto invalid = invalidRole(t, body, true)) {
            return *invalid;
        }
        // Copied while the pointer is still good: adding the new role to the array below may move
        // the source.
        Json copy = *source;
        Json created = newRole(t, body.value("code", std::string()), body.value("name", std::string()));
        // Code and name come from the request and the listed fields from the source, so a clone of
        // "store_owner" is still displayed as "Store owner" even if the body asks otherwise.
        // is_system is not copied, so the clone of a system role is an ordinary one.
        for (const char* key :
             {"display_name", "description", "color", "priority", "is_active", "permissions"}) {
            created[key] = copy[key];
        }
        t["roles"].push_back(created);
        logActivity(t, "role.cloned", QString::fromStdString(created["id"].get<std::string>()));
        return FakeResponse::json(201, {{"data", created}});
    });
    s.route("PUT", "/roles/:id/permissions", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "role_sync")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        Json* role = findRole(t, r.params.value(QStringLiteral("id")));
        if (!role) {
            return roleNotFound();
        }
        const Json body = r.json();
        // Passes on only the permission list, so a name or colour in the same body has no effect.
        // A body object without the list clears the role's permissions.
        applyRole(*role, Json{{"permission_codes", body.value("permission_codes", Json::array())}});
        Json answer = *role;
        logActivity(t, "role.permissions_updated", r.params.value(QStringLiteral("id")));
        return FakeResponse::ok({{"data", answer}});
    });
    s.route("DELETE", "/roles/:id", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "role_delete")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        Json& roles = t["roles"];
        const std::string id = r.params.value(QStringLiteral("id")).toStdString();
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            if ((*it)["id"] == id) {
                // Holders alone decide, and is_system is not considered. In the seed "role-old"
                // can be deleted, while "role-cashier" answers 409 until its four holders are
                // given other roles.
                if (usersOf(t, (*it).value("code", std::string())) > 0) {
                    return FakeResponse::json(409, Json{{"message", "The role is still assigned to staff."}});
                }
                // Erasing invalidates the iterator, so the handler returns from inside the loop.
                // The id used for the log entry is its own string and survives the erase.
                roles.erase(it);
                logActivity(t, "role.deleted", QString::fromStdString(id));
                return FakeResponse::ok({{"message", "Deleted."}});
            }
        }
        return roleNotFound();
    });
    s.route("GET", "/permissions", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "permissions")) {
            return *refused;
        }
        // The whole catalogue is answered in one piece, without paging or "meta". A tenant other
        // than the seeded one gets an empty list unless a test fills it.
        return FakeResponse::ok({{"data", tenantStaff(r, s)["permissions"]}});
    });
    s.route("PUT", "/permissions/employees/:id/overrides", [](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s, "overrides")) {
            return *refused;
        }
        Json& t = tenantStaff(r, s);
        // The body is stored whole in place of any earlier one, so overrides are not merged. The
        // id is not looked up among the members, and an unknown one is accepted too.
        t["overrides"][r.params.value(QStringLiteral("id")).toStdString()] = r.json();
        logActivity(t, "employee.permissions_overridden", r.params.value(QStringLiteral("id")));
        return FakeResponse::ok({{"message", "OK"}});
    });
}

// install is local to this unnamed namespace and used nowhere else in it, so the staff routes can
// be reached only through this object.
const FakeRouteModule staffRoutes{"staff", install};

}  // namespace
}  // namespace nelvo::test
