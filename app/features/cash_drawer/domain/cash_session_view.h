#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One movement of cash into or out of an open session: "pay_in", "pay_out" or "drop".
struct CashMovementView {
    std::string type;
    double amount = 0;
    std::optional<std::string> reason;

    // Throws JsonDecodeError when "reason" is neither text nor null.
    static CashMovementView fromJson(const Json& json);
    bool operator==(const CashMovementView&) const = default;
};

// The cash a session's movements put into and took out of the drawer, per kind (any type other
// than "pay_in" and "pay_out" counts as a drop).
struct CashMovementTotals {
    double payIn = 0;
    double payOut = 0;
    double drops = 0;

    static CashMovementTotals of(const std::vector<CashMovementView>& movements);
    bool operator==(const CashMovementTotals&) const = default;
};

// One shift of one drawer as the service answers it. Amounts are major units; the variance is the
// service's own figure, never computed here.
struct CashSessionView {
    std::string id;
    std::string status;
    double openingFloat = 0;
    std::optional<DateTime> openedAt;
    std::optional<DateTime> closedAt;
    std::optional<double> countedCash;
    std::optional<double> expectedCash;
    std::optional<double> variance;
    std::optional<Json> summary;
    std::vector<CashMovementView> movements;
    std::optional<std::string> reviewStatus;
    std::optional<std::string> openedByName;

    bool isOpen() const { return status == "open"; }
    bool awaitsReview() const { return reviewStatus && *reviewStatus == "pending"; }

    // Throws JsonDecodeError for an answer without a non-empty "id" (a number counts as its
    // decimal text), and for a "review_status", "review_note" or movement "reason" that is neither
    // text nor null.
    static CashSessionView fromJson(const Json& json);
    bool operator==(const CashSessionView&) const = default;
};

// The number rule of the cash answers: a JSON number as it is; anything else written as text
// (a missing value as empty text) and read as a decimal number; none when that text is not a
// finite number.
std::optional<double> cashNumber(const Json* value);

}  // namespace nelvo
