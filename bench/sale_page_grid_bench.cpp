/*
 * Measures the sale page's product grid over a large catalogue: the time from a search keystroke
 * to a painted grid, and the time of each frame while scrolling from top to bottom. A real page is
 * shown over a fixture catalogue with timers that the benchmark moves by hand. Both benchmarks do
 * something to the page and then spin the event loop until the visible cards are loaded and
 * painted. Each makes its own page, so neither starts from the state the other left.
 */
#include "bench_percentile.h"
#include "core/state/state.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"

#include "cart_catalogue_fixture.h"
#include "manual_timers.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

// Spins the event loop until every card the grid shows is read, then paints it.
bool waitUntilPainted(PosProductGridView* grid, PosCatalogueGridModel* model,
                      const std::function<bool()>& ready) {
    // One clock covers both waits below, so they share a limit of 10 seconds. On a timeout the
    // function returns false without painting.
    QElapsedTimer limit;
    limit.start();
    while (!ready()) {
        // The 5 ms cap returns control often enough for the condition and the time limit to be
        // tested again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 10'000)
            return false;
    }
    const auto visibleLoaded = [&] {
        // The range is asked for on each pass, since events handled in between can move or refill
        // the grid. Both ends are included, and a range with from above to counts as loaded.
        const auto [from, to] = grid->visibleRows();
        for (int row = from; row <= to; ++row) {
            if (!model->cardAt(row))
                return false;
        }
        return true;
    };
    while (!visibleLoaded()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 10'000)
            return false;
    }
    // Paints at once, even when nothing asked for a paint, so every wait includes one full drawing
    // of the grid.
    grid->viewport()->repaint();
    return true;
}

// The page is declared last and so would be destroyed first, before the container and timers it
// was built with.
struct SalePageBench {
    bench::CartCatalogue catalogue;
    ProviderContainer container;
    test::ManualTimers timers;
    std::unique_ptr<PosPage> page;

    SalePageBench() {
        // The overrides come before the page is made, so that whatever the page reads while it is
        // being built already comes from the fixture.
        bench::scopeCartTo(container, catalogue.local, "active-cart::grid");
        container.overrideWithValue(posLocalDataSourceProvider, catalogue.local);
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>());
        PosPageDependencies deps;
        deps.timers = timers.factory();
        // Finishes at once with true, so a refresh of the products adds no work to the timings.
        deps.refreshProducts = []() -> QCoro::Task<bool> { co_return true; };
        deps.productTapped = [](const PosProduct&) {};
        page = std::make_unique<PosPage>(&container, nullptr, std::nullopt, std::move(deps));
        // The size decides how many tiles are visible, and with that how many cards each wait
        // needs. Changing it makes results incomparable with earlier ones.
        page->resize(1280, 800);
        page->show();
        // Waits for the first rows, so the initial load does not fall into the first sample.
        waitUntilPainted(page->gridView(), page->gridModel(),
                         [&] { return page->gridModel()->rowCount() > 0; });
    }
};

void BM_SalePageKeystrokeToGrid100k(benchmark::State& state) {
    // Kept to the end of the process: its page must not outlive the application on the way out.
    static SalePageBench& fixture = *new SalePageBench;
    // Found by object name and dereferenced below, so the name must stay the same as the one the
    // page gives its search field.
    auto* field = fixture.page->findChild<QLineEdit*>(QStringLiteral("posHeaderSearch"));
    const std::vector<QString> texts{"p",           "pr",           "pro",      "prod",      "produ",
                                     "produc",      "product",      "product ", "product 1", "product 12",
                                     "product 123", "product 1234", "9",        "99",        "999",
                                     "sku",         "qqqq",         "",         "product 5", "product 55"};
    std::vector<double> samples;
    int resets = 0;
    // Serves as the context of the connection. The page outlives this function, and destroying
    // this object on return cuts the connection. It is declared after resets, so it goes first and
    // the lambda never touches a dead counter.
    QObject counting;
    QObject::connect(fixture.page->gridModel(), &QAbstractItemModel::modelReset, &counting,
                     [&resets] { ++resets; });
    for (auto _ : state) {
        for (const QString& text : texts) {
            // Read before the text is set, so a reset that happens during any later step is
            // noticed.
            const int before = resets;
            QElapsedTimer clock;
            clock.start();
            field->setText(text);
            // QLineEdit emits textEdited only for edits by the user, not for setText, so it is
            // emitted by hand.
            emit field->textEdited(text);
            // The 300 ms debounce is the cashier's pause, not work: fire it at once.
            fixture.timers.advance(std::chrono::milliseconds(300));
            // Only a model reset ends this wait. Each text in the list must therefore cause one,
            // or the benchmark gives up after 10 seconds.
            if (!waitUntilPainted(fixture.page->gridView(), fixture.page->gridModel(),
                                  [&] { return resets > before; })) {
                state.SkipWithError("the grid never showed the search");
                return;
            }
            samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["p50_ms"] = bench::percentile(samples, 0.50);
    state.counters["p99_ms"] = bench::percentile(samples, 0.99);
    state.counters["max_ms"] = bench::percentile(samples, 1.0);
}
// Three iterations over 20 texts give 60 samples.
BENCHMARK(BM_SalePageKeystrokeToGrid100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SalePageScrollTopToBottom100k(benchmark::State& state) {
    // Kept to the end of the process: its page must not outlive the application on the way out.
    static SalePageBench& fixture = *new SalePageBench;
    auto* field = fixture.page->findChild<QLineEdit*>(QStringLiteral("posHeaderSearch"));
    // Clears the search so that the whole catalogue is listed. The wait for the full row count
    // below keeps this load out of the frames.
    field->setText({});
    emit field->textEdited({});
    fixture.timers.advance(std::chrono::milliseconds(300));
    PosProductGridView* grid = fixture.page->gridView();
    auto* model = fixture.page->gridModel();
    waitUntilPainted(grid, model, [&] { return model->rowCount() == bench::kCartCatalogue; });
    std::vector<double> frames;
    int maxKeptPages = 0;
    for (auto _ : state) {
        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(0);
        // The jump back to the top is waited for but not added to the frames.
        waitUntilPainted(grid, model, [] { return true; });
        // A fast flick: three rows of tiles a frame, top to bottom.
        const int step = 3 * 214;
        // The step is 642 pixels, and the loop stops at its last multiple within the maximum. With
        // a maximum of 2000 it visits 0, 642, 1284 and 1926, so four frames.
        for (int value = 0; value <= bar->maximum(); value += step) {
            QElapsedTimer clock;
            clock.start();
            bar->setValue(value);
            waitUntilPainted(grid, model, [] { return true; });
            frames.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            // Keeps the highest count seen after any frame, which shows whether the model holds on
            // to more pages as the scroll goes on.
            maxKeptPages = std::max(maxKeptPages, model->keptPageCount());
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_ms"] = bench::percentile(frames, 0.50);
    state.counters["p99_ms"] = bench::percentile(frames, 0.99);
    state.counters["worst_frame_ms"] = bench::percentile(frames, 1.0);
    state.counters["kept_pages_max"] = maxKeptPages;
}
BENCHMARK(BM_SalePageScrollTopToBottom100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
