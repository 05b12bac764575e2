#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/inventory_count_records.h"
#include "features/operations/domain/inventory_movement_record.h"
#include "features/operations/domain/inventory_stock_display.h"
#include "features/operations/domain/operation_draft_record.h"
#include "features/operations/domain/purchase_records.h"
#include "features/operations/domain/reorder_suggestion_record.h"
#include "features/operations/domain/stock_transfer_record.h"
#include "features/operations/domain/supplier_record.h"
#include "features/products/products.h"
#include "features/sale/sale.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class OperationsActions;

// A family key that may be none (every branch, every product, every draft type), kept apart from
// an empty text. Made from a text, std::nullopt or an optional text.
struct OptionalKey {
    std::optional<std::string> value;

    OptionalKey() = default;
    OptionalKey(std::nullopt_t) {}
    OptionalKey(std::optional<std::string> key) : value(std::move(key)) {}
    OptionalKey(std::string key) : value(std::move(key)) {}
    OptionalKey(const char* key) : value(std::string(key)) {}
};
inline QString providerArgumentText(const OptionalKey& key) {
    return key.value ? QStringLiteral("'%1'").arg(QString::fromStdString(*key.value))
                     : QStringLiteral("none");
}

struct InventoryProductInsightsKey {
    std::string branchId;
    std::string productId;
};
inline QString providerArgumentText(const InventoryProductInsightsKey& key) {
    return QString::fromStdString(key.branchId) + QLatin1Char('|') + QString::fromStdString(key.productId);
}

// A page's branch scope: the active branch, again after every change of it (a pick on the page
// holds until then); none or empty means every branch of the store.
class ActiveBranchFilterNotifier final : public Notifier<std::optional<std::string>> {
public:
    std::optional<std::string> build() override { return ref().watch(activeBranchIdProvider); }
    void set(std::optional<std::string> branchId) { setState(std::move(branchId)); }
};

class OpenAlertsStatusNotifier final : public PosStateNotifier<std::string> {
public:
    std::string build() override { return "open"; }
};

// ---- what the operations pages set.
extern const NotifierProvider<ActiveBranchFilterNotifier> inventoryBranchFilterProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> inventorySearchProvider;
extern const NotifierProvider<PosStateNotifier<bool>> inventoryLowOnlyProvider;
extern const NotifierProvider<PosStateNotifier<bool>> inventoryOutOfStockOnlyProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> inventoryCountSessionsSearchProvider;
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>>
    inventoryCountSessionsStatusProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> inventoryAdjustmentsSearchProvider;
extern const NotifierProvider<OpenAlertsStatusNotifier> inventoryAlertsStatusProvider;
extern const NotifierProvider<ActiveBranchFilterNotifier> purchaseBranchFilterProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> purchaseSearchProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> supplierSearchProvider;
extern const NotifierProvider<PosStateNotifier<bool>> supplierIncludeInactiveProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> transferSearchProvider;

// ---- the lists. Store-scoped ones give their empty value, asking nothing, without an active
// store; suppliers belong to the tenant, drafts to the device.
extern const StreamProvider<InventoryStockRows> inventoryStocksProvider;
// The catalogue as the stock list aligns with it, re-read after every change of the products.
extern const StreamProvider<InventoryCatalogRows> inventoryCatalogProvider;
// Every stock row of the key's branch (none: of every branch), without the page's filters.
extern const Family<StreamProvider<InventoryStockRows>, OptionalKey> inventoryBranchStocksProvider;
extern const StreamProvider<std::vector<ReorderSuggestionRecord>> reorderSuggestionsProvider;
// The movements of the key's product (none: of every product) in the inventory page's branch.
extern const Family<StreamProvider<std::vector<InventoryMovementRecord>>, OptionalKey>
    inventoryMovementsProvider;
extern const FutureProvider<std::vector<BranchOption>> branchOptionsProvider;
extern const FutureProvider<std::vector<InventoryCountSessionRecord>> inventoryCountSessionsProvider;
extern const Family<FutureProvider<InventoryCountSessionRecord>, std::string>
    inventoryCountSessionDetailProvider;
extern const Family<FutureProvider<InventoryCountReportRecord>, std::string> inventoryCountReportProvider;
extern const FutureProvider<InventoryCountDashboardRecord> inventoryCountDashboardProvider;
extern const FutureProvider<std::vector<InventoryAdjustmentRecord>> inventoryAdjustmentsProvider;
extern const FutureProvider<std::vector<InventoryAlertRecord>> inventoryAlertsProvider;
extern const FutureProvider<Json> inventoryAnalyticsProvider;
extern const Family<FutureProvider<Json>, InventoryProductInsightsKey> inventoryProductInsightsProvider;
extern const Family<FutureProvider<std::vector<InventoryWarehouseRecord>>, OptionalKey>
    inventoryWarehousesProvider;
extern const FutureProvider<std::vector<PurchaseOrderRecord>> purchaseOrdersProvider;
extern const FutureProvider<std::vector<PurchaseEntryRecord>> purchaseEntriesProvider;
extern const FutureProvider<std::vector<PurchaseReturnRecord>> purchaseReturnsProvider;
extern const Family<FutureProvider<PurchaseEntryRecord>, std::string> purchaseEntryDetailProvider;
extern const FutureProvider<std::vector<SupplierRecord>> suppliersProvider;
extern const FutureProvider<std::vector<StockTransferRecord>> transfersProvider;
// Drafts of the key's type (none: of every type).
extern const Family<FutureProvider<std::vector<OperationDraftRecord>>, OptionalKey> operationDraftsProvider;
// What the global search looks through, whatever the pages show: every local purchase order and
// transfer of the store, every local supplier.
extern const FutureProvider<std::vector<PurchaseOrderRecord>> purchaseOrdersIndexProvider;
extern const FutureProvider<std::vector<StockTransferRecord>> transfersIndexProvider;
extern const FutureProvider<std::vector<SupplierRecord>> suppliersIndexProvider;

extern const Provider<std::shared_ptr<OperationsActions>> operationsActionsProvider;

}  // namespace nelvo
