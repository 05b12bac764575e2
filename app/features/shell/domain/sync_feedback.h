#pragma once

#include "core/sync_status/sync_status_snapshot.h"

#include <optional>
#include <string>

namespace nelvo {

// What the end of a sync pass tells the user.
enum class SyncFeedback {
    none,         // not the end of a pass, or it recorded nothing new
    dismissOnly,  // clear the visible notifications, show nothing
    success,      // clear them, then "Sync complete"
    failure,      // clear them, then "Sync failed" with a retry
};

// From the status before and after a change and the trigger of the last pass. Only the change from
// syncing to not syncing counts; a new success is announced only after a pass the user asked for
// ("manual" or "retry"), a new failure always.
SyncFeedback syncFeedbackFor(const std::optional<SyncStatusSnapshot>& previous,
                             const std::optional<SyncStatusSnapshot>& next, const std::string& lastTrigger);

}  // namespace nelvo
