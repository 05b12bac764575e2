#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// One registered passkey of the user, as the security screens list it. Never stored locally, so it
// has a JSON writer only.
struct PasskeyCredentialSnapshot {
    std::string id{};
    std::string name{};
    std::optional<std::string> authenticator{};
    std::optional<DateTime> createdAt{};
    std::optional<DateTime> lastUsedAt{};

    Json toJson() const;

    std::string toString() const;
    bool operator==(const PasskeyCredentialSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const PasskeyCredentialSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const PasskeyCredentialSnapshot& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::PasskeyCredentialSnapshot> {
    std::size_t operator()(const nelvo::PasskeyCredentialSnapshot& value) const {
        return nelvo::hashValue(value);
    }
};
