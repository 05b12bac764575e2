/*
 * Derives a stock row's status from its quantity and levels, and rounds quantities and amounts.
 */
#include "features/operations/domain/inventory_stock_status.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/money/money_minor.h"

#include <cmath>

namespace nelvo {

// The tests run from most to least severe: with minimum 5 and reorder level 10, 3 available is
// "critical", 8 is "low" and 12 gives the fallback.
std::string inventoryStockStatus(double available, double minimumLevel, double reorderLevel,
                                 const std::string& fallback) {
    if (available <= 0) {
        return "out_of_stock";
    }
    if (minimumLevel > 0 && available <= minimumLevel) {
        return "critical";
    }
    if (reorderLevel > 0 && available <= reorderLevel) {
        return "low";
    }
    return fallback;
}

std::string inventoryStockStatus(const Json& payload, const std::string& fallback) {
    const auto number = [&](std::string_view key) {
        const Json* value = findJsonMember(payload, key);
        // A missing level reads as 0, which switches its test off; a missing quantity gives
        // "out_of_stock".
        return value != nullptr ? json_api::real(*value, 0.0) : 0.0;
    };
    return inventoryStockStatus(number("available_quantity"), number("minimum_level"),
                                number("reorder_level"), fallback);
}

double roundMoneyAmount(double value) {
    return MoneyMinor::fromDouble(value).toDouble();
}

double roundStockQuantity(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace nelvo
