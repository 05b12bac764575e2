#include "features/marketplace/presentation/controllers/marketplace_actions.h"

#include "core/state/state.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

namespace nelvo {

std::shared_ptr<MarketplaceRepository> MarketplaceActions::repository() const {
    return container_->read(marketplaceRepositoryProvider);
}

QCoro::Task<void> MarketplaceActions::refreshAll() {
    ProviderContainer* container = container_;
    if (container->isDisposed()) {
        co_return;
    }
    const std::optional<std::string> storeId = container->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<void> pulling = held->bootstrap();
    co_await std::move(pulling);
    if (!container->isDisposed()) {
        invalidateLists(*container);
    }
}

void MarketplaceActions::invalidateLists(ProviderContainer& container) {
    container.invalidate(marketplaceProfileProvider);
    container.invalidate(marketplaceMerchantsProvider);
    container.invalidate(marketplaceListingsProvider);
    container.invalidate(myMarketplaceListingsProvider);
    container.invalidate(marketplaceRequestsProvider);
    container.invalidate(myMarketplaceRequestsProvider);
    container.invalidate(marketplaceOffersProvider);
    container.invalidate(marketplaceThreadsProvider);
    container.invalidate(marketplaceOrdersProvider);
    container.invalidate(marketplaceDraftsProvider);
}

const Provider<std::shared_ptr<MarketplaceActions>> marketplaceActionsProvider{
    "marketplaceActionsProvider",
    [](Ref& ref) { return std::make_shared<MarketplaceActions>(&ref.container()); }};

}  // namespace nelvo
