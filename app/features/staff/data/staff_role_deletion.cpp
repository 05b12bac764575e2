/*
 * Empties a role and then deletes it, in phases that each rely on the one before: find the
 * replacement, collect the holders, move them one by one, count again, delete. Lists are read
 * through the repository, while the changes go through the staff actions.
 */
#include "features/staff/data/staff_role_deletion.h"

#include "core/state/state.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/domain/staff_role_rules.h"

#include <algorithm>
#include <set>

namespace nelvo {
namespace {

constexpr int kMembersPerPage = 200;
// 200 pages of 200 (or of the service's own smaller page): far more staff than a tenant has.
constexpr int kPageBound = 200;

}  // namespace

QCoro::Task<StaffRoleDeletion> reassignMembersAndDeleteRole(ProviderContainer& container,
                                                            staff::StaffRole role,
                                                            std::string replacementId) {
    const AsyncValue<std::vector<staff::StaffRole>> loaded = container.read(staffRolesProvider);
    // Roles that have no value yet count as an empty list, so the call then ends as
    // replacementMissing.
    const std::vector<staff::StaffRole> roles =
        loaded.valueOrNull() ? *loaded.valueOrNull() : std::vector<staff::StaffRole>{};
    const auto replacement = std::find_if(roles.begin(), roles.end(),
                                          [&](const staff::StaffRole& r) { return r.id == replacementId; });
    if (replacement == roles.end()) {
        co_return StaffRoleDeletion{StaffRoleDeletion::Outcome::replacementMissing, 0};
    }
    const std::string replacementCode = replacement->code;
    std::shared_ptr<StaffRepository> repository = container.read(staffRepositoryProvider);
    std::shared_ptr<StaffActions> actions = container.read(staffActionsProvider);

    std::vector<staff::StaffMember> members;
    std::set<std::string> seen;
    for (int page = 1; page <= kPageBound; ++page) {
        QCoro::Task<staff::StaffListPage> reading =
            repository->listStaff(kMembersPerPage, role.code, std::nullopt, std::nullopt, page);
        const staff::StaffListPage listing = co_await std::move(reading);
        for (const staff::StaffMember& member : listing.data) {
            // A list that shifts between two reads can show a member twice; the set lets each id
            // through once, so nobody is moved twice.
            if (seen.insert(member.id).second) {
                members.push_back(member);
            }
        }
        // An empty page ends the loop even if lastPage promises more. Running into kPageBound is
        // no error either: members left unread show up in the count below.
        if (listing.data.empty() || page >= listing.lastPage) {
            break;
        }
    }
    // Moves run one after another, and a failing one throws out of the loop, so the role is not
    // deleted.
    for (const staff::StaffMember& member : members) {
        QCoro::Task<staff::StaffMember> moving = actions->assignRoles(
            member.id, staff::staffReassignedRoleCodes(member, role.code, replacementCode));
        co_await std::move(moving);
    }
    QCoro::Task<staff::StaffListPage> checking = repository->listStaff(1, role.code);
    const staff::StaffListPage left = co_await std::move(checking);
    // Either sign of a holder blocks the deletion, and the larger count is reported: total 3 with
    // one row gives 3, total 0 with one row gives 1.
    if (!left.data.empty() || left.total > 0) {
        co_return StaffRoleDeletion{StaffRoleDeletion::Outcome::membersRemain,
                                    std::max<std::int64_t>(left.total, std::int64_t(left.data.size()))};
    }
    QCoro::Task<void> deleting = actions->deleteRole(role.id);
    co_await std::move(deleting);
    co_return StaffRoleDeletion{};
}

}  // namespace nelvo
