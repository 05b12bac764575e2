#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nelvo {

// The signed-in user, with the role and permission codes that access control reads.
struct UserProfileSnapshot {
    std::string id{};
    std::string name{};
    std::string username{};
    std::string email{};
    std::optional<std::string> phone{};
    std::string locale{};
    std::string timezone{};
    bool mustChangePassword = false;
    bool isActive = true;
    bool isLocked = false;
    std::optional<DateTime> lastLoginAt{};
    std::vector<std::string> roleCodes{};
    std::vector<std::string> permissionCodes{};

    static UserProfileSnapshot fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const UserProfileSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const UserProfileSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const UserProfileSnapshot& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::UserProfileSnapshot> {
    std::size_t operator()(const nelvo::UserProfileSnapshot& value) const { return nelvo::hashValue(value); }
};
