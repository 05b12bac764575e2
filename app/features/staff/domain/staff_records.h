#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The staff administration records: built only from the service's answers and kept nowhere on the
// device. Decoding is strict where the answer's shape carries meaning: a flag must be a JSON
// boolean, a count a number, a nested object an object and a list an array (each may be absent
// or null, which gives the default). Anything else fails the whole decode with JsonDecodeError
// naming the member, so a malformed answer is never shown half-read. Texts take any value's text.
namespace nelvo::staff {

struct StaffProfile {
    std::string staffCode;
    std::string firstName;
    std::string lastName;
    std::optional<std::string> displayName;
    std::optional<std::string> fullName;
    std::optional<std::string> jobTitle;
    std::optional<std::string> department;
    std::optional<std::string> employmentType;
    std::optional<std::string> joinDate;
    std::optional<std::string> workEmail;
    std::optional<std::string> workPhone;
    bool canLoginPos = false;
    bool canLoginAdmin = false;
    bool canLoginBackoffice = false;
    std::string status = "active";
    std::optional<std::string> notes;

    static StaffProfile fromApi(const Json& object);
    bool operator==(const StaffProfile&) const = default;
    // The display name trimmed; else the full name as it came; else first and last name.
    std::string resolvedName() const;
};

struct StaffRoleBadge {
    std::string code;
    std::string displayName;
    std::optional<std::string> color;

    static StaffRoleBadge fromApi(const Json& object);
    bool operator==(const StaffRoleBadge&) const = default;
};

struct StaffMember {
    std::string id;
    std::string name;
    std::string username;
    std::string email;
    std::optional<std::string> phone;
    bool isActive = true;
    bool isLocked = false;
    std::optional<std::string> primaryBranchName;
    std::optional<StaffProfile> profile;
    std::vector<StaffRoleBadge> roles;

    static StaffMember fromApi(const Json& object);
    bool operator==(const StaffMember&) const = default;
    std::string displayName() const;
    bool isSuspended() const { return profile && profile->status == "suspended"; }
    bool isArchived() const { return profile && profile->status == "archived"; }
};

struct StaffRole {
    std::string id;
    std::string code;
    std::string name;
    std::string displayName;
    std::optional<std::string> description;
    std::optional<std::string> color;
    std::int64_t priority = 50;
    bool isSystem = false;
    bool isActive = true;
    std::int64_t usersCount = 0;
    std::vector<std::string> permissions;

    static StaffRole fromApi(const Json& object);
    bool operator==(const StaffRole&) const = default;
};

enum class StaffPermissionRisk { standard, elevated, high };

struct StaffPermission {
    std::string code;
    std::string label;
    std::optional<std::string> description;
    StaffPermissionRisk risk = StaffPermissionRisk::standard;
    std::vector<std::string> dependencies;

    static StaffPermission fromApi(const Json& object);
    bool operator==(const StaffPermission&) const = default;
};

struct StaffPermissionGroup {
    std::string category;
    std::vector<StaffPermission> permissions;

    static StaffPermissionGroup fromApi(const Json& object);
    bool operator==(const StaffPermissionGroup&) const = default;
};

struct StaffActivityEntity {
    std::optional<std::string> label;

    static StaffActivityEntity fromApi(const Json& object);
    bool operator==(const StaffActivityEntity&) const = default;
};

struct StaffActivityEntry {
    std::string event;
    std::optional<std::string> description;
    std::optional<StaffActivityEntity> actor;
    std::optional<DateTime> createdAt;

    static StaffActivityEntry fromApi(const Json& object);
    bool operator==(const StaffActivityEntry&) const = default;
};

struct StaffListPage {
    std::vector<StaffMember> data;
    std::int64_t total = 0;
    // "meta"."last_page" when the answer gives it, else 1.
    std::int64_t lastPage = 1;

    // A "/staff" answer: "data" the employees, "meta"."total" the count of every match (the
    // number of records when it is not a number).
    static StaffListPage fromApi(const ParsedJson& answer);
    static StaffListPage fromApi(const Json& answer);
    bool operator==(const StaffListPage&) const = default;
};

// One page of the activity log (the activity screen is another thing of the same name).
struct StaffActivityPage {
    std::vector<StaffActivityEntry> data;

    static StaffActivityPage fromApi(const ParsedJson& answer);
    static StaffActivityPage fromApi(const Json& answer);
    bool operator==(const StaffActivityPage&) const = default;
};

// The one record of a write's answer: its "data" when that is an object, else the answer itself.
const Json& staffRecordOf(const Json& answer);

}  // namespace nelvo::staff
