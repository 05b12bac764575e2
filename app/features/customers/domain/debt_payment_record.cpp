/*
 * Makes a debt payment record from an amount, a customer name and a date, and gives it an id of
 * its own.
 */
#include "features/customers/domain/debt_payment_record.h"

#include <QUuid>

namespace nelvo {

DebtPaymentRecord DebtPaymentRecord::create(std::int64_t amountMinor, std::string customerName, DateTime date,
                                            const std::function<std::string()>& newId) {
    DebtPaymentRecord record;
    // An empty newId falls back to a random UUID.
    record.id = newId ? newId() : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    record.customerName = std::move(customerName);
    record.amountMinor = amountMinor;
    record.date = date;
    return record;
}

}  // namespace nelvo
