#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The purchasing records, read from the service's objects, from the same objects kept in the
// purchase snapshot tables, and from what the purchasing writes answer. Amounts and quantities are
// decimal major units exactly as the service sends them. None of the readers fails on a missing
// member or one of an unexpected kind.

// One line of a purchase order or a purchase entry.
struct PurchaseLineRecord {
    std::string id{};
    std::string storeProductId{};
    std::string productName{};
    std::string unitCode{};
    double orderedQuantity = 0;
    double receivedQuantity = 0;
    double unitCost = 0;
    double lineTotal = 0;
    std::optional<double> lineTotalBaseCurrency{};

    static PurchaseLineRecord fromApi(const Json& json);

    bool operator==(const PurchaseLineRecord&) const = default;
};

struct PurchaseOrderRecord {
    std::string id{};
    std::string purchaseNumber{};
    std::string status{};
    double total = 0;
    std::string branchId{};
    std::optional<std::string> branchName{};
    std::optional<std::string> supplierName{};
    std::vector<PurchaseLineRecord> lines{};

    static PurchaseOrderRecord fromApi(const Json& json);

    bool operator==(const PurchaseOrderRecord&) const = default;
};

// Goods received from a supplier, with the figures of the currency they were bought in.
struct PurchaseEntryRecord {
    std::string id{};
    std::string entryNumber{};
    std::string status{};
    double grandTotal = 0;
    std::string branchId{};
    std::optional<std::string> branchName{};
    std::optional<std::string> supplierId{};
    std::optional<std::string> supplierName{};
    std::optional<std::string> purchaseOrderNumber{};
    std::optional<std::string> currencyCode{};
    std::optional<double> exchangeRate{};
    std::optional<std::string> baseCurrencyCode{};
    std::optional<double> baseCurrencyGrandTotal{};
    // From the first of the services' line lists that is not empty (see firstAvailableLineList).
    std::vector<PurchaseLineRecord> lines{};

    static PurchaseEntryRecord fromApi(const Json& json);

    bool operator==(const PurchaseEntryRecord&) const = default;
};

struct PurchaseReturnLineRecord {
    std::string unitCode{};
    double quantity = 0;
    double unitCost = 0;
    std::optional<std::string> productName{};

    static PurchaseReturnLineRecord fromApi(const Json& json);

    bool operator==(const PurchaseReturnLineRecord&) const = default;
};

// A return made from a purchase entry; it keeps no id of its own.
struct PurchaseReturnRecord {
    std::string returnNumber{};
    std::string status{};
    std::string branchId{};
    std::optional<std::string> supplierName{};
    std::optional<std::string> purchaseEntryNumber{};
    std::vector<PurchaseReturnLineRecord> lines{};

    static PurchaseReturnRecord fromApi(const Json& json);

    bool operator==(const PurchaseReturnRecord&) const = default;
};

// The service names an entry's lines in several ways: the first of "lines", "purchase_entry_lines",
// "entry_lines", "items" and "details" that holds a non-empty list, else an empty list.
const Json& firstAvailableLineList(const Json& object);

}  // namespace nelvo
