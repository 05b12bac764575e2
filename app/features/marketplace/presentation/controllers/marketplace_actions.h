#pragma once

#include "core/state/provider.h"

#include <QCoroTask>

#include <memory>

namespace nelvo {

class MarketplaceRepository;

// The marketplace's refresh: the snapshot pulled from the service, then every list read again.
class MarketplaceActions {
public:
    explicit MarketplaceActions(ProviderContainer* container) : container_(container) {}

    // Nothing happens without an active store. A failed pull reaches the caller and leaves every
    // list as it was.
    QCoro::Task<void> refreshAll();

    // The ten lists, in the order a refresh and a sync pass invalidate them.
    static void invalidateLists(ProviderContainer& container);

private:
    std::shared_ptr<MarketplaceRepository> repository() const;

    ProviderContainer* container_;
};

extern const Provider<std::shared_ptr<MarketplaceActions>> marketplaceActionsProvider;

}  // namespace nelvo
