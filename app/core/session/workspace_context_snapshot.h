#pragma once

#include "core/json/json.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// A store or a branch of the tenant. Its JSON keys are snake_case even in the local form.
struct WorkspaceContextSnapshot {
    std::string id{};
    std::optional<std::string> code{};
    std::string name{};
    std::optional<std::string> displayName{};
    std::optional<std::string> currencyCode{};
    std::optional<std::string> timezone{};
    std::optional<std::string> receiptFooter{};
    // JSON objects, or absent.
    std::optional<Json> branding{};
    std::optional<Json> taxSettings{};
    std::optional<Json> metadata{};

    // The display name, trimmed, when it is present and not blank; otherwise `name` unchanged.
    std::string resolvedName() const;

    static WorkspaceContextSnapshot fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const WorkspaceContextSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const WorkspaceContextSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const WorkspaceContextSnapshot& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::WorkspaceContextSnapshot> {
    std::size_t operator()(const nelvo::WorkspaceContextSnapshot& value) const {
        return nelvo::hashValue(value);
    }
};
