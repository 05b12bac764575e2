#include "features/documents/data/documents_sync_step.h"

#include "features/documents/data/repositories/documents_repository.h"

namespace nelvo {

DocumentsSyncStep::DocumentsSyncStep(std::shared_ptr<DocumentsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::int64_t> DocumentsSyncStep::syncPendingCommands(std::optional<std::string> storeId) {
    const std::shared_ptr<DocumentsRepository> repository = repository_;
    auto pushing = repository->syncPendingCommands(std::move(storeId));
    const std::vector<DocumentCommandAckRecord> acks = co_await std::move(pushing);
    co_return static_cast<std::int64_t>(acks.size());
}

}  // namespace nelvo
