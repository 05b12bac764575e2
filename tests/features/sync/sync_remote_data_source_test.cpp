/*
 * Checks which requests the sync data source sends and how it reads the answers, using a fake REST
 * service that records each request. A test signs in, may script an answer for a route, runs the
 * call to its end with runTask, and then compares the recorded request or the decoded result.
 * Signing in must come first, because without a tenant session the calls send nothing and return
 * empty results. Many absent or odd values are read as empty or default ones, but some members of
 * the wrong shape raise JsonDecodeError instead.
 */
#include "sync_remote_fixture.h"

#include "core/json/json_decode_error.h"

#include <string>
#include <vector>

namespace nelvo::test {
namespace {

// The reference matters most here, because the first sale's reference becomes part of the push's
// command id.
Json sale(const std::string& reference) {
    return Json{{"client_reference", reference}, {"store_id", "MAIN"}};
}

TEST_F(SyncRemoteTest, APushCarriesTheCommandIdOfItsFirstSaleAndCount) {
    signIn(tenantSession());
    const SyncPushResult result = runTask(remote->pushSalesBatch({sale("abc"), sale("def"), sale("ghi")}));

    const auto pushes = service.requestsTo("POST", "/sync/push");
    ASSERT_EQ(pushes.size(), 1u);
    // The first reference and the batch size make up the id: "abc" and three sales give
    // sync-push:abc.3.
    EXPECT_EQ(pushes[0].header("X-Command-Id"), "sync-push:abc.3");
    EXPECT_EQ(pushes[0].header("Authorization"), "Bearer token-abc");
    EXPECT_EQ(pushes[0].header("X-Tenant-Code"), "ACME");
    EXPECT_EQ(pushes[0].json()["sales"][1]["client_reference"], "def");
    ASSERT_EQ(result.synced.size(), 3u);
    EXPECT_EQ(result.synced[0].clientReference, "abc");
    // The fake service chooses the id, so the test only asks that there is one.
    EXPECT_FALSE(result.synced[0].saleId.empty());
    EXPECT_EQ(result.synced[0].status, "completed");
}

// Only the first sale's reference counts. If it is blank or absent there is no id, even when the
// second sale has a usable one. It is trimmed, and a number is turned into text: 42 with two sales
// gives sync-push:42.2.
TEST_F(SyncRemoteTest, CommandIdsOfBatches) {
    struct Case {
        const char* name;
        std::vector<Json> sales;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"empty batch", {}, std::nullopt},
        {"blank first reference", {sale("  "), sale("x")}, std::nullopt},
        {"first reference without one", {Json{{"store_id", "MAIN"}}, sale("x")}, std::nullopt},
        {"trimmed reference", {sale(" r1 ")}, "sync-push:r1.1"},
        {"numeric reference", {Json{{"client_reference", 42}}, sale("b")}, "sync-push:42.2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SyncRemoteDataSource::syncPushCommandId(c.sales), c.expected) << c.name;
    }
}

// An empty batch is still posted, with "sales" as an empty array rather than left out. Having no
// first sale, it gets no command id header.
TEST_F(SyncRemoteTest, AnEmptyPushSendsNoSalesAndNoCommandId) {
    signIn(tenantSession());
    runTask(remote->pushSalesBatch({}));
    const auto pushes = service.requestsTo("POST", "/sync/push");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].json(), (Json{{"sales", Json::array()}}));
    EXPECT_FALSE(pushes[0].hasHeader("X-Command-Id"));
}

