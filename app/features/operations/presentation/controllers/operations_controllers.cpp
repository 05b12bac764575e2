/*
 * Defines the providers behind the inventory, purchase, supplier and transfer screens. Small
 * notifiers hold what the user typed or chose; the data providers watch them together with the
 * active store and the repository, so a changed filter rebuilds just the lists that watch it.
 * Stream providers open a local watch and pass its rows and errors to their sink until they are
 * disposed, while future providers make one read and stay as they are until a dependency changes
 * or something invalidates them. The last provider supplies the actions that do much of that
 * invalidating.
 */
#include "features/operations/presentation/controllers/operations_controllers.h"

#include "features/operations/data/operations_providers.h"
#include "features/operations/presentation/controllers/operations_actions.h"

namespace nelvo {
namespace {

// Treats an empty id like a missing one. Once this has returned false, dereferencing the optional
// is valid, and the bodies below rely on that.
bool noStore(const std::optional<std::string>& storeId) {
    return !storeId || storeId->empty();
}

// A local watch feeding a stream provider until the provider is rebuilt or disposed.
template <class W>
void keep(Ref& ref, std::unique_ptr<W> watch) {
    // A lambda that captured the unique_ptr could be moved but not copied. Handing the watch to a
    // shared_ptr gives a copyable callback while the ownership stays with it.
    std::shared_ptr<W> held = std::move(watch);
    // The callback is what keeps the watch alive after the provider's body returns. When a watched
    // filter changes, this runs for the old watch, so the old and the new one do not both go on
    // feeding the list.
    ref.onDispose([held]() mutable { held.reset(); });
}

// The sink is captured by value because the callback is called long after the body that created it
// has returned. Each call passes on a complete list, not a difference from the last one.
template <class T>
auto into(StreamSink<T> sink) {
    return [sink](const T& values) { sink.add(values); };
}

// Passes a failed watch on as an error of the stream, so the listening screen can show it. It does
// not close the watch or the sink.
template <class T>
auto errorsInto(StreamSink<T> sink) {
    return [sink](std::exception_ptr error) { sink.addError(std::move(error)); };
}

}  // namespace

// One branch choice drives stock, reorder suggestions, movements, count sessions, the dashboard,
// adjustments, alerts and analytics. Changing it rebuilds whichever of these are in use, and the
// actions read it for refreshes and approvals.
const NotifierProvider<ActiveBranchFilterNotifier> inventoryBranchFilterProvider{
    "inventoryBranchFilterProvider"};
const NotifierProvider<PosStateNotifier<std::string>> inventorySearchProvider{"inventorySearchProvider"};
const NotifierProvider<PosStateNotifier<bool>> inventoryLowOnlyProvider{"inventoryLowOnlyProvider"};
const NotifierProvider<PosStateNotifier<bool>> inventoryOutOfStockOnlyProvider{
    "inventoryOutOfStockOnlyProvider"};
const NotifierProvider<PosStateNotifier<std::string>> inventoryCountSessionsSearchProvider{
    "inventoryCountSessionsSearchProvider"};
// No status is a value of its own here; it is handed to the repository as an empty optional
// instead of being replaced by a default.
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> inventoryCountSessionsStatusProvider{
    "inventoryCountSessionsStatusProvider"};
const NotifierProvider<PosStateNotifier<std::string>> inventoryAdjustmentsSearchProvider{
    "inventoryAdjustmentsSearchProvider"};
const NotifierProvider<OpenAlertsStatusNotifier> inventoryAlertsStatusProvider{
    "inventoryAlertsStatusProvider"};
// Separate from the inventory filter though of the same type, so choosing a branch for purchases
// leaves the stock pages where they were.
const NotifierProvider<ActiveBranchFilterNotifier> purchaseBranchFilterProvider{
    "purchaseBranchFilterProvider"};
// Orders, entries and returns all watch this one text, so a search typed for one of them applies
// to the other two as well.
const NotifierProvider<PosStateNotifier<std::string>> purchaseSearchProvider{"purchaseSearchProvider"};
const NotifierProvider<PosStateNotifier<std::string>> supplierSearchProvider{"supplierSearchProvider"};
const NotifierProvider<PosStateNotifier<bool>> supplierIncludeInactiveProvider{
    "supplierIncludeInactiveProvider"};
const NotifierProvider<PosStateNotifier<std::string>> transferSearchProvider{"transferSearchProvider"};

// The bodies refer to providers defined in other files but touch them only when they run, so the
// order in which these globals are constructed does not matter.
const StreamProvider<InventoryStockRows> inventoryStocksProvider{
    "inventoryStocksProvider", [](Ref& ref, StreamSink<InventoryStockRows> sink) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        // An empty list is sent before returning. Without it a listener would stay in its loading
        // state for as long as no store is active.
        if (noStore(storeId)) {
            sink.add({});
            return;
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        InventoryStockFilter filter;
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        // Each of these is watched, not read once: a new search text or a flipped switch runs the
        // body again, which drops the old watch and opens one with the new filter.
        filter.query = ref.watch(inventorySearchProvider);
        filter.lowOnly = ref.watch(inventoryLowOnlyProvider);
        filter.outOfStockOnly = ref.watch(inventoryOutOfStockOnlyProvider);
        keep(ref, repository->watchInventoryStocks(branchId, *storeId, std::move(filter), into(sink),
                                                   errorsInto(sink)));
    }};

// Depends on the store and the repository alone, so searching or changing branch on the stock page
// does not make it load again.
const StreamProvider<InventoryCatalogRows> inventoryCatalogProvider{
    "inventoryCatalogProvider", [](Ref& ref, StreamSink<InventoryCatalogRows> sink) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            sink.add({});
            return;
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        keep(ref, repository->watchInventoryCatalog(*storeId, into(sink), errorsInto(sink)));
    }};

