#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>

namespace nelvo {

// One reorder suggestion: how much of a product a branch should order, read from a suggestion
// object of the service or from one derived from a local stock row.
struct ReorderSuggestionRecord {
    std::string productId{};
    std::string productName{};
    std::string branchId{};
    std::string branchName{};
    double suggestedQuantity = 0;
    std::optional<std::string> supplierName{};

    // Never fails, whatever the members hold.
    static ReorderSuggestionRecord fromApi(const Json& json);
    bool operator==(const ReorderSuggestionRecord&) const = default;
};

}  // namespace nelvo
