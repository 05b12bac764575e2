#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/customers/domain/pos_customer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// How long a debt has been due, counted in whole days from its due date.
enum class DebtAgingBucket { current, days1to30, days31to60, days61to90, days90plus };
inline constexpr int kDebtAgingBucketCount = 5;

// How close a customer in debt is to the credit limit, in display order.
enum class DebtRiskLevel { low, medium, high, noLimit };
inline constexpr int kDebtRiskLevelCount = 4;

enum class DebtTone { success, warning, danger };

// A debt is only ever dated by its due date: without one it is never overdue and never ages.
bool isDebtOverdue(const PosCustomer& customer, const DateTime& now);
DebtAgingBucket debtAgingBucket(const PosCustomer& customer, const DateTime& now);
// None for a customer without debt.
std::optional<DebtRiskLevel> debtRiskLevel(const PosCustomer& customer);

// The share of the limit the debt takes, 0..1; 0 without a limit.
double debtCardUtilization(const PosCustomer& customer);
// The same share allowed to run to 1.5; none without a limit.
std::optional<double> debtUtilizationRatio(const PosCustomer& customer);
DebtTone debtUtilizationTone(double utilization);
// "75%": the share times 100, rounded to a whole number.
std::string debtUtilizationPercentText(double utilization);

// The amount text of the payment sheet (plain digits, optional sign and point) as a number; text
// that is not a number counts as 0.
double debtPaymentAmount(std::string_view text);
// Hundredths, rounded half away from zero.
std::int64_t debtPaymentAmountMinor(double amount);
// The debt left after paying `amount` (major units), between 0 and the debt.
double debtRemainingPreview(std::int64_t debtMinor, double amount);
// The debt after paying `amountMinor`, between 0 and the debt: an overpayment only clears it.
std::int64_t debtBalanceAfterPayment(std::int64_t debtMinor, std::int64_t amountMinor);

enum class DebtChangeKind { payment, writeOff };

// The whole customer as the service's customer form takes it back after a payment (with the new
// debt) or a write-off (debt 0, no due date); money in major units. Codes, metadata and the
// balances the service computes are not sent.
Json debtChangeRecord(const PosCustomer& customer, const std::string& storeId,
                      const std::optional<std::string>& branchId, DebtChangeKind kind,
                      std::int64_t newDebtMinor = 0);

}  // namespace nelvo
