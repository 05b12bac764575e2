#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/commercial_document_record.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The buttons of a document's action bar, in the bar's order.
enum class DocumentAction { edit, confirm, markSent, accept, convert, receipt, deliver, cancel, preview };

// What the signed-in user may do with documents: manage, approve, print.
struct DocumentActionGates {
    bool manage = false;
    bool approve = false;
    bool print = false;
};

// The buttons shown for a record and the user's gates.
std::vector<DocumentAction> documentActionsFor(const CommercialDocumentRecord& record,
                                               const DocumentActionGates& gates);
// The input of a status action (confirm, send, accept, deliver, cancel); delivering sends every
// line's ordered quantity as delivered.
Json documentTransitionInput(DocumentAction action, const CommercialDocumentRecord& record);
// The conversion targets offered for a document type, in order.
std::vector<std::string> documentConversionTargets(const std::string& documentType);

// The amount a receipt is issued for: empty text means the whole balance; a text that reads as a
// number above 0 that number; anything else (blank signs, 0, a negative amount, letters) none,
// which the dialog refuses.
std::optional<double> documentReceiptAmount(const std::string& text, double remainingBalance);
// The amount field's start: the balance with exactly two decimals.
std::string documentReceiptAmountText(double remainingBalance);
// The payment methods of the receipt dialog, in the order offered.
const std::vector<std::string>& documentReceiptMethods();

}  // namespace nelvo
