/*
 * Tests MarketplaceRepository with a real local database and a remote data source that talks to
 * the fake service. A pull (bootstrap) fetches the marketplace and stores it as a snapshot, which
 * the read methods then answer from; writes go to the service first and update the snapshot from
 * its answer. Replies and offers that could not be delivered become drafts. Tests steer the
 * service through its state, with fail() and heal() per route, and steer the signed-in tenant
 * through the scope field. The last test drives the same pull through MarketplaceSyncStep.
 */
#include "features/marketplace/data/repositories/marketplace_repository.h"
#include "core/errors/nelvo_api_exception.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/marketplace/data/marketplace_sync_step.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// Works for any range of records with an id and keeps their order, so comparisons also check the
// sorting of the snapshot.
template <class Record>
std::vector<std::string> idsOf(const Record& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) {
        ids.push_back(record.id);
    }
    return ids;
}

// Page 1 of 1, so a single scripted answer completes a list. With a higher last page the data
// source would ask again.
Json listPage(Json items) {
    return Json{{"data", std::move(items)}, {"meta", {{"current_page", 1}, {"last_page", 1}}}};
}

class MarketplaceRepositoryTest : public test::SignedInStoreTest {
protected:
    MarketplaceRepositoryTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        SignedInStoreTest::SetUp();
        local = std::make_shared<MarketplaceLocalDataSource>(database);
        remote = std::make_shared<MarketplaceRemoteDataSource>(signedIn.client, signedIn.auth);
        // The repository gets a function, not a copy of the scope, so a test can change tenants by
        // assigning the field afterwards.
        repository = std::make_shared<MarketplaceRepository>(local, remote, [this] { return scope; });
        service.clearRequests();
    }

    // The failure stays in force until heal() or another call for the same route replaces it;
    // routes not named keep working.
    void fail(const char* route, int status) {
        service.state()["marketplace"]["fail"][route] = {{"status", status}};
    }
    void heal(const char* route) { service.state()["marketplace"]["fail"].erase(route); }

    std::vector<MarketplaceDraftRecord> drafts() { return runTask(repository->drafts()); }

    // Matches the tenant and store of the signed-in session. Setting another value stands for
    // signing in elsewhere.
    std::optional<MarketplaceSnapshotScope> scope = MarketplaceSnapshotScope{"ACME", kStore};
    std::shared_ptr<MarketplaceLocalDataSource> local;
    std::shared_ptr<MarketplaceRemoteDataSource> remote;
    std::shared_ptr<MarketplaceRepository> repository;
};

