#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>

namespace nelvo {

// A store, branch, customer, sale, invoice, product, variant, tax profile or user that a document
// names. The code is read from "code", else from "customer_code".
struct DocumentPartyRef {
    std::string id{};
    std::string name{};
    std::optional<std::string> code{};
    std::optional<std::string> displayName{};
    std::optional<std::string> phone{};
    std::optional<std::string> email{};

    static DocumentPartyRef fromApi(const Json& json);
    bool operator==(const DocumentPartyRef&) const = default;
};

// Another document, as a relation or a conversion names it.
struct DocumentLinkedRef {
    std::string id{};
    std::string documentNumber{};
    std::string documentType{};
    std::string status{};

    static DocumentLinkedRef fromApi(const Json& json);
    bool operator==(const DocumentLinkedRef&) const = default;
};

}  // namespace nelvo
