/*
 * Measures how long a scanned barcode takes to become a cart line. Each iteration builds a new
 * container and cart over one shared catalogue, then feeds barcodes key by key to the wedge
 * detector and passes the finished code to the resolver, which reaches the cart through the
 * OnScreen port. Two times are kept for each scan: when the resolver's task ends, and when the
 * listener on the cart state first sees the extra line. The percentiles are taken over the scans
 * of all iterations together.
 */
#include "core/state/state.h"
#include "features/sale/data/services/pos_scan_sound_service.h"
#include "features/sale/domain/scanner/keyboard_wedge_detector.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_scanner_cart_adapter.h"
#include "features/sale/presentation/widgets/barcode_cart_resolver.h"
#include "l10n/localizations_of.h"

#include "bench_database.h"
#include "cart_catalogue_fixture.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

constexpr int kScans = 200;

// The sale screen's adapter as if its page were on screen, which a bench without a display lacks.
class OnScreen final : public BarcodeCartPort {
public:
    // Keeps only a reference, so the adapter must outlive this port; the benchmark declares the
    // adapter first for that reason.
    explicit OnScreen(PosScannerCartAdapter& adapter) : adapter_(adapter) {}
    std::optional<std::string> activeStoreId() const override { return adapter_.activeStoreId(); }
    std::optional<std::string> activeBranchId() const override { return adapter_.activeBranchId(); }
    QCoro::Task<PosBarcodeResolution> resolveBarcode(BarcodeLookupRequest request) override {
        return adapter_.resolveBarcode(std::move(request));
    }
    QCoro::Task<bool> addOrConfigureProduct(PosProduct product, std::optional<std::string> branchId,
                                            std::optional<PosUnit> unit, std::optional<PosVariant> variant,
                                            double quantity) override {
        return adapter_.addOrConfigureProduct(std::move(product), std::move(branchId), std::move(unit),
                                              std::move(variant), quantity);
    }
    // The one answer not taken from the adapter; every other call is passed on unchanged.
    bool pageShown() const override { return true; }
    QString displayName(const PosProduct& product) const override { return adapter_.displayName(product); }
    QString formatQuantity(double quantity) const override { return adapter_.formatQuantity(quantity); }
    void signalScanSuccess() override { adapter_.signalScanSuccess(); }

private:
    PosScannerCartAdapter& adapter_;
};

}  // namespace

// 200 different products scanned with a keyboard-wedge scanner into one cart over a 100,000-product
// catalogue; each scan timed from its Enter key until the priced line is in the cart and written, and
// until the cart state first shows it.
static void BM_WedgeScanToCartOver100kCatalogue(benchmark::State& state) {
    static bench::CartCatalogue catalogue;
    std::vector<double> samples;
    std::vector<double> shownSamples;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ProviderContainer container;
        // The catalogue is shared by all iterations, so each takes its own cart key. The line
        // counts below rely on a cart that starts empty.
        bench::scopeCartTo(container, catalogue.local, "active-cart::wedge-" + std::to_string(run++));
        container.overrideWithValue(posLocalDataSourceProvider, catalogue.local);
        container.overrideWithValue(posScanSoundServiceProvider,
                                    std::make_shared<PosScanSoundService>([] {}));
        // Waiting for the cart controller here keeps its start-up out of the first scan's time.
        test::runTask(container.future(cartControllerProvider));
        PosScannerCartAdapter adapter(container, {});
        OnScreen port(adapter);
        KeyboardWedgeDetector detector;
        std::int64_t clockMs = 0;
        // When the cart state first holds one more line: what the cashier sees, before the write ends.
        QObject listening;
        std::size_t lineCount = 0;
        std::chrono::steady_clock::time_point shownAt{};
        // Only growth beyond the highest count so far moves shownAt. Later updates with the same
        // number of lines leave it alone, so it keeps the first moment the new line was visible.
        container.listen(cartControllerProvider, &listening, [&](const AsyncValue<PosCart>& cart) {
            const PosCart* value = cart.valueOrNull();
            if (value && value->lines.size() > lineCount) {
                lineCount = value->lines.size();
                shownAt = std::chrono::steady_clock::now();
            }
        });
        state.ResumeTiming();

        // Products spread over the whole catalogue: every 499th of 100,000.
        const std::int64_t stride = std::max(1, (bench::kCartCatalogue - 1) / kScans);
        for (int i = 0; i < kScans; ++i) {
            const QString code = QString::number(6'000'000'000'000 + std::int64_t(i) * stride);
            for (const QChar key : code) {
                // Key times come from a simulated clock, 5 ms apart, so typing the code costs no
                // real waiting. A full second is added between scans.
                detector.addText(QString(key), clockMs += 5);
            }
            // The real clock starts after the last digit, so the measured time covers finish, the
            // lookup and the cart change but not the typing.
            const auto start = std::chrono::steady_clock::now();
            const std::optional<QString> scanned = detector.finish(clockMs += 5);
            bool added = false;
            test::runTask(resolvePosBarcodeIntoCart(
                port, localizationsOf(nullptr), [&added](const QString&) { added = true; },
                [](const CameraScannerFeedback&) {}, scanned.value_or(QString())));
            samples.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            shownSamples.push_back(std::chrono::duration<double, std::milli>(shownAt - start).count());
            // The count must be exactly i + 1. This also proves that shownAt was set by this scan
            // and not left over from the one before.
            if (!added || lineCount != std::size_t(i + 1)) {
                state.SkipWithError("a scan added no line");
                return;
            }
            clockMs += 1000;
        }
        state.PauseTiming();
        const AsyncValue<PosCart> shown = container.read(cartControllerProvider);
        const PosCart* cart = shown.valueOrNull();
        if (!cart || cart->lines.size() != std::size_t(kScans)) {
            state.SkipWithError("the cart does not hold one line a scan");
            return;
        }
        state.ResumeTiming();
    }
    std::sort(samples.begin(), samples.end());
    std::sort(shownSamples.begin(), shownSamples.end());
    // Expects sorted, non-empty samples and rounds the position down. Five iterations of 200 scans
    // give 1000 samples, so 0.99 picks index 989 (0.99 * 999 = 989.01).
    const auto at = [](const std::vector<double>& sorted, double q) {
        return sorted[std::size_t(q * double(sorted.size() - 1))];
    };
    state.counters["p50_ms"] = at(samples, 0.50);
    state.counters["p99_ms"] = at(samples, 0.99);
    state.counters["max_ms"] = samples.back();
    state.counters["shown_p50_ms"] = at(shownSamples, 0.50);
    state.counters["shown_p99_ms"] = at(shownSamples, 0.99);
}
BENCHMARK(BM_WedgeScanToCartOver100kCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);