// Ids are compared as text, so the number 2 of the second answer replaces the "2" of the first and
// its title B' wins at the same place. Listing 3, known from the own listings alone, is added.
// Entries whose id is null, absent or empty are dropped, which leaves three of the seven.
TEST_F(MarketplaceRepositoryTest, APullMergesOwnListingsIntoAllListingsById) {
    // Scripted answers win over the routes in the order queued: all listings, then the own ones.
    service.script("GET", "/marketplace/listings",
                   FakeResponse::ok(listPage(Json::array({{{"id", 1}, {"title", "A"}},
                                                          {{"id", "2"}, {"title", "B"}},
                                                          {{"id", nullptr}, {"title", "no id"}},
                                                          {{"title", "absent id"}}}))));
    service.script("GET", "/marketplace/listings",
                   FakeResponse::ok(listPage(Json::array({{{"id", 2}, {"title", "B'"}},
                                                          {{"id", "3"}, {"title", "C"}},
                                                          {{"id", ""}, {"title", "empty"}}}))));
    runTask(repository->bootstrap());
    // Titles are compared instead of ids because they show which of the two versions of listing 2
    // was kept.
    std::vector<std::string> titles;
    for (const MarketplaceListingRecord& listing : runTask(repository->listings("", std::nullopt))) {
        titles.push_back(listing.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B'", "C"}));
    // The rest of the seeded marketplace came with it.
    EXPECT_EQ(runTask(repository->myProfile())->id, "mp-acme");
    EXPECT_EQ(idsOf(runTask(repository->merchants(""))),
              (std::vector<std::string>{"mp-acme", "mp-lilongwe", "mp-zomba"}));
    EXPECT_EQ(idsOf(runTask(repository->offers("received", "", std::nullopt))),
              std::vector<std::string>{"off-1"});
    EXPECT_EQ(idsOf(runTask(repository->threads(""))), std::vector<std::string>{"thr-1"});
    EXPECT_EQ(idsOf(runTask(repository->orders("", std::nullopt))), std::vector<std::string>{"ord-1"});
    EXPECT_EQ(idsOf(runTask(repository->requests("", std::nullopt, {.mineOnly = true}))),
              std::vector<std::string>{"req-acme-1"});
}

TEST_F(MarketplaceRepositoryTest, APullThatFailsOnItsLastFetchLeavesEveryTableAsItWas) {
    runTask(repository->bootstrap());
    const auto listingsBefore = idsOf(runTask(repository->listings("", std::nullopt)));
    ASSERT_EQ(listingsBefore.size(), 3u);
    // Changing the service's data makes the second pull see different listings, merchants and
    // profile. Had the pull stored its results as they arrived, these changes would be visible
    // after the failure.
    Json& acme = service.state()["marketplace"]["tenants"]["ACME"];
    acme["listings"] = Json::array();
    acme["merchants"] = Json::array();
    acme["profile"]["display_name"] = "Renamed";
    // Orders fail after the changed lists have been fetched, so the checks below prove that
    // nothing is written until all fetches have succeeded.
    fail("orders", 503);
    EXPECT_THROW(runTask(repository->bootstrap()), NelvoApiException);
    EXPECT_EQ(idsOf(runTask(repository->listings("", std::nullopt))), listingsBefore);
    EXPECT_EQ(runTask(repository->merchants("")).size(), 3u);
    EXPECT_EQ(runTask(repository->myProfile())->displayName, "Acme Stores");
    EXPECT_EQ(runTask(repository->orders("", std::nullopt)).size(), 1u);
}

// The status decides: no answer at all or a 503 means the reply may still get through later, so it
// is kept. With 422 or 403 the service has judged the reply and a repeat would meet the same
// answer, so there is no draft. The exception reaches the caller in all four cases.
TEST_F(MarketplaceRepositoryTest, AReplyThatCannotReachTheServiceIsKeptAsADraft) {
    struct Case {
        const char* name;
        int status;  // 0: the connection drops unanswered
        bool draft;
    };
    const Case cases[] = {
        {"offline", 0, true},
        {"failing service", 503, true},
        {"refused", 422, false},
        {"forbidden", 403, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drafts of the previous case are removed so that the size check counts this reply alone.
        // The loop runs over a returned copy, so deleting rows does not disturb it.
        for (const MarketplaceDraftRecord& draft : drafts()) {
            runTask(repository->deleteDraft(draft.id));
        }
        fail("message_send", c.status);
        EXPECT_THROW(runTask(repository->sendMessage("Can you do 30,000?", "thr-1")), NelvoApiException);
        const auto kept = drafts();
        if (!c.draft) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].type, "message");
        EXPECT_EQ(kept[0].title, "Draft reply");
        EXPECT_EQ(kept[0].relatedId, "thr-1");
        // The draft holds the thread id and the text unchanged, which is all that is needed to
        // send the reply again.
        EXPECT_EQ(kept[0].payload.dump(), R"({"thread_id":"thr-1","body":"Can you do 30,000?"})");
    }
}

TEST_F(MarketplaceRepositoryTest, AReplyWithoutASessionIsKeptAndTheSessionFailureReachesTheCaller) {
    runTask(signedIn.auth->clearSession());
    try {
        runTask(repository->sendMessage("Hello", "thr-1"));
        FAIL() << "no failure";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message().toStdString(), "No authenticated session is available.");
    }
    // The reply is kept although no request left the client: the session check fails before
    // anything is sent, and the draft is stored without hiding that error.
    EXPECT_EQ(drafts().size(), 1u);
    EXPECT_TRUE(service.requests().empty());
}

