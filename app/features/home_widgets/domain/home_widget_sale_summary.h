#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/sale/domain/cart_payment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One sale line as the home widgets count it.
struct HomeWidgetSaleLine {
    std::string productId{};
    std::string productName{};
    double quantity = 1;
    std::int64_t unitPriceMinor = 0;
    std::int64_t costMinor = 0;
    std::optional<std::string> image{};
    bool operator==(const HomeWidgetSaleLine&) const = default;
};

// What the home widgets take from one of today's sales.
struct HomeWidgetSaleSummary {
    std::int64_t grandTotalMinor = 0;
    std::optional<DateTime> soldAt{};
    std::vector<CartPayment> payments{};
    std::vector<HomeWidgetSaleLine> lines{};
    bool operator==(const HomeWidgetSaleSummary&) const = default;
};

// The summary of a sale in its stored JSON form, each member read by the rule the sale's own
// decoding has for it (a wrong kind throws as it does there). Members the summary does not use are
// not looked at.
HomeWidgetSaleSummary homeWidgetSaleSummaryFromJson(const Json& sale);

}  // namespace nelvo
