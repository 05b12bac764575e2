#pragma once

#include "features/sale/domain/pos_sale_record.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace nelvo {

// The fixed texts of the sale PDFs, picked by document language.
enum class SalePdfLabel {
    reference,
    date,
    customer,
    walkIn,
    billingTo,
    shippingTo,
    item,
    qty,
    price,
    total,
    subtotal,
    discounts,
    taxes,
    fees,
    grandTotal,
    paid,
    change,
    prepaidUsed,
    creditAmount,
    payments,
    note,
    thanks,  // ends with a blank; the store name follows
};

QString salePdfLabel(SalePdfLabel label, const QString& languageCode);
// The printed name of a payment method; a method we do not know prints as it is.
QString salePaymentLabel(const QString& method, const QString& languageCode);

struct SaleTotalsRow {
    SalePdfLabel label;
    std::int64_t amountMinor;
};
// Subtotal, discounts, taxes, fees, grand total and paid always; change, prepaid used and credit
// amount only when above 0.
std::vector<SaleTotalsRow> saleTotalsRows(const PosSaleRecord& sale);

}  // namespace nelvo
