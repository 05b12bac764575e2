#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>

namespace nelvo {

// A change the service announced on the realtime channel.
struct RealtimeSyncEvent {
    std::optional<std::string> storeId{};
    std::optional<std::string> branchId{};
    std::optional<std::string> resource{};

    static RealtimeSyncEvent fromJson(const Json& json);
    bool operator==(const RealtimeSyncEvent&) const = default;
};

// An event's data as an object: an object as it is, JSON text decoded, anything else (and text
// that is not a JSON object) an empty object. Malformed text is logged, never thrown.
Json realtimeEventObject(const Json& data);

}  // namespace nelvo
