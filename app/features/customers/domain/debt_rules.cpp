/*
 * Holds the debt arithmetic as stateless functions: classifying a customer's debt by age and by
 * limit, reading a typed payment, working out the debt left and building the record sent to the
 * service. Balances stay in whole minor units, and `major` turns them into hundredths-based
 * doubles only for the preview and the record. A payment typically runs from debtPaymentAmount
 * through debtPaymentAmountMinor to debtBalanceAfterPayment, whose result is the new debt
 * debtChangeRecord takes.
 */
#include "features/customers/domain/debt_rules.h"

#include "core/money/money_minor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace nelvo {
namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;

Json optionalText(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

double major(std::int64_t minor) {
    return double(minor) / 100.0;
}

}  // namespace

bool isDebtOverdue(const PosCustomer& customer, const DateTime& now) {
    // The due date is tested for presence before it is read, so the order of these conditions
    // matters.
    return customer.debtBalanceMinor > 0 && customer.debtDueDate && customer.debtDueDate->isBefore(now);
}

DebtAgingBucket debtAgingBucket(const PosCustomer& customer, const DateTime& now) {
    if (!isDebtOverdue(customer, now)) {
        return DebtAgingBucket::current;
    }
    // The due date is known to be set, since isDebtOverdue returned true. The division drops part
    // days: one hour overdue gives 0 and 30 days 23 hours gives 30, both in days1to30, while 31
    // full days moves on to days31to60.
    const std::int64_t days =
        (now.microsecondsSinceEpoch() - customer.debtDueDate->microsecondsSinceEpoch()) / kMicrosPerDay;
    if (days <= 30) {
        return DebtAgingBucket::days1to30;
    }
    if (days <= 60) {
        return DebtAgingBucket::days31to60;
    }
    if (days <= 90) {
        return DebtAgingBucket::days61to90;
    }
    return DebtAgingBucket::days90plus;
}

std::optional<DebtRiskLevel> debtRiskLevel(const PosCustomer& customer) {
    if (customer.debtBalanceMinor <= 0) {
        return std::nullopt;
    }
    // Tested before the comparisons below, where a limit of 0 would make every debt look high.
    if (customer.creditLimitMinor < 1) {
        return DebtRiskLevel::noLimit;
    }
    const double debt = double(customer.debtBalanceMinor);
    const double limit = double(customer.creditLimitMinor);
    // With a limit of 10000, a debt of 4999 is low, 5000 to 9999 is medium, and 10000 already
    // counts as high.
    if (debt < limit / 2.0) {
        return DebtRiskLevel::low;
    }
    return debt < limit ? DebtRiskLevel::medium : DebtRiskLevel::high;
}

double debtCardUtilization(const PosCustomer& customer) {
    if (customer.creditLimitMinor < 1) {
        return 0.0;
    }
    // The limit is at least 1 here, so the division is defined. A negative debt gives 0 and a debt
    // above the limit gives 1.
    return std::clamp(double(customer.debtBalanceMinor) / double(customer.creditLimitMinor), 0.0, 1.0);
}

std::optional<double> debtUtilizationRatio(const PosCustomer& customer) {
    if (customer.creditLimitMinor <= 0) {
        return std::nullopt;
    }
    // The wider cap keeps overruns visible: a debt of 12000 on a limit of 10000 gives 1.2, and one
    // of 30000 stops at 1.5.
    return std::clamp(double(customer.debtBalanceMinor) / double(customer.creditLimitMinor), 0.0, 1.5);
}

// Both bounds are inclusive: 0.75 is already a warning and 1.0 already danger.
DebtTone debtUtilizationTone(double utilization) {
    if (utilization >= 1.0) {
        return DebtTone::danger;
    }
    return utilization >= 0.75 ? DebtTone::warning : DebtTone::success;
}

std::string debtUtilizationPercentText(double utilization) {
    // Rounding can reach the next step before the tone does: 0.996 reads "100%" while
    // debtUtilizationTone still gives a warning.
    return std::to_string(std::llround(utilization * 100.0)) + "%";
}

double debtPaymentAmount(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a leading minus but no plus, so one plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text that is only partly a number: "12,5" stops at the comma and
    // counts as 0, not 12. The finite check is needed because from_chars also reads "inf" and
    // "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

std::int64_t debtPaymentAmountMinor(double amount) {
    return MoneyMinor::fromDouble(amount, 2).amountMinor();
}

double debtRemainingPreview(std::int64_t debtMinor, double amount) {
    const double debt = major(debtMinor);
    if (debt <= 0.0) {
        return 0.0;
    }
    // A debt above 0 keeps the clamp's bounds in order. A debt of 5000 with 20 paid previews 30; a
    // negative amount leaves the full debt rather than raising it.
    return std::clamp(debt - amount, 0.0, debt);
}

std::int64_t debtBalanceAfterPayment(std::int64_t debtMinor, std::int64_t amountMinor) {
    if (debtMinor <= 0) {
        return 0;
    }
    // Paying 7000 on a debt of 5000 gives -2000, held at 0.
    return std::clamp<std::int64_t>(debtMinor - amountMinor, 0, debtMinor);
}

Json debtChangeRecord(const PosCustomer& customer, const std::string& storeId,
                      const std::optional<std::string>& branchId, DebtChangeKind kind,
                      std::int64_t newDebtMinor) {
    // A write-off ignores newDebtMinor and drops the due date; a payment keeps the due date the
    // customer had.
    const bool writeOff = kind == DebtChangeKind::writeOff;
    Json record = Json::object();
    record["store_id"] = storeId;
    record["branch_id"] = optionalText(branchId);
    record["name"] = customer.name;
    record["phone"] = optionalText(customer.phone);
    record["email"] = optionalText(customer.email);
    record["reference_code"] = optionalText(customer.referenceCode);
    record["credit_limit"] = major(customer.creditLimitMinor);
    record["prepaid_balance"] = major(customer.prepaidBalanceMinor);
    record["debt_balance"] = writeOff ? 0.0 : major(newDebtMinor);
    record["credit_days"] = customer.creditDays ? Json(*customer.creditDays) : Json(nullptr);
    // The stored due date reads back in local time; the service gets the same instant with its zone,
    // so a till in another time zone cannot move it.
    record["debt_due_date"] = !writeOff && customer.debtDueDate
                                  ? Json(customer.debtDueDate->toUtc().toIso8601String())
                                  : Json(nullptr);
    record["is_active"] = customer.isActive;
    record["notes"] = optionalText(customer.notes);
    record["preferred_locale"] = optionalText(customer.preferredLocale);
    record["preferred_currency"] = optionalText(customer.preferredCurrency);
    return record;
}

}  // namespace nelvo
