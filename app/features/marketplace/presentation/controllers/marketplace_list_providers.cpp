/*
 * Turns repository reads into providers that screens can watch: search texts and filters go in,
 * shared immutable row lists come out. Each read watches the repository and the filters it uses,
 * so a change in one of them starts it again. Listings, requests and offers come from a single
 * feed read, which five derived providers split up without copying rows. The read helpers hold the
 * repository until their task ends. The last two providers reduce the threads and the profile to
 * one value each.
 */
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"

#include "core/state/state.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"

namespace nelvo {
namespace {

// The repository is held until the read ends, should its provider be rebuilt meanwhile.
template <class T, class Read>
QCoro::Task<MarketplaceRows<T>> shared(std::shared_ptr<MarketplaceRepository> repository,
                                       QCoro::Task<Read> reading) {
    // Coroutine parameters live in the coroutine's frame, so `repository` stays held across this
    // wait, also when the read ends in an exception.
    Read rows = co_await std::move(reading);
    (void)repository;
    // `Read` is either a plain vector or a finished row list; both are moved into one const block
    // that all later holders share.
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

// The providers call `shared` without template arguments and land here or in the overload below:
// the two-parameter template cannot deduce its T, which appears only in its return type. The
// explicit two-argument call inside goes the other way, as these overloads have just one template
// parameter. Dropping the explicit arguments would make this function call itself.
template <class T>
QCoro::Task<MarketplaceRows<T>> shared(std::shared_ptr<MarketplaceRepository> repository,
                                       QCoro::Task<std::vector<T>> reading) {
    return shared<T, std::vector<T>>(std::move(repository), std::move(reading));
}

// Forwards a read that already yields a row list. Neither wrapper is a coroutine; both return the
// inner task, so there is a single frame holding the repository.
template <class T>
QCoro::Task<MarketplaceRows<T>> shared(std::shared_ptr<MarketplaceRepository> repository,
                                       QCoro::Task<MarketplaceRowList<T>> reading) {
    return shared<T, MarketplaceRowList<T>>(std::move(repository), std::move(reading));
}

QCoro::Task<std::shared_ptr<const MarketplaceFeedLists>> sharedFeed(
    std::shared_ptr<MarketplaceRepository> repository, QCoro::Task<MarketplaceFeedLists> reading) {
    // `held` keeps the repository for the length of the read; after that the lists stand on their
    // own and move into one shared block.
    MarketplaceFeedLists lists = co_await held(std::move(repository), std::move(reading));
    co_return std::make_shared<const MarketplaceFeedLists>(std::move(lists));
}

// One list of the feed read, as loading, failed or reloading as the read is; it shares the read's
// block, so it lives as long as a screen holds it.
template <class T>
AsyncValue<MarketplaceRows<T>> feedList(Ref& ref, const MarketplaceRowList<T> MarketplaceFeedLists::*list) {
    using Rows = AsyncValue<MarketplaceRows<T>>;
    return ref.watchInPlace(marketplaceFeedListsProvider,
                            [list](const AsyncValue<std::shared_ptr<const MarketplaceFeedLists>>& feed) {
                                // Stays empty when the feed has no value yet or its pointer is
                                // null, which the choice below tells apart from a list that was
                                // read and has no rows.
                                std::optional<MarketplaceRows<T>> rows;
                                if (const auto* read = feed.valueOrNull(); read && *read) {
                                    // The aliasing constructor of shared_ptr: it points at one
                                    // member but shares ownership of the whole block. No rows are
                                    // copied, and a screen holding just the offers keeps all five
                                    // lists in memory.
                                    rows = MarketplaceRows<T>(*read, &((**read).*list));
                                }
                                // The order matters: an error wins even when rows are present, and
                                // takes them along so they can still be shown. Without an error,
                                // rows give data, and no rows give loading.
                                Rows out = feed.hasError() ? Rows::error(feed.error(), rows)
                                           : rows          ? Rows::data(*rows)
                                                           : Rows::loading();
                                // A feed being read again with rows present becomes data marked as
                                // reloading, and a failed one an error marked as reloading. A
                                // first read is already plain loading and is returned unchanged.
                                return feed.isLoading() && !out.isLoading() ? out.reloading() : out;
                            });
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
// The feed read watches neither of the two mine-only switches. It yields all and own rows
// together, so flipping one starts no new read here.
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
        // Watched rather than read, so a rebuilt repository starts the read again; the same holds
        // for the other reads below.
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return held(repository, repository->myProfile());
    }};

const FutureProvider<MarketplaceRows<MarketplaceMerchantProfileRecord>> marketplaceMerchantsProvider{
    "marketplaceMerchantsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        // Watching the search text in the argument makes it a dependency, so a changed text reads
        // the merchants again.
        return shared(repository, repository->merchants(ref.watch(marketplaceMerchantQueryProvider)));
    }};

const FutureProvider<std::shared_ptr<const MarketplaceFeedLists>> marketplaceFeedListsProvider{
    "marketplaceFeedListsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        // The filter is filled completely before the read starts, so one read works with one
        // consistent set of values, and each watched provider is a reason to read again.
        MarketplaceFeedFilter filter;
        filter.query = ref.watch(marketplaceFeedQueryProvider);
        filter.listingFlags.directOnly = ref.watch(marketplaceDirectOnlyProvider);
        filter.listingFlags.negotiableOnly = ref.watch(marketplaceNegotiableOnlyProvider);
        // Requests take over just the negotiable switch. With both switches on, `listingFlags` has
        // both set, while `requestFlags` gets `negotiableOnly` and its other flags keep their
        // defaults.
        filter.requestFlags.negotiableOnly = filter.listingFlags.negotiableOnly;
        filter.offerDirection = ref.watch(marketplaceOfferDirectionProvider);
        filter.listingStatus = ref.watch(marketplaceListingStatusFilterProvider);
        filter.requestStatus = ref.watch(marketplaceRequestStatusFilterProvider);
        filter.offerStatus = ref.watch(marketplaceOfferStatusFilterProvider);
        return sharedFeed(repository, repository->feed(std::move(filter)));
    }};

