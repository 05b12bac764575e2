/*
 * Decodes the payment breakdown and holds the day and filter rules of the payments page. The
 * decoded totals feed the average ticket. Day ranges are stored with an exclusive end, and
 * fromInclusive and lastDay convert to and from the days the user picks. Filters are values: each
 * change returns a new one.
 */
#include "features/analytics/domain/payment_breakdown.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"

namespace nelvo {

namespace strict = json_api::strict;

PaymentBreakdown PaymentBreakdown::fromJson(const Json& data) {
    // The period is checked for its type and not kept; missing or null passes.
    if (const Json* period = presentJsonMember(data, "period"); period && !period->is_string()) {
        throw JsonDecodeError("period", "must be text");
    }
    PaymentBreakdown breakdown;
    breakdown.totalAmount = strict::number(data, "total_amount");
    breakdown.totalTransactions = strict::integer(data, "total_transactions");
    breakdown.methods = strict::recordList(data, "methods", [](const Json& json) {
        return PaymentMethodStat{strict::text(json, "method"), strict::integer(json, "transaction_count"),
                                 strict::number(json, "amount"), strict::number(json, "percentage")};
    });
    return breakdown;
}

double PaymentBreakdown::averageTicket() const {
    // A total of 150 over 4 transactions gives 37.5; the test also keeps a zero count out of the
    // division.
    return totalTransactions > 0 ? totalAmount / double(totalTransactions) : 0.0;
}

std::string paymentFilterWireValue(PaymentFilterPreset preset) {
    switch (preset) {
        case PaymentFilterPreset::today:
            return "today";
        case PaymentFilterPreset::yesterday:
            return "yesterday";
        case PaymentFilterPreset::thisWeek:
            return "this_week";
        case PaymentFilterPreset::thisMonth:
            return "this_month";
        case PaymentFilterPreset::thisYear:
            return "this_year";
        case PaymentFilterPreset::custom:
            return "custom";
    }
    // Reached only by a value outside the enum.
    return "this_month";
}

// 1 to 3 March is stored as 1 and 4 March. A last day before the first is replaced by the first,
// so 10 to 8 March becomes the single day 10, stored as 10 and 11.
PaymentDayRange PaymentDayRange::fromInclusive(const QDate& first, const QDate& last) {
    return {first, (last < first ? first : last).addDays(1)};
}

QDate PaymentDayRange::lastDay() const {
    return end > start ? end.addDays(-1) : start;
}

// Moving to another preset drops the range for good, so a later return to `custom` starts without
// one; readers of a custom filter must expect an empty range.
PaymentPageFilter PaymentPageFilter::withPreset(PaymentFilterPreset next) const {
    return {next, next == PaymentFilterPreset::custom ? range : std::nullopt};
}

PaymentPageFilter PaymentPageFilter::withCustomRange(PaymentDayRange next) const {
    return {PaymentFilterPreset::custom, next};
}

}  // namespace nelvo
