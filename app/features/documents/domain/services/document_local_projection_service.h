#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/documents/domain/models/commercial_document_record.h"

#include <functional>
#include <string>

namespace nelvo {

// The record a document has after a change made on the device, before the service sees the
// change. Nothing here reads or writes anything: each operation takes the current record and the
// screen's payload and gives a new record, which carries "local_only" and "pending_sync" in its
// metadata. Money is recomputed in hundredths with currency exponent 2.
class DocumentLocalProjectionService {
public:
    using IdGenerator = std::function<std::string()>;

    // The clock gives "now" (local time); the generator the ids of new lines, print logs and
    // activities (UUID version 4 text unless a test gives another).
    explicit DocumentLocalProjectionService(const Clock& clock = SystemClock::shared(),
                                            IdGenerator newId = {});

    // A new "draft" numbered "LOCAL-..." from the editor's payload; a blank "currency_code" takes
    // the default currency.
    CommercialDocumentRecord stageCreate(const std::string& defaultCurrency, const std::string& localId,
                                         const Json& payload) const;
    // Lines and totals rebuilt from the payload; a key absent, null or unreadable keeps the old
    // value, and what was paid stays.
    CommercialDocumentRecord stageUpdate(const CommercialDocumentRecord& current, const Json& payload) const;

    // The status an action leads to, from any status; an unknown action keeps it.
    static std::string transitionStatus(const std::string& status, const std::string& action);
    // The status step of "action", its time stamp, and for deliveries the delivered quantities
    // named in "lines"; totals are not recomputed.
    CommercialDocumentRecord stageTransition(const CommercialDocumentRecord& current,
                                             const Json& payload) const;
    // A new paid "receipt" of "amount_paid" for the invoice, pointing to it by its source id.
    CommercialDocumentRecord stageReceipt(const CommercialDocumentRecord& invoice,
                                          const std::string& receiptLocalId, const Json& payload) const;
    // The invoice after the payment: paid and remaining never below 0, its payment status again.
    CommercialDocumentRecord applyReceiptToInvoice(const CommercialDocumentRecord& invoice,
                                                   const Json& payload) const;
    // A new "draft" of "target_type" (default "invoice") copying the source's lines and money.
    CommercialDocumentRecord stageConversion(const std::string& targetLocalId, const Json& payload,
                                             const CommercialDocumentRecord& source) const;
    // A print, share, export or preview logged; only "printed" and "reprinted" count as prints.
    CommercialDocumentRecord stagePrint(const CommercialDocumentRecord& current, const Json& payload) const;

private:
    DateTime now() const;

    const Clock& clock_;
    IdGenerator newId_;
};

}  // namespace nelvo
