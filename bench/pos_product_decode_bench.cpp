/*
 * Times turning catalogue JSON into product objects, for the service's form and for the locally
 * stored form, each with and without parsing the text. The inputs build on one another: generated
 * pages are dumped to page texts, and also decoded and written back as local forms, which are
 * dumped in turn. Each stage is made once on first use and then shared. The benchmarks fetch their
 * input before the timed loop, so building it is never measured.
 */
#include "bench_scale.h"
#include "features/products/domain/pos_product.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using nelvo::Json;
using nelvo::PosProduct;

// At full scale 100 pages of 1000 records give the 100,000 products in the benchmark names. Only
// the number of pages scales; the page size stays fixed.
const int kPages = nelvo::bench::scaled<int>(100);
constexpr int kPerPage = 1000;

// A product record as the catalogue pull receives it: names in three languages, two barcodes, two
// units, a variant, a branch entry, the nested category and tax profile, prices as numbers and text.
Json serviceProduct(int i) {
    const std::string id = "prod-" + std::to_string(i);
    // Record 7 has barcode "6001000000007", both at the top level and as the primary entry of the
    // list; the base needs a 64-bit literal because it does not fit in 32 bits. The second barcode
    // has no id or primary flag, and the second unit no base or sale flag, so the decoder also
    // meets absent keys. Price and price adjustment are text while cost is a number, and the
    // branch override is null.
    return Json{
        {"id", id},
        {"store_id", "store-1"},
        {"category_id", "cat-" + std::to_string(i % 40)},
        {"tax_profile_id", "tax-1"},
        {"source_type", "store_native"},
        {"name", "Product " + std::to_string(i)},
        {"localized_name", {{"en", "Product"}, {"fr", "Produit"}, {"pt", "Produto"}}},
        {"description", "A product of the catalogue"},
        {"sku", "SKU-" + std::to_string(i)},
        {"primary_barcode", std::to_string(6001000000000LL + i)},
        {"tags", Json::array({"grocery", "daily"})},
        {"barcodes",
         Json::array(
             {Json{
                  {"id", "bc-" + id}, {"barcode", std::to_string(6001000000000LL + i)}, {"is_primary", true}},
              Json{{"barcode", "BOX-" + std::to_string(i)}, {"unit_code", "box"}, {"sort_order", 1}}})},
        {"media", Json::object()},
        {"base_unit_code", "piece"},
        {"sale_unit_code", "piece"},
        {"quantity_precision", 0},
        {"track_inventory", true},
        {"is_sellable", true},
        {"is_active", true},
        {"price", "19.99"},
        {"compare_at_price", 24.5},
        {"cost", 12.75},
        {"stock_on_hand", 42.0},
        {"stock_threshold_low", 5},
        {"category", {{"id", "cat-" + std::to_string(i % 40)}, {"name", "Category"}, {"sort_order", i % 40}}},
        {"tax_profile",
         {{"id", "tax-1"}, {"code", "VAT"}, {"name", "VAT"}, {"rate", 16.5}, {"is_default", true}}},
        {"units", Json::array({Json{{"id", "u1"},
                                    {"code", "piece"},
                                    {"name", "Piece"},
                                    {"conversion_factor", 1},
                                    {"is_base_unit", true},
                                    {"is_sale_unit", true}},
                               Json{{"id", "u2"},
                                    {"code", "box"},
                                    {"name", "Box"},
                                    {"conversion_factor", 12},
                                    {"precision", 0}}})},
        {"variants", Json::array({Json{{"id", "v-" + id},
                                       {"variant_key", "std"},
                                       {"name", "Standard"},
                                       {"option_values", {{"size", "M"}}},
                                       {"price_adjustment", "0.50"},
                                       {"stock_on_hand", 10}}})},
        {"branch_settings", Json::array({Json{{"branch_id", "br-1"},
                                              {"branch_name", "Main"},
                                              {"price_override", nullptr},
                                              {"stock_on_hand", 42}}})},
        {"attributes", {{"origin", "MW"}}},
        {"last_synced_at", "2025-03-01T09:30:00.000Z"},
    };
}

