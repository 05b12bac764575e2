/*
 * Defines the state providers behind the sale screen: cart pricing, the repository, and the lists
 * of products, categories, customers and sales. The small notifier providers hold search texts and
 * filters, and the list providers watch them, so a changed filter runs the matching query again.
 * Stock takes its own path: a stream of the branch's inventory rows becomes an index, and the
 * catalogue merges that index into the products it has read. The providers that query by store
 * check the active store first and give an empty result without one.
 */
#include "features/sale/presentation/controllers/pos_providers.h"

#include "settings/presentation/store_config_provider.h"

#include "core/providers/foundation_providers.h"
#include "features/auth/auth.h"
#include "features/customers/customers.h"
#include "features/home_widgets/home_widgets.h"
#include "features/intelligence/intelligence.h"
#include "features/operations/operations.h"
#include "features/printing/printing.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/owed_receipt_store_provider.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sync/sync.h"

namespace nelvo {
namespace {

// An empty id counts as no store, just like a missing one. Callers dereference the id only after
// this has answered false.
bool isNoStore(const std::optional<std::string>& storeId) {
    return !storeId || storeId->empty();
}

}  // namespace

const Provider<CartPricingService> cartPricingServiceProvider{
    "cartPricingServiceProvider", [](Ref& ref) {
        // Watched rather than read, so a switch to a store with another currency builds a new
        // pricing service.
        const NelvoStoreScope scope = ref.watch(activeStoreScopeProvider);
        return CartPricingService::forCurrency(std::string_view(scope.currencyCode));
    }};

const Provider<std::shared_ptr<PosRepository>> posRepositoryProvider{
    "posRepositoryProvider", [](Ref& ref) {
        // The collaborators are read, not watched, so a change in one of them does not replace the
        // repository under its users. What can change during its life goes in as a callback that
        // looks the value up when called.
        PosRepositoryCollaborators c;
        c.catalogue = ref.read(catalogueLocalStoreProvider);
        c.customers = ref.read(customerLocalStoreProvider);
        c.sales = ref.read(saleLocalStoreProvider);
        c.carts = ref.read(cartLocalStoreProvider);
        c.remote = ref.read(posRemoteDataSourceProvider);
        // The pricing of the session current at each call, not of the first one.
        c.pricing = [&ref] { return ref.read(cartPricingServiceProvider); };
        // Captures its own copy of the handle, because `c` is moved into the repository below and
        // a reference to it would dangle.
        c.newId = [local = c.catalogue] { return local->newId(); };
        c.operationsLocal = ref.read(operationsLocalDataSourceProvider);
        c.outbox = ref.read(outboxRepositoryProvider);
        // The data source is looked up before the await and kept in a local, so nothing after the
        // suspension goes through `ref`.
        c.readDeviceId = [&ref]() -> QCoro::Task<std::string> {
            const auto auth = ref.read(authLocalDataSourceProvider);
            co_return co_await auth->readOrCreateDeviceId();
        };
        c.refreshHomeWidgets = ref.read(homeWidgetRefreshProvider);
        // Both handles are taken now and held by value, so a later call does not need `ref`.
        c.readStoreCurrency = [database = ref.read(appDatabaseProvider),
                               auth = ref.read(authLocalDataSourceProvider)] {
            return readCachedStoreCurrency(database, auth);
        };
        // A refresh still under way when its container goes must not reach into the container.
        auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });
        // The flag is shared with the dispose hook, so this callback sees it flip wherever the
        // repository keeps it. After that the read of `ref` is skipped and the answer is no
        // session.
        c.currentSession = [&ref, alive]() -> std::optional<AppSession> {
            return *alive ? sessionOfAuthState(ref.read(authControllerProvider)) : std::nullopt;
        };
        c.syncRemote = ref.read(syncRemoteDataSourceProvider);
        // The print setting is read for each sale, so switching it applies from the next checkout
        // on. The receipt is noted as owed under the sale's local id.
        c.saleAboutToCommit = [&ref, owed = ref.read(owedReceiptStoreProvider)](const std::string& localId) {
            if (ref.read(printingSettingsValueProvider).autoPrintReceiptAfterCheckout) {
                owed->owe(localId);
            }
        };
        return std::make_shared<PosRepository>(std::move(c));
    }};

