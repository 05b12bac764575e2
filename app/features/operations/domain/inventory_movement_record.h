#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string>

namespace nelvo {

// One stock movement, read from a movement object of the service or from the same object kept in
// the local movement snapshot (local adjustments record "adjustment" movements, "in" or "out",
// referenced as "inventory_adjustment"). The quantity is in the movement's unit.
struct InventoryMovementRecord {
    std::string storeProductId{};
    std::string branchId{};
    std::string movementType{};
    std::string direction{};
    double quantity = 0;
    std::string unitCode{};
    std::optional<std::string> reasonCode{};
    std::optional<std::string> referenceType{};
    // Absent when missing, empty or no date.
    std::optional<DateTime> occurredAt{};

    // Never fails, whatever the members hold.
    static InventoryMovementRecord fromApi(const Json& json);
    bool operator==(const InventoryMovementRecord&) const = default;
};

}  // namespace nelvo
