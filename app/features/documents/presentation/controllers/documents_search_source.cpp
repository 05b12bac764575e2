#include "features/documents/presentation/controllers/documents_search_source.h"

#include "features/documents/data/repositories/documents_repository.h"

namespace nelvo {

DocumentsSearchSource::DocumentsSearchSource(std::shared_ptr<GlobalSearchRecordSource> local,
                                             std::shared_ptr<DocumentsRepository> repository,
                                             std::function<std::string()> storeId)
    : local_(std::move(local)), repository_(std::move(repository)), storeId_(std::move(storeId)) {}

SearchRecordKind DocumentsSearchSource::kind() const {
    return local_->kind();
}

QCoro::Task<std::vector<SearchRecordFields>> DocumentsSearchSource::matchTake(QString query, int limit) {
    auto local = local_;
    const std::string store = storeId_ ? storeId_() : std::string();
    if (!store.empty() && repository_ && !filled_.contains(store)) {
        filled_.insert(store);
        auto repository = repository_;
        DocumentListQuery all;
        all.storeId = store;
        try {
            auto filling = repository->fillFromServiceWhenEmpty(std::move(all));
            co_await std::move(filling);
        } catch (const std::exception&) {
            // The search answers from what the device holds.
        }
    }
    auto matching = local->matchTake(std::move(query), limit);
    co_return co_await std::move(matching);
}

}  // namespace nelvo
