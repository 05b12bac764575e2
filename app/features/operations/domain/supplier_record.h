#pragma once

#include "core/json/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// A product a supplier supplies, with the supplier's own codes and terms for it.
struct SupplierProductLinkRecord {
    std::string storeProductId{};
    std::optional<std::string> storeProductVariantId{};
    std::optional<std::string> productName{};
    std::optional<std::string> variantName{};
    std::optional<std::string> supplierSku{};
    std::optional<std::string> supplierBarcode{};
    std::optional<std::string> currencyCode{};
    // Only the boolean true makes a link preferred.
    bool isPreferred = false;
    std::optional<std::int64_t> leadTimeDays{};
    double minOrderQuantity = 0;
    double lastPurchaseCost = 0;

    // A lead time that is neither a number nor null fails with JsonDecodeError.
    static SupplierProductLinkRecord fromApi(const Json& json);
    bool operator==(const SupplierProductLinkRecord&) const = default;
};

// A supplier of the tenant (suppliers belong to no store).
struct SupplierRecord {
    std::string id{};
    std::string name{};
    std::optional<std::string> supplierCode{};
    std::optional<std::string> companyName{};
    std::optional<std::string> contactPerson{};
    std::optional<std::string> phone{};
    std::optional<std::string> email{};
    std::optional<std::string> address{};
    std::optional<std::string> taxNumber{};
    // Only the boolean false makes a supplier inactive (0 and "0" leave it active).
    bool isActive = true;
    std::optional<std::string> defaultCurrency{};
    double balance = 0;
    std::optional<std::string> notes{};
    std::int64_t purchaseOrdersCount = 0;
    std::int64_t purchaseEntriesCount = 0;
    std::vector<SupplierProductLinkRecord> productLinks{};

    // A count that is neither a number nor null (the text "5" included) fails with JsonDecodeError.
    static SupplierRecord fromApi(const Json& json);
    bool operator==(const SupplierRecord&) const = default;
};

}  // namespace nelvo