const StreamProvider<std::vector<InventoryStockRecord>> posInventoryBranchStocksProvider{
    "posInventoryBranchStocksProvider", [](Ref& ref, StreamSink<std::vector<InventoryStockRecord>> sink) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            // Sends an empty list instead of staying silent, so listeners get data rather than
            // waiting in the loading state.
            sink.add({});
            return;
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        // Like the store id and the repository, the branch is watched: switching it ends this
        // subscription and starts one for the new branch.
        const auto branchId = ref.watch(activeBranchIdProvider);
        std::shared_ptr<OperationsLocalDataSource::Watch> watch = repository->watchInventoryStocks(
            branchId, *storeId, {}, [sink](const auto& records) { sink.add(records.items()); },
            [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
        // The local handle ends with this function, so the hook's copy is what keeps the
        // subscription going until disposal. The lambda is mutable because `reset` changes that
        // copy.
        ref.onDispose([watch]() mutable { watch.reset(); });
    }};

const Provider<std::shared_ptr<const InventoryStockIndex>> posInventoryBranchStockIndexProvider{
    "posInventoryBranchStockIndexProvider", [](Ref& ref) {
        const auto branchId = ref.watch(activeBranchIdProvider);
        // In place: a copy of the rows would cost more than the index.
        return ref.watchInPlace(posInventoryBranchStocksProvider,
                                [&](const AsyncValue<std::vector<InventoryStockRecord>>& stocks) {
                                    // A loading or failed stock stream never fails the catalogue.
                                    if (!stocks.isData() || !stocks.hasValue()) {
                                        // An empty index lets products be listed before their
                                        // stock is known. Once rows arrive the index changes, and
                                        // the catalogue, which watches it, runs again.
                                        return std::make_shared<const InventoryStockIndex>();
                                    }
                                    return std::make_shared<const InventoryStockIndex>(*stocks.value(),
                                                                                       branchId);
                                });
    }};

const NotifierProvider<PosStateNotifier<bool>> productIncludeInactiveProvider{
    "productIncludeInactiveProvider"};
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> productCategoryFilterProvider{
    "productCategoryFilterProvider"};
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> selectedCartLineIdProvider{
    "selectedCartLineIdProvider"};
const NotifierProvider<PosStateNotifier<std::string>> productQueryProvider{"productQueryProvider"};

const FutureProvider<std::vector<PosProduct>> productCatalogProvider{
    "productCatalogProvider", [](Ref& ref) -> QCoro::Task<std::vector<PosProduct>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            co_return std::vector<PosProduct>{};
        }
        // All dependencies are watched before the await, so they are registered from the start,
        // and the query runs with one consistent set of filter values.
        const auto stocks = ref.watch(posInventoryBranchStockIndexProvider);
        const auto repository = ref.watch(posRepositoryProvider);
        const auto query = ref.watch(productQueryProvider);
        const auto category = ref.watch(productCategoryFilterProvider);
        const bool includeInactive = ref.watch(productIncludeInactiveProvider);
        QCoro::Task<std::vector<PosProduct>> reading =
            repository->products(includeInactive, *storeId, query, category);
        std::vector<PosProduct> products = co_await std::move(reading);
        // Merges the index watched before the read. A newer index reruns the provider instead of
        // altering this result.
        co_return mergeInventoryStocksIntoProductCatalog(std::move(products), *stocks);
    }};

const FutureProvider<std::vector<PosCategory>> productCategoriesProvider{
    "productCategoriesProvider", [](Ref& ref) -> QCoro::Task<std::vector<PosCategory>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            co_return std::vector<PosCategory>{};
        }
        // The local keeps the repository alive in the coroutine frame while the read is suspended.
        const auto repository = ref.watch(posRepositoryProvider);
        QCoro::Task<std::vector<PosCategory>> reading = repository->categories(*storeId);
        co_return co_await std::move(reading);
    }};

const NotifierProvider<PosStateNotifier<bool>> customerIncludeInactiveProvider{
    "customerIncludeInactiveProvider"};

const FutureProvider<std::shared_ptr<const CustomerDirectory>> customerDirectoryProvider{
    "customerDirectoryProvider", [](Ref& ref) -> QCoro::Task<std::shared_ptr<const CustomerDirectory>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            // An empty directory rather than a null pointer, so a reader can use the result the
            // same way with or without a store.
            co_return std::make_shared<const CustomerDirectory>();
        }
        const auto repository = ref.watch(posRepositoryProvider);
        // The flag is part of the query, so flipping it reads the directory again instead of
        // filtering the loaded one.
        const bool includeInactive = ref.watch(customerIncludeInactiveProvider);
        QCoro::Task<std::shared_ptr<const CustomerDirectory>> reading =
            repository->customerDirectory(includeInactive, *storeId);
        co_return co_await std::move(reading);
    }};

const NotifierProvider<PosStateNotifier<std::string>> salesQueryProvider{"salesQueryProvider"};

const FutureProvider<std::vector<PosSaleRecord>> salesHistoryProvider{
    "salesHistoryProvider", [](Ref& ref) -> QCoro::Task<std::vector<PosSaleRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            co_return std::vector<PosSaleRecord>{};
        }
        const auto repository = ref.watch(posRepositoryProvider);
        // Watched before the read starts, so a new search text runs the history query again.
        const auto query = ref.watch(salesQueryProvider);
        QCoro::Task<std::vector<PosSaleRecord>> reading = repository->sales(query, *storeId);
        co_return co_await std::move(reading);
    }};

const NotifierProvider<CheckoutDocumentTypeNotifier> checkoutDocumentTypeProvider{
    "checkoutDocumentTypeProvider"};

}  // namespace nelvo
