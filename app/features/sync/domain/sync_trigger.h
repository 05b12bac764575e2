#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// Why a sync pass was asked for. It travels as its name; any other text is `unknown`.
enum class SyncTrigger { manual, retry, live, resume, reconnect, launch, scheduled, scheduledHeavy, unknown };

SyncTrigger parseSyncTrigger(std::string_view text);

// The user's own requests: one try each, never held back by cool-downs, pauses or the breaker.
bool isUserSyncTrigger(SyncTrigger trigger);
// The queued request with the higher priority stays; on a tie the newer one wins.
int syncQueuePriority(SyncTrigger trigger);
int syncTriesPerPass(SyncTrigger trigger);

// The queue after `incoming` arrived while a pass runs (trigger texts as given).
std::string coalesceQueuedSyncTrigger(const std::optional<std::string>& queued, const std::string& incoming);

}  // namespace nelvo
