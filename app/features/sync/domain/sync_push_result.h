#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

struct SyncPushSyncedItem {
    std::string clientReference{};
    std::string saleId{};
    std::optional<std::string> saleNumber{};
    std::optional<std::string> status{};
    std::optional<std::string> invoiceId{};
    std::optional<std::string> invoiceNumber{};

    bool operator==(const SyncPushSyncedItem&) const = default;
};

struct SyncPushFailedItem {
    static constexpr char kUnknownError[] = "Unknown sync error";

    std::optional<std::string> clientReference{};
    std::string error = kUnknownError;
    // Field name to messages, as the service sent it.
    std::optional<Json> validationErrors{};

    bool operator==(const SyncPushFailedItem&) const = default;
};

// What the service made of one batch of sales.
struct SyncPushResult {
    std::vector<SyncPushSyncedItem> synced{};
    std::vector<SyncPushFailedItem> failed{};

    // `data` is the answer's "data" member; throws JsonDecodeError for shapes the push cannot read.
    static SyncPushResult fromApi(const Json& data);
    bool operator==(const SyncPushResult&) const = default;
};

}  // namespace nelvo
