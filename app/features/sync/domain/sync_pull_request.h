#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One cursor-based pull: which resources, and where the previous pull of each ended.
struct SyncPullRequest {
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::vector<std::string> resources{};
    std::map<std::string, DateTime> cursors{};
    std::map<std::string, std::string> cursorIds{};

    // The body in the service's member order; cursors in UTC.
    Json toBody() const;
};

}  // namespace nelvo
