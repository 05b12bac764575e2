/*
 * Pins down how a product is read from the service's JSON and from its own stored form. The
 * service reading forgives many odd values and falls back to defaults, but a whole number given as
 * text or a boolean fails the record with an error that names the place. Prices get the closest
 * look: each one is decoded, its log entries are counted, and the product is written out and read
 * again to see that the flag survives.
 */
#include "features/products/domain/pos_product.h"
#include "core/json/json_decode_error.h"
#include "core/logging/nelvo_logger.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(PosProductFromApi, TolerantValuesOfOneRecord) {
    const PosProduct p = PosProduct::fromApi(
        Json::parse(R"({"id":42,"price":"19.99","is_sellable":"false","track_inventory":1,"cost":null})"));
    // A numeric id is taken as its text.
    EXPECT_EQ(p.id, "42");
    EXPECT_EQ(p.priceMinor, 1999);
    EXPECT_TRUE(p.isSellable);       // only the JSON value false turns it off
    EXPECT_FALSE(p.trackInventory);  // only the JSON value true turns it on
    EXPECT_TRUE(p.costVisible);      // the key is there, even as null
    EXPECT_EQ(p.costMinor, 0);
}

// A price that is present but no amount, below zero or above the price field's bound, is flagged instead of
// read as a free product; an explicit 0 and a missing price are not flagged.
TEST(PosProductFromApi, PriceReadings) {
    struct Case {
        Json price;
        std::int64_t minor;
        bool unreadable;
    };
    // Amounts become minor units, rounded to the nearest: 0.125 is 12.5 minor units and reads as
    // 13. An unreadable price still reads as 0, so only the flag tells it from a free product.
    const Case cases[] = {
        {"19.99", 1999, false},
        {0.125, 13, false},
        {19.99, 1999, false},
        {0, 0, false},
        {"0.00", 0, false},
        {nullptr, 0, false},
        {"19,99", 0, true},
        {"n/a", 0, true},
        {"abc", 0, true},
        {"NaN", 0, true},
        {1e19, 0, true},
        {"1e19", 0, true},
        {-5, 0, true},
        {"-5.00", 0, true},
        {Json::array(), 0, true},
        {true, 0, true},
        // The price field's bound: a barcode read as a price is beyond it.
        {999999999999.99, 99999999999999, false},
        {6007000000034.0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price.dump());
        // Emptied for every case, so that the entries counted below come from this price alone.
        log_buffer::clearForTests();
        const PosProduct p = PosProduct::fromApi(Json{{"id", "p"}, {"price", c.price}});
        EXPECT_EQ(p.priceMinor, c.minor);
        EXPECT_EQ(p.priceUnreadable, c.unreadable);
        std::size_t logged = 0;
        for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
            if (entry.event == "product_price_unreadable") {
                ++logged;
                EXPECT_EQ(entry.data["product_id"], "p");
            }
        }
        // One entry per unreadable price: none would hide the fault from the log, and more would
        // mean the price was reported twice.
        EXPECT_EQ(logged, c.unreadable ? 1u : 0u);
        // The stored form keeps the flag, and a readable product's stored form does not carry it.
        EXPECT_EQ(PosProduct::fromJson(p.toJson()).priceUnreadable, c.unreadable);
        EXPECT_EQ(p.toJson().contains("priceUnreadable"), c.unreadable);
    }
}

TEST(PosProductFromApi, OnlyAnIdGivesTheDefaults) {
    const PosProduct p = PosProduct::fromApi(Json{{"id", "p-1"}});
    PosProduct expected;
    expected.id = "p-1";
    // A product built in code shows its cost, but a record without the cost key hides it. This is
    // the one field besides the id that has to be set for the two to be equal.
    expected.costVisible = false;
    EXPECT_EQ(p, expected);
    EXPECT_EQ(p.sourceType, "store_native");
    EXPECT_TRUE(p.isSellable && p.isActive);
    EXPECT_FALSE(p.trackInventory || p.isCustomizable);
    EXPECT_EQ(p.compareAtPriceMinor, std::nullopt);
    EXPECT_FALSE(p.category || p.taxProfile);
}

