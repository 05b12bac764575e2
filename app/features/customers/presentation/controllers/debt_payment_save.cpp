/*
 * Runs a debt payment through a DebtChangeFlow and, only when the result is done, turns the entry
 * into a log record for the callback. The caller gets the flow's result either way.
 */
#include "features/customers/presentation/controllers/debt_payment_save.h"

namespace nelvo {

QCoro::Task<DebtChangeResult> saveDebtPayment(DebtChangePorts ports,
                                              std::function<void(DebtPaymentRecord)> logPayment,
                                              DebtPaymentEntry entry) {
    // The flow lives in this coroutine's frame, so it is still there while the task it started is
    // awaited.
    DebtChangeFlow flow(std::move(ports));
    QCoro::Task<DebtChangeResult> running = debtChangeResult(
        flow.recordPayment(entry.customer, entry.storeId, entry.branchId, entry.amountMinor));
    DebtChangeResult result = co_await std::move(running);
    if (result.done && logPayment) {
        DebtPaymentRecord record =
            DebtPaymentRecord::create(entry.amountMinor, entry.customer.name, entry.date);
        record.customerId = entry.customer.id;
        record.method = entry.method;
        if (!entry.note.isEmpty()) {
            record.note = entry.note.toStdString();
        }
        logPayment(std::move(record));
    }
    co_return result;
}

}  // namespace nelvo
