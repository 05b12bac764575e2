/*
 * Holds the rules behind the transfer screens: which status allows which step, how a status or
 * document type is labelled, what is wrong with each editor field, and the JSON sent to create,
 * dispatch or receive a transfer. The functions keep no state and work only from their arguments.
 * The body builders don't run the field checks, so a caller has to ask the problem functions
 * before it builds a create body.
 */
#include "features/operations/domain/transfer_forms.h"

#include "features/operations/domain/purchase_editor_form.h"

#include <QString>

#include <algorithm>
#include <cctype>

namespace nelvo {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so the lambda takes each char as
    // unsigned char first.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A missing id and an empty one count the same; an id of spaces alone counts as filled.
bool blank(const std::optional<std::string>& value) {
    return !value || value->empty();
}

}  // namespace

// Dispatch and receive accept separate statuses, so no status allows both. "Pending" is lowered to
// "pending" and may be dispatched; an unknown status allows neither.
bool transferCanDispatch(std::string_view status) {
    const std::string value = lower(status);
    return value == "pending" || value == "draft";
}

bool transferCanReceive(std::string_view status) {
    const std::string value = lower(status);
    return value == "in_transit" || value == "dispatched";
}

TransferStatusLabel transferStatusLabel(std::string_view status) {
    const std::string value = lower(status);
    using L = TransferStatusLabel;
    if (value == "pending")
        return L::pending;
    if (value == "draft")
        return L::draft;
    if (value == "in_transit")
        return L::inTransit;
    if (value == "dispatched")
        return L::dispatched;
    if (value == "cancelled")
        return L::cancelled;
    if (value == "rejected")
        return L::rejected;
    if (value == "received")
        return L::received;
    if (value == "completed")
        return L::completed;
    // Reached by an unknown or empty status; the match is on the whole text, so surrounding spaces
    // also lead here.
    return L::other;
}

TransferStatusTone transferStatusTone(std::string_view status) {
    switch (transferStatusLabel(status)) {
        case TransferStatusLabel::inTransit:
        case TransferStatusLabel::dispatched:
            return TransferStatusTone::inProgress;
        case TransferStatusLabel::cancelled:
        case TransferStatusLabel::rejected:
            return TransferStatusTone::failed;
        case TransferStatusLabel::received:
        case TransferStatusLabel::completed:
            return TransferStatusTone::success;
        // Takes pending, draft and other, so an unknown status has the waiting tone. A label added
        // to the enum also lands here until it gets a case.
        default:
            return TransferStatusTone::waiting;
    }
}

std::optional<std::string> plainDocumentTypeLabel(std::string_view documentType) {
    // Unlike the statuses, the type is compared as it stands, case included. "purchase_order"
    // comes out as "purchase order".
    if (documentType == "stock_transfer_note") {
        return std::nullopt;
    }
    std::string text(documentType);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

TransferFieldProblem transferSourceProblem(const TransferEditorInput& input) {
    return blank(input.fromBranchId) ? TransferFieldProblem::required : TransferFieldProblem::none;
}

TransferFieldProblem transferDestinationProblem(const TransferEditorInput& input) {
    if (blank(input.toBranchId)) {
        return TransferFieldProblem::required;
    }
    // Reached only with a destination filled in, so two empty branches report required, not
    // sameBranch.
    return input.toBranchId == input.fromBranchId ? TransferFieldProblem::sameBranch
                                                  : TransferFieldProblem::none;
}

TransferFieldProblem transferProductProblem(const TransferEditorInput& input) {
    return blank(input.productId) ? TransferFieldProblem::required : TransferFieldProblem::none;
}

// Empty or blank text and a parsed number of 0 or less both give invalidQuantity; text that
// parseDecimalText can't read gives notANumber. So "" and "0" share one problem.
TransferFieldProblem transferQuantityProblem(const TransferEditorInput& input) {
    const QString text = QString::fromStdString(input.quantityText).trimmed();
    if (text.isEmpty()) {
        return TransferFieldProblem::invalidQuantity;
    }
    const std::optional<double> quantity = parseDecimalText(input.quantityText);
    if (!quantity) {
        return TransferFieldProblem::notANumber;
    }
    return *quantity > 0 ? TransferFieldProblem::none : TransferFieldProblem::invalidQuantity;
}

Json createTransferBody(const TransferEditorInput& input) {
    Json body = Json::object();
    body["store_id"] = input.storeId;
    body["from_branch_id"] = input.fromBranchId.value_or(std::string());
    body["to_branch_id"] = input.toBranchId.value_or(std::string());
    const QString notes = QString::fromStdString(input.notes).trimmed();
    // Notes of spaces alone are sent as null; other notes are sent trimmed.
    body["notes"] = notes.isEmpty() ? Json(nullptr) : Json(notes.toStdString());
    Json line = Json::object();
    line["store_product_id"] = input.productId.value_or(std::string());
    line["unit_code"] = input.productUnitCode ? Json(*input.productUnitCode) : Json(nullptr);
    // Text that doesn't parse becomes 0, a value transferQuantityProblem would have refused.
    line["requested_quantity"] = parseDecimalText(input.quantityText).value_or(0);
    body["lines"] = Json::array({std::move(line)});
    return body;
}

Json dispatchTransferBody(const StockTransferRecord& transfer) {
    Json lines = Json::array();
    for (const StockTransferLineRecord& line : transfer.lines) {
        Json object = Json::object();
        object["id"] = line.id;
        // Each line goes out with its full requested quantity; the record is the only source, so a
        // partial dispatch can't be expressed here.
        object["dispatched_quantity"] = line.requestedQuantity;
        lines.push_back(std::move(object));
    }
    Json body = Json::object();
    body["lines"] = std::move(lines);
    return body;
}

Json receiveTransferBody(const StockTransferRecord& transfer) {
    Json lines = Json::array();
    for (const StockTransferLineRecord& line : transfer.lines) {
        Json object = Json::object();
        object["id"] = line.id;
        // Receiving confirms what was dispatched, not what was requested: 10 requested and 8
        // dispatched sends 8.
        object["received_quantity"] = line.dispatchedQuantity;
        lines.push_back(std::move(object));
    }
    Json body = Json::object();
    body["lines"] = std::move(lines);
    return body;
}

}  // namespace nelvo
