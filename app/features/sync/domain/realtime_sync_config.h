#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>

namespace nelvo {

// How to reach the service's realtime channel, as "sync/realtime-config" describes it.
struct RealtimeSyncConfig {
    static constexpr char kDefaultEventName[] = "sync.changed";

    bool enabled = false;
    std::optional<std::string> appKey{};
    std::optional<std::string> host{};
    std::optional<int> port{};
    bool useTls = false;
    std::optional<std::string> wsPath{};
    std::optional<std::string> authEndpoint{};
    std::optional<std::string> channelName{};
    std::string eventName = kDefaultEventName;

    // Enough to connect: enabled, with app key, host, a positive port, auth endpoint and channel.
    bool isUsable() const;

    static RealtimeSyncConfig fromApi(const Json& data);
    bool operator==(const RealtimeSyncConfig&) const = default;
};

}  // namespace nelvo
