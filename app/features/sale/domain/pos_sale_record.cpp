/*
 * Reads and writes the stored record of a sale and makes changed copies of it. fromJson fills the
 * fields from local JSON, with fallbacks for amounts and states, while toJson, toString and hash
 * pass the record to model_fields. copyWith leaves the present record untouched. A new field needs
 * a line in both fromJson and copyWith, since one left out there silently comes back with its
 * default value.
 */
#include "features/sale/domain/pos_sale_record.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

PosSaleRecord PosSaleRecord::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosSaleRecord s;
    s.localId = r.requiredText("localId");
    // Remote ids and numbers are optional while localId and localSaleNumber are required, so a
    // sale known only on the device can be read.
    s.remoteSaleId = r.optionalText("remoteSaleId");
    s.remoteInvoiceId = r.optionalText("remoteInvoiceId");
    s.saleNumber = r.optionalText("saleNumber");
    s.localSaleNumber = r.requiredText("localSaleNumber");
    s.invoiceNumber = r.optionalText("invoiceNumber");
    s.localInvoiceNumber = r.optionalText("localInvoiceNumber");
    s.storeId = r.requiredText("storeId");
    s.branchId = r.optionalText("branchId");
    s.customerId = r.optionalText("customerId");
    s.customerName = r.optionalText("customerName");
    // The amounts fall back on 0 one by one; none is worked out from the others or from the cart
    // snapshot.
    s.subtotalMinor = r.wholeNumber64("subtotalMinor", 0);
    s.discountTotalMinor = r.wholeNumber64("discountTotalMinor", 0);
    s.taxTotalMinor = r.wholeNumber64("taxTotalMinor", 0);
    s.feeTotalMinor = r.wholeNumber64("feeTotalMinor", 0);
    s.grandTotalMinor = r.wholeNumber64("grandTotalMinor", 0);
    s.paidTotalMinor = r.wholeNumber64("paidTotalMinor", 0);
    s.changeTotalMinor = r.wholeNumber64("changeTotalMinor", 0);
    s.dueTotalMinor = r.wholeNumber64("dueTotalMinor", 0);
    s.customerBalanceAppliedMinor = r.wholeNumber64("customerBalanceAppliedMinor", 0);
    s.debtAmountMinor = r.wholeNumber64("debtAmountMinor", 0);
    // Without these three keys a record counts as a completed offline sale that still waits for
    // sync.
    s.status = r.text("status", "completed");
    s.syncStatus = r.text("syncStatus", "pending_sync");
    s.syncSource = r.text("syncSource", "offline");
    s.payments = r.recordList<CartPayment>("payments");
    // Read as required, unlike the payments list above: a sale record is built around its cart.
    s.cartSnapshot = r.requiredRecord<PosCart>("cartSnapshot");
    s.remotePayload = r.optionalValueMap("remotePayload");
    s.soldAt = r.optionalDateTime("soldAt");
    s.syncedAt = r.optionalDateTime("syncedAt");
    return s;
}

PosSaleRecord PosSaleRecord::copyWith(const Changes& changes) const {
    // Starts from an empty record rather than a copy of this one, so each field has to be carried
    // over below.
    PosSaleRecord copy;
    // replaced serves the fields that always hold a value, applyTo those that may be empty, the
    // same ones fromJson reads as optional.
    copy.localId = replaced(localId, changes.localId);
    copy.remoteSaleId = changes.remoteSaleId.applyTo(remoteSaleId);
    copy.remoteInvoiceId = changes.remoteInvoiceId.applyTo(remoteInvoiceId);
    copy.saleNumber = changes.saleNumber.applyTo(saleNumber);
    copy.localSaleNumber = replaced(localSaleNumber, changes.localSaleNumber);
    copy.invoiceNumber = changes.invoiceNumber.applyTo(invoiceNumber);
    copy.localInvoiceNumber = changes.localInvoiceNumber.applyTo(localInvoiceNumber);
    copy.storeId = replaced(storeId, changes.storeId);
    copy.branchId = changes.branchId.applyTo(branchId);
    copy.customerId = changes.customerId.applyTo(customerId);
    copy.customerName = changes.customerName.applyTo(customerName);
    // Each amount changes on its own. Passing a new paid amount does not adjust due, change or
    // debt, so related figures must be given together.
    copy.subtotalMinor = replaced(subtotalMinor, changes.subtotalMinor);
    copy.discountTotalMinor = replaced(discountTotalMinor, changes.discountTotalMinor);
    copy.taxTotalMinor = replaced(taxTotalMinor, changes.taxTotalMinor);
    copy.feeTotalMinor = replaced(feeTotalMinor, changes.feeTotalMinor);
    copy.grandTotalMinor = replaced(grandTotalMinor, changes.grandTotalMinor);
    copy.paidTotalMinor = replaced(paidTotalMinor, changes.paidTotalMinor);
    copy.changeTotalMinor = replaced(changeTotalMinor, changes.changeTotalMinor);
    copy.dueTotalMinor = replaced(dueTotalMinor, changes.dueTotalMinor);
    copy.customerBalanceAppliedMinor =
        replaced(customerBalanceAppliedMinor, changes.customerBalanceAppliedMinor);
    copy.debtAmountMinor = replaced(debtAmountMinor, changes.debtAmountMinor);
    copy.status = replaced(status, changes.status);
    // The sync fields are independent too: a new syncStatus does not set syncedAt.
    copy.syncStatus = replaced(syncStatus, changes.syncStatus);
    copy.syncSource = replaced(syncSource, changes.syncSource);
    copy.payments = replaced(payments, changes.payments);
    // A new snapshot does not update the store, customer or amounts held beside it in the record.
    copy.cartSnapshot = replaced(cartSnapshot, changes.cartSnapshot);
    copy.remotePayload = changes.remotePayload.applyTo(remotePayload);
    copy.soldAt = changes.soldAt.applyTo(soldAt);
    copy.syncedAt = changes.syncedAt.applyTo(syncedAt);
    return copy;
}

Json PosSaleRecord::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosSaleRecord::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosSaleRecord::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
