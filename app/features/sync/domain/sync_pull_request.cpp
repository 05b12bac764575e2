/*
 * Builds the JSON body of a pull from the request's fields, leaving out optional members that hold
 * nothing.
 */
#include "features/sync/domain/sync_pull_request.h"

namespace nelvo {

Json SyncPullRequest::toBody() const {
    Json body = Json::object();
    body["store_id"] = storeId;
    // An empty branch id is treated like a missing one.
    if (branchId && !branchId->empty()) {
        body["branch_id"] = *branchId;
    }
    body["resources"] = resources;
    Json cursorTimes = Json::object();
    for (const auto& [resource, at] : cursors) {
        cursorTimes[resource] = at.toUtc().toIso8601String();
    }
    body["cursors"] = std::move(cursorTimes);
    body["keyset_cursors"] = true;
    // "cursor_ids" is left out when empty, whereas "cursors" is sent even as an empty object.
    if (!cursorIds.empty()) {
        Json ids = Json::object();
        for (const auto& [resource, id] : cursorIds) {
            ids[resource] = id;
        }
        body["cursor_ids"] = std::move(ids);
    }
    return body;
}

}  // namespace nelvo
