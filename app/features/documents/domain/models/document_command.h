#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

// One queued document command, as the outbox keeps it. A freshly built command is "queued" with
// no retries, no error and no attempt yet.
struct DocumentCommandEnvelope {
    std::string id{};
    std::string aggregateType = "document";
    std::string aggregateLocalId{};
    std::optional<std::string> aggregateServerId{};
    std::string commandType{};
    std::string idempotencyKey{};
    std::int64_t expectedVersionNo = 0;
    Json payload = Json::object();
    std::string status = "queued";
    std::int64_t retries = 0;
    std::optional<std::string> errorMessage{};
    std::optional<DateTime> lastAttemptAt{};
    std::optional<DateTime> createdAt{};
    std::optional<DateTime> updatedAt{};

    bool operator==(const DocumentCommandEnvelope&) const = default;
};

// The service's acknowledgement of one command; its id joins the command id, the server status and
// the received time with ":".
struct DocumentCommandAckRecord {
    std::string id{};
    std::string commandId{};
    std::string aggregateLocalId{};
    std::optional<std::string> aggregateServerId{};
    std::optional<std::int64_t> serverVersionNo{};
    std::string serverStatus{};
    Json response = Json::object();
    DateTime receivedAt{};

    bool operator==(const DocumentCommandAckRecord&) const = default;
};

}  // namespace nelvo
