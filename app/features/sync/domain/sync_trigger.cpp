/*
 * Turns trigger texts into enumerators and ranks them, so that one queued request can stand for
 * several. Coalescing parses both texts, compares their ranks and returns one of the two texts
 * unchanged.
 */
#include "features/sync/domain/sync_trigger.h"

#include <array>
#include <utility>

namespace nelvo {

namespace {

constexpr std::array<std::pair<std::string_view, SyncTrigger>, 8> kTriggerNames{{
    {"manual", SyncTrigger::manual},
    {"retry", SyncTrigger::retry},
    {"live", SyncTrigger::live},
    {"resume", SyncTrigger::resume},
    {"reconnect", SyncTrigger::reconnect},
    {"launch", SyncTrigger::launch},
    {"scheduled", SyncTrigger::scheduled},
    {"scheduledHeavy", SyncTrigger::scheduledHeavy},
}};

}  // namespace

// The match is exact and case-sensitive, so "Manual" gives unknown.
SyncTrigger parseSyncTrigger(std::string_view text) {
    for (const auto& [name, trigger] : kTriggerNames) {
        if (name == text) {
            return trigger;
        }
    }
    return SyncTrigger::unknown;
}

bool isUserSyncTrigger(SyncTrigger trigger) {
    return trigger == SyncTrigger::manual || trigger == SyncTrigger::retry;
}

// A larger number is stronger. Unknown shares 0 with the scheduled triggers, so unrecognized text
// cannot displace a queued launch but does replace a queued scheduled pass.
int syncQueuePriority(SyncTrigger trigger) {
    switch (trigger) {
        case SyncTrigger::retry:
            return 6;
        case SyncTrigger::manual:
            return 5;
        case SyncTrigger::live:
            return 4;
        case SyncTrigger::resume:
            return 3;
        case SyncTrigger::reconnect:
            return 2;
        case SyncTrigger::launch:
            return 1;
        case SyncTrigger::scheduled:
        case SyncTrigger::scheduledHeavy:
        case SyncTrigger::unknown:
            return 0;
    }
    return 0;
}

int syncTriesPerPass(SyncTrigger trigger) {
    return trigger == SyncTrigger::manual ? 1 : 3;
}

std::string coalesceQueuedSyncTrigger(const std::optional<std::string>& queued, const std::string& incoming) {
    if (!queued) {
        return incoming;
    }
    // The strict comparison decides ties for the newcomer: a queued "live" (4) survives "launch"
    // (1), while "scheduled" gives way to "scheduledHeavy", both being 0.
    return syncQueuePriority(parseSyncTrigger(*queued)) > syncQueuePriority(parseSyncTrigger(incoming))
               ? *queued
               : incoming;
}

}  // namespace nelvo
