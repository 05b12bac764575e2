#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>

namespace nelvo {

// A branch as the branch pickers and the top bar's branch selector offer it.
struct BranchOption {
    std::string id{};
    std::string name{};
    std::optional<std::string> code{};

    // Never fails, whatever the members hold.
    static BranchOption fromApi(const Json& json);
    bool operator==(const BranchOption&) const = default;
};

}  // namespace nelvo
