/*
 * Answers global search queries from indexed tables of the local database, and assembles the list
 * of record sources that the search runs over. A query looks up the current store id, gives no
 * rows without one, and otherwise hands the table search to the database as a read. The provider
 * shares one store lookup among the product, customer, sale and document sources, while the others
 * get the provider container itself.
 */
#include "features/shell/data/local_table_search_source.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "features/analytics/analytics.h"
#include "features/auth/auth.h"
#include "features/documents/documents.h"
#include "features/operations/presentation/controllers/operations_search_sources.h"
#include "features/products/presentation/tax_profile_search_source.h"
#include "features/products/products.h"
#include "features/sale/sale.h"
#include "features/shell/data/product_index_search_source.h"
#include "features/staff/staff.h"

namespace nelvo {

LocalTableSearchSource::LocalTableSearchSource(SearchRecordKind kind, const LocalSearchTable& table,
                                               std::shared_ptr<AppDatabase> database,
                                               std::function<std::string()> storeId)
    : kind_(kind), table_(table), database_(std::move(database)), storeId_(std::move(storeId)) {}

QCoro::Task<std::vector<SearchRecordFields>> LocalTableSearchSource::matchTake(QString query, int limit) {
    // Asked on every call, not once at construction, so a search follows the store of the moment.
    // A missing function counts as no store, as an empty id does.
    const std::string store = storeId_ ? storeId_() : std::string();
    if (store.empty() || limit <= 0) {
        co_return std::vector<SearchRecordFields>{};
    }
    // The read captures this pointer instead of `this`, so it needs the table to outlive it but
    // not the source object.
    const LocalSearchTable* table = &table_;
    auto reading = database_->read([table, store, query, limit](SqlConnection& connection) {
        return searchLocalTable(connection, *table, store, query, limit);
    });
    co_return co_await std::move(reading);
}

const Provider<GlobalSearchRecordSources> globalSearchRecordSourcesProvider{
    "globalSearchRecordSourcesProvider", [](Ref& ref) {
        auto database = ref.read(appDatabaseProvider);
        ProviderContainer* container = &ref.container();
        // Called long after this builder has returned, so it captures the container and not `ref`;
        // the container must outlive the sources.
        auto storeId = [container]() -> std::string {
            const auto state = container->read(authControllerProvider);
            const auto* session = state.valueOrNull();
            // An id needs a loaded state, a session in it and a store in that session. If one is
            // missing the result is an empty string, which matchTake answers with no rows.
            return session && *session && (*session)->store ? (*session)->store->id : std::string();
        };
        GlobalSearchRecordSources sources{
            std::make_shared<ProductIndexSearchSource>(ref.read(catalogueLocalStoreProvider), storeId),
            std::make_shared<LocalTableSearchSource>(SearchRecordKind::customer, localCustomerSearchTable(),
                                                     database, storeId),
            std::make_shared<LocalTableSearchSource>(SearchRecordKind::sale, localSaleSearchTable(), database,
                                                     storeId),
            staffSearchSource(*container),
            taxProfileSearchSource(*container),
            exchangeRateSearchSource(*container),
            std::make_shared<DocumentsSearchSource>(
                std::make_shared<LocalTableSearchSource>(SearchRecordKind::commercialDocument,
                                                         localDocumentSearchTable(), database, storeId),
                ref.read(documentsRepositoryProvider), storeId),
        };
        // Appended last, in the order they are given.
        for (auto& operations : operationsSearchSources(*container)) {
            sources.push_back(std::move(operations));
        }
        return sources;
    }};

}  // namespace nelvo
