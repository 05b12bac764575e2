/*
 * Turns JSON objects for movements, reorder suggestions and branches into table rows, and keeps
 * the stored suggestion of one stock row matched to that row. The three row builders touch no
 * database; syncReorderSuggestionForStock does the reading and writing and builds its row through
 * reorderSuggestionRow. It works on the caller's connection, so its delete or upsert belongs to
 * whatever transaction is open there.
 */
#include "features/operations/data/inventory_activity_rows.h"

#include "core/json/json_api_read.h"
#include "core/json/json_text.h"
#include "features/operations/domain/local_reorder_suggestion.h"

namespace nelvo {
namespace {

using json_api::member;
using json_api::objectMember;
using json_api::realOrZero;

// Where trimmedText yields no value the result is an empty string, so callers need only one
// empty() test.
std::string trimmedOrEmpty(const Json& object, std::string_view key) {
    return json_api::trimmedText(member(object, key)).value_or("");
}

}  // namespace

db::InventoryMovementSnapshotEntriesCompanion inventoryMovementRow(const Json& movement,
                                                                   const std::string& storeId,
                                                                   const DateTime& now) {
    return db::InventoryMovementSnapshotEntriesCompanion{
        .id = json_api::text(movement, "id"),
        .storeId = json_api::text(movement, "store_id", storeId),
        .branchId = json_api::text(movement, "branch_id"),
        .inventoryStockId = json_api::text(movement, "inventory_stock_id"),
        .storeProductId = json_api::text(movement, "store_product_id"),
        .movementType = json_api::text(movement, "movement_type"),
        .direction = json_api::text(movement, "direction"),
        .occurredAt = json_api::date(member(movement, "occurred_at")),
        .payloadJson = storedJsonText(movement),
        .updatedAt = now,
    };
}

// The stock row's id becomes the suggestion's key, so a later suggestion for the same stock row
// replaces the earlier one on upsert. The store comes from the argument, not from the suggestion.
db::ReorderSuggestionSnapshotEntriesCompanion reorderSuggestionRow(const Json& suggestion,
                                                                   const std::string& storeId,
                                                                   const DateTime& now) {
    const Json& product = objectMember(suggestion, "product");
    return db::ReorderSuggestionSnapshotEntriesCompanion{
        .id = json_api::text(suggestion, "inventory_stock_id"),
        .storeId = storeId,
        .branchId = json_api::text(objectMember(suggestion, "branch"), "id"),
        .productId = json_api::text(product, "id"),
        .productName = json_api::text(product, "name"),
        .status = json_api::text(suggestion, "status"),
        .suggestedQuantity = realOrZero(suggestion, "suggested_quantity"),
        .supplierName = json_api::optionalText(objectMember(suggestion, "supplier"), "name"),
        .payloadJson = storedJsonText(suggestion),
        .updatedAt = now,
    };
}

db::BranchSnapshotEntriesCompanion branchRow(const Json& branch, const DateTime& now) {
    return db::BranchSnapshotEntriesCompanion{
        .id = json_api::text(branch, "id"),
        .storeId = json_api::text(branch, "store_id"),
        .name = json_api::text(branch, "name"),
        .code = json_api::optionalText(branch, "code"),
        .payloadJson = storedJsonText(branch),
        .updatedAt = now,
    };
}

void syncReorderSuggestionForStock(SqlConnection& connection, const db::AppDatabaseBase& tables,
                                   const Json& stock, const DateTime& now) {
    const std::string stockId = trimmedOrEmpty(stock, "id");
    const std::string storeId = trimmedOrEmpty(stock, "store_id");
    const std::string branchId = trimmedOrEmpty(stock, "branch_id");
    if (stockId.empty() || storeId.empty() || branchId.empty()) {
        return;
    }
    const auto& table = tables.reorderSuggestionSnapshotEntries();
    // A stock row that no longer needs reordering ends here: its suggestion is deleted by stock id
    // and none is derived.
    if (!stockStatusNeedsReorder(json_api::text(stock, "status"))) {
        table.deleteByKey(connection, stockId);
        return;
    }
    // Stays an empty object when no suggestion is stored yet. Stored text that does not parse
    // becomes a default Json instead, which objectOrEmpty takes care of below, so unreadable text
    // does not stop the update.
    Json stored = Json::object();
    if (const auto row = table.findByKey(connection, stockId)) {
        stored = tryParseJson(row->payloadJson).value_or(Json());
    }
    const Json suggestion = localReorderSuggestion(stock, json_api::objectOrEmpty(stored));
    db::ReorderSuggestionSnapshotEntriesCompanion row = reorderSuggestionRow(suggestion, storeId, now);
    // Puts the trimmed ids over the copied ones, because the lookup and the delete above use the
    // trimmed id: " s1 " is stored, found and deleted as "s1".
    row.id = stockId;
    row.branchId = branchId;
    table.upsert(connection, row);
}

}  // namespace nelvo
