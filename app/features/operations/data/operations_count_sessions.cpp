/*
 * Implements the repository's stock counting, adjustment, alert, analytics and warehouse calls as
 * coroutines over the remote source. Nearly all follow one path: start the remote task, await its
 * JSON, and convert that into a record, with a remote failure passing to the caller as an
 * exception. Approving a count session is the exception, since it also refreshes local stock, then
 * the counted products, then the home widgets. Parameters are taken by value because a coroutine's
 * frame keeps them across suspension, where a reference could dangle.
 */
#include "core/logging/nelvo_logger.h"
#include "features/operations/data/operations_repository.h"

namespace nelvo {
namespace {

// R needs a static fromApi that accepts a Json. Records keep the order of the items, one for each,
// and an exception from a single item abandons the whole list.
template <class R>
std::vector<R> recordsOf(const std::vector<Json>& items) {
    std::vector<R> records;
    records.reserve(items.size());
    for (const Json& item : items) {
        records.push_back(R::fromApi(item));
    }
    return records;
}

// An ordinary function rather than a coroutine, because it is called from a catch handler, where
// co_await is not allowed. The logger is created once, at the first warning.
void warnApprovalRefreshFailed(const std::string& sessionId, const std::string& error) {
    static const NelvoLogger logger("OperationsRepository");
    Json data = Json::object();
    data["sessionId"] = sessionId;
    logger.warning("count_approval_refresh_failed", data, error);
}

// Gives one id per count line, in line order. A product counted on two lines appears twice, and a
// session without lines gives an empty list.
std::vector<std::string> countedProductIds(const InventoryCountSessionRecord& session) {
    std::vector<std::string> ids;
    ids.reserve(session.lines.size());
    for (const InventoryCountLineRecord& line : session.lines) {
        ids.push_back(line.storeProductId);
    }
    return ids;
}

}  // namespace

QCoro::Task<std::vector<InventoryCountSessionRecord>> OperationsRepository::inventoryCountSessions(
    std::optional<std::string> branchId, std::string search, std::optional<std::string> status,
    std::string storeId) {
    // The arguments are moved into the remote call, so none of them may be used after this
    // statement.
    QCoro::Task<std::vector<Json>> fetching = remote().fetchInventoryCountSessions(
        std::move(branchId), std::move(search), std::move(status), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
    co_return recordsOf<InventoryCountSessionRecord>(items);
}

QCoro::Task<InventoryCountSessionRecord> OperationsRepository::inventoryCountSession(std::string sessionId) {
    QCoro::Task<Json> fetching = remote().fetchInventoryCountSession(std::move(sessionId));
    const Json answer = co_await std::move(fetching);
    co_return InventoryCountSessionRecord::fromApi(answer);
}

QCoro::Task<InventoryCountReportRecord> OperationsRepository::inventoryCountReport(std::string sessionId) {
    QCoro::Task<Json> fetching = remote().fetchInventoryCountReport(std::move(sessionId));
    const Json answer = co_await std::move(fetching);
    co_return InventoryCountReportRecord::fromApi(answer);
}

QCoro::Task<InventoryCountDashboardRecord> OperationsRepository::inventoryCountDashboard(
    std::optional<std::string> branchId, std::string storeId) {
    QCoro::Task<Json> fetching =
        remote().fetchInventoryCountDashboard(std::move(branchId), std::move(storeId));
    const Json answer = co_await std::move(fetching);
    co_return InventoryCountDashboardRecord::fromApi(answer);
}

QCoro::Task<std::vector<InventoryAdjustmentRecord>> OperationsRepository::inventoryAdjustments(
    std::optional<std::string> branchId, std::string search, std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching =
        remote().fetchInventoryAdjustments(std::move(branchId), std::move(search), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
    co_return recordsOf<InventoryAdjustmentRecord>(items);
}

QCoro::Task<std::vector<InventoryAlertRecord>> OperationsRepository::inventoryAlerts(
    std::optional<std::string> branchId, std::string status, std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching =
        remote().fetchInventoryAlerts(std::move(branchId), std::move(status), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
    co_return recordsOf<InventoryAlertRecord>(items);
}

// Hands the service's JSON on unconverted, so callers read its fields themselves; the product
// insights below do the same.
QCoro::Task<Json> OperationsRepository::inventoryAnalytics(std::optional<std::string> branchId,
                                                           std::string storeId) {
    QCoro::Task<Json> fetching = remote().fetchInventoryAnalytics(std::move(branchId), std::move(storeId));
    co_return co_await std::move(fetching);
}

QCoro::Task<Json> OperationsRepository::inventoryProductInsights(std::string branchId, std::string productId,
                                                                 std::string storeId) {
    QCoro::Task<Json> fetching =
        remote().fetchInventoryProductInsights(std::move(branchId), std::move(productId), std::move(storeId));
    co_return co_await std::move(fetching);
}

QCoro::Task<std::vector<InventoryWarehouseRecord>> OperationsRepository::inventoryWarehouses(
    std::optional<std::string> branchId, std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching =
        remote().fetchInventoryWarehouses(std::move(branchId), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
    co_return recordsOf<InventoryWarehouseRecord>(items);
}

QCoro::Task<InventoryCountSessionRecord> OperationsRepository::createInventoryCountSession(Json payload) {
    QCoro::Task<Json> sending = remote().createInventoryCountSession(std::move(payload));
    const Json answer = co_await std::move(sending);
    co_return InventoryCountSessionRecord::fromApi(answer);
}

QCoro::Task<InventoryCountSessionRecord> OperationsRepository::updateInventoryCountSession(
    std::string sessionId, Json payload) {
    // The remote call takes the payload before the session id, the reverse of this method's own
    // order.
    QCoro::Task<Json> sending =
        remote().updateInventoryCountSession(std::move(payload), std::move(sessionId));
    const Json answer = co_await std::move(sending);
    co_return InventoryCountSessionRecord::fromApi(answer);
}

// Changes one line but returns the whole session, so the caller can replace the session it holds
// instead of patching a line.
QCoro::Task<InventoryCountSessionRecord> OperationsRepository::updateInventoryCountLine(std::string sessionId,
                                                                                        std::string lineId,
                                                                                        Json payload) {
    // The line id goes first and the session id last. Both are strings, so swapping them would
    // still compile and address the wrong record.
    QCoro::Task<Json> sending =
        remote().updateInventoryCountLine(std::move(lineId), std::move(payload), std::move(sessionId));
    const Json answer = co_await std::move(sending);
    co_return InventoryCountSessionRecord::fromApi(answer);
}

// Answers with a scan result instead of a session record, unlike the other calls that change a
// session.
QCoro::Task<InventoryCountScanResult> OperationsRepository::scanInventoryCountSession(std::string sessionId,
                                                                                      Json payload) {
    QCoro::Task<Json> sending = remote().scanInventoryCountSession(std::move(payload), std::move(sessionId));
    const Json answer = co_await std::move(sending);
    co_return InventoryCountScanResult::fromApi(answer);
}

QCoro::Task<InventoryCountSessionRecord> OperationsRepository::decideInventoryCountSession(
    std::string sessionId, std::string decision, std::string reason) {
    // All three arguments are strings, so the compiler cannot catch a wrong order: decision,
    // reason, then session id.
    QCoro::Task<Json> sending =
        remote().decideInventoryCountSession(std::move(decision), std::move(reason), std::move(sessionId));
    const Json answer = co_await std::move(sending);
    co_return InventoryCountSessionRecord::fromApi(answer);
}

QCoro::Task<InventoryCountSessionRecord> OperationsRepository::completeInventoryCountSession(
    std::string sessionId) {
    QCoro::Task<Json> sending = remote().completeInventoryCountSession(std::move(sessionId));
    const Json answer = co_await std::move(sending);
    co_return InventoryCountSessionRecord::fromApi(answer);
}

// Awaits its steps one after another. If the approval itself fails, the exception leaves before
// any local refresh starts, so stock, products and widgets are not touched.
QCoro::Task<InventoryCountSessionRecord> OperationsRepository::approveInventoryCountSession(
    std::string sessionId, std::optional<std::string> branchId, Json payload, std::string storeId) {
    // The session id is copied here, not moved, because the warning below still needs it.
    QCoro::Task<Json> sending = remote().approveInventoryCountSession(std::move(payload), sessionId);
    const Json answer = co_await std::move(sending);
    try {
        // Only this refresh is covered by the try. A std::exception from it is logged and the
        // method goes on, so an approval the service has accepted is not reported to the caller as
        // failed for this reason.
        QCoro::Task<void> refreshing = bootstrapInventory(branchId, storeId);
        co_await std::move(refreshing);
    } catch (const std::exception& error) {
        // The service holds the approval; the device's stock follows at the next refresh.
        warnApprovalRefreshFailed(sessionId, error.what());
    }
    // Converted after the stock refresh, so an answer that cannot be read does not keep that
    // refresh from running.
    InventoryCountSessionRecord session = InventoryCountSessionRecord::fromApi(answer);
    // The ids come from the service's answer, not from the request payload, so the products
    // refreshed are those on the approved session's lines. This runs even when the stock refresh
    // above has failed.
    QCoro::Task<void> products = refreshPosProducts(countedProductIds(session));
    co_await std::move(products);
    // Comes last, so the widgets are told only after the stock and product refreshes have been
    // awaited.
    QCoro::Task<void> telling = notifyHomeWidgets();
    co_await std::move(telling);
    co_return session;
}

}  // namespace nelvo
