// A keystroke in the marketplace's listings search over 20,000 listings, to the repainted list:
// the time the UI thread spends on it (the snapshot is filtered on the database thread), and the
// wall time until the new list shows.
#include "bench_database.h"
#include "bench_percentile.h"
#include "bench_text_scan.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"
#include "features/marketplace/data/repositories/marketplace_repository.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"
#include "features/marketplace/presentation/pages/marketplace_feed_tab.h"
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "features/marketplace/presentation/pages/marketplace_tile_list.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

// The expected row count and the generated listing count both come from this constant, so the
// fixture's wait still ends when the scale is changed.
const int kListings = nelvo::bench::scaled<int>(20000);

// CPU time the calling thread has used so far, in milliseconds. Only the difference between two
// calls on the same thread means anything: sleep and work done on the database thread add nothing
// to it. A reading of 2 s and 500,000 ns gives 2000.5.
double threadMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Used for the own profile, the merchant list and the copy nested in each listing, so the same
// index gives the same id and name in all three places.
Json merchant(int i) {
    return Json{{"id", "mp-" + std::to_string(i)},
                {"store_id", "store-" + std::to_string(i)},
                {"display_name", "Merchant " + std::to_string(i)},
                {"business_type", "wholesaler"},
                {"city", "Blantyre"},
                {"visibility", "public"}};
}

// Everything is derived from the index, so a second call yields the same data; the bare scan at
// the end relies on that. Listing 7 is "Maize flour lot 7" of merchant mp-7, with quantity 17,
// price 1007.5, place "Warehouse 7" and status active. At 20,000 listings each of the 500
// merchants owns 40.
MarketplaceSnapshot snapshot() {
    static const char* products[] = {"Sugar", "Maize flour", "Rice", "Cooking oil", "Salt", "Tomatoes"};
    MarketplaceSnapshot s;
    s.profile = merchant(0);
    for (int i = 0; i < 500; ++i) {
        s.merchants.push_back(merchant(i));
    }
    s.listings.reserve(kListings);
    for (int i = 0; i < kListings; ++i) {
        const std::string product = products[i % 6];
        // Indices divisible by 10 are paused and those divisible by 3 allow direct purchase, so
        // the tiles are not all in one state.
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
    return s;
}

// Member order matters: members are destroyed in reverse, so the page goes before the container it
// points to, and the folder goes last, after the database member is released.
struct MarketFixture {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database;
    ProviderContainer container;
    std::unique_ptr<MarketplacePage> page;

    // The table is filled and the providers are overridden before the page is created, so the page
    // finds the bench data from its first read. Moving the page up would let it resolve the
    // providers without these overrides.
    MarketFixture() {
        AppDatabaseOptions options;
        // The path is copied into the callback below, so the callback does not depend on this
        // fixture's address or lifetime.
        const QString folder = dir.path();
        options.encryption = std::make_shared<LocalDatabaseEncryption>(
            "bench_market_page", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<AppDatabase>(std::move(options));
        test::runTask(database->open());
        auto local = std::make_shared<MarketplaceLocalDataSource>(database);
        test::runTask(local->replaceSnapshot(snapshot()));
        // The repository gets the local source and a null second argument, so the lists are served
        // from the local table.
        container.overrideWithValue(marketplaceRepositoryProvider,
                                    std::make_shared<MarketplaceRepository>(local, nullptr));
        // No store: the page's first refresh asks nothing of a service.
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>());
        // A signed-in session holding the market permission, put in place so that the page is
        // built for a user who may operate in the market.
        AppSession session;
        session.token = "t";
        session.user.permissionCodes = {"tenant.market.operate"};
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        page = std::make_unique<MarketplacePage>(&container);
        page->resize(1280, 900);
        page->show();
        page->setCurrentTab(MarketplacePage::listings);
        // Setup ends only when all listings have a row, paused ones included. The first full load
        // therefore stays out of the first keystroke's figures.
        waitFor([this] { return list()->tiles()->rowCount() == kListings; });
    }

    MarketplaceFeedTab* tab() const { return page->listingsTab(); }
    MarketplaceTileList* list() const { return tab()->list(); }

    // Sleeps in the event loop between checks, so the wait itself costs the thread nothing.
    template <class Done>
    static void waitFor(Done done) {
        // A condition that already holds returns at once, without the timer tick that would
        // otherwise add about a millisecond to the wall time.
        if (done()) {
            return;
        }
        // The lambda captures these locals by reference. That holds because exec() does not return
        // until quit() is called, and the timer and loop die together when the function ends.
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer limit;
        limit.start();
        // The wait ends on the condition or after 30 seconds, whichever comes first, and returns
        // the same way in both cases.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done() || limit.elapsed() > 30'000) {
                loop.quit();
            }
        });
        // With a 1 ms period, a finished result is noticed up to about a millisecond late, which
        // sets the resolution of the wall figures. The checks run on this thread, so their small
        // cost is part of its CPU time.
        poll.start(1);
        loop.exec();
    }
};

