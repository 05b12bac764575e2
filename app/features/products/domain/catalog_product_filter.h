#pragma once

#include <optional>
#include <string>

namespace nelvo {

// What the global catalogue is browsed by; blank texts and empty ids are not sent.
struct CatalogProductFilter {
    std::string query{};
    std::string barcode{};
    std::optional<std::string> categoryId{};
    std::optional<std::string> status{};
};

}  // namespace nelvo