// The service took the message: a refresh failing afterwards must not invite a second send.
TEST_F(MarketplaceRepositoryTest, AnAcceptedReplyWhoseThreadRefreshFailsLeavesNoDraft) {
    // This route is the read of the thread that follows a send. The send itself still succeeds.
    fail("thread", 503);
    runTask(repository->sendMessage("Deal.", "thr-1"));
    EXPECT_TRUE(drafts().empty());
    const auto messages = runTask(repository->messages("thr-1"));
    // No pull ran in this test, so the snapshot started without messages, and the one found here
    // was stored from the service's answer to the send.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].body, "Deal.");

    heal("thread");
    runTask(repository->sendMessage("Monday then.", "thr-1"));
    // The refresh replaced the thread's messages with the service's: the two seeded and both sent.
    EXPECT_EQ(runTask(repository->messages("thr-1")).size(), 4u);
}

TEST_F(MarketplaceRepositoryTest, AnOfferThatCannotBeSentIsKeptUnderItsRequest) {
    // Status 0 drops the connection, so the offer has no answer and becomes a draft. Its title is
    // the text passed beside the input, and its related id is the request's.
    fail("offer_create", 0);
    MarketplaceOfferInput input{.requestId = "req-lil-1", .offeredQuantity = 25, .offeredPriceAmount = 41000};
    EXPECT_THROW(runTask(repository->createOffer(input, "Cooking oil, 20 l")), NelvoApiException);
    const auto kept = drafts();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].type, "offer");
    EXPECT_EQ(kept[0].title, "Cooking oil, 20 l");
    EXPECT_EQ(kept[0].relatedId, "req-lil-1");
    EXPECT_EQ(kept[0].payload, input.toPayload());

    fail("offer_create", 422);
    EXPECT_THROW(runTask(repository->createOffer(input, "Cooking oil, 20 l")), NelvoApiException);
    // Still the one draft from the dropped connection: a refused offer adds none.
    EXPECT_EQ(drafts().size(), 1u);

    heal("offer_create");
    const MarketplaceOfferRecord offer = runTask(repository->createOffer(input, "Cooking oil, 20 l"));
    EXPECT_EQ(offer.targetProfileId, "mp-lilongwe");
    // Creating the offer does not yet make it appear among the sent ones; it is listed there after
    // the pull below.
    EXPECT_EQ(idsOf(runTask(repository->offers("sent", "", std::nullopt))), std::vector<std::string>{});
    runTask(repository->bootstrap());
    EXPECT_EQ(idsOf(runTask(repository->offers("sent", "", std::nullopt))),
              std::vector<std::string>{offer.id});
}

