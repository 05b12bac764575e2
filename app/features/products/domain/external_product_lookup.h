#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>

namespace nelvo {

// One product of the outside product data found by its name, offered to the product editor.
struct ExternalProductSuggestion {
    std::string name{};
    std::optional<std::string> barcode{};
    std::optional<std::string> brand{};
    std::optional<std::string> category{};
    std::optional<std::string> description{};
    std::optional<std::string> imageUrl{};

    // Every optional field is the value's text form, none when absent or null.
    static ExternalProductSuggestion fromApi(const Json& json);
    bool operator==(const ExternalProductSuggestion&) const = default;
};

// What the outside product data knows of one barcode.
struct ExternalProductInfo {
    std::optional<std::string> name{};
    std::optional<std::string> imageUrl{};

    static ExternalProductInfo fromApi(const Json& json);
    bool operator==(const ExternalProductInfo&) const = default;
};

}  // namespace nelvo
