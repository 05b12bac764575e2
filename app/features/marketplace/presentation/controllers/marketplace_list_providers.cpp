#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"

#include "core/state/state.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"

namespace nelvo {
namespace {

// The repository is held until the read ends, should its provider be rebuilt meanwhile.
template <class T, class Read>
QCoro::Task<MarketplaceRows<T>> shared(std::shared_ptr<MarketplaceRepository> repository,
                                       QCoro::Task<Read> reading) {
    Read rows = co_await std::move(reading);
    (void)repository;
    co_return std::make_shared<const MarketplaceRowList<T>>(std::move(rows));
}

// The same for a read that is not a list: a thread's fresh read can outlive the container
// (signing out with a conversation open), and must not resume into a repository that is gone.
template <class T>
QCoro::Task<T> held(std::shared_ptr<MarketplaceRepository> repository, QCoro::Task<T> reading) {
    T value = co_await std::move(reading);
    (void)repository;
    co_return value;
}

template <class T>
QCoro::Task<MarketplaceRows<T>> shared(std::shared_ptr<MarketplaceRepository> repository,
                                       QCoro::Task<std::vector<T>> reading) {
    return shared<T, std::vector<T>>(std::move(repository), std::move(reading));
}

template <class T>
QCoro::Task<MarketplaceRows<T>> shared(std::shared_ptr<MarketplaceRepository> repository,
                                       QCoro::Task<MarketplaceRowList<T>> reading) {
    return shared<T, MarketplaceRowList<T>>(std::move(repository), std::move(reading));
}

}  // namespace

const NotifierProvider<PosStateNotifier<std::string>> marketplaceFeedQueryProvider{
    "marketplaceFeedQueryProvider"};
const NotifierProvider<PosStateNotifier<std::string>> marketplaceMerchantQueryProvider{
    "marketplaceMerchantQueryProvider"};
const NotifierProvider<PosStateNotifier<std::string>> marketplaceThreadQueryProvider{
    "marketplaceThreadQueryProvider"};
const NotifierProvider<PosStateNotifier<std::string>> marketplaceOrderQueryProvider{
    "marketplaceOrderQueryProvider"};
const NotifierProvider<MarketplaceOfferDirectionNotifier> marketplaceOfferDirectionProvider{
    "marketplaceOfferDirectionProvider"};
const NotifierProvider<PosStateNotifier<bool>> marketplaceListingsMineOnlyProvider{
    "marketplaceListingsMineOnlyProvider"};
const NotifierProvider<PosStateNotifier<bool>> marketplaceRequestsMineOnlyProvider{
    "marketplaceRequestsMineOnlyProvider"};
const NotifierProvider<PosStateNotifier<bool>> marketplaceDirectOnlyProvider{"marketplaceDirectOnlyProvider"};
const NotifierProvider<PosStateNotifier<bool>> marketplaceNegotiableOnlyProvider{
    "marketplaceNegotiableOnlyProvider"};
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> marketplaceListingStatusFilterProvider{
    "marketplaceListingStatusFilterProvider"};
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> marketplaceRequestStatusFilterProvider{
    "marketplaceRequestStatusFilterProvider"};
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> marketplaceOfferStatusFilterProvider{
    "marketplaceOfferStatusFilterProvider"};
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> marketplaceOrderStatusFilterProvider{
    "marketplaceOrderStatusFilterProvider"};

const FutureProvider<std::optional<MarketplaceMerchantProfileRecord>> marketplaceProfileProvider{
    "marketplaceProfileProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return held(repository, repository->myProfile());
    }};

const FutureProvider<MarketplaceRows<MarketplaceMerchantProfileRecord>> marketplaceMerchantsProvider{
    "marketplaceMerchantsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->merchants(ref.watch(marketplaceMerchantQueryProvider)));
    }};

const FutureProvider<MarketplaceRows<MarketplaceListingRecord>> marketplaceListingsProvider{
    "marketplaceListingsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        MarketplaceListingFlags flags;
        flags.directOnly = ref.watch(marketplaceDirectOnlyProvider);
        flags.negotiableOnly = ref.watch(marketplaceNegotiableOnlyProvider);
        return shared(repository,
                      repository->listings(ref.watch(marketplaceFeedQueryProvider),
                                           ref.watch(marketplaceListingStatusFilterProvider), flags));
    }};

