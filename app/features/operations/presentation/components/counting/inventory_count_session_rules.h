#pragma once

#include "core/json/json.h"
#include "features/operations/domain/inventory_count_records.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What a session page offers, in the order it shows them.
enum class CountSessionAction { start, pause, resume, complete, approve, reject, cancel, viewReport };

// Counting and moving the session are open to a manager until it is approved or cancelled.
bool countSessionEditable(bool canManage, const std::string& status);
// The buttons for a status as last read from the service; View report always, last.
std::vector<CountSessionAction> countSessionActions(bool canManage, const std::string& status,
                                                    std::int64_t remainingLines);

// {"reason_code", "note"}: a blank code is the default approval reason, a blank note null.
Json countApprovalBody(const QString& reasonCode, const QString& note);

// A scan as typed: the code trimmed, the quantity 1 when it does not read as a number. None when
// there is nothing to send (no code, or a quantity of 0 or less).
struct CountScanInput {
    std::string code;
    double quantity = 1;
};
std::optional<CountScanInput> readCountScan(const QString& codeText, const QString& quantityText);

// The operation id of a scan that got no answer, sent again with the same scan so the service
// counts it once. Another code or quantity is another scan and gets its own id, so an answer lost
// for one scan can never swallow the next.
class PendingCountScan {
public:
    using MakeId = std::function<std::string()>;
    explicit PendingCountScan(MakeId makeId) : makeId_(std::move(makeId)) {}

    // The id to send with this scan: the pending one when it is for the same scan, else a new one.
    const std::string& operationIdFor(const CountScanInput& scan);
    // The service answered: the scan is settled.
    void settle() {
        pending_.reset();
        pendingId_.reset();
    }
    const std::optional<std::string>& pendingId() const { return pendingId_; }

private:
    MakeId makeId_;
    std::optional<CountScanInput> pending_;
    std::optional<std::string> pendingId_;
};

Json countScanBody(const CountScanInput& scan, const std::string& operationId);
Json countLineBody(double countedQuantity, const std::string& countSource);

// The lines a search and a state filter leave, by position. `query` is matched in lower case
// against the names, SKU, barcode and category; states "all", "pending" (not counted yet),
// "discrepancy", "matched", "shortage", "overstock".
std::vector<const InventoryCountLineRecord*> filterCountLines(
    const std::vector<InventoryCountLineRecord>& lines, const QString& query, const std::string& state);

// The non-empty parts joined by `separator`.
QString joinPresent(const std::vector<std::optional<std::string>>& parts, const QString& separator);

}  // namespace nelvo
