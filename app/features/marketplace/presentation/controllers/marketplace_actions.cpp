/*
 * Runs the marketplace's refresh and writes through the repository, then invalidates the providers
 * whose data may have changed. Each of these methods takes a shared hold on the repository, awaits
 * one repository call and touches the container afterwards only if it is not disposed. An
 * exception from the awaited call leaves the coroutine before the invalidations are reached. The
 * object's one piece of state is the container pointer, which is not owned and must still point to
 * an existing container when a suspended call resumes.
 */
#include "features/marketplace/presentation/controllers/marketplace_actions.h"

#include "core/state/state.h"
#include "features/marketplace/data/repositories/marketplace_repository.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"
#include "features/sale/sale.h"

namespace nelvo {

// Reads the provider at each call instead of keeping the result, so an action started after the
// repository was rebuilt uses the new one. The returned shared_ptr is what keeps it alive across
// the caller's co_await.
std::shared_ptr<MarketplaceRepository> MarketplaceActions::repository() const {
    return container_->read(marketplaceRepositoryProvider);
}

QCoro::Task<void> MarketplaceActions::refreshAll() {
    // A local copy, because this object may be released while the pull is suspended, and
    // `container_` must not be read after that. A QCoro task runs at once up to its first
    // suspension, so members used before the co_await are still there.
    ProviderContainer* container = container_;
    if (container->isDisposed()) {
        co_return;
    }
    const std::optional<std::string> storeId = container->read(activeStoreIdProvider);
    // A missing store and an empty id count alike; both return before the repository is even asked
    // for.
    if (!storeId || storeId->empty()) {
        co_return;
    }
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<void> pulling = held->bootstrap();
    co_await std::move(pulling);
    // Checked a second time because the container can be disposed, for example, while the pull is
    // suspended.
    if (!container->isDisposed()) {
        invalidateLists(*container);
    }
}

QCoro::Task<void> MarketplaceActions::saveListing(MarketplaceListingInput input,
                                                  std::optional<std::string> id) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<MarketplaceListingRecord> saving = held->saveListing(std::move(input), std::move(id));
    // The saved record is dropped here; the lists pick it up when they are read again.
    co_await std::move(saving);
    if (!container->isDisposed()) {
        container->invalidate(marketplaceFeedListsProvider);
        container->invalidate(marketplaceDraftsProvider);
    }
}

QCoro::Task<void> MarketplaceActions::saveRequest(MarketplaceRequestInput input,
                                                  std::optional<std::string> id) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<MarketplaceRequestRecord> saving = held->saveRequest(std::move(input), std::move(id));
    co_await std::move(saving);
    if (!container->isDisposed()) {
        container->invalidate(marketplaceFeedListsProvider);
        container->invalidate(marketplaceDraftsProvider);
    }
}

QCoro::Task<void> MarketplaceActions::deleteDraft(std::string draftId) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<void> deleting = held->deleteDraft(std::move(draftId));
    co_await std::move(deleting);
    if (!container->isDisposed()) {
        container->invalidate(marketplaceDraftsProvider);
    }
}

QCoro::Task<MarketplaceThreadRecord> MarketplaceActions::thread(std::string threadId) {
    // No container is needed as nothing is invalidated. `held` sits in the coroutine frame, so the
    // repository lasts until the read has ended.
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<MarketplaceThreadRecord> reading = held->threadById(std::move(threadId));
    co_return co_await std::move(reading);
}

QCoro::Task<void> MarketplaceActions::saveProfile(MarketplaceProfileInput input) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<MarketplaceMerchantProfileRecord> saving = held->updateProfile(std::move(input));
    co_await std::move(saving);
    if (!container->isDisposed()) {
        container->invalidate(marketplaceProfileProvider);
        container->invalidate(marketplaceMerchantsProvider);
    }
}

