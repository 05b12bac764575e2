/*
 * Derives four things from a sync status: an altered copy, a JSON object, a debug text and a hash.
 * Each lists the same eight fields by hand, so a field added to the struct must be added in all
 * four places or it is silently left out.
 */
#include "core/sync_status/sync_status_snapshot.h"

#include "core/json/json_local_read.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

// Builds a new snapshot and leaves this one untouched. A member missing from this list would take
// its default instead of the held value.
SyncStatusSnapshot SyncStatusSnapshot::copyWith(const Changes& c) const {
    return SyncStatusSnapshot{
        .pendingJobs = replaced(pendingJobs, c.pendingJobs),
        .failedJobs = replaced(failedJobs, c.failedJobs),
        .isSyncing = replaced(isSyncing, c.isSyncing),
        .lastSuccessfulSyncAt = c.lastSuccessfulSyncAt.applyTo(lastSuccessfulSyncAt),
        .lastFailedSyncAt = c.lastFailedSyncAt.applyTo(lastFailedSyncAt),
        .oldestPendingCreatedAt = c.oldestPendingCreatedAt.applyTo(oldestPendingCreatedAt),
        .circuitBreakerState = replaced(circuitBreakerState, c.circuitBreakerState),
        .isOnline = replaced(isOnline, c.isOnline),
    };
}

// The keys are string literals, so renaming a member does not rename its key for whoever reads the
// JSON.
Json SyncStatusSnapshot::toJson() const {
    using json_local::dateTimeJson;
    Json json = Json::object();
    json["pendingJobs"] = pendingJobs;
    json["failedJobs"] = failedJobs;
    json["isSyncing"] = isSyncing;
    json["lastSuccessfulSyncAt"] = dateTimeJson(lastSuccessfulSyncAt);
    json["lastFailedSyncAt"] = dateTimeJson(lastFailedSyncAt);
    json["oldestPendingCreatedAt"] = dateTimeJson(oldestPendingCreatedAt);
    json["circuitBreakerState"] = circuitBreakerState;
    json["isOnline"] = isOnline;
    return json;
}

std::string SyncStatusSnapshot::toString() const {
    return DebugText("SyncStatusSnapshot")
        .field("pendingJobs", pendingJobs)
        .field("failedJobs", failedJobs)
        .field("isSyncing", isSyncing)
        .field("lastSuccessfulSyncAt", lastSuccessfulSyncAt)
        .field("lastFailedSyncAt", lastFailedSyncAt)
        .field("oldestPendingCreatedAt", oldestPendingCreatedAt)
        .field("circuitBreakerState", circuitBreakerState)
        .field("isOnline", isOnline)
        .str();
}

// Equal snapshots must hash alike, so a field that equality ignores may not be hashed here.
std::size_t hashValue(const SyncStatusSnapshot& v) {
    return hashFields(v.pendingJobs, v.failedJobs, v.isSyncing, v.lastSuccessfulSyncAt, v.lastFailedSyncAt,
                      v.oldestPendingCreatedAt, v.circuitBreakerState, v.isOnline);
}

}  // namespace nelvo