// The branch comes from the key and the filter is left at its defaults. The stock page's search,
// switches and branch choice therefore have no effect on a sheet that reads this list.
const Family<StreamProvider<InventoryStockRows>, OptionalKey> inventoryBranchStocksProvider{
    "inventoryBranchStocksProvider",
    [](Ref& ref, StreamSink<InventoryStockRows> sink, const OptionalKey& branchId) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            sink.add({});
            return;
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        keep(ref,
             repository->watchInventoryStocks(branchId.value, *storeId, {}, into(sink), errorsInto(sink)));
    }};

// Follows the page's branch but not its search or its low-stock switches, so suggestions can
// include products that the filtered stock list is hiding.
const StreamProvider<std::vector<ReorderSuggestionRecord>> reorderSuggestionsProvider{
    "reorderSuggestionsProvider", [](Ref& ref, StreamSink<std::vector<ReorderSuggestionRecord>> sink) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            sink.add({});
            return;
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        keep(ref, repository->watchReorderSuggestions(branchId, *storeId, into(sink), errorsInto(sink)));
    }};

// The key is a product, while the branch comes from the page's filter. With the movements of two
// products open, one change of branch rebuilds both.
const Family<StreamProvider<std::vector<InventoryMovementRecord>>, OptionalKey> inventoryMovementsProvider{
    "inventoryMovementsProvider",
    [](Ref& ref, StreamSink<std::vector<InventoryMovementRecord>> sink, const OptionalKey& productId) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            sink.add({});
            return;
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        keep(ref, repository->watchInventoryMovements(branchId, *storeId, productId.value, into(sink),
                                                      errorsInto(sink)));
    }};

// A single read, not a watch: branches saved later show up only after an invalidation, as
// refreshBranches does, or when the store changes.
const FutureProvider<std::vector<BranchOption>> branchOptionsProvider{
    "branchOptionsProvider", [](Ref& ref) -> QCoro::Task<std::vector<BranchOption>> {
        // In this and the other coroutine bodies the watches come before the first co_await, so
        // every dependency is registered even if the read is slow or fails.
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<BranchOption>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<std::vector<BranchOption>> reading = repository->branches(*storeId);
        co_return co_await std::move(reading);
    }};

