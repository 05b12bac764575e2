/*
 * Adapts the operations repository to the sync module's step interface; the shared pointer keeps
 * the repository alive for as long as the step exists.
 */
#pragma once

#include "features/sync/sync.h"

#include <memory>

namespace nelvo {

class OperationsRepository;

// The operations module of heavy sync passes.
class OperationsSyncStep final : public SyncModuleStep {
public:
    explicit OperationsSyncStep(std::shared_ptr<OperationsRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<void> syncImplementedModules(AppSession session) override;

private:
    std::shared_ptr<OperationsRepository> repository_;
};

}  // namespace nelvo