TEST_F(SyncRemoteTest, WithoutATenantSessionNothingIsSent) {
    AppSession platform = tenantSession();
    platform.scope = "platform";
    // The round with no session has to come first, while nobody has signed in. The second round
    // shows that being signed in is not enough if the scope is "platform".
    for (const std::optional<AppSession>& session : {std::optional<AppSession>(), std::optional(platform)}) {
        if (session) {
            signIn(*session);
        }
        EXPECT_EQ(runTask(remote->pushSalesBatch({sale("a")})), SyncPushResult{});
        EXPECT_FALSE(runTask(remote->pull(SyncPullRequest{.storeId = "MAIN", .resources = {"products"}})));
        EXPECT_FALSE(runTask(remote->getLiveSnapshot()));
        EXPECT_FALSE(runTask(remote->getRealtimeConfig()));
        runTask(remote->dismissBanner(1, 2, "1_2"));
    }
    // Covers both rounds, so signIn itself must not send a request either.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(SyncRemoteTest, PushAnswersAreRead) {
    signIn(tenantSession());
    service.script("POST", "/sync/push",
                   FakeResponse::ok(Json{{"data",
                                          {{"synced", {{{"client_reference", "a"}, {"sale_number", "  "}}}},
                                           {"failed",
                                            {{{"client_reference", "b"}, {"error", nullptr}},
                                             {{"client_reference", " c "},
                                              {"error", "Stock is short"},
                                              {"validation_errors", {{"lines", {"too many"}}}}}}}}}}));
    const SyncPushResult result = runTask(remote->pushSalesBatch({sale("a"), sale("b"), sale("c")}));
    ASSERT_EQ(result.synced.size(), 1u);
    // An absent sale id is read as empty text, whereas the blank sale number becomes no value at
    // all.
    EXPECT_EQ(result.synced[0].saleId, "");
    EXPECT_EQ(result.synced[0].saleNumber, std::nullopt);
    ASSERT_EQ(result.failed.size(), 2u);
    // A null error is replaced by a fixed text, so a failed sale has something to show.
    EXPECT_EQ(result.failed[0].error, "Unknown sync error");
    EXPECT_EQ(result.failed[0].validationErrors, std::nullopt);
    EXPECT_EQ(result.failed[1].clientReference, "c");
    EXPECT_EQ(result.failed[1].validationErrors, (Json{{"lines", {"too many"}}}));

    // An answer without "data" counts as an empty result, not as an error.
    service.script("POST", "/sync/push", FakeResponse::ok(Json{{"result", "ok"}}));
    EXPECT_EQ(runTask(remote->pushSalesBatch({sale("a")})), SyncPushResult{});

    // Text in place of the validation errors is not passed over: the whole answer is refused.
    service.script("POST", "/sync/push",
                   FakeResponse::ok(Json{{"data", {{"failed", {{{"validation_errors", "bad"}}}}}}}));
    EXPECT_THROW(runTask(remote->pushSalesBatch({sale("a")})), JsonDecodeError);
}

// Bodies are compared as raw text, because comparing parsed JSON could hide a change in the order
// of members.
TEST_F(SyncRemoteTest, ThePullBodyHasItsMembersInOrder) {
    signIn(tenantSession());
    // Two hours ahead of UTC, so the body must carry 08:00 with milliseconds and a Z, not 10:00.
    const DateTime at = *DateTime::tryParse("2026-03-01T10:00:00+02:00");
    runTask(remote->pull(SyncPullRequest{.storeId = "MAIN",
                                         .branchId = "CITY",
                                         .resources = {"products", "customers"},
                                         .cursors = {{"products", at}},
                                         .cursorIds = {{"products", "p-9"}}}));
    // An empty branch is left out, as are the cursor ids when there are none. "cursors" is still
    // sent as an empty object, and "keyset_cursors" stays true.
    runTask(remote->pull(SyncPullRequest{.storeId = "MAIN", .branchId = "", .resources = {"inventory"}}));

    const auto pulls = service.requestsTo("POST", "/sync/pull");
    ASSERT_EQ(pulls.size(), 2u);
    EXPECT_EQ(pulls[0].body.toStdString(),
              R"({"store_id":"MAIN","branch_id":"CITY","resources":["products","customers"],)"
              R"("cursors":{"products":"2026-03-01T08:00:00.000Z"},"keyset_cursors":true,)"
              R"("cursor_ids":{"products":"p-9"}})");
    EXPECT_EQ(pulls[1].body.toStdString(),
              R"({"store_id":"MAIN","resources":["inventory"],"cursors":{},"keyset_cursors":true})");
}