// The static local is filled by the first call, and later calls return the same vector. The
// reference stays valid for the rest of the run, which the benchmarks rely on while they iterate.
const std::vector<Json>& servicePages() {
    static const std::vector<Json> pages = [] {
        std::vector<Json> result;
        for (int page = 0; page < kPages; ++page) {
            Json data = Json::array();
            for (int i = 0; i < kPerPage; ++i) {
                // The running index keeps ids unique across pages: page 2, record 5 becomes
                // prod-2005.
                data.push_back(serviceProduct(page * kPerPage + i));
            }
            // The array is moved into the page to avoid copying a thousand nested records. Page
            // numbers in the meta block start at 1, while the loop starts at 0.
            result.push_back(Json{{"data", std::move(data)},
                                  {"meta", {{"current_page", page + 1}, {"last_page", kPages}}}});
        }
        return result;
    }();
    return pages;
}

// One text per page, as a response body would arrive, so parsing cost is paid for 1000 records at
// a time.
const std::vector<std::string>& servicePageTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> result;
        for (const Json& page : servicePages()) {
            result.push_back(page.dump());
        }
        return result;
    }();
    return texts;
}

// The local form is produced by the product class itself, from service record to object to JSON.
// It therefore follows any change to toJson() without a second hand-written sample to maintain.
const std::vector<Json>& localForms() {
    static const std::vector<Json> forms = [] {
        std::vector<Json> result;
        // Each record gives exactly one form, so the reserved size is the final size and the
        // vector never reallocates.
        result.reserve(kPages * kPerPage);
        for (const Json& page : servicePages()) {
            for (const Json& record : page["data"]) {
                result.push_back(PosProduct::fromApi(record).toJson());
            }
        }
        return result;
    }();
    return forms;
}

// One text per product, unlike the service texts, which hold a whole page each.
const std::vector<std::string>& localTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> result;
        result.reserve(localForms().size());
        for (const Json& form : localForms()) {
            result.push_back(form.dump());
        }
        return result;
    }();
    return texts;
}

// Decoding alone: the pages are already parsed, so the time is that of fromApi() and of destroying
// each product.
void BM_DecodeServicePages100k(benchmark::State& state) {
    const auto& pages = servicePages();
    for (auto _ : state) {
        std::size_t count = 0;
        for (const Json& page : pages) {
            for (const Json& record : page["data"]) {
                PosProduct product = PosProduct::fromApi(record);
                // Keeps the compiler from dropping a decoded product that nothing else reads.
                benchmark::DoNotOptimize(product);
                ++count;
            }
        }
        benchmark::DoNotOptimize(count);
    }
    // The iteration count is 64-bit and comes first, so the whole product is computed in 64 bits.
    // One pass at full scale counts 100,000 items, which the library turns into items per second.
    state.SetItemsProcessed(state.iterations() * kPages * kPerPage);
}
BENCHMARK(BM_DecodeServicePages100k)->Unit(benchmark::kMillisecond);

// Adds the parse to the decoding above, so the gap between the two results is roughly the cost of
// parsing the page texts and freeing the parsed pages.
void BM_ParseAndDecodeServicePages100k(benchmark::State& state) {
    const auto& texts = servicePageTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // The parsed page needs a name: the inner loop refers to an array inside it, and a
            // temporary could be destroyed before the loop had finished.
            const Json page = Json::parse(text);
            for (const Json& record : page["data"]) {
                PosProduct product = PosProduct::fromApi(record);
                benchmark::DoNotOptimize(product);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * kPerPage);
}
BENCHMARK(BM_ParseAndDecodeServicePages100k)->Unit(benchmark::kMillisecond);

// Reads the stored form through fromJson() instead of fromApi(), over the same products, so the
// two decoders can be compared record for record.
void BM_DecodeLocalForm100k(benchmark::State& state) {
    const auto& forms = localForms();
    for (auto _ : state) {
        for (const Json& form : forms) {
            PosProduct product = PosProduct::fromJson(form);
            benchmark::DoNotOptimize(product);
        }
    }
    // The count comes from the vector, so it follows the number of forms really built at the
    // current scale.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(forms.size()));
}
BENCHMARK(BM_DecodeLocalForm100k)->Unit(benchmark::kMillisecond);

void BM_ParseAndDecodeLocalForm100k(benchmark::State& state) {
    const auto& texts = localTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // Each product is parsed on its own, so this makes 100,000 small parses where the
            // service benchmark makes 100 large ones. The parsed value is a temporary that lives
            // until the statement ends, long enough for fromJson() to read it.
            PosProduct product = PosProduct::fromJson(Json::parse(text));
            benchmark::DoNotOptimize(product);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ParseAndDecodeLocalForm100k)->Unit(benchmark::kMillisecond);

}  // namespace
