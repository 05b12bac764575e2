/*
 * Checks when the marketplace providers read their lists again: after a refresh, a sync pass, a
 * filter change or an invalidation. Tests shape the service's data through tenant(), bring it into
 * the local store with pull() or refreshAll(), then either await a provider or look at what it
 * holds right now. A list keeps its former value while it is read again, so the choice between
 * read() and await() matters. Some checks compare pointers instead of contents, to tell a list
 * left alone from an equal one read anew.
 */
#include "core/errors/nelvo_api_exception.h"
#include "features/sync/presentation/sync_controller_provider.h"

#include "eventually.h"
#include "marketplace_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::idsIn;
using test::runTask;

class MarketplaceProvidersTest : public test::MarketplaceTest {};

TEST_F(MarketplaceProvidersTest, WithoutAnActiveStoreARefreshSendsNothingAndKeepsTheLists) {
    // A missing id and an empty one must both count as no active store.
    for (const std::optional<std::string>& none :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        store = none;
        // The provider is invalidated so that it takes up the new value of store.
        container.invalidate(activeStoreIdProvider);
        // The first read settles before the requests are cleared, so whatever is counted later
        // comes from the refresh.
        const auto before = await(marketplaceListingsProvider);
        service.clearRequests();
        runTask(container.read(marketplaceActionsProvider)->refreshAll());
        EXPECT_TRUE(service.requests().empty());
        // The same pointer proves that the list was not read again; equal contents would not.
        EXPECT_EQ(container.read(marketplaceListingsProvider).valueOrNull()->get(), before.get());
    }
}

TEST_F(MarketplaceProvidersTest, AFailedPullReachesTheCallerAndInvalidatesNothing) {
    pull();
    const auto listings = await(marketplaceListingsProvider);
    const auto drafts = await(marketplaceDraftsProvider);
    // The service's listings are emptied after the pull, so a refresh that stored and reread them
    // despite the failure would show up as a changed list.
    tenant()["listings"] = Json::array();
    fail("orders", 503);
    // The failure of one part, the orders, fails the whole refresh, and the exception passes
    // through refreshAll() to its caller.
    EXPECT_THROW(runTask(container.read(marketplaceActionsProvider)->refreshAll()), NelvoApiException);
    // An invalidated provider would be loading at this point, as the next test shows.
    EXPECT_FALSE(container.read(marketplaceListingsProvider).isLoading());
    EXPECT_EQ(container.read(marketplaceListingsProvider).valueOrNull()->get(), listings.get());
    EXPECT_EQ(container.read(marketplaceDraftsProvider).valueOrNull()->get(), drafts.get());
}

TEST_F(MarketplaceProvidersTest, ARefreshPullsTheSnapshotAndReadsEveryListAgainKeepingTheOldMeanwhile) {
    // Nothing has been pulled yet, so the first reads settle on an empty list and no profile.
    EXPECT_TRUE(idsIn(await(marketplaceListingsProvider)).empty());
    EXPECT_FALSE(await(marketplaceProfileProvider).has_value());
    runTask(container.read(marketplaceActionsProvider)->refreshAll());
    // Right after the invalidation the old (empty) list is still held while the read runs.
    const auto reading = container.read(marketplaceListingsProvider);
    EXPECT_TRUE(reading.isLoading());
    // A loading value may still carry data, so isLoading() alone does not mean that there is
    // nothing to show.
    ASSERT_NE(reading.valueOrNull(), nullptr);
    EXPECT_EQ(idsIn(await(marketplaceListingsProvider)),
              (std::vector<std::string>{"lst-acme-1", "lst-lil-1", "lst-zom-1"}));
    EXPECT_EQ(await(marketplaceProfileProvider)->id, "mp-acme");
    EXPECT_EQ(idsIn(await(myMarketplaceRequestsProvider)), std::vector<std::string>{"req-acme-1"});
    EXPECT_EQ(idsIn(await(marketplaceOrdersProvider)), std::vector<std::string>{"ord-1"});
}