// Four inputs besides the repository can trigger a new read: store, branch, status and search
// text. The repository takes them in another order, with the search before the status.
const FutureProvider<std::vector<InventoryCountSessionRecord>> inventoryCountSessionsProvider{
    "inventoryCountSessionsProvider", [](Ref& ref) -> QCoro::Task<std::vector<InventoryCountSessionRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<InventoryCountSessionRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        const auto status = ref.watch(inventoryCountSessionsStatusProvider);
        const auto search = ref.watch(inventoryCountSessionsSearchProvider);
        QCoro::Task<std::vector<InventoryCountSessionRecord>> reading =
            repository->inventoryCountSessions(branchId, search, status, *storeId);
        co_return co_await std::move(reading);
    }};

// The key is taken by value, unlike in the stream families. A coroutine's frame keeps a copy of a
// value parameter, whereas a reference could dangle once the body has suspended in the read.
const Family<FutureProvider<InventoryCountSessionRecord>, std::string> inventoryCountSessionDetailProvider{
    "inventoryCountSessionDetailProvider",
    [](Ref& ref, std::string sessionId) -> QCoro::Task<InventoryCountSessionRecord> {
        // There is no store test, because the session id is all that the request needs. Nothing
        // here watches the active store directly.
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<InventoryCountSessionRecord> reading = repository->inventoryCountSession(sessionId);
        co_return co_await std::move(reading);
    }};

// Keyed by session like the detail, but a separate read with its own cached result, which is why
// invalidateSession has to mark both.
const Family<FutureProvider<InventoryCountReportRecord>, std::string> inventoryCountReportProvider{
    "inventoryCountReportProvider",
    [](Ref& ref, std::string sessionId) -> QCoro::Task<InventoryCountReportRecord> {
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<InventoryCountReportRecord> reading = repository->inventoryCountReport(sessionId);
        co_return co_await std::move(reading);
    }};

const FutureProvider<InventoryCountDashboardRecord> inventoryCountDashboardProvider{
    "inventoryCountDashboardProvider", [](Ref& ref) -> QCoro::Task<InventoryCountDashboardRecord> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            // Without a store the dashboard is a default-built record, so the page has something
            // to draw and needs no separate "missing" case.
            co_return InventoryCountDashboardRecord{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        QCoro::Task<InventoryCountDashboardRecord> reading =
            repository->inventoryCountDashboard(branchId, *storeId);
        co_return co_await std::move(reading);
    }};

// Has a search text of its own, so typing in the sessions list does not reload the adjustments.
const FutureProvider<std::vector<InventoryAdjustmentRecord>> inventoryAdjustmentsProvider{
    "inventoryAdjustmentsProvider", [](Ref& ref) -> QCoro::Task<std::vector<InventoryAdjustmentRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<InventoryAdjustmentRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        const auto search = ref.watch(inventoryAdjustmentsSearchProvider);
        QCoro::Task<std::vector<InventoryAdjustmentRecord>> reading =
            repository->inventoryAdjustments(branchId, search, *storeId);
        co_return co_await std::move(reading);
    }};

// Filtered by branch and status, with no search text. Changing the alert status asks the
// repository again instead of hiding rows already loaded.
const FutureProvider<std::vector<InventoryAlertRecord>> inventoryAlertsProvider{
    "inventoryAlertsProvider", [](Ref& ref) -> QCoro::Task<std::vector<InventoryAlertRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<InventoryAlertRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        const auto status = ref.watch(inventoryAlertsStatusProvider);
        QCoro::Task<std::vector<InventoryAlertRecord>> reading =
            repository->inventoryAlerts(branchId, status, *storeId);
        co_return co_await std::move(reading);
    }};

