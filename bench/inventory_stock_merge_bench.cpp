#include "bench_scale.h"
#include "features/products/domain/inventory_stock_merge.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace nelvo;

const int kProducts = nelvo::bench::scaled<int>(100000);

// A shop's catalogue: every product with two variants and an entry for its branch.
const std::vector<PosProduct>& catalogue() {
    static const std::vector<PosProduct> products = [] {
        std::vector<PosProduct> list;
        list.reserve(kProducts);
        for (int i = 0; i < kProducts; ++i) {
            const std::string id = "prod-" + std::to_string(i);
            list.push_back(PosProduct{
                .id = id,
                .storeId = "store-1",
                .name = "Product " + std::to_string(i),
                .trackInventory = true,
                .stockOnHand = 5,
                .variants = {PosVariant{.id = id + "-s", .name = "Small"},
                             PosVariant{.id = id + "-l", .name = "Large"}},
                .branchSettings = {PosBranchAvailability{.branchId = "branch-1", .priceOverrideMinor = 900}},
            });
        }
        return list;
    }();
    return products;
}

// The branch's stock rows: one product-level row per product, and variant rows (one by id, one by
// name) for every third product; a second branch's rows that the merge passes over.
const std::vector<InventoryStockRecord>& stocks() {
    static const std::vector<InventoryStockRecord> rows = [] {
        std::vector<InventoryStockRecord> list;
        for (int i = 0; i < kProducts; ++i) {
            const std::string id = "prod-" + std::to_string(i);
            list.push_back(
                {.storeProductId = id, .branchId = "branch-1", .availableQuantity = 7, .reorderLevel = 2});
            list.push_back({.storeProductId = id, .branchId = "branch-2", .availableQuantity = 3});
            if (i % 3 == 0) {
                list.push_back({.storeProductId = id,
                                .branchId = "branch-1",
                                .storeProductVariantId = id + "-s",
                                .availableQuantity = 4});
                list.push_back({.storeProductId = id,
                                .branchId = "branch-1",
                                .variantName = " LARGE ",
                                .availableQuantity = 1});
            }
        }
        return list;
    }();
    return rows;
}

// What a catalogue provider does on each change of the stock rows: its list copied and merged.
void BM_MergeBranchStockInto100kProducts(benchmark::State& state) {
    const std::optional<std::string> branch = "branch-1";
    catalogue();  // built outside the timed loop
    stocks();
    for (auto _ : state) {
        std::vector<PosProduct> merged =
            mergeInventoryStocksIntoProductCatalog(catalogue(), stocks(), branch);
        benchmark::DoNotOptimize(merged.data());
    }
}
BENCHMARK(BM_MergeBranchStockInto100kProducts)->Unit(benchmark::kMillisecond);

// A page of 48 cards of the sale page's grid, taken from the middle of the catalogue.
std::vector<PosProduct> cardPage() {
    const std::vector<PosProduct>& all = catalogue();
    const auto first = all.begin() + kProducts / 2;
    return std::vector<PosProduct>(first, first + 48);
}

// One page of cards merged from the bare rows, as every page read did before the index: the whole
// store's rows are grouped for 48 products.
void BM_MergeBranchStockInto48CardsFromRows(benchmark::State& state) {
    const std::optional<std::string> branch = "branch-1";
    stocks();
    for (auto _ : state) {
        std::vector<PosProduct> merged = mergeInventoryStocksIntoProductCatalog(cardPage(), stocks(), branch);
        benchmark::DoNotOptimize(merged.data());
    }
}
BENCHMARK(BM_MergeBranchStockInto48CardsFromRows)->Unit(benchmark::kMicrosecond);

// The sale page's case: one page of 48 cards merged against the index, built once per change of
// the rows and not timed here.
void BM_MergeBranchStockInto48CardsFromIndex(benchmark::State& state) {
    const InventoryStockIndex index(stocks(), "branch-1");
    for (auto _ : state) {
        std::vector<PosProduct> cards = cardPage();
        for (PosProduct& card : cards) {
            mergeInventoryStocksIntoProduct(card, index);
        }
        benchmark::DoNotOptimize(cards.data());
    }
}
BENCHMARK(BM_MergeBranchStockInto48CardsFromIndex)->Unit(benchmark::kMicrosecond);

// The page of cards copied alone, for comparison.
void BM_Copy48Cards(benchmark::State& state) {
    catalogue();
    for (auto _ : state) {
        std::vector<PosProduct> cards = cardPage();
        benchmark::DoNotOptimize(cards.data());
    }
}
BENCHMARK(BM_Copy48Cards)->Unit(benchmark::kMicrosecond);

// What each change of the rows costs once: the index of the branch's rows.
void BM_BuildBranchStockIndex(benchmark::State& state) {
    stocks();
    std::size_t products = 0;
    for (auto _ : state) {
        const InventoryStockIndex index(stocks(), "branch-1");
        products = index.productCount();
        benchmark::DoNotOptimize(products);
    }
    state.counters["rows"] = double(stocks().size());
    state.counters["products"] = double(products);
}
BENCHMARK(BM_BuildBranchStockIndex)->Unit(benchmark::kMillisecond);

// What each read of the branch stock rows from their provider costs: the rows are handed out by
// value.
void BM_CopyBranchStockRows(benchmark::State& state) {
    stocks();
    for (auto _ : state) {
        std::vector<InventoryStockRecord> copy = stocks();
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["rows"] = double(stocks().size());
}
BENCHMARK(BM_CopyBranchStockRows)->Unit(benchmark::kMillisecond);

// The copy alone, for comparison.
void BM_Copy100kProducts(benchmark::State& state) {
    catalogue();
    for (auto _ : state) {
        std::vector<PosProduct> copy = catalogue();
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_Copy100kProducts)->Unit(benchmark::kMillisecond);

}  // namespace
