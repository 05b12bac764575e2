#pragma once

#include "core/json/json.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// How one payment method took its share of the period's sales. Amounts are reals in major units
// as the service sends them; the share is in percent.
struct PaymentMethodStat {
    std::string method{};
    std::int64_t transactionCount = 0;
    double amount = 0;
    double percentage = 0;
    bool operator==(const PaymentMethodStat&) const = default;
};

// The payment breakdown of a period. Decoding is strict: a missing or null member takes its
// default, a member of another kind (a count sent as 3.0) throws JsonDecodeError.
struct PaymentBreakdown {
    double totalAmount = 0;
    std::int64_t totalTransactions = 0;
    std::vector<PaymentMethodStat> methods{};

    static PaymentBreakdown fromJson(const Json& data);
    // The average ticket; 0 without transactions.
    double averageTicket() const;
    bool operator==(const PaymentBreakdown&) const = default;
};

// The period presets of the payments page, in the order of its chips.
enum class PaymentFilterPreset { today, yesterday, thisWeek, thisMonth, thisYear, custom };

inline constexpr PaymentFilterPreset kPaymentFilterPresets[] = {
    PaymentFilterPreset::today,     PaymentFilterPreset::yesterday, PaymentFilterPreset::thisWeek,
    PaymentFilterPreset::thisMonth, PaymentFilterPreset::thisYear,  PaymentFilterPreset::custom};

// "today", "yesterday", "this_week", "this_month", "this_year", "custom".
std::string paymentFilterWireValue(PaymentFilterPreset preset);

// Calendar days from `start` to `end`, the end exclusive (the day after the last chosen day).
// Days, not instants: a range across a clock change still ends on the right day.
struct PaymentDayRange {
    QDate start{};
    QDate end{};
    bool operator==(const PaymentDayRange&) const = default;

    // From the first and the last chosen day (both included).
    static PaymentDayRange fromInclusive(const QDate& first, const QDate& last);
    // The last chosen day: the day before the end, or the start when the end is not after it.
    QDate lastDay() const;
};

// The payments page's period: a preset, and a range only with `custom`. Every change makes a new
// filter and counts as a change.
struct PaymentPageFilter {
    PaymentFilterPreset preset = PaymentFilterPreset::thisMonth;
    std::optional<PaymentDayRange> range{};

    // Keeps the range only when the new preset is `custom`.
    PaymentPageFilter withPreset(PaymentFilterPreset next) const;
    PaymentPageFilter withCustomRange(PaymentDayRange next) const;
};

}  // namespace nelvo
