/*
 * Checks the local store of marketplace snapshots against a real database file in a temporary
 * directory. Rows go in as JSON objects through the replace and upsert calls and come back as
 * decoded records, filtered and ordered by a query. Decoded records are kept between reads, so
 * many tests read, write and read again to show that no stale row survives. Some look at the
 * tables through a second connection, or write around the data source. The recorded scope, tenant
 * and store, decides whose snapshot the tables hold and which drafts are shown.
 */
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"

#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

// Builds the smallest useful object; the tests use it for requests too. Entries of extra are
// copied over the defaults, so {"product_name", "Cane"} replaces "Sugar" instead of clashing with
// it.
Json listing(const char* id, const char* owner, const char* title, Json extra = Json::object()) {
    Json object = {{"id", id}, {"merchant_profile_id", owner}, {"title", title}, {"product_name", "Sugar"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        object[it.key()] = it.value();
    }
    return object;
}

// Keeps the order of the records, so comparing the result also checks how a read sorts.
template <class Records>
std::vector<std::string> idsOf(const Records& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) {
        ids.push_back(record.id);
    }
    return ids;
}

// Gives each test a new database. The file stays a member so that a test can open a raw connection
// beside the data source.
class MarketplaceLocalDataSourceTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file.emplace(path());
        database = file->open();
        local = std::make_shared<MarketplaceLocalDataSource>(database);
    }

    std::vector<std::string> listingIds(MarketplaceListingQuery query) {
        return idsOf(runTask(local->readListings(std::move(query))));
    }

    // Declared first and so destroyed last, after the data source and the database have let go of
    // their references.
    std::optional<test::TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MarketplaceLocalDataSource> local;
};