TEST_F(MarketplaceProvidersTest, ASuccessfulSyncPassReadsTheListsAgain) {
    const auto before = await(marketplaceListingsProvider);
    ASSERT_TRUE(before->empty());
    pull();
    // The pass pulled through the repository; the lists learn of it from the pass's invalidation.
    EXPECT_TRUE(await(marketplaceListingsProvider)->empty());
    invalidateSyncedData(container);
    EXPECT_EQ(idsIn(await(marketplaceListingsProvider)).size(), 3u);
    EXPECT_EQ(idsIn(await(marketplaceThreadsProvider)), std::vector<std::string>{"thr-1"});
}

TEST_F(MarketplaceProvidersTest, TheFiltersNarrowTheListsThatShareThem) {
    pull();
    struct Case {
        const char* name;
        std::string query;
        bool directOnly;
        // Off in all the cases here; the next test turns it on.
        bool negotiableOnly;
        std::vector<std::string> listings;
        // Own listings follow the feed text but not the direct filter: Sugar is not direct, yet it
        // stays in this list in the "direct buy" case.
        std::vector<std::string> myListings;
        std::vector<std::string> requests;
        // The offer is matched through the title of its request, so "rice" keeps it and "sugar"
        // drops it.
        std::vector<std::string> offers;
    };
    // Seeded: Sugar (acme, not direct), Maize flour (direct), Tomatoes (direct); the requests Rice
    // (acme) and Cooking oil; one offer on "Rice wanted weekly".
    const Case cases[] = {
        {"nothing set",
         "",
         false,
         false,
         {"lst-acme-1", "lst-lil-1", "lst-zom-1"},
         {"lst-acme-1"},
         {"req-acme-1", "req-lil-1"},
         {"off-1"}},
        {"the feed text", "rice", false, false, {}, {}, {"req-acme-1"}, {"off-1"}},
        {"the feed text, listings", "sugar", false, false, {"lst-acme-1"}, {"lst-acme-1"}, {}, {}},
        {"direct buy",
         "",
         true,
         false,
         {"lst-lil-1", "lst-zom-1"},
         {"lst-acme-1"},
         {"req-acme-1", "req-lil-1"},
         {"off-1"}},
    };
    for (const Case& c : cases) {
        // Each case sets all three filters, so nothing carries over from the case before.
        SCOPED_TRACE(c.name);
        set(marketplaceFeedQueryProvider, c.query);
        set(marketplaceDirectOnlyProvider, c.directOnly);
        set(marketplaceNegotiableOnlyProvider, c.negotiableOnly);
        EXPECT_EQ(idsIn(await(marketplaceListingsProvider)), c.listings);
        EXPECT_EQ(idsIn(await(myMarketplaceListingsProvider)), c.myListings);
        EXPECT_EQ(idsIn(await(marketplaceRequestsProvider)), c.requests);
        EXPECT_EQ(idsIn(await(marketplaceOffersProvider)), c.offers);
    }
}

TEST_F(MarketplaceProvidersTest, NegotiableOnlyNarrowsAllRequestsButNotTheOwnOnes) {
    // The edit must come before the pull, which copies the service's data into the local store.
    tenant()["requests"][0]["is_negotiable"] = false;  // req-acme-1
    pull();
    set(marketplaceNegotiableOnlyProvider, true);
    // The shared list loses the request that is not negotiable, while the list of own requests
    // below keeps it.
    EXPECT_EQ(idsIn(await(marketplaceRequestsProvider)), std::vector<std::string>{"req-lil-1"});
    EXPECT_EQ(idsIn(await(myMarketplaceRequestsProvider)), std::vector<std::string>{"req-acme-1"});
}