TEST_F(MarketplaceRepositoryTest, WritesAndReadsOfOneObjectUpdateTheSnapshot) {
    runTask(repository->bootstrap());
    // Loads the two seeded messages, so that the next steps have something to keep or to drop.
    runTask(repository->threadById("thr-1"));
    ASSERT_EQ(runTask(repository->messages("thr-1")).size(), 2u);

    // Answered without messages: a resolve keeps the stored ones, a read of the thread drops them.
    service.script("POST", "/marketplace/threads", FakeResponse::ok(Json{{"data", {{"id", "thr-1"}}}}));
    runTask(repository->resolveThread(MarketplaceThreadContext{.requestId = "req-acme-1"}));
    EXPECT_EQ(runTask(repository->messages("thr-1")).size(), 2u);
    service.script("GET", "/marketplace/threads/thr-1", FakeResponse::ok(Json{{"data", {{"id", "thr-1"}}}}));
    runTask(repository->threadById("thr-1"));
    EXPECT_TRUE(runTask(repository->messages("thr-1")).empty());

    // Accepting returns the offer together with the order it created, and both go into the
    // snapshot: one order came with the pull, so two are stored now.
    const MarketplaceOfferRecord accepted = runTask(repository->respondOffer("accepted", "off-1", ""));
    EXPECT_EQ(accepted.status, "accepted");
    ASSERT_TRUE(accepted.order);
    EXPECT_EQ(runTask(repository->orders("", std::nullopt)).size(), 2u);

    // 20 bags for 180000 is 9000 a bag.
    const MarketplaceOrderRecord bought = runTask(repository->initiateOrder("lst-zom-1", "bag", "Bag", 20));
    EXPECT_EQ(bought.totalAmount, 180000);
    for (const MarketplaceListingRecord& listing : runTask(repository->listings("tomatoes", std::nullopt))) {
        EXPECT_EQ(listing.quantityAvailable, 100);
    }
    // One order from the pull, one from the accepted offer and one from this purchase, with no
    // further pull in between.
    EXPECT_EQ(runTask(repository->orders("", std::nullopt)).size(), 3u);

    const MarketplaceMerchantProfileRecord profile =
        runTask(repository->updateProfile(MarketplaceProfileInput{.displayName = "Acme Traders"}));
    EXPECT_EQ(profile.displayName, "Acme Traders");
    EXPECT_EQ(runTask(repository->myProfile())->displayName, "Acme Traders");
    // The directory holds its own entry for the same merchant. Finding it by the new name shows
    // that the update reached that entry too, and that the search ignores case.
    EXPECT_EQ(runTask(repository->merchants("traders")).size(), 1u);
}

TEST_F(MarketplaceRepositoryTest, SigningInToAnotherTenantEmptiesTheSnapshotAndTheDrafts) {
    runTask(repository->bootstrap());
    fail("message_send", 503);
    EXPECT_THROW(runTask(repository->sendMessage("Hello", "thr-1")), NelvoApiException);
    ASSERT_EQ(drafts().size(), 1u);

    // No call announces the change. The repository asks for the scope when it is next used, finds
    // it differs from the recorded one and empties the tables before answering.
    scope = MarketplaceSnapshotScope{"BETA", "store-beta"};
    EXPECT_TRUE(drafts().empty());
    EXPECT_TRUE(runTask(repository->listings("", std::nullopt)).empty());
    EXPECT_EQ(runTask(repository->myProfile()), std::nullopt);
    // Read from the local data source directly: the new scope is now the recorded one, so later
    // reads do not empty the tables again.
    EXPECT_EQ(runTask(local->recordedScope()), scope);
}

TEST_F(MarketplaceRepositoryTest, AHeavyPassPullsOnceWithAStoreAndNeverWithout) {
    MarketplaceSyncStep step(repository);
    AppSession session;
    session.tenant = TenantContextSnapshot{.id = "t1", .code = "ACME", .name = "Acme Stores"};
    // A session without a store and one whose store has an empty id are treated alike: no request
    // is sent and no scope is recorded.
    for (const std::optional<std::string>& storeId :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        session.store = storeId ? std::optional(WorkspaceContextSnapshot{.id = *storeId}) : std::nullopt;
        runTask(step.syncImplementedModules(session));
    }
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(runTask(local->recordedScope()), std::nullopt);

    session.store = WorkspaceContextSnapshot{.id = kStore};
    runTask(step.syncImplementedModules(session));
    // One profile request and one orders request, the first and last ends of a pull, show that it
    // ran once.
    EXPECT_EQ(service.requestsTo("GET", "/marketplace/profile").size(), 1u);
    EXPECT_EQ(service.requestsTo("GET", "/marketplace/orders").size(), 1u);
    EXPECT_EQ(runTask(repository->listings("", std::nullopt)).size(), 3u);
}

}  // namespace
}  // namespace nelvo
