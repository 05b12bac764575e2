#pragma once

#include "core/sync_status/sync_status_snapshot.h"
#include "core/time/date_time.h"
#include "settings/domain/app_settings.h"

namespace nelvo {

// The user-facing states of sync, from the calmest to the most alarming.
enum class SyncDisplayState {
    synced,
    syncing,
    pending,
    largeBacklog,
    offline,
    paused,
    degraded,
    retrying,
    partialFailure,
    failed,
};

// Which colour of the theme's colour scheme a state is drawn in.
enum class SyncColorRole { primary, tertiary, error, outline };

// The one rule every place that speaks of the sync state goes by; `now` decides pauses and the age
// of the backlog.
SyncDisplayState resolveSyncDisplayState(const SyncStatusSnapshot& snapshot, const AppSettings& settings,
                                         const DateTime& now);

SyncColorRole syncDisplayColorRole(SyncDisplayState state);

// Only waiting work shows its count beside the state.
bool syncDisplayShowsPendingCount(SyncDisplayState state);

}  // namespace nelvo
