#pragma once

#include "core/time/date_time.h"
#include "features/customers/domain/debt_payment_record.h"
#include "features/customers/presentation/controllers/debt_change_flow.h"

#include <QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace nelvo {

// One payment as the payment sheet collected it.
struct DebtPaymentEntry {
    PosCustomer customer{};
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::int64_t amountMinor = 0;
    std::string method{};
    DateTime date{};
    // Trimmed; empty for none.
    QString note{};
};

// Records the payment against the customer's debt (DebtChangeFlow) and, once it is saved, adds it
// to the run's log through `logPayment`. Everything it needs is held by the task, so a payment
// saved after its screen closed still reaches the log. Never throws.
QCoro::Task<DebtChangeResult> saveDebtPayment(DebtChangePorts ports,
                                              std::function<void(DebtPaymentRecord)> logPayment,
                                              DebtPaymentEntry entry);

}  // namespace nelvo
