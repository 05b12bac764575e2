#pragma once

#include <optional>
#include <string>

namespace nelvo {

// The service's change token for the signed-in store; a new one means something changed there.
struct LiveSyncSnapshot {
    std::optional<std::string> changeToken{};

    bool operator==(const LiveSyncSnapshot&) const = default;
};

}  // namespace nelvo
