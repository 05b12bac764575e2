/*
 * Declares the value type for one device, with its stored JSON form, debug text, equality and
 * hash.
 */
#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// A device registered with the service for the user.
struct DeviceSnapshot {
    std::string id{};
    std::string deviceUuid{};
    std::string deviceName{};
    std::string appCode{};
    std::string platform{};
    // An absent text and an empty one are different values here: they compare unequal.
    std::optional<std::string> deviceModel{};
    std::optional<std::string> osVersion{};
    std::optional<std::string> appVersion{};
    std::optional<std::string> languageCode{};
    std::optional<std::string> trustStatus{};
    // Both flags start as false, which is also what fromJson takes when the stored record lacks
    // them.
    bool isRevoked = false;
    bool isCurrent = false;
    std::optional<DateTime> lastLoginAt{};
    std::optional<DateTime> lastSeenAt{};

    static DeviceSnapshot fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const DeviceSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const DeviceSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const DeviceSnapshot& value);

}  // namespace nelvo

// Lets a device be a key in unordered containers; as a specialization of a std template it stands
// outside the nelvo namespace.
template <>
struct std::hash<nelvo::DeviceSnapshot> {
    std::size_t operator()(const nelvo::DeviceSnapshot& value) const { return nelvo::hashValue(value); }
};
