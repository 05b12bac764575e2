#pragma once

#include "core/json/json.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// The tenant (the shop's account with the service) of a signed-in session.
struct TenantContextSnapshot {
    std::string id{};
    std::string code{};
    std::string name{};
    std::optional<std::string> locale{};
    std::optional<std::string> currency{};
    std::optional<std::string> timezone{};

    // The local camelCase form; fromJson throws JsonDecodeError on a shape it cannot read.
    static TenantContextSnapshot fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const TenantContextSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const TenantContextSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const TenantContextSnapshot& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::TenantContextSnapshot> {
    std::size_t operator()(const nelvo::TenantContextSnapshot& value) const {
        return nelvo::hashValue(value);
    }
};
