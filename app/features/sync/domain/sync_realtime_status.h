/*
 * Describes the realtime connection as a plain value that starts out disconnected, with a channel
 * name and detail text that may be absent.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

enum class SyncRealtimeConnectionStatus { disconnected, connecting, connected, error, unavailable };

// "disconnected", "connecting", "connected", "error", "unavailable".
std::string_view syncRealtimeConnectionStatusName(SyncRealtimeConnectionStatus status);

struct SyncRealtimeStatusSnapshot {
    SyncRealtimeConnectionStatus status = SyncRealtimeConnectionStatus::disconnected;
    std::optional<std::string> channelName{};
    std::optional<std::string> detail{};

    // A change of the detail text alone already makes two snapshots unequal.
    bool operator==(const SyncRealtimeStatusSnapshot&) const = default;
};

}  // namespace nelvo
