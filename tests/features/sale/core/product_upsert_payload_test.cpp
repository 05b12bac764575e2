#include "features/products/domain/product_upsert_payload.h"

#include "catalogue_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

PosBarcode code(const std::string& text, bool primary, bool archived = false) {
    PosBarcode b;
    b.barcode = text;
    b.isPrimary = primary;
    if (archived) {
        b.archivedAt = test::fixtureTime(1, true);
    }
    return b;
}

std::vector<std::string> barcodeTexts(const Json& body) {
    std::vector<std::string> texts;
    for (const Json& entry : body["barcodes"]) {
        texts.push_back(entry["barcode"]);
    }
    return texts;
}

TEST(ProductUpsertPayload, PricesInMajorUnits) {
    PosProduct p;
    p.priceMinor = 1999;
    p.costMinor = 1250;
    const Json body = buildProductUpsertPayloadFromSnapshot(p);
    EXPECT_EQ(body["price"].get<double>(), 19.99);
    EXPECT_TRUE(body["compare_at_price"].is_null());
    EXPECT_EQ(body["cost"].get<double>(), 12.5);
    p.compareAtPriceMinor = 5;
    EXPECT_EQ(buildProductUpsertPayloadFromSnapshot(p)["compare_at_price"].get<double>(), 0.05);
    EXPECT_EQ(body.dump().find("\"price\":19.99"), body.dump().find("\"price\""));
}

TEST(ProductUpsertPayload, ArchivedBarcodesDroppedAndPrimaryChosen) {
    struct Case {
        const char* name;
        std::vector<PosBarcode> barcodes;
        std::optional<std::string> productPrimary;
        std::optional<std::string> primary;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"first non-empty kept primary",
         {code("111", true, true), code("", true), code("222", true), code("333", false)},
         "999",
         "222",
         {"", "222", "333"}},
        {"no primary falls back to the product's", {code("333", false)}, "999", "999", {"333"}},
        {"no primary and none on the product", {code("333", false)}, std::nullopt, std::nullopt, {"333"}},
        {"empty list", {}, "999", "999", {}},
        {"only archived primaries", {code("111", true, true)}, std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosProduct p = test::fullProduct();
        p.primaryBarcode = c.productPrimary;
        const Json body = buildProductUpsertPayloadFromSnapshot(p, c.barcodes);
        EXPECT_EQ(body["primary_barcode"].is_null() ? std::nullopt
                                                    : std::optional<std::string>(body["primary_barcode"]),
                  c.primary);
        EXPECT_EQ(barcodeTexts(body), c.sent);
    }
}

TEST(ProductUpsertPayload, DefaultBarcodesAreTheProductDetails) {
    PosProduct p;
    p.barcodeDetails = {code("1", false), code("2", true, true)};
    EXPECT_EQ(barcodeTexts(buildProductUpsertPayloadFromSnapshot(p)), (std::vector<std::string>{"1"}));
}

TEST(ProductUpsertPayload, KeysInOrderWithoutLocalOnlyFields) {
    const Json body = buildProductUpsertPayloadFromSnapshot(test::fullProduct());
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) {
        keys.push_back(it.key());
    }
    const std::vector<std::string> expected = {"store_id",
                                               "category_id",
                                               "tax_profile_id",
                                               "central_catalog_item_id",
                                               "source_type",
                                               "name",
                                               "localized_name",
                                               "description",
                                               "sku",
                                               "local_reference_code",
                                               "primary_barcode",
                                               "brand_name",
                                               "subcategory_name",
                                               "tags",
                                               "media",
                                               "quantity_precision",
                                               "track_inventory",
                                               "is_customizable",
                                               "is_sellable",
                                               "is_active",
                                               "price",
                                               "compare_at_price",
                                               "cost",
                                               "stock_on_hand",
                                               "stock_threshold_low",
                                               "stock_threshold_high",
                                               "attributes",
                                               "inherited_snapshot",
                                               "override_map",
                                               "base_unit_code",
                                               "sale_unit_code",
                                               "purchase_unit_code",
                                               "inventory_unit_code",
                                               "barcodes",
                                               "units",
                                               "variants",
                                               "modifier_groups",
                                               "branch_settings"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(body["quantity_precision"], 3);
    EXPECT_EQ(body["localized_name"]["fr"], "Café");
}

TEST(ProductUpsertPayload, NestedEntries) {
    PosProduct p = test::fullProduct();
    PosUnit bare;
    bare.code = "piece";
    p.units.push_back(bare);
    p.modifierGroups[0].maxSelect.reset();
    p.branchSettings[0].priceOverrideMinor.reset();
    const Json body = buildProductUpsertPayloadFromSnapshot(p);

    const Json& unit = body["units"][0];
    EXPECT_EQ(
        unit.dump(),
        R"({"code":"box","name":"Box","localized_name":{"en":"Box","fr":"Boîte"},"unit_type":"package",)"
        R"("conversion_factor":12.5,"precision":2,"is_base_unit":true,"is_sale_unit":true,)"
        R"("is_purchase_unit":true,"is_inventory_unit":true,"is_enabled":false,"source_origin":"catalog",)"
        R"("metadata":{"note":"x"}})");
    EXPECT_FALSE(body["units"][1].contains("metadata"));

    const Json& variant = body["variants"][0];
    EXPECT_EQ(variant["price_adjustment"].get<double>(), -0.5);
    EXPECT_FALSE(variant.contains("id"));
    EXPECT_EQ(variant["option_values"], (Json{{"colour", "red"}, {"size", "L"}}));

    const Json& group = body["modifier_groups"][0];
    EXPECT_TRUE(group["max_select"].is_null());
    EXPECT_EQ(group["options"][0].dump(),
              R"({"name":"Extra shot","localized_name":{"fr":"Dose"},"price_adjustment":2.5,)"
              R"("affects_inventory":true,"is_default":true,"is_active":false})");

    EXPECT_EQ(body["branch_settings"][0].dump(),
              R"({"branch_id":"br-1","is_active":false,"is_sellable":false,"price_override":null,)"
              R"("compare_at_price_override":0.0,"stock_on_hand":9.5,"stock_threshold_low":2.0})");

    PosBarcode plain;
    plain.barcode = "42";
    const Json codes = buildProductUpsertPayloadFromSnapshot(p, std::vector<PosBarcode>{plain})["barcodes"];
    EXPECT_EQ(codes[0].dump(),
              R"({"barcode":"42","barcode_type":"EAN13","source_type":"external_standard","purpose":"sale",)"
              R"("context_type":null,"unit_code":null,"variant_key":null,"packaging_level_id":null,)"
              R"("source_origin":null,"is_primary":false,"is_active":true,"sort_order":0})");
}

TEST(ProductUpsertPayload, NeverCarriesIdsOrLocalOnlyKeys) {
    const Json body = buildProductUpsertPayloadFromSnapshot(test::fullProduct());
    for (const char* key : {"id", "packaging_levels", "important_dates", "expiry_date", "category",
                            "tax_profile", "cost_visible", "last_synced_at"}) {
        EXPECT_FALSE(body.contains(key)) << key;
    }
}

}  // namespace
}  // namespace nelvo
