#pragma once

#include "core/json/json.h"
#include "core/json/paged_list_loop.h"

#include <QCoroTask>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The service side of the operations data. Every call is made for the stored session; without one
// (or with an empty token) it fails before any request with "No authenticated session is
// available.". Answers come back as plain objects; the records read them. Ids go into paths as one
// encoded segment each. An answer of the wrong shape fails with JsonDecodeError; the service's own
// failures pass through as the REST client raised them.
class OperationsRemoteDataSource {
public:
    static constexpr int kPageSize = 100;
    using PageSink = std::function<QCoro::Task<void>(std::vector<Json>)>;

    OperationsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                               std::shared_ptr<AuthLocalDataSource> auth, ServiceListBounds bounds = {});

    // ---- paged lists; a branch id of none or empty sends no "branch_id".
    // The stock rows a page at a time, each handed to `take` before the next page is asked for.
    QCoro::Task<void> fetchInventoryStockPages(std::optional<std::string> branchId, std::string storeId,
                                               PageSink take);
    QCoro::Task<std::vector<Json>> fetchInventoryMovements(std::optional<std::string> branchId,
                                                           std::string storeId);
    QCoro::Task<std::vector<Json>> fetchReorderSuggestions(std::optional<std::string> branchId,
                                                           std::string storeId);
    QCoro::Task<std::vector<Json>> fetchInventoryWarehouses(std::optional<std::string> branchId,
                                                            std::string storeId);
    // "q" only when the trimmed search is not empty.
    QCoro::Task<std::vector<Json>> fetchInventoryAdjustments(std::optional<std::string> branchId,
                                                             std::string search, std::string storeId);
    // "status" always.
    QCoro::Task<std::vector<Json>> fetchInventoryAlerts(std::optional<std::string> branchId,
                                                        std::string status, std::string storeId);
    QCoro::Task<std::vector<Json>> fetchInventoryCountSessions(std::optional<std::string> branchId,
                                                               std::string search,
                                                               std::optional<std::string> status,
                                                               std::string storeId);
    QCoro::Task<std::vector<Json>> fetchPurchaseOrders(std::optional<std::string> branchId,
                                                       std::string storeId);
    QCoro::Task<std::vector<Json>> fetchPurchaseEntries(std::optional<std::string> branchId,
                                                        std::string storeId);
    QCoro::Task<std::vector<Json>> fetchPurchaseReturns(std::optional<std::string> branchId,
                                                        std::string storeId);
    QCoro::Task<std::vector<Json>> fetchTransfers(std::string storeId);
    // Every supplier of the tenant, inactive ones included.
    QCoro::Task<std::vector<Json>> fetchSuppliers();
    QCoro::Task<std::vector<Json>> fetchBranches(std::string storeId);

    // ---- single reads. "data or empty": the answer's "data" object, an empty object when it has
    // none; "data" of another kind fails.
    QCoro::Task<Json> fetchInventoryCountDashboard(std::optional<std::string> branchId, std::string storeId);
    QCoro::Task<Json> fetchInventoryAnalytics(std::optional<std::string> branchId, std::string storeId);
    // The whole answer, "data" wrapper included.
    QCoro::Task<Json> fetchInventoryProductInsights(std::optional<std::string> branchId,
                                                    std::string productId, std::string storeId);
    QCoro::Task<Json> fetchInventoryCountSession(std::string sessionId);
    QCoro::Task<Json> fetchInventoryCountReport(std::string sessionId);
    // "data required": the answer's "data" object; any other answer fails.
    QCoro::Task<Json> fetchPurchaseEntryDetail(std::string entryId);

    // ---- writes; bodies are sent as the caller gave them.
    QCoro::Task<Json> createAdjustment(Json payload);                                    // data required
    QCoro::Task<Json> updateThresholds(Json payload, std::string stockId);               // data required
    QCoro::Task<Json> createInventoryCountSession(Json payload);                         // data or empty
    QCoro::Task<Json> updateInventoryCountSession(Json payload, std::string sessionId);  // data or empty
    QCoro::Task<Json> updateInventoryCountLine(std::string lineId, Json payload,
                                               std::string sessionId);                    // data or empty
    QCoro::Task<Json> scanInventoryCountSession(Json payload, std::string sessionId);     // data or empty
    QCoro::Task<Json> approveInventoryCountSession(Json payload, std::string sessionId);  // data or empty
    QCoro::Task<Json> completeInventoryCountSession(std::string sessionId);               // data or empty
    // Only "cancel" and "reject" are decisions; any other fails before a request is made.
    QCoro::Task<Json> decideInventoryCountSession(std::string decision, std::string reason,
                                                  std::string sessionId);       // data or empty
    QCoro::Task<Json> createPurchaseOrder(Json payload);                        // data required
    QCoro::Task<Json> createPurchaseEntry(Json payload);                        // data required
    QCoro::Task<Json> receivePurchaseEntry(std::string entryId, Json payload);  // data required
    QCoro::Task<Json> createPurchaseReturn(Json payload);                       // data required
    QCoro::Task<Json> createTransfer(Json payload);                             // data required
    QCoro::Task<Json> dispatchTransfer(Json payload, std::string transferId);   // data required
    QCoro::Task<Json> receiveTransfer(Json payload, std::string transferId);    // data required
    // No id: POST "/suppliers"; else PUT "/suppliers/{id}".
    QCoro::Task<Json> saveSupplier(Json payload, std::optional<std::string> supplierId);  // data required
    // No id: POST "/branches"; else PUT "/branches/{id}". "data" when it is there, else the answer.
    QCoro::Task<Json> saveBranch(std::optional<std::string> branchId, Json payload);
    QCoro::Task<void> deleteBranch(std::string branchId);

private:
    // The pages of `path` for readPagedList, 100 to a page, asked for the stored session.
    QCoro::Task<FetchListPage> pages(QString path, Json query);
    // The whole list gathered (a list a screen holds), handed back once every page has arrived.
    QCoro::Task<std::vector<Json>> paginate(QString path, Json query);
    QCoro::Task<Json> get(QString path, Json query = nullptr);
    QCoro::Task<Json> post(QString path, Json body);
    QCoro::Task<Json> put(QString path, Json body);
    QCoro::Task<Json> patch(QString path, Json body);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
    ServiceListBounds bounds_;
};

}  // namespace nelvo
