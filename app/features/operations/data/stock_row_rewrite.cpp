/*
 * Maps an inventory payload to the changeable figures of a stock row, either as a partial
 * companion for a column update or as a change made in place on a loaded row. The in-place form
 * goes through the companion, so both read every column the same way.
 */
#include "features/operations/data/stock_row_rewrite.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"

namespace nelvo {
namespace {

double numberOf(const Json& payload, std::string_view key) {
    return json_api::realOrZero(payload, key);
}

}  // namespace

db::InventorySnapshotEntriesCompanion stockFiguresFromPayload(const Json& payload, const DateTime& now) {
    db::InventorySnapshotEntriesCompanion figures{
        .onHandQuantity = numberOf(payload, "on_hand_quantity"),
        .availableQuantity = numberOf(payload, "available_quantity"),
        .reorderLevel = numberOf(payload, "reorder_level"),
        .minimumLevel = numberOf(payload, "minimum_level"),
        .payloadJson = payload.dump(),
        .updatedAt = now,
        .syncStatus = std::string("synced")};
    // A missing status leaves the column unset, a null one sets it to empty text, and another
    // value is stored in its text form.
    if (const Json* status = findJsonMember(payload, "status")) {
        figures.status = status->is_null() ? std::string() : json_api::textForm(*status);
    }
    return figures;
}

void rewriteStockRowFromPayload(db::InventorySnapshotEntry& row, const Json& payload, const DateTime& now) {
    const db::InventorySnapshotEntriesCompanion figures = stockFiguresFromPayload(payload, now);
    // Status is the one figure that may be unset; the others were all filled above, so their
    // value() needs no check.
    if (figures.status.isPresent()) {
        row.status = figures.status.value();
    }
    row.onHandQuantity = figures.onHandQuantity.value();
    row.availableQuantity = figures.availableQuantity.value();
    row.reorderLevel = figures.reorderLevel.value();
    row.minimumLevel = figures.minimumLevel.value();
    row.payloadJson = figures.payloadJson.value();
    row.updatedAt = figures.updatedAt.value();
    row.syncStatus = figures.syncStatus.value();
}

}  // namespace nelvo