TEST_F(MarketplaceProvidersTest, AFilterChangePublishesOnlyTheNewestRead) {
    pull();
    std::vector<std::vector<std::string>> published;
    auto* context = new QObject;
    auto listening =
        container.listen(marketplaceListingsProvider, context,
                         [&](const AsyncValue<MarketplaceRows<MarketplaceListingRecord>>& value) {
                             // Loading states still carry the old list; without this check they
                             // would be counted as published results.
                             if (!value.isLoading() && value.hasValue()) {
                                 published.push_back(idsIn(*value.valueOrNull()));
                             }
                         });
    // The initial read is waited for and discarded, so that only results of the filter changes are
    // counted.
    ASSERT_EVENTUALLY(!published.empty());
    published.clear();
    // Two keystrokes before either read settles: only the second one's list is shown.
    set(marketplaceFeedQueryProvider, std::string("s"));
    set(marketplaceFeedQueryProvider, std::string("sugar"));
    ASSERT_EVENTUALLY(!published.empty());
    // The condition is never true, so this runs the full wait and gives a late result for "s" the
    // chance to appear.
    test::waitUntil([] { return false; }, 200);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], std::vector<std::string>{"lst-acme-1"});
    // The listener writes to a local vector by reference, so it is closed before the test's locals
    // and its context object go.
    listening.close();
    delete context;
}

TEST_F(MarketplaceProvidersTest, TheUnreadTotalAndTheOwnProfileIdFollowTheirLists) {
    // Before the threads are loaded the total is 0 and not an error; likewise the profile id is
    // empty without a profile.
    EXPECT_EQ(container.read(marketplaceTotalUnreadProvider), 0);
    EXPECT_FALSE(await(marketplaceProfileProvider).has_value());
    EXPECT_EQ(container.read(marketplaceMyProfileIdProvider), std::nullopt);

    Json threads = Json::array();
    for (const auto& [id, unread] :
         std::vector<std::pair<const char*, int>>{{"t1", 2}, {"t2", 0}, {"t3", 5}}) {
        // Each thread is a copy of the seeded one with its own id and count, so the total should
        // be 2 + 0 + 5 = 7.
        Json thread = tenant()["threads"][0];
        thread["id"] = id;
        thread["unread_count"] = unread;
        threads.push_back(thread);
    }
    tenant()["threads"] = threads;
    runTask(container.read(marketplaceActionsProvider)->refreshAll());
    // The derived total is read at once and does not wait, so the thread list has to settle first.
    await(marketplaceThreadsProvider);
    EXPECT_EQ(container.read(marketplaceTotalUnreadProvider), 7);
    await(marketplaceProfileProvider);
    EXPECT_EQ(container.read(marketplaceMyProfileIdProvider), "mp-acme");
    // While the lists are read again the figures stay.
    container.invalidate(marketplaceThreadsProvider);
    container.invalidate(marketplaceProfileProvider);
    // Nothing is awaited after the invalidation, so these figures come from the lists still held;
    // a drop to 0 here would make an unread badge flicker.
    EXPECT_EQ(container.read(marketplaceTotalUnreadProvider), 7);
    EXPECT_EQ(container.read(marketplaceMyProfileIdProvider), "mp-acme");
}

// Signing out with a conversation open drops the container while the thread's fresh read waits on
// the service: the read must keep its repository until it ends, not resume into a freed one.
TEST_F(MarketplaceProvidersTest, AFreshReadUnderWayKeepsItsRepositoryAfterTheContainerGoes) {
    pull();
    // The thread's answer is delayed so that the container is gone before it arrives.
    service.state()["marketplace"]["delay"]["thread"] = 200;
    // A weak pointer watches the repository's lifetime without prolonging it.
    std::weak_ptr<MarketplaceRepository> kept;
    {
        ProviderContainer own;
        auto made = std::make_shared<MarketplaceRepository>(local, remote, [] {
            return MarketplaceSnapshotScope{"ACME", test::kMarketStore};
        });
        kept = made;
        // The repository is moved in, so the test keeps no strong reference; with a copy left in
        // made, the expiry would only show the scope ending.
        own.overrideWithValue(marketplaceRepositoryProvider, std::move(made));
        EXPECT_TRUE(own.read(marketplaceThreadDetailProvider(std::string("thr-1"))).isLoading());
    }
    // The container and the local pointer are gone here, so only the read can still own the
    // repository.
    EXPECT_FALSE(kept.expired()) << "the read under way holds its repository";
    // Once the read ends its hold must end too, otherwise the repository would leak.
    EXPECT_EVENTUALLY(kept.expired());
    EXPECT_EQ(service.requestsTo("GET", "/marketplace/threads/thr-1").size(), 1u);
}

}  // namespace
}  // namespace nelvo
