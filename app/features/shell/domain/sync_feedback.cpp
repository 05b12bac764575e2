/*
 * Compares two status snapshots to decide what the end of a sync pass shows, keeping no state of
 * its own.
 */
#include "features/shell/domain/sync_feedback.h"

namespace nelvo {

SyncFeedback syncFeedbackFor(const std::optional<SyncStatusSnapshot>& previous,
                             const std::optional<SyncStatusSnapshot>& next, const std::string& lastTrigger) {
    if (!previous || !next || !previous->isSyncing || next->isSyncing) {
        return SyncFeedback::none;
    }
    // A recorded time counts only if this pass changed it; an old success stays in the snapshot.
    const bool succeeded =
        next->lastSuccessfulSyncAt && next->lastSuccessfulSyncAt != previous->lastSuccessfulSyncAt;
    const bool failed = next->lastFailedSyncAt && next->lastFailedSyncAt != previous->lastFailedSyncAt;
    // Tested before failure: if both times are new, "manual" gives success and any other trigger
    // gives failure.
    if (succeeded && (lastTrigger == "manual" || lastTrigger == "retry")) {
        return SyncFeedback::success;
    }
    if (failed) {
        return SyncFeedback::failure;
    }
    return succeeded ? SyncFeedback::dismissOnly : SyncFeedback::none;
}

}  // namespace nelvo
