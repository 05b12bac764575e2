#include "features/documents/presentation/controllers/documents_view_providers.h"

#include "core/state/state.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/data/repositories/documents_repository.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/sale/sale.h"

namespace nelvo {

namespace {

bool hasStore(const std::optional<std::string>& storeId) {
    return storeId && !storeId->empty();
}

}  // namespace

const NotifierProvider<DocumentFilterNotifier<std::string>> documentSearchProvider{"documentSearchProvider"};
const NotifierProvider<DocumentFilterNotifier<std::optional<std::string>>> documentTypeFilterProvider{
    "documentTypeFilterProvider"};
const NotifierProvider<DocumentFilterNotifier<std::optional<std::string>>> documentStatusFilterProvider{
    "documentStatusFilterProvider"};
const NotifierProvider<DocumentFilterNotifier<std::optional<std::string>>> documentCustomerFilterProvider{
    "documentCustomerFilterProvider"};

const FutureProvider<std::vector<CommercialDocumentRecord>> documentsProvider{
    "documentsProvider", [](Ref& ref) -> QCoro::Task<std::vector<CommercialDocumentRecord>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        const auto repository = ref.watch(documentsRepositoryProvider);
        DocumentListQuery query;
        query.branchId = ref.watch(activeBranchIdProvider);
        query.search = ref.watch(documentSearchProvider);
        query.documentType = ref.watch(documentTypeFilterProvider);
        query.status = ref.watch(documentStatusFilterProvider);
        query.customerId = ref.watch(documentCustomerFilterProvider);
        if (!hasStore(storeId)) {
            co_return std::vector<CommercialDocumentRecord>{};
        }
        query.storeId = *storeId;
        auto reading = repository->documents(std::move(query));
        co_return co_await std::move(reading);
    }};

const FutureProvider<std::optional<DocumentSummarySnapshot>> documentSummaryProvider{
    "documentSummaryProvider", [](Ref& ref) -> QCoro::Task<std::optional<DocumentSummarySnapshot>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        const auto repository = ref.watch(documentsRepositoryProvider);
        auto branchId = ref.watch(activeBranchIdProvider);
        auto customerId = ref.watch(documentCustomerFilterProvider);
        if (!hasStore(storeId)) {
            co_return std::nullopt;
        }
        auto reading = repository->summary(*storeId, std::move(branchId), std::move(customerId));
        DocumentSummarySnapshot summary = co_await std::move(reading);
        co_return std::optional<DocumentSummarySnapshot>(std::move(summary));
    }};

const Family<FutureProvider<CommercialDocumentRecord>, std::string> documentDetailProvider{
    "documentDetailProvider", [](Ref& ref, std::string id) -> QCoro::Task<CommercialDocumentRecord> {
        const auto repository = ref.watch(documentsRepositoryProvider);
        auto reading = repository->document(std::move(id));
        co_return co_await std::move(reading);
    }};

const Provider<std::shared_ptr<DocumentsActions>> documentsActionsProvider{
    "documentsActionsProvider", [](Ref& ref) {
        // An action still running when its container goes must not reach the container afterwards.
        auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });
        return std::make_shared<DocumentsActions>(ref.container(), alive);
    }};

}  // namespace nelvo
