/*
 * Checks the stored JSON form of the catalogue records, from what toJson writes to the exact error
 * fromJson raises for a malformed one. Filled records from the shared fixtures, and two more built
 * here, go out as text and come back; a full product then serves as the good form that the error
 * cases copy and damage. The last two tests cover what a round trip takes for granted, equality
 * and hashing, along with toString and copyWith. The tests share no state, so they can run in any
 * order.
 */
#include "core/json/json_decode_error.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/products/domain/pos_product.h"

#include "catalogue_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace nelvo {
namespace {

// Written out as JSON text and read back, as a stored row or cart would be.
template <typename T>
void expectRoundTrip(const T& value) {
    // A failed check below reports a line of this helper, whichever record was passed; the trace
    // adds the record's name.
    SCOPED_TRACE(std::string(T::kModelName));
    const std::string text = value.toJson().dump();
    const T back = T::fromJson(Json::parse(text));
    // Equality catches a field that was not written or not read back. Comparing the text again
    // below also catches a field that operator== itself overlooks.
    EXPECT_EQ(back, value);
    EXPECT_EQ(back.hash(), value.hash());
    EXPECT_EQ(back.toJson().dump(), text);
}

// A field that fromJson forgets comes back at its default, so the loss shows only where the value
// set here differs from that default. Give a new field such a value too.
PosBarcodeGenerationRule fullRule() {
    PosBarcodeGenerationRule r;
    r.id = "r";
    r.storeId = "s";
    r.code = "INT";
    r.name = "Internal";
    r.entityScope = "variant";
    r.barcodeType = "CODE128";
    r.sourceType = "external_standard";
    r.purpose = "shelf";
    r.prefix = "20";
    r.suffix = "X";
    r.sequenceLength = 10;
    // Larger than 32 bits can hold: cut down to them, it would come back as 705032704.
    r.startValue = 5000000000;
    r.step = 3;
    r.paddingCharacter = "9";
    r.numericOnly = false;
    r.includeCheckDigit = true;
    r.formatTemplate = "{prefix}{seq}";
    r.gs1CompanyPrefix = "600";
    r.isDefault = true;
    r.isActive = false;
    r.archivedAt = test::fixtureTime(7, true);
    r.metadata = JsonObject(Json{{"k", 1}});
    return r;
}

PosBarcodeLabelTemplate fullTemplate() {
    PosBarcodeLabelTemplate t;
    t.id = "t";
    t.storeId = "s";
    t.code = "L58";
    t.name = "58 x 32";
    t.renderer = "zpl";
    t.paperWidthMm = 58;
    // The half millimetre must survive the trip; 32.5 is exact in binary, so comparing with == is
    // sound.
    t.paperHeightMm = 32.5;
    t.dpi = 203;
    t.columns = 2;
    t.rows = 5;
    t.templateBody = "^XA";
    t.settings = JsonObject(Json{{"font", "Inter"}});
    t.isDefault = true;
    t.isActive = false;
    t.archivedAt = test::fixtureTime(8, false);
    // An empty list inside the metadata has to return as an empty list, not as null or a dropped
    // key.
    t.metadata = JsonObject(Json{{"a", Json::array()}});
    return t;
}

TEST(CatalogueLocalForm, EveryModelRoundTrips) {
    expectRoundTrip(test::fullProduct());
    expectRoundTrip(test::fullUnit());
    expectRoundTrip(test::fullVariant());
    expectRoundTrip(test::fullBranch());
    expectRoundTrip(test::fullCategory());
    expectRoundTrip(test::fullTaxProfile());
    expectRoundTrip(test::fullBarcode("600100"));
    expectRoundTrip(test::fullModifierGroup());
    // The temporary group lives until this statement ends, so the reference to its first option
    // stays valid throughout the call.
    expectRoundTrip(test::fullModifierGroup().options[0]);
    expectRoundTrip(test::fullPackagingLevel());
    expectRoundTrip(test::fullImportantDate());
    expectRoundTrip(fullRule());
    expectRoundTrip(fullTemplate());

    // Values at their defaults, absent optionals included, come back as well.
    PosProduct bare;
    bare.id = "p";
    expectRoundTrip(bare);
    // With no field set, fromJson must accept whatever toJson writes for a blank record.
    PosBarcode code;
    expectRoundTrip(code);
}

TEST(CatalogueLocalForm, ProductWritesEveryFieldInOrder) {
    const Json json = test::fullProduct().toJson();
    // A field added to the product's JSON changes this count, so update it together with toJson.
    // ASSERT stops the test here, before the lookups below rely on keys being present.
    ASSERT_EQ(json.size(), 47u);
    EXPECT_EQ(json.begin().key(), "id");
    EXPECT_EQ((--json.end()).key(), "lastSyncedAt");
    // The microseconds and the UTC marker are both part of the stored text.
    EXPECT_EQ(json["expiryDate"], "2025-03-05T14:30:05.123456Z");
    EXPECT_EQ(json["priceMinor"], 1999);
    EXPECT_EQ(json["category"]["name"], "Drinks");
    Json bare = PosProduct().toJson();
    EXPECT_TRUE(bare["categoryId"].is_null());
    EXPECT_TRUE(bare["category"].is_null());
    EXPECT_TRUE(bare["lastSyncedAt"].is_null());
}

TEST(CatalogueLocalForm, MalformedStoredFormsFailWithTheFieldNamed) {
    const Json product = test::fullProduct().toJson();
    // Each case damages its own copy, so one change can't hide or cause the failure of another.
    auto with = [&](const std::function<void(Json&)>& change) {
        Json copy = product;
        change(copy);
        return copy;
    };
    // The path joins object keys with dots and gives list positions in brackets, counted from 0,
    // as in "modifierGroups[0].options[1].name". It is empty when the record itself has the wrong
    // type.
    struct Case {
        Json json;
        std::string path;
        std::string problem;
    };
    // For a required field null counts as absent: erasing "id" and setting "storeId" to null both
    // give "is missing".
    const Case cases[] = {
        {with([](Json& j) { j.erase("id"); }), "id", "is missing"},
        {with([](Json& j) { j["storeId"] = nullptr; }), "storeId", "is missing"},
        {with([](Json& j) { j["name"] = 5; }), "name", "must be text, found number"},
        {with([](Json& j) { j["priceMinor"] = "19.99"; }), "priceMinor", "must be a number, found text"},
        // Past 64 bits a stored whole number fails rather than wrapping or being cut down.
        {with([](Json& j) { j["priceMinor"] = UINT64_MAX; }), "priceMinor", "is out of range"},
        {with([](Json& j) { j["priceMinor"] = 1e30; }), "priceMinor", "is out of range"},
        {with([](Json& j) { j["isActive"] = "true"; }), "isActive", "must be a boolean, found text"},
        {with([](Json& j) { j["expiryDate"] = "tomorrow"; }), "expiryDate",
         "is not an ISO-8601 date-time: \"tomorrow\""},
        {with([](Json& j) {
             // The first tag is good, so the path must name the entry that failed, tags[1], and
             // not just the list.
             j["tags"] = Json::array({"a", 1});
         }),
         "tags[1]", "must be text, found number"},
        {with([](Json& j) { j["localizedName"]["fr"] = 1; }), "localizedName.fr",
         "must be text, found number"},
        {with([](Json& j) { j["media"] = Json::array(); }), "media", "must be an object, found array"},
        {with([](Json& j) { j["units"] = Json::array({"box"}); }), "units[0]",
         "must be an object, found text"},
        {with([](Json& j) { j["units"][0].erase("code"); }), "units[0].code", "is missing"},
        {with([](Json& j) { j["category"] = "Drinks"; }), "category", "must be an object, found text"},
        {with([](Json& j) { j["taxProfile"].erase("code"); }), "taxProfile.code", "is missing"},
        {with([](Json& j) { j["modifierGroups"][0]["options"][1]["name"] = false; }),
         "modifierGroups[0].options[1].name", "must be text, found boolean"},
        {with([](Json& j) { j["importantDates"][0].erase("date"); }), "importantDates[0].date", "is missing"},
        {with([](Json& j) { j["branchSettings"][0]["priceOverrideMinor"] = Json::object(); }),
         "branchSettings[0].priceOverrideMinor", "must be a number, found object"},
        {Json::array(), "", "must be an object, found array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            PosProduct::fromJson(c.json);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "decoded";
        } catch (const JsonDecodeError& error) {
            // The record is the outermost one even when the fault lies deeper: a unit without its
            // code is reported as PosProduct with the path "units[0].code".
            EXPECT_EQ(error.record(), "PosProduct");
            EXPECT_EQ(error.path(), c.path);
            EXPECT_EQ(error.problem(), c.problem);
        }
    }
}

TEST(CatalogueLocalForm, UnknownKeysAreIgnoredAndNullsTakeDefaults) {
    // The nulls here stand in optional fields, which fall back to their defaults, unlike null in a
    // required field, which is refused.
    const PosUnit unit = PosUnit::fromJson(Json{{"code", "box"},
                                                {"name", "Box"},
                                                {"extra", 1},
                                                {"conversionFactor", nullptr},
                                                {"isEnabled", nullptr}});
    EXPECT_EQ(unit.conversionFactor, 1);
    EXPECT_TRUE(unit.isEnabled);
    // The fraction is cut off, not rounded: 2.9 gives 2, where rounding would give 3.
    EXPECT_EQ(PosCategory::fromJson(Json{{"id", "c"}, {"name", "n"}, {"sortOrder", 2.9}}).sortOrder, 2);
}

TEST(CatalogueModels, EqualityHashAndTextForm) {
    PosUnit a = test::fullUnit();
    PosUnit b = a;
    // Since equality ignores the order of the names, the hash must ignore it too, or equal units
    // could land in different buckets of an unordered container.
    b.localizedName = {{"fr", "Boîte"}, {"en", "Box"}};  // same names, other order
    b.metadata = JsonObject(Json::parse(R"({"note":"x"})"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(std::hash<PosUnit>{}(a), a.hash());
    b.precision = 3;
    EXPECT_NE(a, b);

    // Pins the defaults along with the format: an absent id prints as null but an empty code as
    // nothing, and a whole conversion factor keeps its ".0".
    EXPECT_EQ(
        PosUnit().toString(),
        "PosUnit(id: null, code: , name: , localizedName: {}, unitType: piece, conversionFactor: 1.0, "
        "precision: 0, isBaseUnit: false, isSaleUnit: false, isPurchaseUnit: false, isInventoryUnit: false, "
        "isEnabled: true, sourceOrigin: null, metadata: {})");
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with".
    EXPECT_EQ(test::fullTaxProfile().toString().rfind("PosTaxProfile(id: tax-1, storeId: s-1", 0), 0u);
    EXPECT_EQ(test::fullModifierGroup().toString().rfind("PosModifierGroup(id: ", 0), 0u);
}

TEST(CatalogueModels, CopyWithKeepsWhatItIsNotTold) {
    // An empty change list copies every field.
    EXPECT_EQ(test::fullProduct().copyWith({}), test::fullProduct());
    EXPECT_EQ(test::fullVariant().copyWith({}), test::fullVariant());
    EXPECT_EQ(test::fullBranch().copyWith({}), test::fullBranch());
    EXPECT_EQ(test::fullCategory().copyWith({}), test::fullCategory());
    EXPECT_EQ(test::fullTaxProfile().copyWith({}), test::fullTaxProfile());
    EXPECT_EQ(test::fullBarcode("1").copyWith({}), test::fullBarcode("1"));

    const PosProduct p = test::fullProduct();
    // Passing nullopt clears a field, while leaving the field out keeps its value; copyWith has to
    // tell the two apart. Designated initialisers must follow the order in which the fields are
    // declared.
    const PosProduct q =
        p.copyWith({.compareAtPriceMinor = std::nullopt, .stockOnHand = 3, .category = std::nullopt});
    EXPECT_EQ(q.stockOnHand, 3);
    EXPECT_EQ(q.compareAtPriceMinor, std::nullopt);
    EXPECT_EQ(q.category, std::nullopt);
    EXPECT_EQ(q.units, p.units);
    EXPECT_EQ(p.stockOnHand, 10.5);
    // Putting the three changed fields back must give the original again, which proves that
    // copyWith altered nothing else.
    PosProduct back = q;
    back.stockOnHand = p.stockOnHand;
    back.compareAtPriceMinor = p.compareAtPriceMinor;
    back.category = p.category;
    EXPECT_EQ(back, p);
    EXPECT_EQ(test::fullBranch().copyWith({.priceOverrideMinor = 5}).priceOverrideMinor, 5);
}

}  // namespace
}  // namespace nelvo
