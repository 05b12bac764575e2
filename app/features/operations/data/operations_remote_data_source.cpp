/*
 * Turns the operations feature's reads and writes into requests to the service's paths. Most lists
 * go through paginate, which gets a page fetcher from pages and gathers the records into one
 * vector, while stock levels are handed to a sink page by page. Single requests go through get,
 * post, put or patch, and as a rule dataOrEmpty or dataObject then takes the content out of the
 * answer. The session call is awaited from auth_ anew for each list or single request. Exceptions
 * are not caught here, so they reach whoever awaits the task.
 */
#include "features/operations/data/operations_remote_data_source.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_loop.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/service_answer.h"
#include "core/network/service_list_pages.h"
#include "core/text/unicode_trim.h"
#include "features/auth/auth.h"

#include <stdexcept>

namespace nelvo {
namespace {

// "data or empty": the "data" object, or an empty object when the answer has none.
Json dataOrEmpty(const Json& answer) {
    // An answer that is not an object, or whose data is missing or null, gives {}.
    // {"data":{"n":1}} gives {"n":1}, and {"data":[]} throws, so a wrong shape is not mistaken for
    // an empty one. The result is a copy, because data points into answer.
    const Json* data = answer.is_object() ? findJsonMember(answer, "data") : nullptr;
    if (data == nullptr || data->is_null()) {
        return Json::object();
    }
    if (!data->is_object()) {
        throw JsonDecodeError("data", "must be an object, found " + std::string(jsonKindName(*data)));
    }
    return *data;
}

// QString::fromStdString reads the bytes as UTF-8, so ids have to be in that encoding.
QString id(const std::string& value) {
    return QString::fromStdString(value);
}

// A missing branch and an empty one both leave branch_id out: store "s1" with nullopt and store
// "s1" with "" produce the same query.
Json storeQuery(const std::string& storeId, const std::optional<std::string>& branchId) {
    Json query = Json::object();
    query["store_id"] = storeId;
    if (branchId && !branchId->empty()) {
        query["branch_id"] = *branchId;
    }
    return query;
}

// "  milk " sends q as "milk", and a search made of blanks sends no q at all. The trimmed view
// points into search, so it is copied into a string that the query can own.
void addSearch(Json& query, const std::string& search) {
    const std::string_view trimmed = trimUnicodeWhitespace(search);
    if (!trimmed.empty()) {
        query["q"] = std::string(trimmed);
    }
}

}  // namespace

// client and auth are dereferenced without a check by the requests below, so neither may be null.
// bounds carries two limits: held for the lists that paginate gathers in memory, and streamed for
// the stock pages that are passed on as they are read.
OperationsRemoteDataSource::OperationsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                       std::shared_ptr<AuthLocalDataSource> auth,
                                                       ServiceListBounds bounds)
    : client_(std::move(client)), auth_(std::move(auth)), bounds_(bounds) {}

// The session is asked for once and the resulting call is given to the fetcher, so it serves the
// whole list and is not renewed from page to page.
QCoro::Task<FetchListPage> OperationsRemoteDataSource::pages(QString path, Json query) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    co_return serviceListPages(client_, call, std::move(path), std::move(query), kPageSize);
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::paginate(QString path, Json query) {
    // Taken before path is moved into pages on the next line, because gatherPagedList needs it
    // later as the list's name.
    const std::string name = path.toStdString();
    QCoro::Task<FetchListPage> asking = pages(std::move(path), std::move(query));
    FetchListPage fetch = co_await std::move(asking);
    QCoro::Task<std::vector<Json>> gathering = gatherPagedList(name, std::move(fetch), bounds_.held);
    co_return co_await std::move(gathering);
}

// get, post, put and patch share one shape: ask for the session call, then send with it. It is
// asked for every time, so no request reuses one obtained earlier, and if it cannot be obtained
// nothing is sent.
QCoro::Task<Json> OperationsRemoteDataSource::get(QString path, Json query) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    co_return co_await client_->getJson(std::move(path), call, std::move(query));
}

QCoro::Task<Json> OperationsRemoteDataSource::post(QString path, Json body) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    co_return co_await client_->postJson(std::move(path), std::move(body), call);
}