TEST_F(SyncRemoteTest, PullAnswersAreRead) {
    signIn(tenantSession());
    service.script(
        "POST", "/sync/pull",
        FakeResponse::ok(Json{{"data",
                               {{"cursors", {{"products", "soon"}, {"customers", "2026-01-02T03:04:05Z"}}},
                                {"cursor_ids", {{"products", "p-1"}, {"customers", ""}, {"categories", 7}}},
                                {"has_more", {{"products", "true"}, {"inventory", true}}},
                                {"products", {{{"id", "p-1"}}, 5}},
                                {"customers", "none"}}}}));
    const auto result = runTask(remote->pull(SyncPullRequest{.storeId = "MAIN", .resources = {"products"}}));
    ASSERT_TRUE(result);
    // "soon" is no date, so the cursor is dropped without an entry and the rest of the answer is
    // still read.
    EXPECT_FALSE(result->cursors.contains("products"));
    EXPECT_EQ(result->cursors.at("customers"), *DateTime::tryParse("2026-01-02T03:04:05Z"));
    EXPECT_EQ(result->cursorIds.at("products"), "p-1");
    // Unlike a bad cursor, an unusable cursor id keeps its key and maps to no value. Both the
    // empty text and the number 7 end this way, so at() finds an entry.
    EXPECT_EQ(result->cursorIds.at("customers"), std::nullopt);
    EXPECT_EQ(result->cursorIds.at("categories"), std::nullopt);
    // Only a JSON true counts; the text "true" is read as false.
    EXPECT_FALSE(result->hasMore.at("products"));
    EXPECT_TRUE(result->hasMore.at("inventory"));
    ASSERT_TRUE(result->products);
    // The entry 5 is no object and becomes an empty one, so the list keeps its length of two.
    EXPECT_EQ(*result->products, (std::vector<Json>{Json{{"id", "p-1"}}, Json::object()}));
    // Text where a list is expected leaves the resource unset, which differs from an empty list.
    EXPECT_FALSE(result->customers);

    service.script("POST", "/sync/pull", FakeResponse::ok(Json{{"message", "ok"}}));
    EXPECT_FALSE(runTask(remote->pull(SyncPullRequest{.storeId = "MAIN", .resources = {"products"}})));
    // The braces make the array [1,2] where an object is needed. This raises an error, although a
    // single bad date inside the object does not.
    service.script("POST", "/sync/pull", FakeResponse::ok(Json{{"data", {{"cursors", {1, 2}}}}}));
    EXPECT_THROW(runTask(remote->pull(SyncPullRequest{.storeId = "MAIN", .resources = {"products"}})),
                 JsonDecodeError);
}

TEST_F(SyncRemoteTest, ThePullCursorOfTheFakeServiceMovesOn) {
    signIn(tenantSession());
    // Both records share one timestamp and a page holds one record, so the time alone cannot say
    // where page two starts. The cursor id has to separate i1 from i2.
    service.state()["sync"] = Json{{"page_size", 1},
                                   {"records",
                                    {{"inventory",
                                      {{{"id", "i1"}, {"updated_at", "2026-01-01T00:00:00.000Z"}},
                                       {{"id", "i2"}, {"updated_at", "2026-01-01T00:00:00.000Z"}}}}}}};
    auto first = runTask(remote->pull(SyncPullRequest{.storeId = "MAIN", .resources = {"inventory"}}));
    ASSERT_TRUE(first && first->inventory);
    EXPECT_TRUE(first->hasMore.at("inventory"));
    // Hands back both halves of the first page's cursor. Dereferencing the id relies on the first
    // page having supplied one.
    auto second = runTask(
        remote->pull(SyncPullRequest{.storeId = "MAIN",
                                     .resources = {"inventory"},
                                     .cursors = {{"inventory", first->cursors.at("inventory")}},
                                     .cursorIds = {{"inventory", *first->cursorIds.at("inventory")}}}));
    ASSERT_TRUE(second && second->inventory);
    EXPECT_EQ(second->inventory->at(0)["id"], "i2");
    EXPECT_FALSE(second->hasMore.at("inventory"));
}

// Two kinds of emptiness are kept apart: a blank token gives a snapshot without a token, while an
// answer without "data" gives no snapshot.
TEST_F(SyncRemoteTest, TheLiveTokenIsAskedForTheSessionsStoreAndBranch) {
    signIn(tenantSession());
    EXPECT_EQ(runTask(remote->getLiveSnapshot()), (LiveSyncSnapshot{"token-1"}));
    // Signs in again with an empty branch, which must remove branch_id from the query instead of
    // sending it blank.
    signIn(tenantSession(""));
    service.script("GET", "/sync/live", FakeResponse::ok(Json{{"data", {{"change_token", "   "}}}}));
    EXPECT_EQ(runTask(remote->getLiveSnapshot()), (LiveSyncSnapshot{std::nullopt}));
    service.script("GET", "/sync/live", FakeResponse::ok(Json::object()));
    EXPECT_EQ(runTask(remote->getLiveSnapshot()), std::nullopt);

    const auto lives = service.requestsTo("GET", "/sync/live");
    ASSERT_EQ(lives.size(), 3u);
    EXPECT_EQ(lives[0].query.toString(), "store_id=MAIN&branch_id=CITY");
    EXPECT_EQ(lives[1].query.toString(), "store_id=MAIN");
}

