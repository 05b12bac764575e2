/*
 * Plugs the marketplace repository into the sync module interface, so that a pass reaches it
 * through the base type; ownership of the repository is shared.
 */
#pragma once

#include "features/sync/sync.h"

#include <memory>

namespace nelvo {

class MarketplaceRepository;

// The marketplace module of heavy sync passes.
class MarketplaceSyncStep final : public SyncModuleStep {
public:
    explicit MarketplaceSyncStep(std::shared_ptr<MarketplaceRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<void> syncImplementedModules(AppSession session) override;

private:
    std::shared_ptr<MarketplaceRepository> repository_;
};

}  // namespace nelvo
