/*
 * Decides, without touching widgets or calling the service, what a count session offers, how typed
 * input becomes a request body and which lines a filter leaves. A scan goes through three steps:
 * readCountScan parses or refuses it, PendingCountScan gives it an operation id, and countScanBody
 * puts both into the body. The pending scan and its id are the only state held between calls; they
 * stay until settle() or a different scan replaces them.
 */
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"

#include "design_system/controls/number_field_rules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace nelvo {

bool countSessionEditable(bool canManage, const std::string& status) {
    return canManage && status != "approved" && status != "cancelled";
}

// The order of the pushes is the order of the buttons. A manager with an "active" session and 0
// remaining lines gets pause, complete, cancel, viewReport; once it is "completed", which still
// counts as editable, approve, reject, cancel, viewReport.
std::vector<CountSessionAction> countSessionActions(bool canManage, const std::string& status,
                                                    std::int64_t remainingLines) {
    std::vector<CountSessionAction> actions;
    const bool editable = countSessionEditable(canManage, status);
    if (editable && status == "draft")
        actions.push_back(CountSessionAction::start);
    if (editable && status == "active")
        actions.push_back(CountSessionAction::pause);
    if (editable && status == "paused")
        actions.push_back(CountSessionAction::resume);
    if (editable && remainingLines == 0 && (status == "draft" || status == "active" || status == "paused")) {
        actions.push_back(CountSessionAction::complete);
    }
    if (canManage && (status == "completed" || status == "pending_review")) {
        actions.push_back(CountSessionAction::approve);
        actions.push_back(CountSessionAction::reject);
    }
    if (editable)
        actions.push_back(CountSessionAction::cancel);
    actions.push_back(CountSessionAction::viewReport);
    return actions;
}

Json countApprovalBody(const QString& reasonCode, const QString& note) {
    const QString code = reasonCode.trimmed();
    const QString text = note.trimmed();
    Json body = Json::object();
    body["reason_code"] = code.isEmpty() ? std::string("inventory_count_approval") : code.toStdString();
    body["note"] = text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
    return body;
}

std::optional<CountScanInput> readCountScan(const QString& codeText, const QString& quantityText) {
    CountScanInput scan;
    scan.code = codeText.trimmed().toStdString();
    const std::optional<double> quantity = parsePlainNumber(quantityText.trimmed());
    // Only unreadable or non-finite text falls back to 1. A typed 0 stays 0 and is refused below,
    // so it is not counted as one piece.
    scan.quantity = quantity && std::isfinite(*quantity) ? *quantity : 1;
    if (scan.code.empty() || !(scan.quantity > 0)) {
        return std::nullopt;
    }
    return scan;
}

const std::string& PendingCountScan::operationIdFor(const CountScanInput& scan) {
    // Must be compared before pending_ is overwritten. Code A with quantity 2 sent twice keeps one
    // id; A with quantity 3 then gets a new one.
    const bool same = pending_ && pending_->code == scan.code && pending_->quantity == scan.quantity;
    if (!same || !pendingId_) {
        pendingId_ = makeId_();
    }
    pending_ = scan;
    // The reference points into this object: settle() ends it and a different scan overwrites it,
    // so copy the id to keep it longer.
    return *pendingId_;
}

Json countScanBody(const CountScanInput& scan, const std::string& operationId) {
    Json body = Json::object();
    body["barcode"] = scan.code;
    body["quantity"] = scan.quantity;
    body["count_source"] = "scanner";
    body["operation_id"] = operationId;
    return body;
}

Json countLineBody(double countedQuantity, const std::string& countSource) {
    Json body = Json::object();
    body["counted_quantity"] = countedQuantity;
    body["count_source"] = countSource;
    return body;
}

// The result points into `lines`, which must outlive it and not be resized meanwhile.
std::vector<const InventoryCountLineRecord*> filterCountLines(
    const std::vector<InventoryCountLineRecord>& lines, const QString& query, const std::string& state) {
    const QString wanted = query.trimmed().toLower();
    const auto contains = [&wanted](const std::optional<std::string>& text) {
        return text && QString::fromStdString(*text).toLower().contains(wanted);
    };
    std::vector<const InventoryCountLineRecord*> kept;
    for (const InventoryCountLineRecord& line : lines) {
        // Without the empty check, a blank search would drop lines that have none of the five
        // texts.
        if (!wanted.isEmpty() &&
            !(contains(line.productName) || contains(line.variantName) || contains(line.sku) ||
              contains(line.primaryBarcode) || contains(line.categoryName))) {
            continue;
        }
        // An unknown state falls through to true and filters nothing, just like "all".
        const bool passes = state == "pending"                            ? !line.countedQuantity.has_value()
                            : state == "matched"                          ? line.isMatched()
                            : state == "discrepancy"                      ? line.hasDiscrepancy()
                            : state == "shortage" || state == "overstock" ? line.countState == state
                                                                          : true;
        if (passes) {
            kept.push_back(&line);
        }
    }
    // Stable, so lines sharing a position keep their incoming order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto* a, const auto* b) { return a->position < b->position; });
    return kept;
}

QString joinPresent(const std::vector<std::optional<std::string>>& parts, const QString& separator) {
    QStringList present;
    for (const auto& part : parts) {
        // Skipping both absent and empty parts avoids doubled separators: "A", none, "", "B" with
        // ", " gives "A, B".
        if (part && !part->empty()) {
            present << QString::fromStdString(*part);
        }
    }
    return present.join(separator);
}

}  // namespace nelvo
