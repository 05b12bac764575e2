#include "features/analytics/domain/payment_breakdown.h"

#include "core/json/json_decode_error.h"
#include "features/analytics/domain/strict_json.h"

namespace nelvo {

using namespace analytics_json;

PaymentBreakdown PaymentBreakdown::fromJson(const Json& data) {
    if (const Json* period = present(data, "period"); period && !period->is_string()) {
        throw JsonDecodeError("period", "must be text");
    }
    PaymentBreakdown breakdown;
    breakdown.totalAmount = strictReal(data, "total_amount");
    breakdown.totalTransactions = strictWhole(data, "total_transactions");
    breakdown.methods = strictList<PaymentMethodStat>(data, "methods", [](const Json& json) {
        return PaymentMethodStat{strictText(json, "method"), strictWhole(json, "transaction_count"),
                                 strictReal(json, "amount"), strictReal(json, "percentage")};
    });
    return breakdown;
}

double PaymentBreakdown::averageTicket() const {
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
    return "this_month";
}

PaymentDayRange PaymentDayRange::fromInclusive(const QDate& first, const QDate& last) {
    return {first, (last < first ? first : last).addDays(1)};
}

QDate PaymentDayRange::lastDay() const {
    return end > start ? end.addDays(-1) : start;
}

PaymentPageFilter PaymentPageFilter::withPreset(PaymentFilterPreset next) const {
    return {next, next == PaymentFilterPreset::custom ? range : std::nullopt};
}

PaymentPageFilter PaymentPageFilter::withCustomRange(PaymentDayRange next) const {
    return {PaymentFilterPreset::custom, next};
}

}  // namespace nelvo
