#pragma once

#include "core/json/json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

// Today's fiscal counts of a store.
struct FiscalDashboardSummary {
    std::int64_t sales = 0;
    std::int64_t fiscalized = 0;
    std::int64_t pending = 0;
    std::int64_t rejected = 0;
    std::int64_t needsReconciliation = 0;

    // A count that is not a number throws JsonDecodeError.
    static FiscalDashboardSummary fromJson(const Json& object);

    // The state container compares values to skip changes that change nothing.
    bool operator==(const FiscalDashboardSummary&) const = default;
};

// A fiscal record the service cannot settle alone: the tax authority may already hold the invoice.
struct FiscalReconciliationItem {
    std::string id{};
    std::optional<std::string> invoiceNumber{};
    std::optional<std::string> eisInvoiceNumber{};
    std::optional<std::string> lastError{};

    static FiscalReconciliationItem fromJson(const Json& object);

    bool operator==(const FiscalReconciliationItem&) const = default;
};

}  // namespace nelvo