QCoro::Task<Json> OperationsRemoteDataSource::put(QString path, Json body) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    co_return co_await client_->putJson(std::move(path), std::move(body), call);
}

QCoro::Task<Json> OperationsRemoteDataSource::patch(QString path, Json body) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    co_return co_await client_->patchJson(std::move(path), std::move(body), call);
}

// ---- paged lists

QCoro::Task<void> OperationsRemoteDataSource::fetchInventoryStockPages(std::optional<std::string> branchId,
                                                                       std::string storeId, PageSink take) {
    QCoro::Task<FetchListPage> asking =
        pages(QStringLiteral("/inventory/stocks"), storeQuery(storeId, branchId));
    FetchListPage fetch = co_await std::move(asking);
    // take moves into this closure and the closure moves into readPagedList, so the sink stays
    // alive for the whole read. Records are built from one page at a time, and what take returns
    // goes back to the reader. Nothing here collects the pages into one vector, which is the
    // difference from paginate.
    WriteListPage write = [take = std::move(take)](ListPage page) { return take(page.buildRecords()); };
    QCoro::Task<void> reading =
        readPagedList("/inventory/stocks", bounds_.streamed, std::move(fetch), std::move(write));
    co_await std::move(reading);
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchInventoryMovements(
    std::optional<std::string> branchId, std::string storeId) {
    co_return co_await paginate(QStringLiteral("/inventory/movements"), storeQuery(storeId, branchId));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchReorderSuggestions(
    std::optional<std::string> branchId, std::string storeId) {
    co_return co_await paginate(QStringLiteral("/inventory/reorder-suggestions"),
                                storeQuery(storeId, branchId));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchInventoryWarehouses(
    std::optional<std::string> branchId, std::string storeId) {
    co_return co_await paginate(QStringLiteral("/inventory/warehouses"), storeQuery(storeId, branchId));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchInventoryAdjustments(
    std::optional<std::string> branchId, std::string search, std::string storeId) {
    Json query = storeQuery(storeId, branchId);
    addSearch(query, search);
    co_return co_await paginate(QStringLiteral("/inventory/adjustments"), std::move(query));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchInventoryAlerts(
    std::optional<std::string> branchId, std::string status, std::string storeId) {
    Json query = storeQuery(storeId, branchId);
    // Sent in every case, even when empty, unlike the optional status of the count sessions below.
    query["status"] = std::move(status);
    co_return co_await paginate(QStringLiteral("/inventory/alerts"), std::move(query));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchInventoryCountSessions(
    std::optional<std::string> branchId, std::string search, std::optional<std::string> status,
    std::string storeId) {
    Json query = storeQuery(storeId, branchId);
    // A missing or blank status means no filter. The trimming serves this test only: a status with
    // text in it goes out exactly as given.
    if (status && !trimUnicodeWhitespace(*status).empty()) {
        query["status"] = *status;
    }
    addSearch(query, search);
    co_return co_await paginate(QStringLiteral("/inventory/count-sessions"), std::move(query));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchPurchaseOrders(
    std::optional<std::string> branchId, std::string storeId) {
    co_return co_await paginate(QStringLiteral("/purchase-orders"), storeQuery(storeId, branchId));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchPurchaseEntries(
    std::optional<std::string> branchId, std::string storeId) {
    co_return co_await paginate(QStringLiteral("/purchase-entries"), storeQuery(storeId, branchId));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchPurchaseReturns(
    std::optional<std::string> branchId, std::string storeId) {
    co_return co_await paginate(QStringLiteral("/purchase-returns"), storeQuery(storeId, branchId));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchTransfers(std::string storeId) {
    // No branch is passed, so branch_id is left out and the request names the store alone.
    // bootstrapTransfers replaces the store's local transfers with this list.
    co_return co_await paginate(QStringLiteral("/transfers"), storeQuery(storeId, std::nullopt));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchSuppliers() {
    Json query = Json::object();
    // Inactive suppliers are asked for as well, since bootstrapSuppliers replaces the local
    // suppliers with this answer and any left out would be missing from it. The query names no
    // store.
    query["include_inactive"] = "true";
    co_return co_await paginate(QStringLiteral("/suppliers"), std::move(query));
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchBranches(std::string storeId) {
    co_return co_await paginate(QStringLiteral("/branches"), storeQuery(storeId, std::nullopt));
}

// ---- single reads

QCoro::Task<Json> OperationsRemoteDataSource::fetchInventoryCountDashboard(
    std::optional<std::string> branchId, std::string storeId) {
    // An answer without data becomes {}, so the caller gets an object in any case but has to cope
    // with absent members.
    co_return dataOrEmpty(
        co_await get(QStringLiteral("/inventory/count-dashboard"), storeQuery(storeId, branchId)));
}

QCoro::Task<Json> OperationsRemoteDataSource::fetchInventoryAnalytics(std::optional<std::string> branchId,
                                                                      std::string storeId) {
    co_return dataOrEmpty(
        co_await get(QStringLiteral("/inventory/analytics"), storeQuery(storeId, branchId)));
}

QCoro::Task<Json> OperationsRemoteDataSource::fetchInventoryProductInsights(
    std::optional<std::string> branchId, std::string productId, std::string storeId) {
    QString target = apiPath(u"/inventory/products/{}", {id(productId)});
    // Returned just as the service sent it: unlike its neighbours, this method does not take the
    // content out of data, so the caller sees the whole answer.
    co_return co_await get(std::move(target), storeQuery(storeId, branchId));
}

QCoro::Task<Json> OperationsRemoteDataSource::fetchInventoryCountSession(std::string sessionId) {
    QString target = apiPath(u"/inventory/count-sessions/{}", {id(sessionId)});
    co_return dataOrEmpty(co_await get(std::move(target)));
}

QCoro::Task<Json> OperationsRemoteDataSource::fetchInventoryCountReport(std::string sessionId) {
    QString target = apiPath(u"/inventory/count-sessions/{}/report", {id(sessionId)});
    co_return dataOrEmpty(co_await get(std::move(target)));
}

QCoro::Task<Json> OperationsRemoteDataSource::fetchPurchaseEntryDetail(std::string entryId) {
    QString target = apiPath(u"/purchase-entries/{}", {id(entryId)});
    co_return dataObject(co_await get(std::move(target)));
}

// ---- writes

QCoro::Task<Json> OperationsRemoteDataSource::createAdjustment(Json payload) {
    co_return dataObject(co_await post(QStringLiteral("/inventory/adjustments"), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::updateThresholds(Json payload, std::string stockId) {
    QString target = apiPath(u"/inventory/stocks/{}/thresholds", {id(stockId)});
    co_return dataObject(co_await patch(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::createInventoryCountSession(Json payload) {
    // The count-session writes read their answers with dataOrEmpty, so a successful request whose
    // answer has no data yields {} and no error. Callers cannot take the presence of any member
    // for granted.
    co_return dataOrEmpty(co_await post(QStringLiteral("/inventory/count-sessions"), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::updateInventoryCountSession(Json payload,
                                                                          std::string sessionId) {
    QString target = apiPath(u"/inventory/count-sessions/{}", {id(sessionId)});
    co_return dataOrEmpty(co_await patch(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::updateInventoryCountLine(std::string lineId, Json payload,
                                                                       std::string sessionId) {
    // The session fills the first placeholder although lineId is the first parameter: session s1
    // and line l2 give /inventory/count-sessions/s1/lines/l2. Both ids are plain strings, so
    // swapping them would still compile.
    QString target = apiPath(u"/inventory/count-sessions/{}/lines/{}", {id(sessionId), id(lineId)});
    co_return dataOrEmpty(co_await patch(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::scanInventoryCountSession(Json payload, std::string sessionId) {
    QString target = apiPath(u"/inventory/count-sessions/{}/scan", {id(sessionId)});
    co_return dataOrEmpty(co_await post(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::approveInventoryCountSession(Json payload,
                                                                           std::string sessionId) {
    QString target = apiPath(u"/inventory/count-sessions/{}/approve", {id(sessionId)});
    co_return dataOrEmpty(co_await post(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::completeInventoryCountSession(std::string sessionId) {
    QString target = apiPath(u"/inventory/count-sessions/{}/complete", {id(sessionId)});
    // Completing needs no details from the caller, yet the request still carries a body, the empty
    // object.
    co_return dataOrEmpty(co_await post(std::move(target), Json::object()));
}

QCoro::Task<Json> OperationsRemoteDataSource::decideInventoryCountSession(std::string decision,
                                                                          std::string reason,
                                                                          std::string sessionId) {
    // The decision becomes a path segment: only the two the service knows may reach it.
    if (decision != "cancel" && decision != "reject") {
        // Thrown before any request is made. The comparison is exact, so "Cancel" is refused too,
        // and so is "approve", which has its own method with its own payload.
        throw std::invalid_argument("\"" + decision + "\" is not a decision on a count session.");
    }
    // For session s1 and decision cancel this posts the reason to
    // /inventory/count-sessions/s1/cancel.
    QString target = apiPath(u"/inventory/count-sessions/{}/{}", {id(sessionId), id(decision)});
    Json body = Json::object();
    body["reason"] = std::move(reason);
    co_return dataOrEmpty(co_await post(std::move(target), std::move(body)));
}

// The payload is a copy of the repository's own: createOrKeepDraft still needs the original to
// save a draft if this request fails, so moving it away here costs the caller nothing.
QCoro::Task<Json> OperationsRemoteDataSource::createPurchaseOrder(Json payload) {
    co_return dataObject(co_await post(QStringLiteral("/purchase-orders"), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::createPurchaseEntry(Json payload) {
    co_return dataObject(co_await post(QStringLiteral("/purchase-entries"), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::receivePurchaseEntry(std::string entryId, Json payload) {
    QString target = apiPath(u"/purchase-entries/{}/receive", {id(entryId)});
    co_return dataObject(co_await post(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::createPurchaseReturn(Json payload) {
    co_return dataObject(co_await post(QStringLiteral("/purchase-returns"), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::createTransfer(Json payload) {
    co_return dataObject(co_await post(QStringLiteral("/transfers"), std::move(payload)));
}

// The repository stores what this returns and reads the product ids to refresh from it, so the
// answer's data has to be the updated transfer and not a bare acknowledgement. The same holds for
// receiveTransfer.
QCoro::Task<Json> OperationsRemoteDataSource::dispatchTransfer(Json payload, std::string transferId) {
    QString target = apiPath(u"/transfers/{}/dispatch", {id(transferId)});
    co_return dataObject(co_await post(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::receiveTransfer(Json payload, std::string transferId) {
    QString target = apiPath(u"/transfers/{}/receive", {id(transferId)});
    co_return dataObject(co_await post(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::saveSupplier(Json payload,
                                                           std::optional<std::string> supplierId) {
    // No id means a new supplier, posted to the collection; with an id the payload is put to that
    // supplier's own path.
    if (!supplierId) {
        co_return dataObject(co_await post(QStringLiteral("/suppliers"), std::move(payload)));
    }
    QString target = recordPath(u"/suppliers", supplierId);
    co_return dataObject(co_await put(std::move(target), std::move(payload)));
}

QCoro::Task<Json> OperationsRemoteDataSource::saveBranch(std::optional<std::string> branchId, Json payload) {
    Json answer;
    if (!branchId) {
        answer = co_await post(QStringLiteral("/branches"), std::move(payload));
    } else {
        QString target = recordPath(u"/branches", branchId);
        answer = co_await put(std::move(target), std::move(payload));
    }
    // Unlike dataOrEmpty, an answer without data is taken to be the record itself: {"id":"b1"} and
    // {"data":{"id":"b1"}} both return {"id":"b1"}. A data member that is neither null nor an
    // object throws.
    const Json* data = answer.is_object() ? findJsonMember(answer, "data") : nullptr;
    if (data == nullptr || data->is_null()) {
        co_return answer;
    }
    if (!data->is_object()) {
        throw JsonDecodeError("data", "must be an object, found " + std::string(jsonKindName(*data)));
    }
    co_return *data;
}

QCoro::Task<void> OperationsRemoteDataSource::deleteBranch(std::string branchId) {
    QString target = apiPath(u"/branches/{}", {id(branchId)});
    // The session call is awaited directly because none of get, post, put and patch sends a
    // DELETE. The service's answer is dropped, so finishing without an exception is the only sign
    // of success the caller gets.
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    co_await client_->deleteJson(std::move(target), call);
}

}  // namespace nelvo
