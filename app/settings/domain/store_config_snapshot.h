#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// The country the shop operates in and the currency it trades in.
struct StoreConfigSnapshot {
    // Trimmed, never empty.
    std::optional<std::string> country{};
    // The configured currency trimmed, else the signed-in store's currency.
    std::optional<std::string> currency{};

    // From the tenant's settings sections (a JSON object from section name to section, or nothing
    // while they are not known) and the session. A "store_config" that is not an object counts as
    // an empty section. Codes are used as they stand, without case changes.
    static StoreConfigSnapshot resolve(const std::optional<Json>& settingsSections,
                                       const std::optional<AppSession>& session);

    std::string toString() const;
    bool operator==(const StoreConfigSnapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const StoreConfigSnapshot& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const StoreConfigSnapshot& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::StoreConfigSnapshot> {
    std::size_t operator()(const nelvo::StoreConfigSnapshot& value) const { return nelvo::hashValue(value); }
};
