/*
 * Times how long countReportCsv takes to turn one large in-memory report into CSV text. The report
 * is built once, before the timed loop, so each pass covers the export and the freeing of its
 * string, not the making of the data. The size of the last result is published as a counter, which
 * lets a change in speed be told apart from a change in output.
 */
#include "features/operations/presentation/components/counting/inventory_count_report_csv.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace nelvo;

// A stock-take of a whole 100,000-product store: every line named, with SKU, barcode and unit,
// one in four with a variant, one in ten not counted, quotes in some names.
InventoryCountReportRecord hundredThousandLineReport() {
    InventoryCountReportRecord report;
    report.summary.name = "Main store Count audit 2025-11-20";
    report.summary.status = "approved";
    report.summary.branchName = "Main";
    for (int i = 0; i < 100000; ++i) {
        InventoryCountLineRecord line;
        line.productName = "Product " + std::to_string(i) + (i % 50 == 0 ? " \"special\"" : "");
        if (i % 4 == 0) {
            line.variantName = "Size " + std::to_string(i % 7);
        }
        line.sku = "SKU-" + std::to_string(100000 + i);
        line.primaryBarcode = std::to_string(5900000000000LL + i);
        line.expectedQuantity = 10 + i % 40;
        if (i % 10 != 0) {
            // Cycles through -0.25, 0 and +0.25 around the expected figure: i = 3 expects 13 and
            // counts 12.75. Quarters are exact in binary, so the comparison with zero below needs
            // no tolerance.
            line.countedQuantity = line.expectedQuantity + (i % 3) * 0.25 - 0.25;
        }
        line.discrepancyQuantity = line.countedQuantity ? *line.countedQuantity - line.expectedQuantity : 0;
        line.countState = line.discrepancyQuantity == 0 ? "matched" : "shortage";
        line.baseUnitCode = "pcs";
        report.lines.push_back(std::move(line));
    }
    return report;
}

void BM_CountReportCsv100k(benchmark::State& state) {
    const InventoryCountReportRecord report = hundredThousandLineReport();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string csv = countReportCsv(report);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CountReportCsv100k)->Unit(benchmark::kMillisecond);

}  // namespace
