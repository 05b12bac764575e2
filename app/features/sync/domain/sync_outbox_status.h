#pragma once

#include <array>
#include <string>
#include <string_view>

namespace nelvo {

// The life of an outbox row. The wire values are what the status column stores.
enum class SyncOutboxStatus {
    pending,
    scheduled,
    processing,
    retryWait,
    completed,
    failed,
    conflict,
    cancelled,
    blocked,
};

std::string_view syncOutboxStatusWireValue(SyncOutboxStatus status);
// Unknown text reads as pending, so a row written by a newer build is still sent.
SyncOutboxStatus parseSyncOutboxStatus(std::string_view text);

// Rows that wait for the user: listed on the failed page and requeued from there. The failed-work
// count leaves conflicts out (db::kOutboxFailedStatuses).
inline constexpr std::array<std::string_view, 3> kSyncOutboxFailedGroup = {"failed", "blocked", "conflict"};

}  // namespace nelvo
