#pragma once

#include "features/sync/domain/sync_outbox_item.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nelvo {

// One group of work still waiting for the service: an outbox aggregate type ("sale") or
// "document" for the document commands.
struct SyncQueueDomainSummary {
    std::string domain;
    std::int64_t count = 0;
    bool operator==(const SyncQueueDomainSummary&) const = default;
};

inline constexpr char kDocumentQueueDomain[] = "document";

// The outbox groups, then the waiting document commands when there are any, largest group first;
// equal groups keep that order.
std::vector<SyncQueueDomainSummary> summarizePendingWork(const std::vector<SyncOutboxDomainCount>& outbox,
                                                         std::int64_t documentCommands);

}  // namespace nelvo
