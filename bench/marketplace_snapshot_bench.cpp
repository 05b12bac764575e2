/*
 * Times the marketplace's local store without any page: replacing the whole snapshot, and reading
 * the listings with a search query. Generated merchants, listings and threads go through the data
 * source into an encrypted database in a temporary folder, and each benchmark opens its own. The
 * read benchmark must write the snapshot and do one plain read first, so that its loop measures
 * repeated searches and not the first read.
 */
#include "bench_database.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"

#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using nelvo::Json;
using nelvo::test::runTask;

// Threads refer to listings by the same index, so there must be at least as many listings as
// threads for each thread's context to exist. The full sizes keep a ratio of 4 to 1.
const int kListings = nelvo::bench::scaled<int>(20000);
const int kThreads = nelvo::bench::scaled<int>(5000);

// The city cycles through four values, so merchant 6 is in Zomba. The same record is nested in
// listings and threads, which makes those rows wide and their write cost realistic.
Json merchant(int i) {
    static const char* cities[] = {"Blantyre", "Lilongwe", "Zomba", "Mzuzu"};
    return Json{{"id", "mp-" + std::to_string(i)},
                {"store_id", "store-" + std::to_string(i)},
                {"store_name", "Store " + std::to_string(i)},
                {"display_name", "Merchant " + std::to_string(i)},
                {"business_type", "wholesaler"},
                {"category_focus", Json::array({"Groceries", "Beverages"})},
                {"city", cities[i % 4]},
                {"visibility", "public"},
                {"listings_count", 40},
                {"requests_count", 3}};
}

// Built purely from indices, so each run writes identical rows. Listing 20 is "Rice lot 20" of
// merchant mp-20 with quantity 30, and it is paused because 20 divides by 10.
nelvo::MarketplaceSnapshot snapshot() {
    static const char* products[] = {"Sugar", "Maize flour", "Rice", "Cooking oil", "Salt", "Tomatoes"};
    nelvo::MarketplaceSnapshot s;
    s.profile = merchant(0);
    for (int i = 0; i < 500; ++i) {
        s.merchants.push_back(merchant(i));
    }
    s.listings.reserve(kListings);
    for (int i = 0; i < kListings; ++i) {
        const std::string product = products[i % 6];
        s.listings.push_back(Json{{"id", "lst-" + std::to_string(i)},
                                  {"merchant_profile_id", "mp-" + std::to_string(i % 500)},
                                  {"title", product + " lot " + std::to_string(i)},
                                  {"description", product + ", ready to ship from the warehouse."},
                                  {"category_name", "Groceries"},
                                  {"product_name", product},
                                  {"quantity_available", 10 + i % 300},
                                  {"unit_code", "bag"},
                                  {"price_amount", 1000.5 + i},
                                  {"currency_code", "MWK"},
                                  {"location_text", "Warehouse " + std::to_string(i % 40)},
                                  {"status", i % 10 ? "active" : "paused"},
                                  {"is_direct_purchase_enabled", i % 3 == 0},
                                  {"merchant_profile", merchant(i % 500)}});
    }
    s.threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        // Thread 7 is about lst-7, has 3 unread messages and runs from mp-7 to mp-0, the merchant
        // that is also the snapshot's own profile.
        s.threads.push_back(Json{{"id", "thr-" + std::to_string(i)},
                                 {"context_type", "listing"},
                                 {"context_id", "lst-" + std::to_string(i)},
                                 {"subject", "About lot " + std::to_string(i)},
                                 {"last_message_preview", "Can you deliver on Monday?"},
                                 {"last_message_at", "2025-11-06T09:30:00Z"},
                                 {"unread_count", i % 4},
                                 {"initiator_profile", merchant(i % 500)},
                                 {"recipient_profile", merchant(0)}});
    }
    return s;
}

// Owns an open database for the length of one benchmark. The folder is declared first, so it
// exists before the constructor body asks for its path and is removed after the other members are
// gone.
struct Snapshot {
    Snapshot() {
        nelvo::AppDatabaseOptions options;
        const QString folder = dir.path();
        options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
            "bench_marketplace", std::make_shared<nelvo::bench::FixedKeyStore>(),
            [folder] { return folder; });
        database = std::make_shared<nelvo::AppDatabase>(std::move(options));
        runTask(database->open());
        local = std::make_shared<nelvo::MarketplaceLocalDataSource>(database);
    }
    // The body runs before any member is destroyed, so the database is closed while its folder
    // still exists.
    ~Snapshot() { runTask(database->close()); }

    QTemporaryDir dir;
    std::shared_ptr<nelvo::AppDatabase> database;
    std::shared_ptr<nelvo::MarketplaceLocalDataSource> local;
};

// A pull's write: 20,000 listings, 5,000 threads and 500 merchants replaced in one transaction.
void BM_MarketplaceBootstrapReplace(benchmark::State& state) {
    Snapshot store;
    // Generated once outside the loop, so building the JSON is not part of the write time.
    const nelvo::MarketplaceSnapshot pulled = snapshot();
    for (auto _ : state) {
        // The first pass writes into empty tables; the two after it also have to clear the
        // previous rows. The reported time is the mean over the three.
        runTask(store.local->replaceSnapshot(pulled));
    }
}
BENCHMARK(BM_MarketplaceBootstrapReplace)->Unit(benchmark::kMillisecond)->Iterations(3);

// One keystroke in the feed's search: the listings read with a query, after the table was read once.
void BM_MarketplaceFeedKeystroke(benchmark::State& state) {
    Snapshot store;
    runTask(store.local->replaceSnapshot(snapshot()));
    // Code before the loop is not timed by the library, so the first read is measured by hand and
    // reported as its own counter.
    const auto first = std::chrono::steady_clock::now();
    runTask(store.local->readListings({.ownProfileId = "mp-0"}));
    state.counters["first_read_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
    const char* queries[] = {"s", "su", "sug", "suga", "sugar", "sugar lot 1"};
    int next = 0;
    std::size_t found = 0;
    // The queries wrap around: call 0 searches "s", call 5 "sugar lot 1" and call 6 "s" again.
    // Thirty iterations run each of the six queries five times, so the mean weighs them equally. A
    // count that is not a multiple of six would tilt it.
    for (auto _ : state) {
        found +=
            runTask(store.local->readListings({.ownProfileId = "mp-0", .query = queries[next++ % 6]})).size();
    }
    // The summed result sizes are handed over here so that the reads count as used.
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_MarketplaceFeedKeystroke)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
