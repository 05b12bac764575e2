#pragma once

#include "core/json/json.h"
#include "core/session/device_snapshot.h"
#include "core/time/date_time.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// A server-side session of the user.
struct SessionRecordSnapshot {
    std::string id{};
    std::string scope{};
    std::string status{};
    bool isCurrent = false;
    bool isImpersonated = false;
    std::optional<std::string> registeredDeviceId{};
    std::optional<std::string> supportAccessGrantId{};
    std::optional<DateTime> startedAt{};
    std::optional<DateTime> lastActivityAt{};
    std::optional<DateTime> expiresAt{};
    std::optional<DateTime> revokedAt{};
    std::optional<std::string> revocationReason{};
    std::optional<DeviceSnapshot> device{};

    static SessionRecordSnapshot fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const SessionRecordSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SessionRecordSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const SessionRecordSnapshot& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::SessionRecordSnapshot> {
    std::size_t operator()(const nelvo::SessionRecordSnapshot& value) const {
        return nelvo::hashValue(value);
    }
};
