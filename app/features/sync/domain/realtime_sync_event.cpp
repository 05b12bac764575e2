/*
 * Brings event data into the form of an object, in which fromJson can look up its members by name.
 */
#include "features/sync/domain/realtime_sync_event.h"

#include "core/json/json_api_read.h"
#include "core/json/json_text.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

RealtimeSyncEvent RealtimeSyncEvent::fromJson(const Json& json) {
    return RealtimeSyncEvent{.storeId = json_api::trimmedText(json, "store_id"),
                             .branchId = json_api::trimmedText(json, "branch_id"),
                             .resource = json_api::trimmedText(json, "resource")};
}

Json realtimeEventObject(const Json& data) {
    if (data.is_object()) {
        return data;
    }
    if (!data.is_string()) {
        return Json::object();
    }
    const std::optional<std::string> text = json_api::trimmedText(data);
    if (!text) {
        return Json::object();
    }
    std::optional<Json> decoded = tryParseJson(*text);
    if (!decoded) {
        static const NelvoLogger logger("SyncRealtimeService");
        // Only the length of the trimmed text is logged, so the payload's content stays out of the
        // log.
        logger.warning("realtime_payload_malformed", Json{{"length", text->size()}});
        return Json::object();
    }
    // Text such as "[1]" or "5" is valid JSON but no object, so it ends as an empty object without
    // a warning.
    return decoded->is_object() ? std::move(*decoded) : Json::object();
}

}  // namespace nelvo
