/*
 * Pins how catalogue JSON becomes product snapshots and category trees, and how an import draft
 * becomes a request body. Reading is lenient with missing fields, odd prices and unusual category
 * shapes, which fall back to defaults, but malformed units, variants, media values or child
 * categories throw a JsonDecodeError. Category trees are additionally cut at a maximum depth,
 * which the log buffer reports. The tests call the conversions directly, without a service or any
 * widgets.
 */
#include "core/json/json_decode_error.h"
#include "core/logging/nelvo_logger.h"
#include "features/catalog/domain/models/catalog_category_depth.h"
#include "features/catalog/domain/models/catalog_category_summary.h"
#include "features/catalog/domain/models/catalog_import_draft.h"
#include "features/products/domain/catalog_product_snapshot.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(CatalogProductSnapshotTest, AProductWithOnlyAnIdTakesTheDefaults) {
    // The id is sent as a number and read as text, so 42 becomes "42".
    const CatalogProductSnapshot p = CatalogProductSnapshot::fromApi(Json{{"id", 42}});
    EXPECT_EQ(p.id, "42");
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.status, "draft");
    EXPECT_EQ(p.visibility, "discoverable");
    // An absent price becomes zero and not an empty optional, so a reader of the snapshot cannot
    // tell a missing price from a free product.
    EXPECT_EQ(p.defaultPrice, 0);
    EXPECT_EQ(p.defaultCost, 0);
    EXPECT_FALSE(p.isPublished);
    EXPECT_FALSE(p.isCustomizable);
    EXPECT_FALSE(p.thumbnailUrl);
    EXPECT_FALSE(p.featuredUrl);
    EXPECT_FALSE(p.categoryName);
    EXPECT_TRUE(p.units.empty());
    EXPECT_TRUE(p.variants.empty());
}

TEST(CatalogProductSnapshotTest, FieldsAreReadAsTheServiceSendsThem) {
    const CatalogProductSnapshot p = CatalogProductSnapshot::fromApi(
        Json{{"id", "c-1"},
             {"name", "Cola 500 ml"},
             {"sku", 500},
             {"reference_code", "REF-1"},
             {"primary_barcode", "5449000000996"},
             {"status", "active"},
             {"visibility", "private"},
             {"is_published", true},
             {"is_customizable", "true"},
             {"media", {{"thumbnail", "/t.jpg"}, {"featured", "/f.jpg"}}},
             {"units", Json::array({{{"code", "pc"}, {"name", "Piece"}, {"conversion_factor", 1}}})},
             {"variants", Json::array({{{"id", "v-1"}, {"name", "Can"}}})}});
    // The SKU was sent as the number 500; like the id it is turned into text.
    EXPECT_EQ(p.sku, "500");
    EXPECT_EQ(p.referenceCode, "REF-1");
    EXPECT_EQ(p.primaryBarcode, "5449000000996");
    EXPECT_EQ(p.status, "active");
    EXPECT_EQ(p.visibility, "private");
    EXPECT_TRUE(p.isPublished);
    // Only the JSON value true counts.
    EXPECT_FALSE(p.isCustomizable);
    EXPECT_EQ(p.thumbnailUrl, "/t.jpg");
    EXPECT_EQ(p.featuredUrl, "/f.jpg");
    ASSERT_EQ(p.units.size(), 1u);
    EXPECT_EQ(p.units[0].code, "pc");
    ASSERT_EQ(p.variants.size(), 1u);
    EXPECT_EQ(p.variants[0].name, "Can");
}

TEST(CatalogProductSnapshotTest, TheCategoryNameComesFromAnyOfItsShapes) {
    const Json drinks{{"name", "Drinks"}};
    struct Case {
        Json category;
        std::optional<std::string> expected;
    };
    // The category may be an object, a plain name or a list of either, and of a list only the
    // first entry counts: Drinks and Food give Drinks. An empty list, an object without a name and
    // a null all leave the name unset without throwing.
    const Case cases[] = {
        {drinks, "Drinks"},
        {Json::array({drinks}), "Drinks"},
        {Json::array({"Drinks", "Food"}), "Drinks"},
        {"Drinks", "Drinks"},
        {Json::array(), std::nullopt},
        {Json{{"id", "c"}}, std::nullopt},
        {Json::array({nullptr}), std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CatalogProductSnapshot::fromApi(Json{{"category", c.category}}).categoryName, c.expected)
            << c.category.dump();
    }
}

