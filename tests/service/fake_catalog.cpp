/*
 * Keeps the fake service's catalogue in its JSON state and can fill it with invented products.
 * Callers get a reference into that state, so they all work on the same records. Seeding appends
 * and numbers from zero on each call, so a second call repeats the ids.
 */
#include "fake_catalog.h"

namespace nelvo::test {

Json& fakeCatalog(FakeService& service) {
    Json& catalog = service.state()["catalog"];
    // Only missing lists are made, which leaves records added earlier in place.
    for (const char* list : {"products", "categories", "customers", "inventory_stocks"}) {
        if (!catalog.contains(list)) {
            catalog[list] = Json::array();
        }
    }
    return catalog;
}

void seedFakeCatalog(FakeService& service, const std::string& storeId, int count) {
    Json& catalog = fakeCatalog(service);
    const char* words[] = {"Sugar", "Rice", "Maize flour", "Cooking oil", "Soap", "Tea", "Salt", "Milk"};
    for (int c = 0; c < 8; ++c) {
        catalog["categories"].push_back(Json{{"id", "cat-" + std::to_string(c)},
                                             {"store_id", storeId},
                                             {"name", words[c]},
                                             {"sort_order", c}});
    }
    Json& products = catalog["products"];
    for (int i = 0; i < count; ++i) {
        const std::string id = "prod-" + std::to_string(i);
        // The closing index keeps names distinct although words and numbers recur: i = 1000 gives
        // "Sugar 3 pack 1000".
        const std::string name =
            std::string(words[i % 8]) + " " + std::to_string(i % 997) + " pack " + std::to_string(i);
        // The base needs a 64-bit literal; adding i gives each product its own 13-digit code.
        const std::string barcode = std::to_string(6001000000000LL + i);
        // Prices run from 1.00 to 50.99 and costs from 0.00 to 29.99 on separate cycles, so a cost
        // can exceed its price: i = 5000 gives price 1.00 and cost 20.00.
        products.push_back(Json{
            {"id", id},
            {"store_id", storeId},
            {"category_id", "cat-" + std::to_string(i % 8)},
            {"category",
             {{"id", "cat-" + std::to_string(i % 8)}, {"name", words[i % 8]}, {"sort_order", i % 8}}},
            {"name", name},
            {"localized_name",
             {{"en", name}, {"fr", "Produit " + std::to_string(i)}, {"pt", "Produto " + std::to_string(i)}}},
            {"sku", "SKU-" + std::to_string(i)},
            {"primary_barcode", barcode},
            {"barcodes", Json::array({Json{{"id", "bc-" + id}, {"barcode", barcode}, {"is_primary", true}}})},
            {"base_unit_code", "piece"},
            {"units", Json::array({Json{
                          {"id", "u1"}, {"code", "piece"}, {"name", "Piece"}, {"conversion_factor", 1}}})},
            {"variants",
             Json::array({Json{
                 {"id", "v-" + id}, {"variant_key", "std"}, {"name", "Standard"}, {"stock_on_hand", 25}}})},
            {"track_inventory", true},
            {"is_active", true},
            {"price", 1 + (i % 5000) / 100.0},
            {"cost", (i % 3000) / 100.0},
            {"stock_on_hand", 25},
            {"last_synced_at", "2025-03-01T09:30:00.000Z"},
        });
    }
}

}  // namespace nelvo::test
