/*
 * Books a stock adjustment in the local tables. The products of its lines are collected first,
 * their stock rows are read with parsed payloads, and every usable line is applied to the matching
 * payloads in memory; only then are the rows, reorder suggestions and movements written. Reading
 * and writing share one serialized write, and lines for the same product add up because they work
 * on the same payloads. Two guards keep a change from counting twice: the row's last movement time
 * for the figures, and the service's own movement for the list of movements.
 */
#include "features/operations/data/inventory_activity_rows.h"

#include "core/json/json_text.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/stock_row_rewrite.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/text/unicode_trim.h"
#include "database/tables/inventory_movement_snapshot_entries.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "features/operations/domain/inventory_stock_status.h"
#include "features/operations/domain/local_adjustment_movement.h"

#include <cmath>
#include <set>

namespace nelvo {
namespace {

using db::InventoryMovementSnapshotEntry;
using db::InventorySnapshotEntry;

// A type not named here, an empty one included, raises the stock.
bool lowersStock(const std::string& type) {
    return type == "decrease" || type == "correction_decrease" || type == "damaged" || type == "lost";
}

// Both types are also in lowersStock: their amount leaves the quantity on hand and is added to the
// damaged quantity.
bool countsAsDamage(const std::string& type) {
    return type == "damaged" || type == "lost";
}

// Null reads as no text: the service sends "store_product_variant_id": null on product-level rows.
std::string textOf(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    return value != nullptr ? json_api::textForm(*value) : std::string();
}

// A missing figure counts as 0, so a row with an empty payload can still be calculated with.
double numberOf(const Json& object, std::string_view key) {
    const Json* value = findJsonMember(object, key);
    return value != nullptr ? json_api::real(*value, 0.0) : 0.0;
}

// A row belongs to the product as a whole only if it has neither a variant id nor a variant name
// beyond white space. A name without an id is enough to make it a variant's row.
bool isProductLevel(const Json& payload) {
    const Json* variant = findJsonMember(payload, "variant");
    const std::string variantName = variant != nullptr ? textOf(*variant, "name") : std::string();
    return textOf(payload, "store_product_variant_id").empty() && trimUnicodeWhitespace(variantName).empty();
}

// A stock row while the lines are applied. Changes go into `payload`; `row` supplies the id.
// `lastMovementAt` keeps the time found on reading and must not follow the payload: a second line
// of the same adjustment would otherwise find its own time already there and be skipped.
struct StoredRow {
    InventorySnapshotEntry row;
    Json payload;
    std::optional<DateTime> lastMovementAt;
};

// The direction comes from `lower` alone; the sign of `quantity` is dropped. With 10 on hand, 2
// reserved and 0 damaged, a damaged line of 3 or of -3 gives 7 on hand, 5 available and 3 damaged.
// The available quantity is worked out anew, so its stored value plays no part.
void applyLine(Json& payload, double quantity, bool lower, bool damage, const std::optional<DateTime>& at) {
    const double amount = std::abs(quantity);
    const double onHand =
        roundStockQuantity(numberOf(payload, "on_hand_quantity") + (lower ? -amount : amount));
    payload["on_hand_quantity"] = onHand;
    payload["available_quantity"] = roundStockQuantity(onHand - numberOf(payload, "reserved_quantity"));
    payload["damaged_quantity"] =
        roundStockQuantity(numberOf(payload, "damaged_quantity") + (damage ? amount : 0));
    // Must follow the figures, since the status is taken from the payload they were just written
    // to.
    payload["status"] = inventoryStockStatus(payload);
    if (at) {
        payload["last_movement_at"] = at->toIso8601String();
    }
}

// A refresh that ran after the service took the adjustment brought the service's own movement of
// it: a local copy beside it would list the one change twice.
template <typename Table>
bool serviceBookedAlready(SqlConnection& connection, const Table& movements, const Json& local) {
    const std::string adjustmentId = textOf(local, "reference_id");
    // Without a reference there is nothing to compare by, so the movement counts as not booked.
    if (adjustmentId.empty()) {
        return false;
    }
    const std::string localId = textOf(local, "id");
    const std::string branchId = textOf(local, "branch_id");
    const std::string productId = textOf(local, "store_product_id");
    bool booked = false;
    movements.selectEach(
        connection,
        db::eq(&InventoryMovementSnapshotEntry::branchId, branchId) &&
            db::eq(&InventoryMovementSnapshotEntry::storeProductId, productId),
        {}, {}, [&](InventoryMovementSnapshotEntry&& row) {
            // A row under the local movement's own id is the local copy and must not pass for the
            // service's. Once a match is found, the remaining rows are passed over without
            // parsing.
            if (booked || row.id == localId) {
                return;
            }
            const Json payload = tryParseJson(row.payloadJson).value_or(Json());
            // The variant is compared as well, because one adjustment can hold several variants of
            // a product and each has its own movement. Two missing variant ids both read as empty
            // text and so agree.
            booked = payload.is_object() && textOf(payload, "reference_type") == "inventory_adjustment" &&
                     textOf(payload, "reference_id") == adjustmentId &&
                     textOf(payload, "store_product_variant_id") == textOf(local, "store_product_variant_id");
        });
    return booked;
}

}  // namespace

QCoro::Task<void> OperationsLocalDataSource::applyInventoryAdjustment(Json adjustment) {
    const std::string storeId = textOf(adjustment, "store_id");
    const std::string branchId = textOf(adjustment, "branch_id");
    // Points into `adjustment`, which this coroutine owns. The write below still reads through it,
    // so `adjustment` must not be changed or moved from before that write has finished.
    const Json* lines = findJsonMember(adjustment, "lines");
    if (storeId.empty() || branchId.empty() || lines == nullptr || !lines->is_array() || lines->empty()) {
        co_return;
    }
    const std::string type = textOf(adjustment, "adjustment_type");
    const bool lower = lowersStock(type);
    const bool damage = countsAsDamage(type);
    // May be absent. Then the time guard below does not apply, and every matching row takes the
    // change and keeps its old movement time.
    const std::optional<DateTime> occurredAt = json_api::date(adjustment, "occurred_at");
    const DateTime now = DateTime::now(clock_);

    // Only the rows of the lines' products are read (through the store, branch and product index):
    // a sale pays for its lines, not for the branch's whole stock.
    std::set<std::string> productIds;
    for (const Json& line : *lines) {
        const Json& object = json_api::objectOrEmpty(line);
        // The same test as in the loop that applies the lines: without a product id or with
        // quantity 0 a line changes nothing. The set folds several lines of one product into one
        // id.
        if (std::string productId = textOf(object, "store_product_id");
            !productId.empty() && numberOf(object, "base_quantity") != 0) {
            productIds.insert(std::move(productId));
        }
    }
    if (productIds.empty()) {
        co_return;
    }

    QCoro::Task<void> writing = database_->serializedWrite([&](SqlConnection& connection) {
        const auto& table = database_->inventorySnapshotEntries();
        std::vector<StoredRow> stored;
        table.selectEach(connection,
                         db::eq(&InventorySnapshotEntry::storeId, storeId) &&
                             db::eq(&InventorySnapshotEntry::branchId, branchId) &&
                             db::isIn(&InventorySnapshotEntry::storeProductId, productIds),
                         {}, {}, [&](InventorySnapshotEntry&& row) {
                             // Unreadable text becomes an empty object. Its product id then reads
                             // as empty, matches no line, and the row stays as stored.
                             Json payload = tryParseJson(row.payloadJson).value_or(Json());
                             if (!payload.is_object()) {
                                 payload = Json::object();
                             }
                             std::optional<DateTime> last;
                             if (const std::string text = textOf(payload, "last_movement_at");
                                 !text.empty()) {
                                 last = json_api::date(Json(text));
                             }
                             stored.push_back({std::move(row), std::move(payload), last});
                         });
        // Row indexes, each held once: a row hit by several lines is written a single time, with
        // the sum of them.
        std::set<std::size_t> changed;
        std::vector<Json> movements;
        const std::string direction = lower ? "out" : "in";
        for (const Json& line : *lines) {
            const Json& object = json_api::objectOrEmpty(line);
            const std::string productId = textOf(object, "store_product_id");
            const std::string variantId = adjustmentLineVariantId(object);
            const double quantity = numberOf(object, "base_quantity");
            if (productId.empty() || quantity == 0) {
                continue;
            }
            std::vector<std::size_t> matching;
            for (std::size_t i = 0; i < stored.size(); ++i) {
                const Json& payload = stored[i].payload;
                const bool sameProduct = textOf(payload, "store_product_id") == productId &&
                                         textOf(payload, "branch_id") == branchId;
                // A product-level row takes every line of its product, a variant's row only its
                // own. With rows for P, P/V1 and P/V2, a line for V1 changes P and P/V1; a line
                // without a variant changes P alone.
                if (sameProduct &&
                    (isProductLevel(payload) ||
                     (!variantId.empty() && textOf(payload, "store_product_variant_id") == variantId))) {
                    matching.push_back(i);
                }
            }
            // Without a local stock row there are no figures to change, and no movement is made
            // either.
            if (matching.empty()) {
                continue;
            }
            // The movement names the row of exactly what was sold: the variant's, else the product's.
            std::size_t representative = matching.front();
            for (const std::size_t i : matching) {
                if (textOf(stored[i].payload, "store_product_variant_id") == variantId) {
                    representative = i;
                    break;
                }
            }
            // A row last moved at 10:00 takes an adjustment of 10:05, but not one of 10:00 or
            // 09:55.
            for (const std::size_t i : matching) {
                StoredRow& row = stored[i];
                // The service's figures already hold a movement it reported at or after this one.
                if (!occurredAt || !row.lastMovementAt || row.lastMovementAt->isBefore(*occurredAt)) {
                    applyLine(row.payload, quantity, lower, damage, occurredAt);
                }
                // Marked even if the figures were left alone, so such a row is still written and
                // its reorder suggestion still brought in line.
                changed.insert(i);
            }
            movements.push_back(localAdjustmentMovement(adjustment, branchId, direction,
                                                        stored[representative].row.id, object, productId));
        }
        for (const std::size_t i : changed) {
            // Only the figures change: the product and branch indexes keep their entries.
            table.update(connection, stockFiguresFromPayload(stored[i].payload, now),
                         db::eq(&InventorySnapshotEntry::id, stored[i].row.id));
            syncReorderSuggestionForStock(connection, *database_, stored[i].payload, now);
        }
        const auto& movementTable = database_->inventoryMovementSnapshotEntries();
        for (const Json& movement : movements) {
            if (!serviceBookedAlready(connection, movementTable, movement)) {
                movementTable.upsert(connection, inventoryMovementRow(movement, storeId, now));
            }
        }
    });
    co_await std::move(writing);
}

}  // namespace nelvo