TEST(CatalogProductSnapshotTest, PricesAreNumbersOrPlainDecimalText) {
    struct Case {
        Json value;
        double expected;
    };
    // Blanks around the number are dropped, but what remains must be a number as a whole.
    // "1,234.5" therefore becomes 0, not 1 or 1234.5, and "12 kg" does not become 12. The JSON
    // value true is not taken for 1 either.
    const Case cases[] = {{12.5, 12.5}, {"12.50", 12.5}, {" 12.5 ", 12.5}, {"1,234.5", 0},
                          {"12 kg", 0}, {"", 0},         {nullptr, 0},     {true, 0}};
    for (const Case& c : cases) {
        // Both fields get the same value, which shows that price and cost follow the same rules.
        const CatalogProductSnapshot p =
            CatalogProductSnapshot::fromApi(Json{{"default_price", c.value}, {"default_cost", c.value}});
        EXPECT_EQ(p.defaultPrice, c.expected) << c.value.dump();
        EXPECT_EQ(p.defaultCost, c.expected) << c.value.dump();
    }
}

TEST(CatalogProductSnapshotTest, OneMediaKeyServesForBoth) {
    // With no thumbnail given, the featured picture fills in for it.
    const CatalogProductSnapshot featured =
        CatalogProductSnapshot::fromApi(Json{{"media", {{"featured", "/f.jpg"}}}});
    EXPECT_EQ(featured.thumbnailUrl, "/f.jpg");
    EXPECT_EQ(featured.featuredUrl, "/f.jpg");
    // Media sent as a list is ignored as a whole, so neither picture is set and nothing throws.
    const CatalogProductSnapshot listed =
        CatalogProductSnapshot::fromApi(Json{{"media", Json::array({"/f.jpg"})}});
    EXPECT_FALSE(listed.thumbnailUrl);
    EXPECT_FALSE(listed.featuredUrl);
}

TEST(CatalogProductSnapshotTest, AMalformedListOrMediaValueFailsTheWholeProduct) {
    // One bad entry is enough: the second list of variants starts with a valid object and still
    // fails on the 3. A list field holding plain text and a picture address that is a number fail
    // as well, unlike an unreadable price, which only becomes 0.
    const Json cases[] = {
        Json{{"units", Json::array({"pc"})}},
        Json{{"variants", Json::array({Json::object(), 3})}},
        Json{{"variants", "Can"}},
        Json{{"media", {{"thumbnail", 7}}}},
    };
    for (const Json& c : cases) {
        EXPECT_THROW(CatalogProductSnapshot::fromApi(c), JsonDecodeError) << c.dump();
    }
}

TEST(CatalogCategorySummaryTest, TheTreeIsBuiltFromChildrenInOrder) {
    // The ids mix a number and texts, and Cheese has neither a parent nor children given, so the
    // tree also covers keys that are left out.
    const Json answer{
        {"id", 1},
        {"name", "Food"},
        {"parent_id", nullptr},
        {"children", Json::array({{{"id", "2"},
                                   {"name", "Dairy"},
                                   {"parent_id", "1"},
                                   {"children", Json::array({{{"id", "3"}, {"name", "Cheese"}}})}},
                                  {{"id", "4"}, {"name", "Bakery"}}})}};
    const CatalogCategorySummary food = CatalogCategorySummary::fromApi(answer);
    EXPECT_EQ(food.id, "1");
    ASSERT_EQ(food.children.size(), 2u);
    EXPECT_EQ(food.children[0].name, "Dairy");
    EXPECT_EQ(food.children[1].name, "Bakery");
    ASSERT_EQ(food.children[0].children.size(), 1u);
    // Comparing the whole value also proves that the fields missing from the answer, such as the
    // children, stayed at their defaults.
    EXPECT_EQ(food.children[0].children[0], (CatalogCategorySummary{.id = "3", .name = "Cheese"}));

    EXPECT_THROW(CatalogCategorySummary::fromApi(Json{{"children", Json::array({"Dairy"})}}),
                 JsonDecodeError);
}