TEST_F(MarketplaceLocalDataSourceTest, ListingFiltersAndTheQuery) {
    // "own-active" is the one listing with negotiation turned off. The others leave the key out
    // and count as negotiable. The archived ones are inserted before "direct" but must be read
    // after it.
    runTask(local->replaceListings({
        listing("own-active", "me", "Sugar 50 kg", {{"is_negotiable", false}}),
        listing("own-archived", "me", "Old sugar", {{"status", "archived"}}),
        listing("other-archived", "them", "Their old salt", {{"status", "archived"}}),
        listing("direct", "them", "Maize flour",
                {{"is_direct_purchase_enabled", true}, {"location_text", "Zomba"}}),
    }));
    struct Case {
        const char* name;
        // Fields a case does not name keep the query's defaults, which narrow nothing.
        MarketplaceListingQuery query;
        std::vector<std::string> ids;
    };
    // Own archived listings are hidden from the general list and shown under mineOnly. Without an
    // own profile id nothing can be recognised as own: the general list then keeps both archived
    // rows, and mineOnly gives an empty list instead of everything. For "kg sugar" the searched
    // text is "sugar 50 kg" and "sugar" joined, so the match spans the end of the title and the
    // start of the product name.
    const Case cases[] = {
        {"everything but the own archived",
         {.ownProfileId = "me"},
         {"own-active", "direct", "other-archived"}},
        {"no own profile keeps every archived one",
         {},
         {"own-active", "direct", "own-archived", "other-archived"}},
        {"mine only shows the own archived ones",
         {.mineOnly = true, .ownProfileId = "me"},
         {"own-active", "own-archived"}},
        {"mine only without a profile", {.mineOnly = true}, {}},
        {"direct only", {.directOnly = true, .ownProfileId = "me"}, {"direct"}},
        {"negotiable only", {.negotiableOnly = true, .ownProfileId = "me"}, {"direct", "other-archived"}},
        {"status matches exactly", {.ownProfileId = "me", .status = "Active"}, {}},
        {"empty status keeps all",
         {.ownProfileId = "me", .status = ""},
         {"own-active", "direct", "other-archived"}},
        {"query of blanks",
         {.ownProfileId = "me", .query = "   "},
         {"own-active", "direct", "other-archived"}},
        {"query trimmed and lower-cased", {.ownProfileId = "me", .query = "  SUGAR 50 "}, {"own-active"}},
        // Title and product name are joined by one blank.
        {"query across two fields", {.ownProfileId = "me", .query = "kg sugar"}, {"own-active"}},
        {"location is searched", {.ownProfileId = "me", .query = "zomba"}, {"direct"}},
        // The texts are searched laid end to end: a match never runs from one into the next, nor
        // through whatever stands between them.
        {"no match across two listings", {.ownProfileId = "me", .query = "sugar   maize"}, {}},
        {"no match through the gap between them", {.ownProfileId = "me", .query = "\x01maize"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listingIds(c.query), c.ids);
    }
}

TEST_F(MarketplaceLocalDataSourceTest, OffersByDirectionAndThreadsByLastMessage) {
    runTask(local->replaceOffers({
        {{"id", "sent"}, {"source_profile_id", "me"}, {"target_profile_id", "them"}, {"title", "Rice"}},
        {{"id", "received"}, {"source_profile_id", "them"}, {"target_profile_id", "me"}, {"title", "Salt"}},
    }));
    // Runs one read per direction, with the own profile id given or left out.
    const auto offers = [&](const char* direction, std::optional<std::string> own) {
        return idsOf(runTask(local->readOffers({.direction = direction, .ownProfileId = std::move(own)})));
    };
    EXPECT_EQ(offers("sent", "me"), std::vector<std::string>{"sent"});
    EXPECT_EQ(offers("received", "me"), std::vector<std::string>{"received"});
    EXPECT_EQ(offers("all", std::nullopt), (std::vector<std::string>{"sent", "received"}));
    // A direction that is neither "sent" nor "received" filters nothing, just like "all".
    EXPECT_EQ(offers("other", std::nullopt), (std::vector<std::string>{"sent", "received"}));
    // Without an own id there is no source to compare with, so the list is empty rather than
    // unfiltered.
    EXPECT_EQ(offers("sent", std::nullopt), std::vector<std::string>{});

    // Given in the reverse of the expected order, so insertion order cannot pass for sorting. A
    // date that cannot be parsed is no error; its thread goes last.
    runTask(local->replaceThreads({
        {{"id", "undated"}, {"last_message_at", "not a date"}},
        {{"id", "older"}, {"last_message_at", "2025-11-01T08:00:00Z"}},
        {{"id", "newer"}, {"last_message_at", "2025-11-02T08:00:00Z"}, {"subject", "Tomatoes"}},
    }));
    EXPECT_EQ(idsOf(runTask(local->readThreads(""))),
              (std::vector<std::string>{"newer", "older", "undated"}));
    EXPECT_EQ(idsOf(runTask(local->readThreads("TOMATO"))), std::vector<std::string>{"newer"});
}

// The one read of a keystroke gives the lists the separate reads give, with the stored profile as
// the own one: every filter of one list must reach that list alone.
TEST_F(MarketplaceLocalDataSourceTest, TheFeedReadGivesWhatTheSeparateReadsGiveForTheStoredProfile) {
    // The rows differ in owner, status and both switches, so a filter that reached the wrong list
    // would change its ids.
    runTask(local->replaceListings({
        listing("own-active", "me", "Sugar 50 kg", {{"is_negotiable", false}}),
        listing("own-archived", "me", "Old sugar", {{"status", "archived"}}),
        listing("direct", "them", "Maize flour", {{"is_direct_purchase_enabled", true}}),
        listing("paused", "them", "Sugar cane", {{"status", "paused"}}),
    }));
    runTask(local->replaceRequests({
        listing("own-request", "me", "Rice wanted", {{"is_negotiable", false}}),
        listing("their-request", "them", "Sugar wanted"),
    }));
    runTask(local->replaceOffers({
        {{"id", "sent"}, {"source_profile_id", "me"}, {"target_profile_id", "them"}, {"title", "Sugar"}},
        {{"id", "received"}, {"source_profile_id", "them"}, {"target_profile_id", "me"}, {"title", "Rice"}},
    }));
    // Puts the five lists in a fixed order, the same as in separateIds, so that one comparison
    // covers them all.
    const auto feedIds = [&](const MarketplaceFeedQuery& query) {
        const MarketplaceFeedLists lists = runTask(local->readFeed(query));
        return std::vector<std::vector<std::string>>{idsOf(lists.listings), idsOf(lists.myListings),
                                                     idsOf(lists.requests), idsOf(lists.myRequests),
                                                     idsOf(lists.offers)};
    };
    // The separate reads know nothing of the stored profile, so the own id is written into all
    // five queries. It also overwrites an id given by the case: with "them" in the query, the feed
    // must still answer for "me".
    const auto separateIds = [&](MarketplaceFeedQuery query, std::optional<std::string> own) {
        query.listings.ownProfileId = query.myListings.ownProfileId = own;
        query.requests.ownProfileId = query.myRequests.ownProfileId = query.offers.ownProfileId = own;
        return std::vector<std::vector<std::string>>{idsOf(runTask(local->readListings(query.listings))),
                                                     idsOf(runTask(local->readListings(query.myListings))),
                                                     idsOf(runTask(local->readRequests(query.requests))),
                                                     idsOf(runTask(local->readRequests(query.myRequests))),
                                                     idsOf(runTask(local->readOffers(query.offers)))};
    };
    // Without mineOnly the two "my" queries would be ordinary ones, and the separate reads would
    // return other merchants' rows for them.
    const auto mine = [](MarketplaceFeedQuery query) {
        query.myListings.mineOnly = query.myRequests.mineOnly = true;
        return query;
    };
    struct Case {
        const char* name;
        MarketplaceFeedQuery query;
    };
    const Case cases[] = {
        {"nothing narrowed", mine({})},
        {"one text for all five", mine({.listings = {.query = "sugar"},
                                        .myListings = {.query = "sugar"},
                                        .requests = {.query = "sugar"},
                                        .myRequests = {.query = "sugar"},
                                        .offers = {.query = "sugar"}})},
        {"each list its own switches", mine({.listings = {.directOnly = true},
                                             .requests = {.negotiableOnly = true},
                                             .offers = {.direction = "received"}})},
        {"statuses", mine({.listings = {.status = "paused"}, .myListings = {.status = "archived"}})},
        {"a given own id is the stored profile's", mine({.listings = {.ownProfileId = "them"}})},
    };
    // Without a stored profile there are no own lists and every archived listing stays.
    for (const Case& c : cases) {
        // The first round needs a database without a profile, so it has to run before
        // replaceProfile below.
        SCOPED_TRACE(std::string(c.name) + ", no profile");
        EXPECT_EQ(feedIds(c.query), separateIds(c.query, std::nullopt));
    }
    // The same queries must now give different lists. "own-archived", for one, leaves the general
    // listings, because its owner is now known to be the user.
    runTask(local->replaceProfile({{"id", "me"}, {"display_name", "Me"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(feedIds(c.query), separateIds(c.query, "me"));
    }
    // The figures the separate reads stand for, so the comparison is not of two empty reads.
    EXPECT_EQ(feedIds(mine({})), (std::vector<std::vector<std::string>>{{"own-active", "direct", "paused"},
                                                                        {"own-active", "own-archived"},
                                                                        {"own-request", "their-request"},
                                                                        {"own-request"},
                                                                        {"sent", "received"}}));
}

// The service may repeat an object in a list: one row, where it first came, with its last values.
TEST_F(MarketplaceLocalDataSourceTest, AReplaceKeepsOneRowPerIdAndAFailedOneKeepsTheTable) {
    // The second "o1" replaces the values of the first but not its place: the order stays o1, o2,
    // while the title becomes "first again" and the total 12.5.
    runTask(local->replaceOrders({
        {{"id", "o1"}, {"title", "first"}, {"total_amount", 10}},
        {{"id", "o2"}, {"title", "second"}},
        {{"id", "o1"}, {"title", "first again"}, {"total_amount", 12.5}},
    }));
    auto orders = runTask(local->readOrders("", std::nullopt));
    ASSERT_EQ(idsOf(orders), (std::vector<std::string>{"o1", "o2"}));
    EXPECT_EQ(orders[0].title, "first again");
    EXPECT_EQ(orders[0].totalAmount, 12.5);

    // The total is a text where a number is needed, so the call throws. The earlier rows must
    // still be there, which means that emptying and refilling the table succeed or fail together.
    EXPECT_ANY_THROW(runTask(local->replaceOrders({{{"id", "o3"}, {"total_amount", "12"}}})));
    EXPECT_EQ(idsOf(runTask(local->readOrders("", std::nullopt))), (std::vector<std::string>{"o1", "o2"}));
    // An empty list is a valid answer from the service and clears the table.
    runTask(local->replaceOrders({}));
    EXPECT_TRUE(runTask(local->readOrders("", std::nullopt)).empty());
}

TEST_F(MarketplaceLocalDataSourceTest, RowColumnsFollowTheirOwnRules) {
    // Column and record follow different rules. The text "true" is stored as 0 in the column, yet
    // the record read back has the flag set. In the same way an is_active of 0 is stored as 1.
    // Code that queries a column cannot expect the record's value.
    runTask(local->replaceListings({listing("l1", "me", "Sugar", {{"is_direct_purchase_enabled", "true"}})}));
    runTask(local->replaceMerchants({{{"id", "m1"}, {"display_name", "Acme"}, {"is_active", 0}}}));
    // Reads the columns directly, since the data source hands out decoded records.
    SqlConnection raw = file->connect();
    EXPECT_EQ(
        raw.queryValue<std::int64_t>(
            "SELECT is_direct_purchase_enabled FROM marketplace_listing_snapshot_entries WHERE id = 'l1'"),
        0);
    EXPECT_TRUE(runTask(local->readListings({}))[0].isDirectPurchaseEnabled);
    EXPECT_EQ(raw.queryValue<std::int64_t>("SELECT is_active FROM marketplace_merchant_snapshot_entries"), 1);
    EXPECT_EQ(raw.queryValue<std::string>("SELECT sync_status FROM marketplace_listing_snapshot_entries"),
              "synced");

    // An upsert overwrites the whole row, and the next read is built from the new object.
    runTask(local->upsertListing(listing("l1", "me", "Brown sugar", {{"category_name", nullptr}})));
    const auto listings = runTask(local->readListings({}));
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(listings[0].title, "Brown sugar");
    EXPECT_FALSE(listings[0].isDirectPurchaseEnabled);
}

TEST_F(MarketplaceLocalDataSourceTest, MessagesBelongToTheirThread) {
    // "m2" is given first, but messages are read oldest first, with an undated one ahead of the
    // dated ones. Threads do the opposite and put an undated one last.
    runTask(local->replaceMessages("t1",
                                   {{{"id", "m2"}, {"body", "later"}, {"created_at", "2025-11-02T08:00:00Z"}},
                                    {{"id", "m1"}, {"body", "undated"}}}));
    runTask(local->replaceMessages("t2", {{{"id", "m3"}, {"thread_id", "t2"}, {"body", "other"}}}));
    // No "thread_id": the message of the thread it came with.
    const auto first = runTask(local->readMessages("t1"));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].body, "undated");
    EXPECT_EQ(first[1].body, "later");
    // Clearing one thread must leave the messages of the other alone.
    runTask(local->replaceMessages("t1", {}));
    EXPECT_TRUE(runTask(local->readMessages("t1")).empty());
    EXPECT_EQ(runTask(local->readMessages("t2")).size(), 1u);
}

TEST_F(MarketplaceLocalDataSourceTest, DraftsAreListedNewestFirstAndDeletedByIdOnly) {
    // A database that never held a profile answers with an empty optional, not with an error or a
    // blank record.
    EXPECT_EQ(runTask(local->readProfile()), std::nullopt);
    // Both drafts have the same body, so their ids cannot come from it alone. The second belongs
    // to no thread.
    const auto first = runTask(local->saveDraft(Json{{"body", "a"}}, "t1", "Draft reply", "message"));
    const auto second = runTask(local->saveDraft(Json{{"body", "a"}}, std::nullopt, "Rice", "offer"));
    EXPECT_NE(first.id, second.id);
    // The drafts are saved one right after the other, and the later one must still come first.
    EXPECT_EQ(runTask(local->readDrafts()), (std::vector<MarketplaceDraftRecord>{second, first}));
    // Deleting an unknown id does nothing and does not throw.
    runTask(local->deleteDraft("no-such-draft"));
    runTask(local->deleteDraft(first.id));
    EXPECT_EQ(runTask(local->readDrafts()), std::vector<MarketplaceDraftRecord>{second});
}

// Reads keep the records they decoded; a write by anyone, on any connection, is seen by the next read.
TEST_F(MarketplaceLocalDataSourceTest, KeptRecordsGiveWayToEveryCommittedChange) {
    runTask(local->replaceProfile(Json{{"id", "me"}, {"display_name", "Acme"}}));
    EXPECT_EQ(runTask(local->readProfile())->displayName, "Acme");
    runTask(local->replaceListings({listing("l1", "me", "Sugar")}));
    // This read matters: it makes the data source keep its decoded records. Without it the read
    // after the change would decode the rows for the first time and prove nothing.
    EXPECT_EQ(listingIds({}), std::vector<std::string>{"l1"});

    // Writes through the database and not through the data source, so none of the latter's own
    // write methods can announce the change.
    runTask(database->serializedWrite([](SqlConnection& connection) {
        // Changes the payload alone. The next read must show "Salt", so a record is built from the
        // payload and not from the title stored beside it.
        connection.execute("UPDATE marketplace_listing_snapshot_entries SET payload_json = ? WHERE id = 'l1'",
                           std::string(R"({"id":"l1","title":"Salt"})"));
    }));
    EXPECT_EQ(runTask(local->readListings({}))[0].title, "Salt");

    // A stored row that is not an object fails every read of its table, filtered or not.
    runTask(database->serializedWrite([](SqlConnection& connection) {
        connection.execute("UPDATE marketplace_listing_snapshot_entries SET payload_json = '[]'");
    }));
    // The query matches no listing, yet the read must throw: rows are decoded before the filter is
    // applied, so a broken row cannot hide behind a narrow search.
    EXPECT_THROW(runTask(local->readListings({.query = "nothing matches this"})), std::runtime_error);
}

// The lists one search narrows hold the kept records themselves: a change of the table must reach
// every later read, whatever the filter, and leave the lists read before it as they were.
TEST_F(MarketplaceLocalDataSourceTest, ListsSharingKeptRecordsFollowEveryChangeAndKeepTheirOwnRows) {
    // "l1" falls into both the full list and the own one, so two results hold the same record when
    // it changes.
    runTask(local->replaceListings({listing("l1", "me", "Sugar lot"), listing("l2", "them", "Salt lot")}));
    runTask(local->replaceRequests({listing("r1", "me", "Sugar wanted")}));
    const MarketplaceListingQuery all{.ownProfileId = "me"};
    const MarketplaceListingQuery mine{.mineOnly = true, .ownProfileId = "me"};
    // Both lists are held until the end of the test. They stand for results a caller still uses
    // while the table changes beneath them.
    const auto before = runTask(local->readListings(all));
    const auto beforeMine = runTask(local->readListings(mine));
    ASSERT_EQ(idsOf(before), (std::vector<std::string>{"l1", "l2"}));
    ASSERT_EQ(idsOf(beforeMine), std::vector<std::string>{"l1"});

    // Title and product name both change, so that no trace of "sugar lot" is left in the searched
    // text: it is now "brown sugar cane".
    runTask(local->upsertListing(listing("l1", "me", "Brown sugar", {{"product_name", "Cane"}})));
    struct Case {
        const char* name;
        MarketplaceListingQuery query;
        std::vector<std::string> ids;
        // Null where no row is expected; the loop then skips the checks on the first row.
        const char* firstTitle;
    };
    const Case cases[] = {
        {"everything", all, {"l1", "l2"}, "Brown sugar"},
        {"mine only", mine, {"l1"}, "Brown sugar"},
        {"the new text is searched", {.ownProfileId = "me", .query = "cane"}, {"l1"}, "Brown sugar"},
        {"the old text is not", {.ownProfileId = "me", .query = "sugar lot"}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = runTask(local->readListings(c.query));
        EXPECT_EQ(idsOf(rows), c.ids);
        if (c.firstTitle) {
            // Stops the test if the list is empty, before its first row is read.
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows[0].title, c.firstTitle);
            EXPECT_EQ(rows[0].productName, "Cane");
        }
    }
    // What was read before the change still reads as it was read.
    EXPECT_EQ(before[0].title, "Sugar lot");
    // The change must give the table a new record instead of altering the shared one in place, or
    // this older list would change too.
    EXPECT_EQ(beforeMine[0].title, "Sugar lot");
    EXPECT_EQ(before[1].title, "Salt lot");
    // Another table's change leaves the listings' kept records as they are.
    runTask(local->upsertRequest(listing("r1", "me", "Rice wanted")));
    // The listings are read again after a write to the requests; they must show neither the old
    // title nor a loss.
    EXPECT_EQ(runTask(local->readListings(all))[0].title, "Brown sugar");
    EXPECT_EQ(runTask(local->readRequests({.query = "rice"}))[0].title, "Rice wanted");

    // A row that left the table leaves every later read, and the lists that held it keep it.
    runTask(local->replaceListings({listing("l2", "them", "Salt lot")}));
    // The replace leaves out "l1", so it is gone from both filters. The own list becomes empty, as
    // "l2" belongs to "them".
    EXPECT_EQ(idsOf(runTask(local->readListings(all))), std::vector<std::string>{"l2"});
    EXPECT_EQ(idsOf(runTask(local->readListings(mine))), std::vector<std::string>{});
    // The older list still owns its row after the table has dropped it, so its fields stay
    // readable.
    EXPECT_EQ(beforeMine[0].id, "l1");
    EXPECT_EQ(beforeMine[0].merchantProfileId, "me");
}

TEST_F(MarketplaceLocalDataSourceTest, AnotherScopeEmptiesEverySnapshotTableAndKeepsEachScopesDrafts) {
    const MarketplaceSnapshotScope acme{"ACME", "store-acme-main"};
    // True means that the scope was changed, here from none. Adopting the recorded scope again
    // returns false further down and keeps the rows.
    EXPECT_TRUE(runTask(local->adoptScope(acme)));
    // The scope goes along with the snapshot so that the write can be refused if another one has
    // been adopted since.
    runTask(local->replaceSnapshot(MarketplaceSnapshot{.profile = {{"id", "me"}},
                                                       .listings = {listing("l1", "me", "Sugar")},
                                                       .threads = {{{"id", "t1"}}}},
                                   acme));
    // Messages are not part of the snapshot and are stored per thread, but a change of scope must
    // clear them as well.
    runTask(local->replaceMessages("t1", {{{"id", "m1"}}}));
    // Saved while ACME's scope is recorded, which ties the draft to that store.
    const MarketplaceDraftRecord reply =
        runTask(local->saveDraft(Json{{"body", "Can you do 40?"}}, "t1", "Draft reply", "message"));
    EXPECT_FALSE(runTask(local->adoptScope(acme)));
    EXPECT_EQ(listingIds({}), std::vector<std::string>{"l1"});

    EXPECT_TRUE(runTask(local->adoptScope({"BETA", "store-beta"})));
    EXPECT_EQ(runTask(local->recordedScope()), (MarketplaceSnapshotScope{"BETA", "store-beta"}));
    // Counts the rows in the tables themselves. An empty read would not tell a cleared table from
    // rows that are merely filtered out, which is just what happens to the drafts below.
    SqlConnection raw = file->connect();
    for (const char* table :
         {"marketplace_profile_snapshot_entries", "marketplace_listing_snapshot_entries",
          "marketplace_thread_snapshot_entries", "marketplace_message_snapshot_entries"}) {
        EXPECT_EQ(raw.queryValue<std::int64_t>(std::string("SELECT count(*) FROM ") + table), 0) << table;
    }
    // An unsent reply is the user's until they delete it: kept, but shown only to its own store.
    EXPECT_EQ(raw.queryValue<std::int64_t>("SELECT count(*) FROM marketplace_draft_entries"), 1);
    // The row is still stored, as the count above shows, so it is the read that leaves out another
    // scope's drafts.
    EXPECT_TRUE(runTask(local->readDrafts()).empty());
    const MarketplaceDraftRecord beta =
        runTask(local->saveDraft(Json::object(), std::nullopt, "Salt", "offer"));
    // Only the draft of the present scope is listed, although the table now holds two.
    EXPECT_EQ(runTask(local->readDrafts()), std::vector<MarketplaceDraftRecord>{beta});
    EXPECT_TRUE(runTask(local->readListings({})).empty());
    // A pull begun for the tenant before writes nothing into the new one's tables.
    EXPECT_THROW(
        runTask(local->replaceSnapshot(MarketplaceSnapshot{.listings = {listing("l2", "me", "Salt")}}, acme)),
        std::runtime_error);
    // The refused snapshot must leave no part of itself behind, so "l2" is not found under the new
    // scope.
    EXPECT_TRUE(runTask(local->readListings({})).empty());

    // Going back is a change again, hence true. The reply returns and BETA's draft disappears from
    // the list, without either being saved anew.
    EXPECT_TRUE(runTask(local->adoptScope(acme)));
    EXPECT_EQ(runTask(local->readDrafts()), std::vector<MarketplaceDraftRecord>{reply})
        << "shown again, with the payload as it was saved";
}

}  // namespace
}  // namespace nelvo
