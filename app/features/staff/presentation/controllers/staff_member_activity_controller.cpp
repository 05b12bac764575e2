/*
 * Runs one employee's activity fetch and holds the state the tab reads. Each load() takes a new
 * generation number, which both callbacks compare with the current one. An answer to an older load
 * therefore changes nothing, whichever arrives first.
 */
#include "features/staff/presentation/controllers/staff_member_activity_controller.h"

#include "core/async/start_guarded.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

StaffMemberActivityController::StaffMemberActivityController(QObject* context, Fetch fetch,
                                                             std::function<void()> changed)
    : context_(context), fetch_(std::move(fetch)), changed_(std::move(changed)) {}

void StaffMemberActivityController::load() {
    const int generation = ++generation_;
    // Earlier entries stay in the state while loading, and changed_ is not called here, so the
    // caller has to redraw after load() to show it.
    state_.loading = true;
    state_.failed = false;
    startGuarded<staff::StaffActivityPage>(
        context_, fetch_(),
        [this, generation](staff::StaffActivityPage page) {
            if (generation != generation_) {
                return;
            }
            state_ = State{false, false, std::move(page.data)};
            changed_();
        },
        [this, generation](std::exception_ptr error) {
            if (generation != generation_) {
                return;
            }
            static const NelvoLogger logger("staff");
            logger.warning("staff_member_activity_failed", nullptr, errorText(error));
            state_ = State{false, true, {}};
            changed_();
        },
        "staff.details.activity");
}

}  // namespace nelvo
