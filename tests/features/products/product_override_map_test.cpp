/*
 * Checks how the values of a catalogue product are compared with its inherited snapshot, and how
 * the differences are sent with the payload. The first test runs a table through buildOverrideMap,
 * the second adds the result to a payload, and the third fixes the text form of JSON values.
 */
#include "features/products/domain/product_override_map.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Builds a product whose source type marks it as coming from the catalogue. The inheritance test
// changes that one field to get the opposite result.
PosProduct projected(const Json& snapshot) {
    PosProduct p;
    p.id = "p1";
    p.storeId = "MAIN";
    p.name = "Tea";
    p.sourceType = "catalog_projection";
    p.inheritedSnapshot = JsonObject(snapshot);
    return p;
}

TEST(ProductOverrideMap, OnlyValuesThatDifferFromTheCatalogueAreOverrides) {
    struct Case {
        const char* name;
        Json snapshot;
        Json payload;
        Json overrides;
    };
    // The snapshot's default_price is the counterpart of the payload's price: 4 against 4.0 gives
    // no override, 4 against 4.5 gives one. A compare_at_price is an override even when the
    // snapshot holds the same 5.0.
    const std::vector<Case> cases{
        {"an untouched price read back as a real", {{"default_price", 4}}, {{"price", 4.0}}, Json::object()},
        {"a changed price", {{"default_price", 4}}, {{"price", 4.5}}, {{"price", 4.5}}},
        {"a text against a number of the same digits", {{"name", 12}}, {{"name", "12"}}, Json::object()},
        {"null is never an override",
         {{"name", "Tea"}},
         {{"name", nullptr}, {"sku", nullptr}},
         Json::object()},
        {"fields the catalogue does not hold always are",
         {{"compare_at_price", 5.0}},
         {{"compare_at_price", 5.0}, {"local_reference_code", "R1"}, {"stock_threshold_low", 0.0}},
         {{"local_reference_code", "R1"}, {"compare_at_price", 5.0}, {"stock_threshold_low", 0.0}}},
        {"keys outside the table never are",
         Json::object(),
         {{"store_id", "MAIN"}, {"media", Json::object()}},
         Json::object()},
        {"a reordered unit is a different list",
         {{"units", Json::array({{{"code", "pc"}, {"name", "Piece"}}})}},
         {{"units", Json::array({{{"name", "Piece"}, {"code", "pc"}}})}},
         {{"units", Json::array({{{"name", "Piece"}, {"code", "pc"}}})}}},
        {"an empty snapshot makes every present value one",
         Json::object(),
         {{"name", "Tea"}, {"is_active", true}, {"price", 2.0}},
         {{"name", "Tea"}, {"price", 2.0}, {"is_active", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json overrides = buildOverrideMap(JsonObject(c.snapshot), c.payload);
        // Comparing the dumped text checks the order of the keys too. The expected map puts
        // local_reference_code before compare_at_price although the payload has them the other way
        // round, so the order does not come from the payload.
        EXPECT_EQ(overrides.dump(), c.overrides.dump());
    }
}

TEST(ProductOverrideMap, OnlyAProjectedProductCarriesItsInheritance) {
    const Json payload{{"name", "Tea"}, {"price", 4.0}};
    const Json sent = withCatalogueInheritance(projected({{"name", "Tea"}, {"default_price", 4}}), payload);
    EXPECT_EQ(sent["inherited_snapshot"], (Json{{"name", "Tea"}, {"default_price", 4}}));
    // With no differences the map is still sent, as an empty object.
    ASSERT_TRUE(sent.contains("override_map"));
    EXPECT_TRUE(sent["override_map"].is_object() && sent["override_map"].empty());

    PosProduct native = projected(Json::object());
    native.sourceType = "store_native";
    // A product of another source type gets its payload back unchanged, with neither of the two
    // extra keys.
    EXPECT_EQ(withCatalogueInheritance(native, payload), payload);
}

TEST(ProductOverrideMap, NormalisedTextKeepsTheKindOfNumber) {
    EXPECT_EQ(normalizedJsonText(Json(12)), "12");
    // By this text alone 12 and 12.0 differ, while the override table above treats 4 and 4.0 as
    // equal.
    EXPECT_EQ(normalizedJsonText(Json(12.0)), "12.0");
    EXPECT_EQ(normalizedJsonText(Json(nullptr)), "null");
    EXPECT_EQ(normalizedJsonText(Json("x")), "x");
    // Keys keep the order they were given in, b before a, and are not sorted.
    EXPECT_EQ(normalizedJsonText(Json{{"b", 1}, {"a", 2.5}}), R"({"b":1,"a":2.5})");
}

}  // namespace
}  // namespace nelvo
