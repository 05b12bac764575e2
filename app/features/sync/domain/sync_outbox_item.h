#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "database/tables/sync_outbox_entries.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

// One outbox row as the push and the sync centre see it.
struct SyncOutboxItem {
    std::string id{};
    std::string aggregateType{};
    std::string aggregateId{};
    std::string operation{};
    Json payload = Json::object();
    std::int64_t attemptCount = 0;
    DateTime createdAt{};
    std::optional<DateTime> failedAt{};
    std::optional<std::string> lastErrorCode{};
    std::optional<std::string> lastErrorMessage{};

    // Throws JsonDecodeError when the stored payload is not a JSON object.
    static SyncOutboxItem fromRow(const db::SyncOutboxEntry& row);

    bool operator==(const SyncOutboxItem&) const = default;
};

// The pending rows of one aggregate type, for the pending page's summary.
struct SyncOutboxDomainCount {
    std::string aggregateType{};
    std::int64_t count = 0;

    bool operator==(const SyncOutboxDomainCount&) const = default;
};

}  // namespace nelvo
