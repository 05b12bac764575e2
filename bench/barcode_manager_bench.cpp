/*
 * Measures the barcode manager page on a large stored catalogue: opening it, typing into its
 * search field and scrolling its list. The catalogue is written once on first use and shared,
 * while each fixture puts its own provider container and page on top of it. The benchmarks drive
 * the real widgets by pumping the event loop and forcing repaints, and collect their own samples
 * in milliseconds. Percentiles of those samples go out as counters; opening and typing are also
 * set against a bare floor, a plain read or a plain text scan.
 */
#include "bench_percentile.h"
#include "bench_text_scan.h"
#include "core/state/state.h"
#include "database/core/sql_statement.h"
#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/barcodes/presentation/controllers/barcode_controllers.h"
#include "features/barcodes/presentation/pages/barcode_card_list.h"
#include "features/barcodes/presentation/pages/barcode_manager_page.h"
#include "run_task.h"

#include "cart_catalogue_fixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>

#include "design_system/controls/nelvo_input_frame.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace nelvo::bench {
namespace {

// The product id needs a decimal number from its ninth character on, or std::stoll throws. Each
// product owns a block of four codes, so with n from 1 to 3 no two products share one: number 5
// with n = 2 gives 7000000000000 + 5 * 4 + 2 = 7000000000022.
PosBarcode detail(const PosProduct& product, int n, const char* context) {
    PosBarcode b;
    b.id = product.id + "-b" + std::to_string(n);
    b.storeProductId = product.id;
    b.barcode = std::to_string(7'000'000'000'000 + std::stoll(product.id.substr(8)) * 4 + n);
    b.normalizedBarcode = b.barcode;
    b.contextType = context;
    // Wrapped in std::string so that the characters are compared, not the pointers.
    if (std::string(context) == "item_uom") {
        b.unitCode = "box";
    }
    return b;
}

// 100,000 products of four barcodes each (the product's own code and three entries): 400,000 rows.
struct BarcodeCatalogue {
    // Declaration order matters: the database opens in this folder, and the data source is built
    // on the database.
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = CartCatalogue::open(dir.path());
    std::shared_ptr<PosLocalDataSource> local = std::make_shared<PosLocalDataSource>(database);

    BarcodeCatalogue() {
        std::vector<PosProduct> products;
        products.reserve(kCartCatalogue);
        for (int i = 0; i < kCartCatalogue; ++i) {
            PosProduct p = cartCatalogueProduct(i);
            p.barcodeDetails = {detail(p, 1, "item"), detail(p, 2, "item_uom"), detail(p, 3, "item")};
            products.push_back(std::move(p));
        }
        test::runTask(local->replaceCatalog({}, std::move(products), "store-1"));
        // Closing and reopening makes the benchmarks read through a new database object rather
        // than the one that did the bulk write.
        test::runTask(database->close());
        database = CartCatalogue::open(dir.path());
        // Opened before any page is timed: a file's first open by a new build makes its indexes.
        test::runTask(database->open());
        // The earlier data source was built on the closed database, so it is replaced together
        // with it.
        local = std::make_shared<PosLocalDataSource>(database);
    }
};

BarcodeCatalogue& catalogue() {
    // Built on the first call and never deleted, so no database is torn down during static
    // destruction at exit.
    static BarcodeCatalogue& c = *new BarcodeCatalogue;
    return c;
}

struct ManagerFixture {
    // Declared before the page, which is given its address: members are destroyed in reverse, so
    // the page goes first.
    ProviderContainer container;
    std::unique_ptr<BarcodeManagerPage> page;

    ManagerFixture() {
        PosRepositoryCollaborators collaborators;
        collaborators.local = catalogue().local;
        auto repository = std::make_shared<PosRepository>(std::move(collaborators));
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(
            posBarcodeRepositoryProvider,
            std::make_shared<PosBarcodeRepository>(catalogue().local, nullptr, repository));
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        // An empty session: the page runs with a store chosen but nobody signed in.
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>());
    }