const FutureProvider<Json> inventoryAnalyticsProvider{
    "inventoryAnalyticsProvider", [](Ref& ref) -> QCoro::Task<Json> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            // Gives an empty object, not a JSON null, so readers that look up fields find an
            // object with nothing in it.
            co_return Json::object();
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(inventoryBranchFilterProvider);
        QCoro::Task<Json> reading = repository->inventoryAnalytics(branchId, *storeId);
        co_return co_await std::move(reading);
    }};

// Both branch and product come from the key and the page's filter is not watched: an open product
// sheet keeps its branch when the list behind it changes to another.
const Family<FutureProvider<Json>, InventoryProductInsightsKey> inventoryProductInsightsProvider{
    "inventoryProductInsightsProvider", [](Ref& ref, InventoryProductInsightsKey key) -> QCoro::Task<Json> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return Json::object();
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<Json> reading =
            repository->inventoryProductInsights(key.branchId, key.productId, *storeId);
        co_return co_await std::move(reading);
    }};

// The key chooses the branch, so warehouses can be loaded for a branch other than the one the page
// is filtered to.
const Family<FutureProvider<std::vector<InventoryWarehouseRecord>>, OptionalKey> inventoryWarehousesProvider{
    "inventoryWarehousesProvider",
    [](Ref& ref, OptionalKey branchId) -> QCoro::Task<std::vector<InventoryWarehouseRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<InventoryWarehouseRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<std::vector<InventoryWarehouseRecord>> reading =
            repository->inventoryWarehouses(branchId.value, *storeId);
        co_return co_await std::move(reading);
    }};

// Watches the search text directly, so each change of that text starts a new read for the page's
// list. Screens that need orders regardless of that text use purchaseOrdersIndexProvider.
const FutureProvider<std::vector<PurchaseOrderRecord>> purchaseOrdersProvider{
    "purchaseOrdersProvider", [](Ref& ref) -> QCoro::Task<std::vector<PurchaseOrderRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<PurchaseOrderRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(purchaseBranchFilterProvider);
        const auto search = ref.watch(purchaseSearchProvider);
        QCoro::Task<std::vector<PurchaseOrderRecord>> reading =
            repository->purchaseOrders(branchId, search, *storeId);
        co_return co_await std::move(reading);
    }};

// Takes the same branch and search as the orders but is read and cached on its own, so a failure
// here leaves the orders list usable.
const FutureProvider<std::vector<PurchaseEntryRecord>> purchaseEntriesProvider{
    "purchaseEntriesProvider", [](Ref& ref) -> QCoro::Task<std::vector<PurchaseEntryRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<PurchaseEntryRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(purchaseBranchFilterProvider);
        const auto search = ref.watch(purchaseSearchProvider);
        QCoro::Task<std::vector<PurchaseEntryRecord>> reading =
            repository->purchaseEntries(branchId, search, *storeId);
        co_return co_await std::move(reading);
    }};

const FutureProvider<std::vector<PurchaseReturnRecord>> purchaseReturnsProvider{
    "purchaseReturnsProvider", [](Ref& ref) -> QCoro::Task<std::vector<PurchaseReturnRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<PurchaseReturnRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(purchaseBranchFilterProvider);
        const auto search = ref.watch(purchaseSearchProvider);
        QCoro::Task<std::vector<PurchaseReturnRecord>> reading =
            repository->purchaseReturns(branchId, search, *storeId);
        co_return co_await std::move(reading);
    }};

// Found by its id alone, without store, branch or search, so a filter that hides the entry in the
// list does not disturb its open detail.
const Family<FutureProvider<PurchaseEntryRecord>, std::string> purchaseEntryDetailProvider{
    "purchaseEntryDetailProvider", [](Ref& ref, std::string entryId) -> QCoro::Task<PurchaseEntryRecord> {
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<PurchaseEntryRecord> reading = repository->purchaseEntryDetail(entryId);
        co_return co_await std::move(reading);
    }};

