#pragma once

#include "features/staff/domain/staff_records.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace nelvo::staff {

constexpr std::uint32_t kStaffBrandColor = 0xFF2F5BFF;

// "tenant.staff.manage" -> "Tenant Staff Manage": for codes without a label of their own. A code
// of separators only comes back unchanged.
QString humanizeStaffCode(const QString& code);
// The first letters of the first and last word, upper-cased; "?" for a blank name.
QString staffMemberInitials(const QString& name);
// A role colour: "#RRGGBB" or "RRGGBB" fully opaque, eight digits as AARRGGBB; anything blank or
// unreadable gives the brand colour.
std::uint32_t parseStaffHexColor(const std::optional<std::string>& text);

// What a member's status pill says, tested in this order.
enum class StaffStatusKind { archived, suspended, locked, active, inactive };
StaffStatusKind staffStatusKind(const StaffMember& member);

// The activity event rules: which badge glyph and tone an event code takes.
enum class StaffEventIcon { role, permission, branch, suspension, password, other };
enum class StaffEventTone { warning, info, brand };
StaffEventIcon staffActivityEventIconKind(const std::string& event);
StaffEventTone staffActivityEventTone(const std::string& event);

// One catalogue group as far as a set of roles grants it.
struct StaffGrantedGroup {
    std::string category;
    std::vector<const StaffPermission*> granted;  // in catalogue order
    std::size_t size = 0;                         // the group's permissions
    bool full() const { return granted.size() == size; }
};
// The union of the permission codes of the roles whose code is chosen, in roles-list order.
std::vector<std::string> staffGrantedCodes(const std::vector<StaffRole>& roles,
                                           const std::vector<std::string>& chosenCodes);
// The groups of `catalogue` that `codes` reach, in catalogue order; groups reached by none are
// left out, and codes the catalogue lacks count nowhere.
std::vector<StaffGrantedGroup> staffGrantedGroups(const std::vector<StaffPermissionGroup>& catalogue,
                                                  const std::vector<std::string>& codes);

// The employment types a member can be given, in the order the forms offer them.
const std::vector<std::string>& staffEmploymentTypes();
// "full_time" -> "FULL TIME".
QString staffEmploymentTypeLabel(const std::string& code);

}  // namespace nelvo::staff
