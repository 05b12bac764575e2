#pragma once

#include "core/json/json.h"

#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// How one store brands its printed documents. Members are named after their JSON keys.
struct StoreDocumentCustomization {
    bool useStoreBranding = true;
    bool showPoweredBy = true;
    std::optional<std::string> storeDisplayName{};
    std::optional<std::string> logoUrl{};
    std::optional<std::string> headerTagline{};
    std::optional<std::string> address{};
    std::optional<std::string> phone{};
    std::optional<std::string> email{};
    std::optional<std::string> website{};
    std::optional<std::string> taxIdentityLine{};
    std::optional<std::string> footerText{};
    std::optional<std::string> marketingLine{};
    std::optional<std::string> supportLine{};

    // A flag turned off, or any text that is not blank.
    bool hasExplicitValues() const;

    // Flags are off only for the JSON false; texts are trimmed, and empty ones read as none.
    static StoreDocumentCustomization fromJson(const Json& json);
    // Both flags, then each text that is not blank, in field order.
    Json toJson() const;

    std::string toString() const;
    bool operator==(const StoreDocumentCustomization&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const StoreDocumentCustomization& value) {
        return out << value.toString();
    }
};

}  // namespace nelvo
