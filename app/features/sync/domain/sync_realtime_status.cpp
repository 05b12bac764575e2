/*
 * Maps each connection state to a fixed text; the returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "features/sync/domain/sync_realtime_status.h"

namespace nelvo {

std::string_view syncRealtimeConnectionStatusName(SyncRealtimeConnectionStatus status) {
    switch (status) {
        case SyncRealtimeConnectionStatus::disconnected:
            return "disconnected";
        case SyncRealtimeConnectionStatus::connecting:
            return "connecting";
        case SyncRealtimeConnectionStatus::connected:
            return "connected";
        case SyncRealtimeConnectionStatus::error:
            return "error";
        case SyncRealtimeConnectionStatus::unavailable:
            return "unavailable";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "disconnected";
}

}  // namespace nelvo