// Reads without a store, in keeping with refreshSuppliers, and therefore never takes the
// empty-list path that the store-bound lists have.
const FutureProvider<std::vector<SupplierRecord>> suppliersProvider{
    "suppliersProvider", [](Ref& ref) -> QCoro::Task<std::vector<SupplierRecord>> {
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto search = ref.watch(supplierSearchProvider);
        const bool includeInactive = ref.watch(supplierIncludeInactiveProvider);
        QCoro::Task<std::vector<SupplierRecord>> reading = repository->suppliers(includeInactive, search);
        co_return co_await std::move(reading);
    }};

// Filtered by store and search only; neither the inventory nor the purchase branch filter narrows
// transfers.
const FutureProvider<std::vector<StockTransferRecord>> transfersProvider{
    "transfersProvider", [](Ref& ref) -> QCoro::Task<std::vector<StockTransferRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<StockTransferRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto search = ref.watch(transferSearchProvider);
        QCoro::Task<std::vector<StockTransferRecord>> reading = repository->transfers(search, *storeId);
        co_return co_await std::move(reading);
    }};

// The key is the draft type, and a key without a type is passed on as an empty optional. Neither
// the store nor a search is watched.
const Family<FutureProvider<std::vector<OperationDraftRecord>>, OptionalKey> operationDraftsProvider{
    "operationDraftsProvider",
    [](Ref& ref, OptionalKey type) -> QCoro::Task<std::vector<OperationDraftRecord>> {
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<std::vector<OperationDraftRecord>> reading = repository->drafts(type.value);
        co_return co_await std::move(reading);
    }};

// Passes no branch and does not watch the purchases page's filter or search. What the user types
// there leaves this list unchanged, at the cost of a second read of the orders.
const FutureProvider<std::vector<PurchaseOrderRecord>> purchaseOrdersIndexProvider{
    "purchaseOrdersIndexProvider", [](Ref& ref) -> QCoro::Task<std::vector<PurchaseOrderRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<PurchaseOrderRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<std::vector<PurchaseOrderRecord>> reading =
            repository->purchaseOrders(std::nullopt, std::string(), *storeId);
        co_return co_await std::move(reading);
    }};

// The counterpart of transfersProvider that ignores the page's search. The two hold separate
// results, so a change to transfers has to invalidate both.
const FutureProvider<std::vector<StockTransferRecord>> transfersIndexProvider{
    "transfersIndexProvider", [](Ref& ref) -> QCoro::Task<std::vector<StockTransferRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (noStore(storeId)) {
            co_return std::vector<StockTransferRecord>{};
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        QCoro::Task<std::vector<StockTransferRecord>> reading =
            repository->transfers(std::string(), *storeId);
        co_return co_await std::move(reading);
    }};

const FutureProvider<std::vector<SupplierRecord>> suppliersIndexProvider{
    "suppliersIndexProvider", [](Ref& ref) -> QCoro::Task<std::vector<SupplierRecord>> {
        const auto repository = ref.watch(operationsRepositoryProvider);
        // The first argument asks for inactive suppliers too, whatever the supplier page's switch
        // says.
        QCoro::Task<std::vector<SupplierRecord>> reading = repository->suppliers(true, std::string());
        co_return co_await std::move(reading);
    }};

const Provider<std::shared_ptr<OperationsActions>> operationsActionsProvider{
    "operationsActionsProvider", [](Ref& ref) {
        // The actions keep a reference to the container, not a share in it, so they cannot keep it
        // alive. The flag handed out below is what tells a late request that the reference is no
        // longer usable.
        auto actions = std::make_shared<OperationsActions>(ref.container());
        // Captures the flag alone, not the actions. Requests still running hold copies of the same
        // pointer, so this one write reaches them all, and they finish without touching the
        // container.
        ref.onDispose([live = actions->containerLive()] { *live = false; });
        return actions;
    }};

}  // namespace nelvo
