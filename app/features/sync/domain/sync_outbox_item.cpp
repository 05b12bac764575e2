/*
 * Builds an item from a stored row, parsing the payload text and copying the other fields
 * unchanged.
 */
#include "features/sync/domain/sync_outbox_item.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"

namespace nelvo {

SyncOutboxItem SyncOutboxItem::fromRow(const db::SyncOutboxEntry& row) {
    std::optional<Json> payload = tryParseJson(row.payloadJson);
    // Text that does not parse and JSON of another kind, such as "[1]", end in the same exception,
    // so the item returned holds an object payload.
    if (!payload || !payload->is_object()) {
        throw JsonDecodeError("payloadJson", "must be a JSON object");
    }
    return SyncOutboxItem{
        .id = row.id,
        .aggregateType = row.aggregateType,
        .aggregateId = row.aggregateId,
        .operation = row.operation,
        .payload = std::move(*payload),
        .attemptCount = row.attemptCount,
        .createdAt = row.createdAt,
        .failedAt = row.failedAt,
        .lastErrorCode = row.lastErrorCode,
        .lastErrorMessage = row.lastErrorMessage,
    };
}

}  // namespace nelvo