TEST_F(SyncRemoteTest, RealtimeSettingsAreRead) {
    struct Case {
        const char* name;
        Json data;
        RealtimeSyncConfig expected;
    };
    // Flags must be real booleans: the text "true" and the number 1 both leave the default false.
    // A port may be decimal text, so "6001" becomes 6001, but "60a" gives no port rather than 60.
    // Text is trimmed, a blank event name falls back to the default, and the unknown "driver" is
    // ignored.
    const std::vector<Case> cases{
        {"all members",
         Json{{"enabled", true},
              {"app_key", " key "},
              {"host", "rt.example"},
              {"port", 6001},
              {"use_tls", true},
              {"ws_path", "/ws"},
              {"auth_endpoint", "broadcasting/auth"},
              {"channel_name", "private-sync.1"},
              {"event_name", "changed"},
              {"driver", "x"}},
         RealtimeSyncConfig{.enabled = true,
                            .appKey = "key",
                            .host = "rt.example",
                            .port = 6001,
                            .useTls = true,
                            .wsPath = "/ws",
                            .authEndpoint = "broadcasting/auth",
                            .channelName = "private-sync.1",
                            .eventName = "changed"}},
        {"text port, texts of true", Json{{"enabled", "true"}, {"port", "6001"}, {"use_tls", 1}},
         RealtimeSyncConfig{.port = 6001}},
        {"empty port", Json{{"port", ""}, {"event_name", "  "}}, RealtimeSyncConfig{}},
        {"port that is not decimal", Json{{"port", "60a"}}, RealtimeSyncConfig{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RealtimeSyncConfig::fromApi(c.data), c.expected) << c.name;
    }

    signIn(tenantSession());
    // fromApi takes the inner object directly, while this call also has to unwrap "data".
    service.script("GET", "/sync/realtime-config", FakeResponse::ok(Json{{"data", {{"enabled", true}}}}));
    const auto config = runTask(remote->getRealtimeConfig());
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->enabled);
    EXPECT_EQ(config->eventName, "sync.changed");
}

TEST_F(SyncRemoteTest, WhenASettingIsMissingTheChannelIsNotUsable) {
    // Leaves TLS, the websocket path and the event name at their defaults, so none of these has to
    // be set for a usable config.
    const RealtimeSyncConfig usable{
        .enabled = true, .appKey = "k", .host = "h", .port = 1, .authEndpoint = "a", .channelName = "c"};
    EXPECT_TRUE(usable.isUsable());
    // Seven copies of the usable config, each with one setting spoiled, so that a failure points
    // to a single condition. The port is spoiled twice, as 0 and as absent, since both must be
    // refused.
    std::vector<RealtimeSyncConfig> unusable(7, usable);
    unusable[0].enabled = false;
    unusable[1].appKey = "";
    unusable[2].host.reset();
    unusable[3].port = 0;
    unusable[4].port.reset();
    unusable[5].authEndpoint.reset();
    unusable[6].channelName = "";
    for (std::size_t i = 0; i < unusable.size(); ++i) {
        EXPECT_FALSE(unusable[i].isUsable()) << i;
    }
}

TEST_F(SyncRemoteTest, DismissingTheBannerSendsTheCountsAndThisDevice) {
    signIn(tenantSession());
    // Read before the call, so the comparison also shows that the data source sends the stored
    // device id and does not create another.
    const std::string deviceId = runTask(auth->readOrCreateDeviceId());
    runTask(remote->dismissBanner(0, 12, "0_12"));
    const auto sent = service.requestsTo("POST", "/sync/banner/dismiss");
    ASSERT_EQ(sent.size(), 1u);
    // The caller's hash is sent as given, next to the two counts. The reason is sent as an
    // explicit null, not left out.
    EXPECT_EQ(sent[0].json(), (Json{{"message_hash", "0_12"},
                                    {"pending_jobs", 0},
                                    {"failed_jobs", 12},
                                    {"dismiss_reason", nullptr},
                                    {"device_id", deviceId}}));
}

TEST_F(SyncRemoteTest, RestFailuresReachTheCaller) {
    signIn(tenantSession());
    service.script("POST", "/sync/push", FakeResponse::json(503, Json{{"message", "down"}}));
    EXPECT_THROW(runTask(remote->pushSalesBatch({sale("a")})), NelvoApiException);
    // One recorded request means that the push is not repeated after a 503; trying again is left
    // to the caller.
    EXPECT_EQ(service.requestsTo("POST", "/sync/push").size(), 1u);
}

}  // namespace
}  // namespace nelvo::test
