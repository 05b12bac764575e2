/*
 * Turns a stored sale back from its local JSON map into a record, and leaves writing, the text
 * form and the hash to the shared model_fields helpers. All reads go through one LocalJsonReader,
 * which is given the model name with the map. The keys are spelled out here, so they have to match
 * the ones toJson writes or a stored sale loses values when it is read again.
 */
#include "features/pos_core/domain/pos_sale_record.h"

#include "features/pos_core/domain/local_json_reader.h"

namespace nelvo {

PosSaleRecord PosSaleRecord::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosSaleRecord s;
    // The local id, local sale number, store and cart snapshot are read as required, while the
    // remote ids and numbers are optional, so a sale that has no remote counterpart yet can still
    // be read.
    s.localId = r.requiredText("localId");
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
    // Each amount is already a whole number of minor units and is read as such, without scaling; 0
    // is the fallback.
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
    // These fallbacks describe a finished sale made offline that still waits to be synced.
    s.status = r.text("status", "completed");
    s.syncStatus = r.text("syncStatus", "pending_sync");
    s.syncSource = r.text("syncSource", "offline");
    s.payments = r.recordList<CartPayment>("payments");
    s.cartSnapshot = r.requiredRecord<PosCart>("cartSnapshot");
    s.remotePayload = r.optionalValueMap("remotePayload");
    s.soldAt = r.optionalDateTime("soldAt");
    s.syncedAt = r.optionalDateTime("syncedAt");
    return s;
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
