#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The changes of one pull and where each resource's next pull starts.
struct SyncPullResult {
    std::map<std::string, DateTime> cursors{};
    std::map<std::string, std::optional<std::string>> cursorIds{};
    std::map<std::string, bool> hasMore{};
    std::optional<std::vector<Json>> products{};
    std::optional<std::vector<Json>> customers{};
    std::optional<std::vector<Json>> categories{};
    std::optional<std::vector<Json>> inventory{};

    // `data` is the answer's "data" object; throws JsonDecodeError for cursor members that are not
    // objects.
    static SyncPullResult fromApi(const Json& data);
    bool operator==(const SyncPullResult&) const = default;
};

}  // namespace nelvo
