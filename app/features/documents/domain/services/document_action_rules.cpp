/*
 * Decides which actions a document offers and supplies what those actions need: the JSON input of
 * a status change, the types it can be converted to, and the amount and methods of a receipt.
 * documentActionsFor combines the user's gates with the document's type, status and balance; a
 * chosen status action then goes to documentTransitionInput with the record. Types and statuses
 * are compared as exact texts, so letter case counts.
 */
#include "features/documents/domain/services/document_action_rules.h"

#include "features/documents/domain/services/document_sync_marks.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

bool oneOf(const std::string& value, std::initializer_list<const char*> options) {
    return std::any_of(options.begin(), options.end(), [&](const char* option) { return value == option; });
}

}  // namespace

// Each check appends at most one action, so the order of the checks is the order of the bar. An
// invoice in "draft" with a balance of 100 and all three gates, not refused, gives edit, confirm,
// convert, receipt, cancel, preview.
std::vector<DocumentAction> documentActionsFor(const CommercialDocumentRecord& record,
                                               const DocumentActionGates& gates) {
    const std::string& type = record.documentType;
    const std::string& status = record.status;
    const bool quoteLike = oneOf(type, {"quotation", "proforma_invoice"});
    std::vector<DocumentAction> actions;
    if (gates.manage && oneOf(status, {"draft", "sent", "accepted"})) {
        actions.push_back(DocumentAction::edit);
    }
    if (documentRefusedBeforeCreated(record)) {
        // The service holds no such document: a change of it would be refused again. Editing
        // sends it anew.
        if (gates.print) {
            actions.push_back(DocumentAction::preview);
        }
        return actions;
    }
    if (gates.approve && type == "invoice" && status == "draft") {
        actions.push_back(DocumentAction::confirm);
    }
    if (gates.manage && quoteLike && status == "draft") {
        actions.push_back(DocumentAction::markSent);
    }
    if (gates.approve && quoteLike && status == "sent") {
        actions.push_back(DocumentAction::accept);
    }
    if (gates.manage && oneOf(type, {"quotation", "proforma_invoice", "invoice"})) {
        actions.push_back(DocumentAction::convert);
    }
    if (gates.manage && type == "invoice" && record.remainingBalance > 0 &&
        !oneOf(status, {"cancelled", "voided"})) {
        actions.push_back(DocumentAction::receipt);
    }
    if (gates.manage && type == "delivery_note" && status != "delivered") {
        actions.push_back(DocumentAction::deliver);
    }
    if (gates.approve && !oneOf(status, {"cancelled", "voided", "delivered"})) {
        actions.push_back(DocumentAction::cancel);
    }
    if (gates.print) {
        actions.push_back(DocumentAction::preview);
    }
    return actions;
}

Json documentTransitionInput(DocumentAction action, const CommercialDocumentRecord& record) {
    switch (action) {
        case DocumentAction::confirm:
            return Json{{"action", "confirm"}};
        case DocumentAction::markSent:
            return Json{{"action", "send"}};
        case DocumentAction::accept:
            return Json{{"action", "accept"}};
        case DocumentAction::cancel:
            return Json{{"action", "cancel"}};
        // What was delivered before plays no part: a line of 5 with 2 already delivered sends 5,
        // not the remaining 3.
        case DocumentAction::deliver: {
            Json lines = Json::array();
            for (const DocumentLineRecord& line : record.lines) {
                lines.push_back(Json{{"document_line_id", line.id}, {"delivered_quantity", line.quantity}});
            }
            return Json{{"action", "deliver"}, {"lines", std::move(lines)}};
        }
        // Edit, convert, receipt and preview are no status changes here, so they give an empty
        // object without "action".
        default:
            return Json::object();
    }
}

// The three types handled are the ones for which documentActionsFor offers convert; another type
// gets an empty list.
std::vector<std::string> documentConversionTargets(const std::string& documentType) {
    if (documentType == "quotation") {
        return {"proforma_invoice", "invoice", "delivery_note"};
    }
    if (documentType == "proforma_invoice") {
        return {"invoice", "delivery_note"};
    }
    if (documentType == "invoice") {
        return {"delivery_note"};
    }
    return {};
}

std::optional<double> documentReceiptAmount(const std::string& text, double remainingBalance) {
    // Trimming comes first, so a text of spaces counts as empty and stands for the balance, if
    // that is above 0.
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.isEmpty()) {
        return remainingBalance > 0 ? std::optional<double>(remainingBalance) : std::nullopt;
    }
    bool ok = false;
    const double amount = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(amount) || !(amount > 0)) {
        return std::nullopt;
    }
    return amount;
}

std::string documentReceiptAmountText(double remainingBalance) {
    return QString::number(remainingBalance, 'f', 2).toStdString();
}

const std::vector<std::string>& documentReceiptMethods() {
    static const std::vector<std::string> methods{"cash", "bank", "mobile_money", "card", "mixed", "other"};
    return methods;
}

}  // namespace nelvo
