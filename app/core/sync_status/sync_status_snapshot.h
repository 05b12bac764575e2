#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/value/field_update.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// The state of synchronisation with the service at one moment. A default-constructed snapshot is the
// state before anything is known.
struct SyncStatusSnapshot {
    // Items waiting in the outbox to be sent.
    std::int64_t pendingJobs = 0;
    // Items that failed and wait for a retry or for the user.
    std::int64_t failedJobs = 0;
    bool isSyncing = false;
    std::optional<DateTime> lastSuccessfulSyncAt{};
    std::optional<DateTime> lastFailedSyncAt{};
    std::optional<DateTime> oldestPendingCreatedAt{};
    // "closed", "open" or "halfOpen".
    std::string circuitBreakerState = "closed";
    bool isOnline = true;

    struct Changes {
        std::optional<std::int64_t> pendingJobs{};
        std::optional<std::int64_t> failedJobs{};
        std::optional<bool> isSyncing{};
        FieldUpdate<DateTime> lastSuccessfulSyncAt{};
        FieldUpdate<DateTime> lastFailedSyncAt{};
        FieldUpdate<DateTime> oldestPendingCreatedAt{};
        std::optional<std::string> circuitBreakerState{};
        std::optional<bool> isOnline{};
    };
    // snapshot.copyWith({.isSyncing = true, .lastFailedSyncAt = std::nullopt})
    SyncStatusSnapshot copyWith(const Changes& changes) const;

    // Never read back: the snapshot is not stored.
    Json toJson() const;

    std::string toString() const;
    bool operator==(const SyncStatusSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SyncStatusSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const SyncStatusSnapshot& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::SyncStatusSnapshot> {
    std::size_t operator()(const nelvo::SyncStatusSnapshot& value) const { return nelvo::hashValue(value); }
};
