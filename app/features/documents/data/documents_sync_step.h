#pragma once

#include "features/sync/sync.h"

#include <memory>

namespace nelvo {

class DocumentsRepository;

// The document command push of a sync pass: the acknowledgements it received count as synced.
class DocumentsSyncStep final : public SyncDocumentsStep {
public:
    explicit DocumentsSyncStep(std::shared_ptr<DocumentsRepository> repository);
    QCoro::Task<std::int64_t> syncPendingCommands(std::optional<std::string> storeId) override;

private:
    std::shared_ptr<DocumentsRepository> repository_;
};

}  // namespace nelvo
