#include "bench_percentile.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/products_page.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"

#include "cart_catalogue_fixture.h"
#include "local_stores.h"
#include "manual_timers.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

// Counts the paints of the widget it watches.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget* watched) { watched->installEventFilter(this); }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    int paints_ = 0;
};

// Every benchmark here waits on the grid of the one shared page.
PaintCount& gridPaints(PosProductGridView* grid) {
    static PaintCount* const count = new PaintCount(grid->viewport());
    return *count;
}

// Spins the event loop until `ready` holds and every card the grid shows is read, then paints it:
// the paints the page asked for are done now, and when it asked for none since the wait began
// (nothing it shows changed) the grid is painted once all the same. So each wait ends with the grid painted,
// and no paint asked for in one wait is left to the next.
bool waitUntilPainted(PosProductGridView* grid, PosCatalogueGridModel* model,
                      const std::function<bool()>& ready) {
    PaintCount& count = gridPaints(grid);
    // A paint while the page's list arrives (the model's reset) is a paint the page asked for too.
    const int painted = count.paints();
    QElapsedTimer limit;
    limit.start();
    while (!ready()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 20'000) {
            return false;
        }
    }
    const auto visibleLoaded = [&] {
        const auto [from, to] = grid->visibleRows();
        for (int row = from; row <= to; ++row) {
            if (!model->cardAt(row)) {
                return false;
            }
        }
        return true;
    };
    while (!visibleLoaded()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 20'000) {
            return false;
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (count.paints() == painted) {
        grid->viewport()->repaint();
    }
    return true;
}

struct ProductsPageBench {
    bench::CartCatalogue catalogue;
    ProviderContainer container;
    test::ManualTimers timers;
    std::unique_ptr<ProductsPage> page;

    ProductsPageBench() {
        bench::scopeCartTo(container, catalogue.local, "active-cart::products");
        container.overrideWithValue(catalogueLocalStoreProvider, catalogue.local);
        nelvo::test::overrideLocalStoresBeside(container, catalogue.local);
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>());
        container.overrideWith(productCategoriesProvider, [](Ref&) -> QCoro::Task<std::vector<PosCategory>> {
            co_return std::vector<PosCategory>{};
        });
        container.overrideWith(taxProfilesProvider, [](Ref&) -> QCoro::Task<std::vector<PosTaxProfile>> {
            co_return std::vector<PosTaxProfile>{};
        });
        ProductsPageHooks hooks;
        hooks.timers = timers.factory();
        page = std::make_unique<ProductsPage>(&container, nullptr, std::move(hooks));
        page->resize(1400, 900);
        page->show();
        waitUntilPainted(page->grid(), page->model(), [&] { return page->model()->rowCount() > 0; });
    }
};

ProductsPageBench& fixture() {
    // Kept to the end of the process: its page must not outlive the application on the way out.
    static ProductsPageBench& shared = *new ProductsPageBench;
    return shared;
}

void BM_ProductsPageKeystrokeToGrid100k(benchmark::State& state) {
    ProductsPageBench& f = fixture();
    QLineEdit* field = f.page->searchField()->editor();
    const std::vector<QString> texts{"p",           "pr",           "pro",      "prod",      "produ",
                                     "produc",      "product",      "product ", "product 1", "product 12",
                                     "product 123", "product 1234", "9",        "99",        "999",
                                     "sku",         "qqqq",         "",         "product 5", "product 55"};
    std::vector<double> samples;
    // The grid's paints of each keystroke that changed the list.
    std::vector<int> resetPaints;
    int resets = 0;
    QObject counting;
    QObject::connect(f.page->model(), &QAbstractItemModel::modelReset, &counting, [&resets] { ++resets; });
    for (auto _ : state) {
        for (const QString& text : texts) {
            const int before = resets;
            const int paintedBefore = gridPaints(f.page->grid()).paints();
            QElapsedTimer clock;
            clock.start();
            field->setText(text);
            emit field->textEdited(text);
            // The 300 ms debounce is the user's pause, not work: fire it at once.
            f.timers.advance(std::chrono::milliseconds(300));
            // The page lists on the query's change and resets the model only when the listed
            // products differ ("p" and "pr" list the same ones), once their first cards are read:
            // the query's arrival with no list awaited is the sign.
            const std::string wanted = text.toStdString();
            if (!waitUntilPainted(f.page->grid(), f.page->model(), [&] {
                    return resets > before ||
                           (f.container.read(productQueryProvider) == wanted && !f.page->awaitsFirstPage());
                })) {
                state.SkipWithError("the grid never showed the search");
                return;
            }
            samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            if (resets > before) {
                resetPaints.push_back(gridPaints(f.page->grid()).paints() - paintedBefore);
            }
        }
    }
    std::sort(resetPaints.begin(), resetPaints.end());
    state.counters["reset_paints_p50"] = resetPaints.empty() ? 0 : resetPaints[resetPaints.size() / 2];
    state.counters["reset_paints_max"] = resetPaints.empty() ? 0 : resetPaints.back();
    state.counters["p50_ms"] = bench::percentile(samples, 0.50);
    state.counters["p99_ms"] = bench::percentile(samples, 0.99);
    state.counters["max_ms"] = bench::percentile(samples, 1.0);
}
BENCHMARK(BM_ProductsPageKeystrokeToGrid100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProductsPageScrollTopToBottom100k(benchmark::State& state) {
    ProductsPageBench& f = fixture();
    QLineEdit* field = f.page->searchField()->editor();
    field->setText({});
    emit field->textEdited({});
    f.timers.advance(std::chrono::milliseconds(300));
    PosProductGridView* grid = f.page->grid();
    PosCatalogueGridModel* model = f.page->model();
    waitUntilPainted(grid, model, [&] { return model->rowCount() == bench::kCartCatalogue; });
    std::vector<double> frames;
    int maxKeptPages = 0;
    for (auto _ : state) {
        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(0);
        waitUntilPainted(grid, model, [] { return true; });
        // A fast flick: three rows of tiles a frame, top to bottom.
        const int step = 3 * (grid->tileHeight() + 12);
        for (int value = 0; value <= bar->maximum(); value += step) {
            QElapsedTimer clock;
            clock.start();
            bar->setValue(value);
            waitUntilPainted(grid, model, [] { return true; });
            frames.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            maxKeptPages = std::max(maxKeptPages, model->keptPageCount());
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_ms"] = bench::percentile(frames, 0.50);
    state.counters["p99_ms"] = bench::percentile(frames, 0.99);
    state.counters["worst_frame_ms"] = bench::percentile(frames, 1.0);
    state.counters["kept_pages_max"] = maxKeptPages;
}
BENCHMARK(BM_ProductsPageScrollTopToBottom100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
