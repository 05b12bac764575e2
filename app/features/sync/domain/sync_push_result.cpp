/*
 * Sorts a push answer into synced and failed items, each built by its own helper. Both lists keep
 * the order of the answer and get one entry per element.
 */
#include "features/sync/domain/sync_push_result.h"

#include "core/json/json_api_read.h"

namespace nelvo {

namespace {

SyncPushSyncedItem syncedFromApi(const Json& item) {
    return SyncPushSyncedItem{.clientReference = json_api::text(item, "client_reference"),
                              .saleId = json_api::text(item, "sale_id"),
                              .saleNumber = json_api::trimmedText(item, "sale_number"),
                              .status = json_api::trimmedText(item, "status"),
                              .invoiceId = json_api::trimmedText(item, "invoice_id"),
                              .invoiceNumber = json_api::trimmedText(item, "invoice_number")};
}

SyncPushFailedItem failedFromApi(const Json& item) {
    SyncPushFailedItem failed;
    failed.clientReference = json_api::trimmedText(item, "client_reference");
    failed.error = json_api::text(item, "error", SyncPushFailedItem::kUnknownError);
    // validationErrors keeps its default unless the member is an object.
    if (const Json* errors = json_api::objectOrNone(item, "validation_errors")) {
        failed.validationErrors = *errors;
    }
    return failed;
}

const Json& listOrEmpty(const Json& data, std::string_view key) {
    // Static, so the returned reference outlives the call. It lets the loops below run zero times
    // for a missing list instead of testing for one.
    static const Json empty = Json::array();
    const Json* list = json_api::arrayOrNone(data, key);
    return list ? *list : empty;
}

}  // namespace

SyncPushResult SyncPushResult::fromApi(const Json& data) {
    // Null must be handled before the object test: it gives a result with nothing synced and
    // nothing failed, while any other non-object, such as "[]", throws.
    if (data.is_null()) {
        return {};
    }
    if (!data.is_object()) {
        throw JsonDecodeError("data", "the push answer is not an object");
    }
    SyncPushResult result;
    for (const Json& item : listOrEmpty(data, "synced")) {
        result.synced.push_back(syncedFromApi(json_api::objectOrEmpty(item)));
    }
    for (const Json& item : listOrEmpty(data, "failed")) {
        result.failed.push_back(failedFromApi(json_api::objectOrEmpty(item)));
    }
    return result;
}

}  // namespace nelvo