TEST(PosProductFromApi, WholeNumbersMustBeNumbers) {
    EXPECT_EQ(PosProduct::fromApi(Json{{"quantity_precision", 2.7}}).quantityPrecision, 2);
    // The fraction is cut off towards zero, so -2.9 gives -2 where rounding down would give -3.
    EXPECT_EQ(PosProduct::fromApi(Json{{"quantity_precision", -2.9}}).quantityPrecision, -2);
    EXPECT_THROW(PosProduct::fromApi(Json{{"quantity_precision", "2"}}), JsonDecodeError);
    EXPECT_THROW(PosProduct::fromApi(Json{{"quantity_precision", true}}), JsonDecodeError);
    // Callers that read any JSON record catch one type.
    EXPECT_THROW(PosProduct::fromApi(Json{{"quantity_precision", "2"}}), JsonDecodeError);
    try {
        // The first unit is sound, so the path must point at the second one, counted from zero,
        // and the error must name the product as the record that failed.
        PosProduct::fromApi(Json::parse(R"({"units":[{"code":"a"},{"code":"b","precision":"2"}]})"));
        FAIL() << "a unit's text precision must fail the product";
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.record(), "PosProduct");
        EXPECT_EQ(error.path(), "units[1].precision");
        EXPECT_STREQ(
            error.what(),
            "Cannot read PosProduct: units[1].precision: expected a whole number, got the text \"2\"");
    }
    EXPECT_THROW(PosProduct::fromApi(Json::parse(R"({"category":{"sort_order":"1"}})")), JsonDecodeError);
}

TEST(PosProductFromApi, OptionalMoneyAndNestedRecords) {
    EXPECT_EQ(PosProduct::fromApi(Json{{"compare_at_price", nullptr}}).compareAtPriceMinor, std::nullopt);
    // Null means there is no amount, but text that is no number counts as a present value of 0.
    // The high stock threshold below follows the same rule.
    EXPECT_EQ(PosProduct::fromApi(Json{{"compare_at_price", "n/a"}}).compareAtPriceMinor, 0);
    EXPECT_EQ(PosProduct::fromApi(Json{{"stock_threshold_high", "x"}}).stockThresholdHigh, 0.0);
    EXPECT_EQ(PosProduct::fromApi(Json{{"stock_threshold_high", nullptr}}).stockThresholdHigh, std::nullopt);

    // An empty object and a list both count as no category, and neither fails the product.
    EXPECT_FALSE(PosProduct::fromApi(Json{{"category", Json::object()}}).category);
    EXPECT_FALSE(PosProduct::fromApi(Json{{"category", Json::array({1})}}).category);
    const PosProduct withProfile = PosProduct::fromApi(Json{{"tax_profile", {{"id", "t1"}}}});
    ASSERT_TRUE(withProfile.taxProfile);
    // A single id is enough for a tax profile; its other fields keep their defaults.
    PosTaxProfile expected;
    expected.id = "t1";
    EXPECT_EQ(*withProfile.taxProfile, expected);
}

TEST(PosProductFromApi, BarcodesAndDetailsComeFromTheSameRecords) {
    const PosProduct p = PosProduct::fromApi(
        Json::parse(R"({"barcodes":[{"barcode":"111"},"222",{"barcode":" 3 3 ","is_primary":true},null]})"));
    // Only objects count, so the bare "222" and the null are skipped in both lists. The barcode
    // keeps its blanks here, while the normalized form in the details drops them and gives "33".
    EXPECT_EQ(p.barcodes, (std::vector<std::string>{"111", " 3 3 "}));
    ASSERT_EQ(p.barcodeDetails.size(), 2u);
    EXPECT_EQ(p.barcodeDetails[1].normalizedBarcode, "33");
    EXPECT_TRUE(p.barcodeDetails[1].isPrimary);
}

TEST(PosProductFromApi, NoMetadataFallbackForTheName) {
    const PosProduct p = PosProduct::fromApi(
        Json::parse(R"({"localized_name":{},"metadata":{"localized_name":{"fr":"Thé"}}})"));
    // The French name stands only in the metadata, and an empty name at the top level must not be
    // filled from there.
    EXPECT_TRUE(p.localizedName.empty());
}

TEST(PosProductFromJson, LocalDefaultsAndStrictness) {
    // The stored form uses camel-case keys. A missing cost mark reads as visible here, unlike a
    // service record without a cost.
    const Json base{{"id", "p"}, {"storeId", "s"}, {"name", "n"}};
    const PosProduct p = PosProduct::fromJson(base);
    EXPECT_EQ(p.sourceType, "store_native");
    EXPECT_FALSE(p.trackInventory);
    EXPECT_TRUE(p.costVisible);
    Json nullSource = base;
    // An explicit null gets the same default as a missing key.
    nullSource["sourceType"] = nullptr;
    EXPECT_EQ(PosProduct::fromJson(nullSource).sourceType, "store_native");
}

}  // namespace
}  // namespace nelvo
