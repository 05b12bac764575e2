/*
 * Merges the per-type outbox counts and the number of document commands into one list ordered by
 * size, working only on the values passed in.
 */
#include "features/sync/domain/sync_queue_summary.h"

#include <algorithm>

namespace nelvo {

std::vector<SyncQueueDomainSummary> summarizePendingWork(const std::vector<SyncOutboxDomainCount>& outbox,
                                                         std::int64_t documentCommands) {
    std::vector<SyncQueueDomainSummary> summary;
    summary.reserve(outbox.size() + 1);
    for (const SyncOutboxDomainCount& group : outbox) {
        summary.push_back({group.aggregateType, group.count});
    }
    if (documentCommands > 0) {
        summary.push_back({kDocumentQueueDomain, documentCommands});
    }
    // Stability keeps ties in insertion order: with sale 4 and document 4, sale stays first.
    std::stable_sort(summary.begin(), summary.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    return summary;
}

}  // namespace nelvo