const FutureProvider<MarketplaceRows<MarketplaceListingRecord>> myMarketplaceListingsProvider{
    "myMarketplaceListingsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->listings(ref.watch(marketplaceFeedQueryProvider),
                                                       ref.watch(marketplaceListingStatusFilterProvider),
                                                       MarketplaceListingFlags{.mineOnly = true}));
    }};

const FutureProvider<MarketplaceRows<MarketplaceRequestRecord>> marketplaceRequestsProvider{
    "marketplaceRequestsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        MarketplaceRequestFlags flags;
        flags.negotiableOnly = ref.watch(marketplaceNegotiableOnlyProvider);
        return shared(repository,
                      repository->requests(ref.watch(marketplaceFeedQueryProvider),
                                           ref.watch(marketplaceRequestStatusFilterProvider), flags));
    }};

const FutureProvider<MarketplaceRows<MarketplaceRequestRecord>> myMarketplaceRequestsProvider{
    "myMarketplaceRequestsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->requests(ref.watch(marketplaceFeedQueryProvider),
                                                       ref.watch(marketplaceRequestStatusFilterProvider),
                                                       MarketplaceRequestFlags{.mineOnly = true}));
    }};

const FutureProvider<MarketplaceRows<MarketplaceOfferRecord>> marketplaceOffersProvider{
    "marketplaceOffersProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->offers(ref.watch(marketplaceOfferDirectionProvider),
                                                     ref.watch(marketplaceFeedQueryProvider),
                                                     ref.watch(marketplaceOfferStatusFilterProvider)));
    }};

const FutureProvider<MarketplaceRows<MarketplaceThreadRecord>> marketplaceThreadsProvider{
    "marketplaceThreadsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->threads(ref.watch(marketplaceThreadQueryProvider)));
    }};

const FutureProvider<MarketplaceRows<MarketplaceOrderRecord>> marketplaceOrdersProvider{
    "marketplaceOrdersProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->orders(ref.watch(marketplaceOrderQueryProvider),
                                                     ref.watch(marketplaceOrderStatusFilterProvider)));
    }};

const FutureProvider<MarketplaceRows<MarketplaceDraftRecord>> marketplaceDraftsProvider{
    "marketplaceDraftsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->drafts());
    }};

const Family<FutureProvider<MarketplaceThreadRecord>, std::string> marketplaceThreadDetailProvider{
    "marketplaceThreadDetailProvider", [](Ref& ref, std::string threadId) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return held(repository, repository->threadById(threadId));
    }};

const Family<FutureProvider<MarketplaceRows<MarketplaceMessageRecord>>, std::string>
    marketplaceThreadMessagesProvider{"marketplaceThreadMessagesProvider",
                                      [](Ref& ref, std::string threadId) {
                                          auto repository = ref.watch(marketplaceRepositoryProvider);
                                          // Read again once the thread's fresh read has stored the messages
                                          // it came with, so a thread opened for the first time does not stay
                                          // without them.
                                          (void)ref.watch(marketplaceThreadDetailProvider(threadId));
                                          return shared(repository, repository->messages(threadId));
                                      }};

const Provider<std::int64_t> marketplaceTotalUnreadProvider{
    "marketplaceTotalUnreadProvider", [](Ref& ref) {
        std::int64_t total = 0;
        const auto threads = ref.watch(marketplaceThreadsProvider);
        if (const auto* rows = threads.valueOrNull(); rows && *rows) {
            for (const auto& thread : **rows) {
                total += thread.unreadCount;
            }
        }
        return total;
    }};

const Provider<std::optional<std::string>> marketplaceMyProfileIdProvider{
    "marketplaceMyProfileIdProvider", [](Ref& ref) -> std::optional<std::string> {
        const auto profile = ref.watch(marketplaceProfileProvider);
        if (const auto* held = profile.valueOrNull(); held && *held) {
            return (*held)->id;
        }
        return std::nullopt;
    }};

}  // namespace nelvo
