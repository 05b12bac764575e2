#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>

namespace nelvo {

// The stock of one product, or of one variant, in one branch, read from a stock object of the
// service or from the same object kept in the local stock snapshot. Quantities are in the
// product's base unit; averageCost and inventoryValue are major units as the service sends them.
// A row without variant id and variant name is its product's product-level row in that branch.
struct InventoryStockRecord {
    std::string id{};
    std::string storeProductId{};
    std::string branchId{};
    std::string productName{};
    std::string status = "healthy";
    std::optional<std::string> branchName{};
    std::optional<std::string> sku{};
    std::optional<std::string> barcode{};
    std::optional<std::string> categoryName{};
    std::optional<std::string> storeProductVariantId{};
    std::optional<std::string> variantName{};
    std::optional<std::string> baseUnitCode{};
    double onHandQuantity = 0;
    double availableQuantity = 0;
    double inTransitQuantity = 0;
    double pendingReceiptQuantity = 0;
    double damagedQuantity = 0;
    double reorderLevel = 0;
    double reorderQuantity = 0;
    double minimumLevel = 0;
    std::optional<double> preferredLevel{};
    std::optional<double> maximumLevel{};
    double averageCost = 0;
    double inventoryValue = 0;

    // Never fails: a missing key, null or a nested value of the wrong kind gives the field's
    // default, and numbers written as text are read as numbers.
    static InventoryStockRecord fromApi(const Json& json);

    // "low", "critical" and "out_of_stock" count as low stock (exact, case-sensitive).
    bool isLow() const;

    bool operator==(const InventoryStockRecord&) const = default;
};

}  // namespace nelvo
