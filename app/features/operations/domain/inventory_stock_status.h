#pragma once

#include "core/json/json.h"

#include <string>

namespace nelvo {

// The status of a stock row from its available quantity and levels: "out_of_stock" at or below 0,
// "critical" at or below a minimum level, "low" at or below a reorder level, else `fallback`.
// A level of 0 or less switches its test off.
std::string inventoryStockStatus(double available, double minimumLevel, double reorderLevel,
                                 const std::string& fallback = "healthy");

// The same read from a stock object's "available_quantity", "minimum_level" and "reorder_level".
std::string inventoryStockStatus(const Json& payload, const std::string& fallback = "healthy");

// A quantity as the stock rows keep it: three decimals.
double roundStockQuantity(double value);
// A major-unit amount as the stock rows keep it: two decimals.
double roundMoneyAmount(double value);

}  // namespace nelvo
