#pragma once

#include "features/staff/domain/staff_records.h"

#include <QCoroTask>

#include <cstdint>
#include <string>

namespace nelvo {

class ProviderContainer;

struct StaffRoleDeletion {
    enum class Outcome {
        deleted,
        // The replacement is no longer among the loaded roles: nothing was sent.
        replacementMissing,
        // Members still held the role after the move (new ones came in): it was not deleted.
        membersRemain,
    };
    Outcome outcome = Outcome::deleted;
    std::int64_t remaining = 0;  // members found holding the role at the last read
};

// Moves every member of `role` to the loaded role `replacementId`, then deletes `role`. Every
// page of members is read before the first move, since each move takes a member off the pages
// still to be read; the role is deleted only when a last read finds nobody holding it. Failures
// of the service pass through; members moved before one stay moved.
QCoro::Task<StaffRoleDeletion> reassignMembersAndDeleteRole(ProviderContainer& container,
                                                            staff::StaffRole role, std::string replacementId);

}  // namespace nelvo