QCoro::Task<void> MarketplaceActions::createOffer(MarketplaceOfferInput input, std::string draftTitle) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<MarketplaceOfferRecord> creating = held->createOffer(std::move(input), std::move(draftTitle));
    co_await std::move(creating);
    if (!container->isDisposed()) {
        container->invalidate(marketplaceFeedListsProvider);
        container->invalidate(marketplaceDraftsProvider);
    }
}

QCoro::Task<MarketplaceOfferRecord> MarketplaceActions::respondToOffer(std::string decision,
                                                                       std::string offerId,
                                                                       std::string note) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<MarketplaceOfferRecord> responding =
        held->respondOffer(std::move(decision), std::move(offerId), std::move(note));
    MarketplaceOfferRecord answered = co_await std::move(responding);
    if (!container->isDisposed()) {
        // Offers are one of the lists in the feed read, so the whole feed is invalidated. The
        // drafts are left alone, unlike after createOffer.
        container->invalidate(marketplaceFeedListsProvider);
        container->invalidate(marketplaceThreadsProvider);
        container->invalidate(marketplaceOrdersProvider);
    }
    co_return answered;
}

QCoro::Task<MarketplaceOrderRecord> MarketplaceActions::buyDirectly(MarketplaceListingRecord listing,
                                                                    double quantity) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    // Just the listing's id and unit are handed on, with the quantity exactly as given; this
    // method sets no range for it.
    QCoro::Task<MarketplaceOrderRecord> ordering =
        held->initiateOrder(listing.id, listing.unitCode, listing.unitName, quantity);
    MarketplaceOrderRecord order = co_await std::move(ordering);
    if (!container->isDisposed()) {
        container->invalidate(marketplaceOrdersProvider);
        container->invalidate(marketplaceFeedListsProvider);
    }
    co_return order;
}

QCoro::Task<MarketplaceThreadRecord> MarketplaceActions::resolveThread(MarketplaceThreadContext context,
                                                                       bool listed) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    QCoro::Task<MarketplaceThreadRecord> resolving = held->resolveThread(std::move(context));
    MarketplaceThreadRecord thread = co_await std::move(resolving);
    // With `listed` false the container is not touched after the wait, and the caller gets the
    // thread either way.
    if (listed && !container->isDisposed()) {
        container->invalidate(marketplaceThreadsProvider);
    }
    co_return thread;
}

QCoro::Task<void> MarketplaceActions::sendMessage(std::string threadId, std::string body) {
    ProviderContainer* container = container_;
    std::shared_ptr<MarketplaceRepository> held = repository();
    // `threadId` is passed without a move because the family keys below need it after the wait;
    // `body` has no later use and can be moved.
    QCoro::Task<void> sending = held->sendMessage(std::move(body), threadId);
    co_await std::move(sending);
    if (!container->isDisposed()) {
        // Detail and messages are families keyed by thread id, so just this thread's entries are
        // invalidated and those of other threads stay as they are.
        container->invalidate(marketplaceThreadDetailProvider(threadId));
        container->invalidate(marketplaceThreadMessagesProvider(threadId));
        container->invalidate(marketplaceThreadsProvider);
        container->invalidate(marketplaceDraftsProvider);
    }
}

// Six invalidations cover ten lists: the feed read stands for five (all and own listings, all and
// own requests, offers), and the profile, merchants, threads, orders and drafts make the other
// five. The per-thread detail and message families are not among them.
void MarketplaceActions::invalidateLists(ProviderContainer& container) {
    container.invalidate(marketplaceProfileProvider);
    container.invalidate(marketplaceMerchantsProvider);
    container.invalidate(marketplaceFeedListsProvider);
    container.invalidate(marketplaceThreadsProvider);
    container.invalidate(marketplaceOrdersProvider);
    container.invalidate(marketplaceDraftsProvider);
}

// The actions borrow the container by address and do not extend its life.
const Provider<std::shared_ptr<MarketplaceActions>> marketplaceActionsProvider{
    "marketplaceActionsProvider",
    [](Ref& ref) { return std::make_shared<MarketplaceActions>(&ref.container()); }};

}  // namespace nelvo