// A tree deeper than any shop files its goods is cut, not refused: the levels a screen can show
// stay, the rest is dropped with a warning, and nothing recurses without bound.
TEST(CatalogCategorySummaryTest, ADeepTreeKeepsItsTopLevelsAndDropsTheRest) {
    // Builds a single chain from the innermost level outwards, each id being the number of its
    // level: chain(3) starts with "3", wraps it in "2" and then in "1". The count must be at least
    // 1, since the unsigned index starts one below it.
    const auto chain = [](std::size_t levels) {
        Json tree{{"id", std::to_string(levels)}};
        for (std::size_t i = levels - 1; i >= 1; --i) {
            tree = Json{{"id", std::to_string(i)}, {"children", Json::array({std::move(tree)})}};
        }
        return tree;
    };
    // Follows the first child down and returns the number of levels with the id of the last one.
    // As ids are level numbers, the two agree when the cut took the bottom of the chain and not
    // its top.
    const auto depthOf = [](const CatalogCategorySummary& root) {
        const CatalogCategorySummary* level = &root;
        std::size_t levels = 1;
        while (!level->children.empty()) {
            level = &level->children.front();
            ++levels;
        }
        return std::pair(levels, level->id);
    };
    // Earlier entries are cleared so that the count below covers this one conversion.
    log_buffer::clearForTests();
    EXPECT_EQ(depthOf(CatalogCategorySummary::fromApi(chain(40))),
              std::pair(kCatalogCategoryMaxDepth, std::to_string(kCatalogCategoryMaxDepth)));
    const std::vector<NelvoLogEntry> logged = log_buffer::snapshot();
    // The cut is logged once for the tree, not once for each level dropped.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged.front().event, "catalog_category_tree_cut");

    log_buffer::clearForTests();
    // A tree of exactly the maximum depth is the boundary: it keeps all its levels and logs
    // nothing.
    EXPECT_EQ(depthOf(CatalogCategorySummary::fromApi(chain(kCatalogCategoryMaxDepth))).first,
              kCatalogCategoryMaxDepth);
    EXPECT_TRUE(log_buffer::snapshot().empty());
}

TEST(CatalogImportDraftTest, TheBodyCarriesEveryKeyAndUnsetOverridesAsNull) {
    const CatalogImportDraft untouched{.isActive = true, .isSellable = false};
    const Json expected = Json::parse(R"({"store_id":"MAIN","tax_profile_id":null,"name_override":null,
        "sku_override":null,"local_reference_code":null,"price_override":null,
        "compare_at_price_override":null,"cost_override":null,"stock_threshold_low":null,
        "stock_threshold_high":null,"local_notes":null,"is_active":true,"is_sellable":false,"barcodes":[]})");
    // The dumped texts are compared in full, so an additional key fails the test just as a missing
    // one does.
    EXPECT_EQ(untouched.importBody("MAIN").dump(), expected.dump());

    // The barcodes contain a blank and a repeat, neither of which the draft is expected to tidy
    // up.
    const CatalogImportDraft changed{.nameOverride = "House cola",
                                     .priceOverride = 1.25,
                                     .taxProfileId = "tax-1",
                                     .barcodes = {"600 1", "600 1"}};
    const Json body = changed.importBody("MAIN");
    EXPECT_EQ(body["name_override"], "House cola");
    EXPECT_EQ(body["price_override"], 1.25);
    EXPECT_EQ(body["tax_profile_id"], "tax-1");
    // Each barcode is sent as an object of its own with the same fixed type and flags, never as
    // the primary one. The repeated code gives two equal objects.
    const Json code{
        {"barcode", "600 1"}, {"barcode_type", "custom"}, {"is_primary", false}, {"is_active", true}};
    EXPECT_EQ(body["barcodes"], Json::array({code, code}));
}

}  // namespace
}  // namespace nelvo
