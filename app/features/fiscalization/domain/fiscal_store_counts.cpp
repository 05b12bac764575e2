/*
 * Decodes a store's fiscal counts and the records that wait for reconciliation. A missing count
 * becomes 0.
 */
#include "features/fiscalization/domain/fiscal_store_counts.h"

#include "core/json/json_api_read.h"

namespace nelvo {

FiscalDashboardSummary FiscalDashboardSummary::fromJson(const Json& object) {
    FiscalDashboardSummary summary;
    summary.sales = json_api::wholeNumber(object, "sales", 0);
    summary.fiscalized = json_api::wholeNumber(object, "fiscalized", 0);
    summary.pending = json_api::wholeNumber(object, "pending", 0);
    summary.rejected = json_api::wholeNumber(object, "rejected", 0);
    summary.needsReconciliation = json_api::wholeNumber(object, "needs_reconciliation", 0);
    return summary;
}

// The three optional texts are trimmed. The id is read as it stands and may be empty;
// FiscalizationRepository::fetchReconciliation drops such items.
FiscalReconciliationItem FiscalReconciliationItem::fromJson(const Json& object) {
    FiscalReconciliationItem item;
    item.id = json_api::text(object, "id");
    item.invoiceNumber = json_api::trimmedText(object, "invoice_number");
    item.eisInvoiceNumber = json_api::trimmedText(object, "eis_invoice_number");
    item.lastError = json_api::trimmedText(object, "last_error");
    return item;
}

}  // namespace nelvo
