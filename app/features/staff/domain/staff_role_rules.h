#pragma once

#include "core/json/json.h"
#include "features/staff/domain/staff_records.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The rules behind the roles, permissions and activity screens: filters, the role editor's
// selection and payloads, the reassignment of a deleted role's members, override lists and the
// day groups of the activity log.
namespace nelvo::staff {

// Codes in ascending UTF-16 code-unit order, the order the service compares them in.
std::vector<std::string> staffSortedCodes(std::vector<std::string> codes);

enum class StaffRoleScope { all, custom, system };
// The roles in scope whose display name, code and description contain the trimmed, lower-cased
// search, in the list's order.
std::vector<StaffRole> staffFilteredRoles(const std::vector<StaffRole>& roles, StaffRoleScope scope,
                                          const QString& search);
std::int64_t staffCatalogueSize(const std::vector<StaffPermissionGroup>& catalogue);

// A role card's chip: the words of the code's last "."-separated part.
QString staffRoleChipLabel(const std::string& code);
// A line of the impact dialog: the words of the code without its first "."-separated part.
QString staffImpactLabel(const std::string& code);

// The permissions of each group matching the search (label, code and description, lower-cased),
// in catalogue order; groups left empty are dropped, and so are groups of another category when
// one is given.
std::vector<StaffPermissionGroup> staffVisibleGroups(const std::vector<StaffPermissionGroup>& catalogue,
                                                     const QString& search,
                                                     const std::optional<std::string>& category = {});
// Category codes of the catalogue, sorted.
std::vector<std::string> staffSortedCategories(const std::vector<StaffPermissionGroup>& catalogue);
// Code -> the number of roles listing it (a code listed twice by a role counts twice).
std::map<std::string, int> staffPermissionUsage(const std::vector<StaffRole>& roles);

// The role editor's chosen codes, in the order they were chosen.
class StaffCodeSelection {
public:
    StaffCodeSelection() = default;
    explicit StaffCodeSelection(const std::vector<std::string>& codes);

    const std::vector<std::string>& codes() const { return codes_; }
    bool contains(const std::string& code) const;
    void add(const std::string& code);
    void remove(const std::string& code);
    // The code, then each listed dependency not chosen yet (theirs are not followed).
    void tick(const StaffPermission& permission);
    void replace(const std::vector<std::string>& codes);
    // Equal as sets, whatever the order.
    bool sameSetAs(const std::vector<std::string>& codes) const;

private:
    std::vector<std::string> codes_;
};

struct StaffRoleImpact {
    std::vector<std::string> added;    // sorted
    std::vector<std::string> removed;  // sorted
    bool empty() const { return added.empty() && removed.empty(); }
};
StaffRoleImpact staffRoleImpact(const std::vector<std::string>& before, const StaffCodeSelection& after);

// What the role editor's basics hold, as typed.
struct StaffRoleBasics {
    QString code;
    QString name;
    QString displayName;
    QString description;
    QString colour;
    std::int64_t priority = 50;
    bool isActive = true;
};
// "name", "display_name", "description", "color", "priority", "is_active", "permission_codes"
// (sorted), and "code" last when creating. Texts trimmed, empty ones sent empty.
Json staffRolePayload(const StaffRoleBasics& basics, const StaffCodeSelection& selection, bool withCode);
// Whether the basics a clone request cannot carry (display name, description, colour, priority,
// active flag) differ from those of `role`.
bool staffRoleBasicsDiffer(const StaffRoleBasics& basics, const StaffRole& role);

// The member's role codes without `deleted` and repeats, with `replacement` added at the end
// unless it is there already.
std::vector<std::string> staffReassignedRoleCodes(const StaffMember& member, const std::string& deleted,
                                                  const std::string& replacement);

enum class StaffOverrideChoice { inherit, allow, deny };
struct StaffOverrideLists {
    std::vector<std::string> allow;  // sorted
    std::vector<std::string> deny;   // sorted
};
StaffOverrideLists staffOverrideLists(const std::map<std::string, StaffOverrideChoice>& choices);

// The day group of an activity entry, by calendar date in local time.
enum class StaffActivityDayKind { unknown, today, yesterday, date };
struct StaffActivityDay {
    StaffActivityDayKind kind = StaffActivityDayKind::unknown;
    QString date;  // "YYYY-MM-DD" for an older day
};
StaffActivityDay staffActivityDay(const std::optional<DateTime>& at, const QDateTime& now);
// "HH:mm" of the entry in local time; empty without a time.
QString staffActivityTime(const std::optional<DateTime>& at);

}  // namespace nelvo::staff
