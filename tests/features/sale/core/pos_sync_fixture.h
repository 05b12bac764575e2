/*
 * Builds a whole till for sync tests: a real database file, outbox, catalogue store and
 * repository, talking over HTTP to a fake service started for each test. Setup wires these
 * together and signs a session in; tests then complete sales or add service products, run the
 * repository and look at the rows left behind. The clock, the row ids and the retry waits are all
 * under the fixture's control, so times and ids can be compared exactly. A derived fixture swaps
 * the made-up session for one that the fake service issued.
 */
#pragma once

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "database/schema/app_database_base.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/datasources/pos_sale_rows.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sync/data/outbox_repository.h"
#include "features/sync/data/sync_remote_data_source.h"

#include "fake_catalog.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "fixed_clock.h"
#include "local_stores.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace nelvo::test {

// A signed-in till of tenant ACME, store MAIN, branch CITY: its database, its sales outbox and the
// sale data over a fresh fake service, with a clock that stands still and retry waits without
// spread (attempt 1 waits 5 s).
class PosSyncTest : public TempDirTest {
protected:
    // The order matters: the service must be running before its base URL is read, and the database
    // must be open before the outbox and the catalogue store are built on it. The session is
    // filled in and persisted last.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        auth = std::make_shared<AuthLocalDataSource>(makeTestSecureStore(filePath("secure_storage.json")));
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(3000);
        // HTTP retries wait for nothing, so a test of failing requests does not sit through real
        // delays.
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        file.emplace(path());
        db = file->open();
        // The outbox and the catalogue store draw from one counter. Their ids differ by prefix,
        // and the number depends on how many either of them has taken before.
        outbox =
            std::make_shared<OutboxRepository>(db, clock, [this] { return "row-" + std::to_string(++ids); });
        local = std::make_shared<CatalogueLocalStore>(
            db, [this] { return "id-" + std::to_string(++ids); }, clock);
        remote = std::make_shared<PosRemoteDataSource>(client, auth);
        syncRemote = std::make_shared<SyncRemoteDataSource>(client, auth);
        PosRepositoryCollaborators c;
        c.catalogue = local;
        nelvo::test::wireLocalStores(c, nelvo::test::localStoresBeside(c.catalogue));
        c.remote = remote;
        c.outbox = outbox;
        c.syncRemote = syncRemote;
        // The repository gets the address of the fixture's clock, so moving that clock moves the
        // repository's time too.
        c.clock = &clock;
        // In place of a random wait the policy gets the middle of its range: a range from 4 to 6
        // would give 5.
        c.retryPolicy =
            SyncRetryPolicy({}, [](std::int64_t low, std::int64_t high) { return (low + high) / 2; });
        // The session is read at each call and not copied here. That is why it can be filled in
        // after the repository is built, and why a later change to it, as for a live session,
        // takes effect.
        c.currentSession = [this] { return std::optional<AppSession>(session); };
        repository = std::make_shared<PosRepository>(std::move(c));
        session.token = "token-abc";
        session.scope = "tenant";
        session.tenant = TenantContextSnapshot{.id = "t1", .code = "ACME", .name = "Acme Stores"};
        session.store = WorkspaceContextSnapshot{.id = "MAIN", .name = "Acme Main Store"};
        session.branch = WorkspaceContextSnapshot{.id = "CITY", .name = "City Centre"};
        session.user.permissionCodes = {"tenant.products.manage"};
        // The remote sources were given this auth store and not the session member, so the session
        // has to be written there as well.
        runTask(auth->persistSession(session));
    }

    // Routes that look the caller's session up need a token the fake service issued, not just a
    // bearer header; the sign-in request is cleared from the log.
    void useLiveSession() {
        // The token is changed in the member and persisted again, so the repository and the remote
        // sources go on with the same session.
        session.token = signInFakeOwner(*client);
        runTask(auth->persistSession(session));
        // Leaves a test to count only the requests that it causes itself.
        service.clearRequests();
    }

    DateTime now() const { return DateTime::now(clock); }
    // The clock stands still, so this is an exact offset: 5 gives the time 5,000,000 microseconds
    // after now.
    DateTime inSeconds(std::int64_t s) const { return now().addMicroseconds(s * 1'000'000); }

    // A sale completed on this device: its pending row and its outbox row, as checkout leaves them.
    PosSaleRecord completeSale(const std::string& localId, std::int64_t earlierAttempts = 0) {
        PosSaleRecord sale;
        sale.localId = localId;
        sale.localSaleNumber = "SALE-20251206-" + localId;
        sale.storeId = "MAIN";
        sale.branchId = "CITY";
        sale.grandTotalMinor = 1999;
        sale.soldAt = now();
        const Json payload{{"contract_version", 1},
                           {"client_reference", localId},
                           {"store_id", "MAIN"},
                           {"lines", Json::array({{{"store_product_id", "p-" + localId}, {"quantity", 1}}})}};
        sale.remotePayload = JsonObject(payload);
        // Both rows go in under one write, so no reader finds the sale without its outbox row.
        runTask(db->serializedWrite([&](SqlConnection& c) {
            tables.posSaleEntries().upsert(c, saleToCompanion(sale, now()));
            outbox->enqueue(c, OutboxRepository::NewSale{.clientReference = localId,
                                                         .branchId = std::string("CITY"),
                                                         .businessId = "ACME",
                                                         .payload = payload});
            // Pretends that the sale was tried before by setting the count on its outbox row. The
            // row must be enqueued first, or the update would match nothing.
            if (earlierAttempts > 0) {
                c.execute("UPDATE sync_outbox_entries SET attempt_count = ? WHERE aggregate_id = ?",
                          earlierAttempts, localId);
            }
        }));
        return sale;
    }

    // Expects exactly one outbox row for the sale. A wrong count is reported without stopping the
    // test, as a fatal assertion cannot be used in a function that returns a value, and an empty
    // row is returned when there is none.
    db::SyncOutboxEntry outboxRowOf(const std::string& localId) {
        auto rows = runTask(db->read([&](SqlConnection& c) {
            return tables.syncOutboxEntries().select(c, db::eq(&db::SyncOutboxEntry::aggregateId, localId));
        }));
        EXPECT_EQ(rows.size(), 1u) << localId;
        return rows.empty() ? db::SyncOutboxEntry{} : rows.front();
    }
    db::PosSaleEntry saleRowOf(const std::string& localId) {
        auto row = runTask(
            db->read([&](SqlConnection& c) { return tables.posSaleEntries().findByKey(c, localId); }));
        EXPECT_TRUE(row) << localId;
        return row.value_or(db::PosSaleEntry{});
    }
    std::vector<db::SyncFailureEntry> failureRows() {
        return runTask(db->read([&](SqlConnection& c) { return tables.syncFailureEntries().select(c); }));
    }

    // The service and the clock are declared first, so they are destroyed after the clients and
    // the repository that use them.
    FakeService service;
    FixedClock clock;
    std::shared_ptr<AuthLocalDataSource> auth;
    std::shared_ptr<NelvoApiClient> client;
    std::optional<TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> db;
    db::AppDatabaseBase tables;
    std::shared_ptr<OutboxRepository> outbox;
    std::shared_ptr<CatalogueLocalStore> local;
    std::shared_ptr<PosRemoteDataSource> remote;
    std::shared_ptr<SyncRemoteDataSource> syncRemote;
    std::shared_ptr<PosRepository> repository;
    AppSession session;
    int ids = 0;
};

// A product of store MAIN as the service lists it ("Product <id>", active, price 10), with
// `fields` laid over it.
inline Json serviceProduct(const std::string& id, const Json& fields = Json::object()) {
    Json product{
        {"id", id},      {"store_id", "MAIN"}, {"name", "Product " + id}, {"source_type", "store_native"},
        {"price", 10.0}, {"is_active", true}};
    // A given field replaces the default of the same name or is added beside it, so {"price", 0}
    // changes the price and keeps the rest.
    for (const auto& [key, value] : fields.items()) {
        product[key] = value;
    }
    return product;
}

// The same till signed in with a session the fake service issued, for the routes that look the
// caller's session up (the catalogue and its writes).
class LivePosSyncTest : public PosSyncTest {
protected:
    void SetUp() override {
        // The base setup comes first, since signing in needs the running service and the client it
        // makes.
        PosSyncTest::SetUp();
        useLiveSession();
    }

    // Puts the product straight into the fake service's catalogue, without a request, so the
    // request log stays as it was.
    void addRemoteProduct(Json product) { fakeCatalog(service)["products"].push_back(std::move(product)); }
};

}  // namespace nelvo::test
