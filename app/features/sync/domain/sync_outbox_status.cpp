/*
 * Translates between outbox statuses and their stored texts, with one table serving both
 * directions.
 */
#include "features/sync/domain/sync_outbox_status.h"

namespace nelvo {

namespace {

struct StatusName {
    SyncOutboxStatus status;
    std::string_view wire;
};

// A new status needs an entry here and a larger array size; without the entry it would be written
// as "pending".
constexpr std::array<StatusName, 9> kNames = {{
    {SyncOutboxStatus::pending, "pending"},
    {SyncOutboxStatus::scheduled, "scheduled"},
    {SyncOutboxStatus::processing, "processing"},
    {SyncOutboxStatus::retryWait, "retry_wait"},
    {SyncOutboxStatus::completed, "completed"},
    {SyncOutboxStatus::failed, "failed"},
    {SyncOutboxStatus::conflict, "conflict"},
    {SyncOutboxStatus::cancelled, "cancelled"},
    {SyncOutboxStatus::blocked, "blocked"},
}};

}  // namespace

std::string_view syncOutboxStatusWireValue(SyncOutboxStatus status) {
    for (const StatusName& name : kNames) {
        if (name.status == status) {
            return name.wire;
        }
    }
    return "pending";
}

SyncOutboxStatus parseSyncOutboxStatus(std::string_view text) {
    for (const StatusName& name : kNames) {
        // The match is exact, including case: "retry_wait" is found, but "retryWait" is not and
        // reads as pending.
        if (name.wire == text) {
            return name.status;
        }
    }
    return SyncOutboxStatus::pending;
}

}  // namespace nelvo
