/*
 * Sends stock adjustments and threshold changes to the service and then brings the local data in
 * line with them. Both coroutines keep the same order: the remote call, the local stock rows, the
 * affected sale products, then the home widgets. A remote failure therefore ends the coroutine
 * before anything local is written. An adjustment also attempts an inventory refresh after the
 * remote call, and builds the payload it applies locally from the request and the answer together.
 */
#include "core/json/json_api_read.h"
#include "core/logging/nelvo_logger.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/domain/operation_line_product_ids.h"

namespace nelvo {
namespace {

using json_api::member;

// The logger is a function-local static, built on the first call and reused by later ones.
void warnRefreshFailed(const std::string& storeId, const std::string& error) {
    static const NelvoLogger logger("OperationsRepository");
    Json data = Json::object();
    data["storeId"] = storeId;
    logger.warning("adjustment_refresh_failed", data, error);
}

// `over`'s members laid over a copy of `base` (an object that is not one counts as empty).
Json overlaid(const Json& base, const Json& over) {
    Json out = base.is_object() ? base : Json::object();
    if (over.is_object()) {
        for (const auto& [key, value] : over.items()) {
            // The overlay is shallow: a nested value is replaced whole, and a null in `over` also
            // replaces what `base` had.
            out[key] = value;
        }
    }
    return out;
}

// The first of the values that is present (neither missing nor null), else `fallback`.
Json firstPresent(std::initializer_list<const Json*> values, Json fallback) {
    for (const Json* value : values) {
        // Only null is skipped, so an empty text or a 0 counts as present and ends the search.
        if (!value->is_null()) {
            return *value;
        }
    }
    return fallback;
}

const Json& listOf(const Json& object) {
    // Static, so that the returned reference stays valid after the call when there is no array to
    // point at.
    static const Json empty = Json::array();
    const Json& lines = member(object, "lines");
    return lines.is_array() ? lines : empty;
}

}  // namespace

// Lines are paired by position and the request decides how many there are. With three lines asked
// and two answered, the third is built from the request alone; answered lines beyond the request's
// count are ignored.
Json OperationsRepository::localAdjustmentPayloadForMutation(const std::string& branchId, const Json& request,
                                                             const Json& answer, const std::string& storeId,
                                                             const DateTime& now) {
    const Json& requestLines = listOf(request);
    const Json& answerLines = listOf(answer);
    Json lines = Json::array();
    for (std::size_t i = 0; i < requestLines.size(); ++i) {
        const Json& asked = requestLines[i];
        const Json& answered = i < answerLines.size() ? answerLines[i] : Json::object();
        Json line = overlaid(asked, answered);
        // A null in the answer has covered the request's id in the overlay, so the id is picked
        // again with nulls passed over.
        line["store_product_id"] =
            firstPresent({&member(answered, "store_product_id"), &member(asked, "store_product_id")}, Json());
        // Either key may carry the variant; both of the answer's are tried before the request's.
        line["store_product_variant_id"] =
            firstPresent({&member(answered, "store_product_variant_id"), &member(answered, "variant_id"),
                          &member(asked, "store_product_variant_id"), &member(asked, "variant_id")},
                         Json());
        Json quantity = 0;
        // The first candidate that is a JSON number wins, even 0; a quantity held as text is
        // passed over. A request with quantity 3 and no base_quantity on either side gives 3, and
        // no number at all leaves 0.
        for (const Json* candidate : {&member(answered, "base_quantity"), &member(asked, "base_quantity"),
                                      &member(asked, "quantity")}) {
            if (candidate->is_number()) {
                quantity = *candidate;
                break;
            }
        }
        line["base_quantity"] = quantity;
        lines.push_back(std::move(line));
    }
    Json payload = overlaid(request, answer);
    payload["store_id"] = firstPresent({&member(answer, "store_id"), &member(request, "store_id")}, storeId);
    payload["branch_id"] =
        firstPresent({&member(answer, "branch_id"), &member(request, "branch_id")}, branchId);
    payload["occurred_at"] = firstPresent({&member(answer, "occurred_at"), &member(request, "occurred_at")},
                                          now.toIso8601String());
    // Must come after the overlay, which carried over the raw lines of the answer or the request.
    payload["lines"] = std::move(lines);
    return payload;
}

// The parameters are taken by value so that they live in the coroutine frame and can still be read
// after each suspension.
QCoro::Task<void> OperationsRepository::createAdjustment(std::string branchId, Json request,
                                                         std::string storeId) {
    QCoro::Task<Json> sending = remote().createAdjustment(request);
    const Json answer = co_await std::move(sending);
    // Only the refresh is guarded: its failure is logged and the local steps still run, while an
    // exception from a later step reaches the caller.
    try {
        QCoro::Task<void> refreshing = bootstrapInventory(branchId, storeId);
        co_await std::move(refreshing);
    } catch (const std::exception& error) {
        // Offline: the local rows take the change themselves below.
        warnRefreshFailed(storeId, error.what());
    }
    Json local =
        localAdjustmentPayloadForMutation(branchId, request, answer, storeId, DateTime::now(*refresh_.clock));
    QCoro::Task<void> applying = local_->applyInventoryAdjustment(std::move(local));
    co_await std::move(applying);
    QCoro::Task<void> products = refreshPosProducts(operationLineProductIds(request));
    co_await std::move(products);
    QCoro::Task<void> telling = notifyHomeWidgets();
    co_await std::move(telling);
}

QCoro::Task<InventoryStockRecord> OperationsRepository::updateThresholds(Json thresholds,
                                                                         std::string stockId) {
    QCoro::Task<Json> sending = remote().updateThresholds(std::move(thresholds), std::move(stockId));
    const Json row = co_await std::move(sending);
    QCoro::Task<void> storing = local_->upsertInventoryStock(row);
    co_await std::move(storing);
    std::vector<std::string> products;
    // An answer without a usable product id leaves the list empty; the refresh below is then
    // called with no ids.
    if (auto id = json_api::trimmedText(member(row, "store_product_id"))) {
        products.push_back(std::move(*id));
    }
    QCoro::Task<void> refreshing = refreshPosProducts(std::move(products));
    co_await std::move(refreshing);
    QCoro::Task<void> telling = notifyHomeWidgets();
    co_await std::move(telling);
    // The result is built from the service's answer, not read back from the local row.
    co_return InventoryStockRecord::fromApi(row);
}

}  // namespace nelvo
