/*
 * Reads the active store's catalogue, search index, sales and tax profiles, and single products by
 * id, as futures that other code watches. Each future takes what it depends on through `ref.watch`
 * before its first `co_await`, and then works with those local values until the read ends. The
 * reads for a store end with an empty result when none is open. Branch stock is laid over the
 * stored products in memory, after they have arrived.
 */
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"

#include "features/products/products.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"

namespace nelvo {
namespace {

// An empty id counts as no store just like a missing one; a false result is what makes the later
// `*storeId` valid.
bool isNoStore(const std::optional<std::string>& storeId) {
    return !storeId || storeId->empty();
}

}  // namespace

const FutureProvider<std::vector<PosProduct>> productCatalogIndexProvider{
    "productCatalogIndexProvider", [](Ref& ref) -> QCoro::Task<std::vector<PosProduct>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            co_return std::vector<PosProduct>{};
        }
        // Watched only once a store is known, so without one the list does not depend on the
        // branch stocks.
        const auto stocks = ref.watch(posInventoryBranchStockIndexProvider);
        const auto repository = ref.watch(posRepositoryProvider);
        QCoro::Task<std::vector<PosProduct>> reading = repository->products(true, *storeId);
        std::vector<PosProduct> products = co_await std::move(reading);
        co_return mergeInventoryStocksIntoProductCatalog(std::move(products), *stocks);
    }};

const FutureProvider<std::shared_ptr<const ProductSearchIndex>> productSearchIndexProvider{
    "productSearchIndexProvider", [](Ref& ref) -> QCoro::Task<std::shared_ptr<const ProductSearchIndex>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            co_return std::shared_ptr<const ProductSearchIndex>();
        }
        const auto repository = ref.watch(posRepositoryProvider);
        QCoro::Task<std::shared_ptr<const ProductSearchIndex>> reading =
            repository->productSearchIndex(*storeId);
        co_return co_await std::move(reading);
    }};

// Does not look at the active store: the id alone picks the row. The branch stock is watched even
// for an id without a row, since that is known only after the read.
const Family<FutureProvider<std::optional<PosProduct>>, std::string> productByIdProvider{
    "productByIdProvider", [](Ref& ref, std::string id) -> QCoro::Task<std::optional<PosProduct>> {
        if (id.empty()) {
            co_return std::nullopt;
        }
        const auto stocks = ref.watch(posInventoryBranchStockIndexProvider);
        const auto repository = ref.watch(posRepositoryProvider);
        QCoro::Task<std::optional<PosProduct>> reading = repository->product(std::move(id));
        std::optional<PosProduct> product = co_await std::move(reading);
        if (!product) {
            co_return std::nullopt;
        }
        mergeInventoryStocksIntoProduct(*product, *stocks);
        co_return product;
    }};

const FutureProvider<std::vector<PosSaleRecord>> salesHistoryIndexProvider{
    "salesHistoryIndexProvider", [](Ref& ref) -> QCoro::Task<std::vector<PosSaleRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            co_return std::vector<PosSaleRecord>{};
        }
        const auto repository = ref.watch(posRepositoryProvider);
        QCoro::Task<std::vector<PosSaleRecord>> reading = repository->sales({}, *storeId);
        co_return co_await std::move(reading);
    }};

const NotifierProvider<PosStateNotifier<std::string>> customerQueryProvider{"customerQueryProvider"};

const FutureProvider<std::vector<PosTaxProfile>> taxProfilesProvider{
    "taxProfilesProvider", [](Ref& ref) -> QCoro::Task<std::vector<PosTaxProfile>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (isNoStore(storeId)) {
            co_return std::vector<PosTaxProfile>{};
        }
        // Asks the remote source directly instead of the repository; nothing is caught, so a
        // failed fetch ends the future with its exception rather than an empty list.
        const auto remote = ref.watch(posRemoteDataSourceProvider);
        QCoro::Task<std::vector<PosTaxProfile>> fetching = remote->fetchTaxProfiles(*storeId);
        co_return co_await std::move(fetching);
    }};

}  // namespace nelvo