// This provider and the four after it start no read of their own; each picks one member of the
// feed block, so they load, fail and reload together.
const Provider<AsyncValue<MarketplaceRows<MarketplaceListingRecord>>> marketplaceListingsProvider{
    "marketplaceListingsProvider", [](Ref& ref) { return feedList(ref, &MarketplaceFeedLists::listings); }};

const Provider<AsyncValue<MarketplaceRows<MarketplaceListingRecord>>> myMarketplaceListingsProvider{
    "myMarketplaceListingsProvider",
    [](Ref& ref) { return feedList(ref, &MarketplaceFeedLists::myListings); }};

const Provider<AsyncValue<MarketplaceRows<MarketplaceRequestRecord>>> marketplaceRequestsProvider{
    "marketplaceRequestsProvider", [](Ref& ref) { return feedList(ref, &MarketplaceFeedLists::requests); }};

const Provider<AsyncValue<MarketplaceRows<MarketplaceRequestRecord>>> myMarketplaceRequestsProvider{
    "myMarketplaceRequestsProvider",
    [](Ref& ref) { return feedList(ref, &MarketplaceFeedLists::myRequests); }};

const Provider<AsyncValue<MarketplaceRows<MarketplaceOfferRecord>>> marketplaceOffersProvider{
    "marketplaceOffersProvider", [](Ref& ref) { return feedList(ref, &MarketplaceFeedLists::offers); }};

const FutureProvider<MarketplaceRows<MarketplaceThreadRecord>> marketplaceThreadsProvider{
    "marketplaceThreadsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->threads(ref.watch(marketplaceThreadQueryProvider)));
    }};

const FutureProvider<MarketplaceRows<MarketplaceOrderRecord>> marketplaceOrdersProvider{
    "marketplaceOrdersProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        // Text and status are both dependencies, so a change in either reads the orders again.
        return shared(repository, repository->orders(ref.watch(marketplaceOrderQueryProvider),
                                                     ref.watch(marketplaceOrderStatusFilterProvider)));
    }};

const FutureProvider<MarketplaceRows<MarketplaceDraftRecord>> marketplaceDraftsProvider{
    "marketplaceDraftsProvider", [](Ref& ref) {
        auto repository = ref.watch(marketplaceRepositoryProvider);
        return shared(repository, repository->drafts());
    }};

// One entry per thread id, each with its own read; invalidating one id leaves the others alone.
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
                                          // Does not wait for the thread's read: the first pass
                                          // returns the messages stored so far, and the watch
                                          // above brings a later pass.
                                          return shared(repository, repository->messages(threadId));
                                      }};

// Sums the unread counts of the thread rows: counts of 2, 0 and 5 give 7. Without rows, as during
// the first read, the total is 0.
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
        // Two layers are checked: whether the read has a value at all, and whether that value
        // contains a profile. Both cases give nullopt, so a caller cannot tell a profile still
        // loading from one that does not exist.
        if (const auto* held = profile.valueOrNull(); held && *held) {
            return (*held)->id;
        }
        return std::nullopt;
    }};

}  // namespace nelvo