// Each keystroke: the text into the search field, the list read again on the database thread, its
// tiles shown and the list repainted. UI-thread CPU is the figure the target is set on.
void BM_MarketplaceListingsKeystroke20k(benchmark::State& state) {
    // Built once and kept for the whole process, so repeated runs share the filled database. The
    // object is never deleted, so no widget is torn down during static destruction, when the
    // application object may be gone.
    static MarketFixture& fixture = *new MarketFixture;
    QLineEdit* field = fixture.tab()->searchField()->editor();
    // Twenty texts: a word typed out letter by letter, fields cleared with an empty text, a place,
    // and "zzz", which occurs in no listing. "sugar lot 19" narrows to sugar lots whose number
    // starts with 19; the first is lot 192, since sugar takes the multiples of 6.
    const std::vector<QString> texts{
        "s",         "su",          "sug",          "suga", "sugar", "sugar ", "sugar l",
        "sugar lot", "sugar lot 1", "sugar lot 19", "r",    "ri",    "ric",    "rice",
        "",          "salt",        "warehouse 3",  "zzz",  "",      "maize"};
    std::vector<double> cpu;
    std::vector<double> wall;
    for (auto _ : state) {
        for (const QString& text : texts) {
            QElapsedTimer clock;
            clock.start();
            const double started = threadMillis();
            // setText() emits textChanged but not textEdited, which Qt keeps for edits by the
            // user. The signal is emitted by hand so that listeners for typing react.
            field->setText(text);
            emit field->textEdited(text);
            // Until the read for this text arrived and its answer shows.
            MarketFixture::waitFor(
                [&] { return fixture.tab()->shownForm() != "loading" && !fixture.tab()->refiltering(); });
            // repaint() paints before it returns, whereas update() would only queue the paint and
            // leave it outside both measurements.
            fixture.list()->viewport()->repaint();
            cpu.push_back(threadMillis() - started);
            wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    // The floor, timed right after: the same texts looked for in every listing's search text
    // (title, product, category, place and merchant).
    static const bench::BareTextScan bare = [] {
        // This local list of listing texts hides the outer list of queries inside the lambda. Each
        // entry joins the five fields with spaces in lower case; listing 0 becomes "sugar lot 0
        // sugar groceries warehouse 0 merchant 0". The static makes it happen once, after the
        // measured loop.
        std::vector<std::string> texts;
        for (const Json& listing : snapshot().listings) {
            texts.push_back(QString::fromStdString(listing.value("title", "") + " " +
                                                   listing.value("product_name", "") + " " +
                                                   listing.value("category_name", "") + " " +
                                                   listing.value("location_text", "") + " " +
                                                   listing["merchant_profile"].value("display_name", ""))
                                .toLower()
                                .toStdString());
        }
        return bench::BareTextScan(std::move(texts));
    }();
    // The scan is given the same queries and the same number of passes as the page had, so both
    // sides of the comparison cover equal work.
    bench::BareTextScan::report(state, wall, bare.scans(texts, int(state.iterations())));
    state.counters["cpu_p50_ms"] = bench::percentile(cpu, 0.50);
    state.counters["cpu_p99_ms"] = bench::percentile(cpu, 0.99);
    state.counters["cpu_max_ms"] = bench::percentile(cpu, 1.00);
    state.counters["wall_p50_ms"] = bench::percentile(wall, 0.50);
    state.counters["wall_p99_ms"] = bench::percentile(wall, 0.99);
}
// Five passes over twenty texts give 100 samples at most per figure, so the 99th percentile rests
// on the one or two slowest keystrokes.
BENCHMARK(BM_MarketplaceListingsKeystroke20k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
