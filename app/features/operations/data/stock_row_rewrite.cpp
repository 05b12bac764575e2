#include "features/operations/data/stock_row_rewrite.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "features/operations/domain/operations_json_read.h"

namespace nelvo {
namespace {

double numberOf(const Json& payload, std::string_view key) {
    return operations_json::number(payload, key);
}

}  // namespace

void rewriteStockRowFromPayload(db::InventorySnapshotEntry& row, const Json& payload, const DateTime& now) {
    if (const Json* status = findJsonMember(payload, "status")) {
        row.status = status->is_null() ? std::string() : json_api::textForm(*status);
    }
    row.onHandQuantity = numberOf(payload, "on_hand_quantity");
    row.availableQuantity = numberOf(payload, "available_quantity");
    row.reorderLevel = numberOf(payload, "reorder_level");
    row.minimumLevel = numberOf(payload, "minimum_level");
    row.payloadJson = payload.dump();
    row.updatedAt = now;
    row.syncStatus = "synced";
}

}  // namespace nelvo