    // Opens the page and waits for its first painted rows; with `whole`, for the whole list too.
    double open(bool whole = false) {
        page = std::make_unique<BarcodeManagerPage>(&container, nullptr);
        page->resize(1200, 900);
        page->show();
        QElapsedTimer limit;
        limit.start();
        // Rows arrive through the event loop, so it is pumped in slices of at most about 5 ms
        // between checks. This wait and the one for the whole list share one clock, with limits of
        // 60 and 120 seconds from its start; reaching a limit ends the wait without an error.
        while (page->rows().size() == 0 && limit.elapsed() < 60'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // repaint() paints at once, where update() would only queue it, so the painting falls
        // inside the measured time.
        page->list(BarcodeManagerPage::Tab::barcodes)->viewport()->repaint();
        const double first = double(limit.nsecsElapsed()) / 1e6;
        while (whole && !page->rows().isComplete() && limit.elapsed() < 120'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return first;
    }
};

// From the page's creation to its first painted rows over 400,000 barcodes, and to the whole list.
void BM_BarcodeManagerOpen100k(benchmark::State& state) {
    // Filling the catalogue here keeps that work out of the first round.
    catalogue();
    std::vector<double> first;
    std::vector<double> whole;
    for (auto _ : state) {
        ManagerFixture fixture;
        // What the last round's page left to free on the event loop is not this opening's work.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        // One opening gives both samples: open() returns its time to the first rows, while the
        // outer clock runs on until the list is complete. Both leave out building the fixture,
        // which the benchmark's own time per round includes.
        first.push_back(fixture.open(true));
        whole.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(fixture.page->rows().size());
    }
    // The floor, timed in the same minutes: the stored rows of the products the first rows show
    // (those whose names sort first), read bare through the database thread, nothing decoded.
    std::vector<double> floors;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        test::runTask(catalogue().database->read([](SqlConnection& c) {
            SqlStatement rows = c.prepare(
                "SELECT * FROM pos_product_entries WHERE store_id = ? ORDER BY name, id "
                "LIMIT ?");
            rows.bindAll(std::string("store-1"), std::int64_t(kBarcodeManagerFirstProducts));
            // Stepping alone makes SQLite fetch the rows; no column is read.
            while (rows.step()) {
            }
        }));
        floors.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // The lower bound keeps the division below from dividing by zero. A first-rows median of 30 ms
    // over a floor of 3 ms is reported as 10.
    const double floor = std::max(bench::percentile(floors, 0.50), 1e-6);
    state.counters["floor_first_rows_read_ms"] = floor;
    state.counters["first_rows_median_x_floor"] = bench::percentile(first, 0.50) / floor;
    state.counters["first_rows_median_ms"] = bench::percentile(first, 0.50);
    state.counters["first_rows_max_ms"] = bench::percentile(first, 1.00);
    state.counters["whole_list_median_ms"] = bench::percentile(whole, 0.50);
    state.counters["whole_list_max_ms"] = bench::percentile(whole, 1.00);
}
BENCHMARK(BM_BarcodeManagerOpen100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each keystroke: the text into the search field, the rows filtered and the list repainted.
void BM_BarcodeManagerKeystroke100k(benchmark::State& state) {
    // Opened with the whole list loaded before the timed loop, so each keystroke filters the full
    // set of rows.
    static ManagerFixture& fixture = *[] {
        auto* f = new ManagerFixture;
        f->open(true);
        return f;
    }();
    QLineEdit* field = fixture.page->searchField()->editor();
    QWidget* list = fixture.page->list(BarcodeManagerPage::Tab::barcodes)->viewport();
    // Neighbouring texts differ, also from the last one back to the first, because QLineEdit does
    // not signal a text that has not changed. Twenty texts in five rounds give 100 samples.
    const std::vector<QString> texts{"p",     "pr",   "pro",  "prod",   "product", "product ", "product 9",
                                     "7",     "70",   "7000", "70000",  "sku-",    "sku-99",   "box",
                                     "ean13", "zzzz", "",     " SKU-1", "99999",   "sale"};
    std::vector<double> millis;
    for (auto _ : state) {
        for (const QString& text : texts) {
            QElapsedTimer clock;
            clock.start();
            field->setText(text);
            list->repaint();
            millis.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    // The floor, timed right after: the same texts looked for in every row's search text.
    static const bench::BareTextScan& bare = *[] {
        std::vector<std::string> texts;
        // The loop leaves its last text in the field; clearing it brings back the unfiltered rows
        // before their search texts are copied. The vector filled here hides the outer one of the
        // same name.
        fixture.page->searchField()->editor()->setText(QString());
        const BarcodeManagerRows& rows = fixture.page->rows();
        texts.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            texts.push_back(rows[i].searchText());
        }
        return new bench::BareTextScan(std::move(texts));
    }();
    // These are the typed texts again, scanned for as many rounds as the page was timed.
    bench::BareTextScan::report(state, millis, bare.scans(texts, int(state.iterations())));
    state.counters["median_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
    state.counters["max_ms"] = bench::percentile(millis, 1.00);
}
BENCHMARK(BM_BarcodeManagerKeystroke100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Scrolling the 400,000 rows from the top to the bottom in 2,000 evenly spread frames.
void BM_BarcodeManagerScroll100k(benchmark::State& state) {
    static ManagerFixture& fixture = *[] {
        auto* f = new ManagerFixture;
        f->open(true);
        return f;
    }();
    // An empty search keeps the whole list in the scroll range.
    fixture.page->searchField()->editor()->setText(QString());
    BarcodeCardListView* list = fixture.page->list(BarcodeManagerPage::Tab::barcodes);
    QScrollBar* bar = list->verticalScrollBar();
    std::vector<double> millis;
    for (auto _ : state) {
        constexpr int kFrames = 2000;
        // Both ends count, so a pass paints 2,001 frames, and two passes give 4,002 samples.
        for (int frame = 0; frame <= kFrames; ++frame) {
            QElapsedTimer clock;
            clock.start();
            // Widened before multiplying: a maximum of 40,000,000 times frame 1,000 is
            // 40,000,000,000, too large for a 32-bit int, while the quotient 20,000,000 fits
            // again.
            bar->setValue(int(qint64(bar->maximum()) * frame / kFrames));
            list->viewport()->repaint();
            millis.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["median_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
    state.counters["max_ms"] = bench::percentile(millis, 1.00);
}
BENCHMARK(BM_BarcodeManagerScroll100k)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace nelvo::bench
