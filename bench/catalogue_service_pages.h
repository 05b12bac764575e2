/*
 * Makes the JSON text of catalogue pages from nothing but index numbers. A page joins a run of
 * consecutive product records with its paging figures and returns them as one string. No state or
 * randomness is involved, so asking for the same page again gives the same text, which lets two
 * measured passes read identical input without keeping the pages in memory.
 */
#pragma once

#include "core/json/json.h"

#include <string>

namespace nelvo::bench {

// A product record as the catalogue pull receives it, with every part the stored row keeps a JSON
// column for: names in three languages, barcodes, units, variants, packaging, modifiers, branch
// settings, media, dated notes, inherited values and overrides.
inline Json serviceProduct(int i) {
    const std::string id = "prod-" + std::to_string(i);
    // Adding i to a 13-digit base keeps the barcodes distinct and of one length: product 42 gets
    // 6001000000042. The base is beyond a 32-bit int, hence the LL. The variant's barcode below
    // counts from 7001000000000 in the same way, so the two series stay apart for any int index
    // from 0 up.
    const std::string barcode = std::to_string(6001000000000LL + i);
    const char* words[] = {"Sugar", "Rice", "Maize flour", "Cooking oil", "Soap", "Tea", "Salt", "Milk"};
    // Product 1000 becomes "Sugar 3 pack 1000": 1000 % 8 is 0 and 1000 % 997 is 3. The full index
    // at the end keeps names unique though the words and the middle number repeat. i must not be
    // negative, or i % 8 could index before the array.
    const std::string name =
        std::string(words[i % 8]) + " " + std::to_string(i % 997) + " pack " + std::to_string(i);
    const Json names = {
        {"en", name}, {"fr", "Produit " + std::to_string(i)}, {"pt", "Produto " + std::to_string(i)}};
    // The parts of a record refer to each other and have to change together: category_id and
    // tax_profile_id repeat the ids of the nested category and tax profile, primary_barcode
    // repeats the first entry of barcodes, and the BOX- barcode names both the "box" unit and the
    // packaging level "pk-" + id. The box holds 12 in units and in packaging_levels alike. Money
    // comes in two forms, text for price and price_adjustment and numbers for cost and
    // compare_at_price, so a decoder has to take both.
    return Json{
        {"id", id},
        {"store_id", "store-1"},
        {"category_id", "cat-" + std::to_string(i % 40)},
        {"tax_profile_id", "tax-1"},
        {"central_catalog_item_id", "central-" + std::to_string(i)},
        {"source_type", "store_native"},
        {"name", name},
        {"localized_name", names},
        {"description", "A product of the catalogue"},
        {"sku", "SKU-" + std::to_string(i)},
        {"local_reference_code", "REF-" + std::to_string(i)},
        {"primary_barcode", barcode},
        {"brand_name", "Brand " + std::to_string(i % 60)},
        {"subcategory_name", "Everyday"},
        {"tags", Json::array({"grocery", "daily"})},
        {"barcodes", Json::array({Json{{"id", "bc-" + id}, {"barcode", barcode}, {"is_primary", true}},
                                  Json{{"id", "bcb-" + id},
                                       {"barcode", "BOX-" + std::to_string(i)},
                                       {"unit_code", "box"},
                                       {"packaging_level_id", "pk-" + id}}})},
        {"media", {{"image_url", "https://cdn.example.test/p/" + id + ".jpg"}, {"thumb", id + "-t.jpg"}}},
        {"base_unit_code", "piece"},
        {"sale_unit_code", "piece"},
        {"purchase_unit_code", "box"},
        {"inventory_unit_code", "piece"},
        {"quantity_precision", 0},
        {"track_inventory", true},
        {"is_sellable", true},
        {"is_active", true},
        {"price", "19.99"},
        {"compare_at_price", 24.5},
        {"cost", 12.75},
        {"stock_on_hand", 42.0},
        {"stock_threshold_low", 5},
        {"stock_threshold_high", 200},
        {"expiry_date", "2027-06-30T00:00:00.000Z"},
        {"important_dates",
         Json::array({Json{{"label", "Recall check"}, {"date", "2027-01-15"}, {"note", "Lot 7"}}})},
        {"category",
         {{"id", "cat-" + std::to_string(i % 40)},
          {"name", "Category " + std::to_string(i % 40)},
          {"localized_name", {{"fr", "Catégorie"}}},
          {"sort_order", i % 40}}},
        {"tax_profile",
         {{"id", "tax-1"}, {"code", "VAT"}, {"name", "VAT"}, {"rate", 16.5}, {"is_default", true}}},
        {"units",
         Json::array({Json{{"id", "u1"},
                           {"code", "piece"},
                           {"name", "Piece"},
                           {"localized_name", {{"fr", "Pièce"}}},
                           {"conversion_factor", 1},
                           {"is_base_unit", true},
                           {"is_sale_unit", true}},
                      Json{{"id", "u2"}, {"code", "box"}, {"name", "Box"}, {"conversion_factor", 12}}})},
        {"variants", Json::array({Json{{"id", "v-" + id},
                                       {"variant_key", "std"},
                                       {"name", "Standard"},
                                       {"sku", "SKU-" + std::to_string(i) + "-S"},
                                       {"barcode", std::to_string(7001000000000LL + i)},
                                       {"option_values", {{"size", "M"}}},
                                       {"price_adjustment", "0.50"},
                                       {"stock_on_hand", 10}}})},
        {"packaging_levels",
         Json::array(
             {Json{{"id", "pk-" + id}, {"name", "Box of 12"}, {"unit_code", "box"}, {"quantity", 12}}})},
        {"modifier_groups",
         Json::array({Json{
             {"id", "mg-" + id},
             {"name", "Wrapping"},
             {"options", Json::array({Json{{"id", "mo-1"}, {"name", "Gift wrap"}, {"price", 1.5}}})}}})},
        {"branch_settings",
         Json::array({Json{
             {"branch_id", "br-1"}, {"branch_name", "Main"}, {"is_active", true}, {"stock_on_hand", 42}}})},
        {"attributes", {{"origin", "MW"}, {"shelf", "A" + std::to_string(i % 30)}}},
        {"inherited_snapshot", {{"name", name}, {"price", "19.99"}}},
        {"override_map", {{"price", true}}},
        {"last_synced_at", "2025-03-01T09:30:00.000Z"},
    };
}

// Page `page` (from 0) of `lastPage` of the catalogue pull, `perPage` products each, as its text.
inline std::string cataloguePageText(int page, int perPage, int lastPage) {
    // An explicit array, so that a perPage of 0 still gives an empty list and not null.
    Json data = Json::array();
    for (int i = 0; i < perPage; ++i) {
        // Pages follow on without gap or overlap: page 2 at 100 a page holds products 200 to 299.
        // Each page is full, the last one too, so a caller that wants 250 products must drop the
        // final 50 itself.
        data.push_back(serviceProduct(page * perPage + i));
    }
    // The page number goes out counted from 1, so page 0 of 10 reads current_page 1 and last_page
    // 10. lastPage is written as given, not checked against page.
    return Json{{"data", std::move(data)}, {"meta", {{"current_page", page + 1}, {"last_page", lastPage}}}}
        .dump();
}

}  // namespace nelvo::bench
