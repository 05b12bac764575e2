/*
 * Pins down how marketplace JSON becomes records and how form inputs become request payloads. The
 * fromApi tests feed in missing, null and wrongly typed values and expect a default, an empty
 * optional or a converted value in place of an exception. The toPayload tests check the key order
 * as well as the values, with unset fields present as null. The tests work on literal data alone,
 * with no fixture, service or event loop, so most are tables whose rows state one rule each.
 */
#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/marketplace/domain/models/marketplace_inputs.h"

#include <gtest/gtest.h>

#include <functional>

namespace nelvo {
namespace {

TEST(MarketplaceRecordsTest, AnEmptyListingTakesItsDefaults) {
    const MarketplaceListingRecord listing = MarketplaceListingRecord::fromApi(Json::object());
    // The parser's defaults and the struct's own must agree; changing a default in one place only
    // breaks this line.
    EXPECT_EQ(listing, MarketplaceListingRecord{});
    EXPECT_EQ(listing.id, "");
    EXPECT_EQ(listing.quantityAvailable, 0);
    EXPECT_EQ(listing.currencyCode, "USD");
    EXPECT_EQ(listing.visibility, "public");
    EXPECT_EQ(listing.status, "active");
    EXPECT_FALSE(listing.isDirectPurchaseEnabled);
    // The two flags differ in their defaults: negotiable starts on, direct purchase starts off.
    EXPECT_TRUE(listing.isNegotiable);
    // A missing price is an empty optional and not 0, so "no price given" stays distinct from a
    // price of zero.
    EXPECT_EQ(listing.priceAmount, std::nullopt);
    EXPECT_EQ(listing.merchantProfile, std::nullopt);

    const MarketplaceRequestRecord request = MarketplaceRequestRecord::fromApi(Json::object());
    EXPECT_EQ(request.urgency, "standard");
    EXPECT_TRUE(request.isQuoteRequested);
    const MarketplaceOrderRecord order = MarketplaceOrderRecord::fromApi(Json::object());
    EXPECT_EQ(order.status, "initiated");
    EXPECT_EQ(order.settlementStatus, "pending");
    EXPECT_EQ(MarketplaceOfferRecord::fromApi(Json::object()).status, "pending");
    EXPECT_EQ(MarketplaceThreadRecord::fromApi(Json::object()).status, "open");
    EXPECT_EQ(MarketplaceMessageRecord::fromApi(Json::object()).messageType, "text");
}

TEST(MarketplaceRecordsTest, ListingValuesOfOtherKindsAreRead) {
    struct Case {
        const char* name;
        Json json;
        // Each row brings its own check, because the rows look at different fields.
        std::function<void(const MarketplaceListingRecord&)> check;
    };
    // Prices have three outcomes. Numeric text is converted, so " 1.5e2 " gives 150; text that is
    // no number gives 0.0; null gives an empty optional. A quantity is not optional, so null gives
    // 0 there.
    const Case cases[] = {
        {"numeric id", {{"id", 42}}, [](const auto& l) { EXPECT_EQ(l.id, "42"); }},
        {"price as text", {{"price_amount", "12.50"}}, [](const auto& l) { EXPECT_EQ(l.priceAmount, 12.5); }},
        {"price text with blanks and exponent",
         {{"price_amount", " 1.5e2 "}},
         [](const auto& l) { EXPECT_EQ(l.priceAmount, 150.0); }},
        {"price not a number",
         {{"price_amount", "abc"}},
         [](const auto& l) { EXPECT_EQ(l.priceAmount, 0.0); }},
        {"price as hex or inf",
         {{"price_amount", "0x10"}, {"price_min_amount", "inf"}},
         [](const auto& l) {
             // C's strtod would read "0x10" as 16 and "inf" as infinity; here both count as text
             // that is no number.
             EXPECT_EQ(l.priceAmount, 0.0);
             EXPECT_EQ(l.priceMinAmount, 0.0);
         }},
        {"price null",
         {{"price_amount", nullptr}},
         [](const auto& l) { EXPECT_EQ(l.priceAmount, std::nullopt); }},
        {"quantity null",
         {{"quantity_available", nullptr}},
         [](const auto& l) { EXPECT_EQ(l.quantityAvailable, 0); }},
        {"empty text stays", {{"description", ""}}, [](const auto& l) { EXPECT_EQ(l.description, ""); }},
        {"merchant profile text",
         {{"merchant_profile", "acme"}},
         [](const auto& l) { EXPECT_EQ(l.merchantProfile, std::nullopt); }},
        {"merchant profile array",
         {{"merchant_profile", Json::array()}},
         [](const auto& l) { EXPECT_EQ(l.merchantProfile, std::nullopt); }},
        {"merchant profile empty object",
         {{"merchant_profile", Json::object()}},
         [](const auto& l) {
             // An empty object still makes a profile with empty fields, while text or an array
             // makes none. The ASSERT leaves only this lambda, which is enough to keep the lines
             // below from reading an empty optional.
             ASSERT_TRUE(l.merchantProfile);
             EXPECT_EQ(l.merchantProfile->id, "");
             EXPECT_EQ(l.merchantProfile->displayName, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(MarketplaceListingRecord::fromApi(c.json));
    }
}

TEST(MarketplaceRecordsTest, FlagsFollowTheirTwoRules) {
    struct Case {
        Json value;
        bool direct;      // on only for what reads as yes
        bool negotiable;  // on unless the boolean false
    };
    // The strict rule takes a nonzero number, or "true", "yes" or "1" with letter case ignored,
    // but does not trim, so " true" is off. The lenient rule turns off for the boolean false
    // alone: 0, "false", "no" and null all leave it on.
    const Case cases[] = {
        {true, true, true},     {false, false, false},  {1, true, true},        {2.5, true, true},
        {0, false, true},       {"true", true, true},   {"TRUE", true, true},   {"Yes", true, true},
        {"1", true, true},      {" true", false, true}, {"false", false, true}, {"no", false, true},
        {nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // The same value goes into both fields, so each row shows the two rules side by side.
        const auto listing = MarketplaceListingRecord::fromApi(
            Json{{"is_direct_purchase_enabled", c.value}, {"is_negotiable", c.value}});
        EXPECT_EQ(listing.isDirectPurchaseEnabled, c.direct);
        EXPECT_EQ(listing.isNegotiable, c.negotiable);
        // The contact flag must follow the strict rule, so that an unclear value never shows
        // contact details; the quote flag below follows the lenient one.
        EXPECT_EQ(MarketplaceMerchantProfileRecord::fromApi(Json{{"show_contact_details", c.value}})
                      .showContactDetails,
                  c.direct);
        EXPECT_EQ(MarketplaceRequestRecord::fromApi(Json{{"is_quote_requested", c.value}}).isQuoteRequested,
                  c.negotiable);
    }
    // A missing key cannot be written as a table row, so it is checked on its own; it reads like
    // null.
    EXPECT_FALSE(MarketplaceListingRecord::fromApi(Json::object()).isDirectPurchaseEnabled);
}

// A count of another kind is read where it can be and dropped where it cannot, so one odd thread
// never fails a whole list. Text counts are whole numbers written out: a fraction or an exponent in
// a text is no count.
TEST(MarketplaceRecordsTest, CountsReadNumbersAndNumericTextAndDropTheRest) {
    struct Case {
        Json value;
        // Empty means that the value is dropped.
        std::optional<std::int64_t> count;
    };
    // Fractions in real numbers are cut toward zero, so -2.9 gives -2 and not -3. Text may have
    // blanks around it, so " 7 " gives 7. The last two rows do not fit a signed 64-bit integer:
    // 1e300 is far too large, and UINT64_MAX would turn into -1 if it were simply cast.
    const Case cases[] = {
        {4, 4},        {2.9, 2},         {-2.9, -2},  {"4", 4},   {" 7 ", 7},          {"-3", -3},
        {" 7.8 ", {}}, {"1e3", {}},      {"abc", {}}, {true, {}}, {Json::array(), {}}, {nullptr, {}},
        {1e300, {}},   {UINT64_MAX, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const auto thread = MarketplaceThreadRecord::fromApi(Json{{"unread_count", c.value}});
        // The thread's count is a plain integer, so a dropped value shows as 0. The profile's
        // counts below are optional and stay empty, which keeps "unknown" apart from "none".
        EXPECT_EQ(thread.unreadCount, c.count.value_or(0));
        const auto profile = MarketplaceMerchantProfileRecord::fromApi(
            Json{{"listings_count", c.value}, {"requests_count", c.value}});
        EXPECT_EQ(profile.listingsCount, c.count);
        EXPECT_EQ(profile.requestsCount, c.count);
        // A thread nested in an order must read its count by the same rules as one that arrives
        // alone.
        const auto order =
            MarketplaceOrderRecord::fromApi(Json{{"thread", {{"id", "t1"}, {"unread_count", c.value}}}});
        ASSERT_TRUE(order.thread);
        EXPECT_EQ(order.thread->unreadCount, c.count.value_or(0));
    }
    EXPECT_EQ(MarketplaceThreadRecord::fromApi(Json::object()).unreadCount, 0);
}

TEST(MarketplaceRecordsTest, ListsAndDatesAreReadTolerantly) {
    // Entries that are not text are turned into text, so 5 gives "5" and true gives "true". Null
    // is left out and the order of the rest is kept.
    const auto profile = MarketplaceMerchantProfileRecord::fromApi(
        Json{{"category_focus", Json::array({"Tea", 5, nullptr, true})}});
    EXPECT_EQ(profile.categoryFocus, (std::vector<std::string>{"Tea", "5", "true"}));
    // A lone text is not wrapped into a list of one; anything but an array gives an empty list.
    EXPECT_TRUE(
        MarketplaceMerchantProfileRecord::fromApi(Json{{"category_focus", "Tea"}}).categoryFocus.empty());

    // The trailing Z marks the time as UTC, and the flag is kept along with the fields.
    const auto utc = MarketplaceThreadRecord::fromApi(Json{{"last_message_at", "2025-11-06T09:30:00Z"}});
    ASSERT_TRUE(utc.lastMessageAt);
    EXPECT_TRUE(utc.lastMessageAt->isUtc());
    EXPECT_EQ(*utc.lastMessageAt, *DateTime::fromFields(2025, 11, 6, 9, 30, 0, 0, 0, true));
    // Without a zone the time is taken as local. A blank in place of the T between date and time
    // is accepted.
    const auto local = MarketplaceMessageRecord::fromApi(Json{{"created_at", "2025-11-06 09:30:00"}});
    ASSERT_TRUE(local.createdAt);
    EXPECT_FALSE(local.createdAt->isUtc());
    // An unreadable date becomes an empty optional, just like null, so callers need to handle only
    // one kind of missing date.
    for (const Json& odd : {Json(""), Json("yesterday"), Json(nullptr)}) {
        EXPECT_EQ(MarketplaceThreadRecord::fromApi(Json{{"last_message_at", odd}}).lastMessageAt,
                  std::nullopt)
            << odd.dump();
    }
}

TEST(MarketplaceRecordsTest, LocationLabelAndOtherPartyName) {
    MarketplaceMerchantProfileRecord profile;
    EXPECT_EQ(profile.locationLabel(), "");
    profile.area = "Limbe";
    profile.city = "Blantyre";
    // The area comes before the city whatever the order in which they were set.
    EXPECT_EQ(profile.locationLabel(), "Limbe \u2022 Blantyre");
    profile.city = "";
    profile.locationText = " ";
    // An empty part is skipped together with its separator, but a part holding one blank is kept
    // as it is. The two spaces at the end are the separator's own and that blank.
    EXPECT_EQ(profile.locationLabel(), "Limbe \u2022  ");

    const auto named = [](const char* name) {
        MarketplaceMerchantProfileRecord p;
        p.displayName = name;
        return p;
    };
    MarketplaceThreadRecord thread;
    EXPECT_EQ(thread.otherPartyName(), "");
    thread.recipientProfile = named("Zomba Growers");
    // The initiator is present but has an empty name, so the recipient's name is used; a present
    // profile alone is not enough.
    thread.initiatorProfile = named("");
    EXPECT_EQ(thread.otherPartyName(), "Zomba Growers");
    thread.initiatorProfile = named("Acme Stores");
    // Both names are set now, and the initiator's wins.
    EXPECT_EQ(thread.otherPartyName(), "Acme Stores");
}

// Returns the keys in iteration order. The expected lists are not alphabetical, so the order
// checks depend on Json keeping its keys in the order of insertion.
std::vector<std::string> keysOf(const Json& payload) {
    std::vector<std::string> keys;
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

TEST(MarketplaceInputsTest, PayloadsCarryEveryKeyInOrderWithBlankTextAsNull) {
    MarketplaceListingInput listing;
    listing.sourceType = "store_product";
    listing.title = "  Sugar 50 kg  ";
    // Text made of blanks alone counts as not given and is sent as null.
    listing.description = "   ";
    listing.productName = "Sugar";
    // Set from a whole number but sent as a floating-point one, as checked below, so the JSON type
    // does not depend on whether the amount has a fraction.
    listing.quantityAvailable = 40;
    listing.priceAmount = 52000;
    const Json payload = listing.toPayload();
    // Only a few fields were set above, yet all the keys must be there: an unset field is sent as
    // null or as its default and is not left out.
    EXPECT_EQ(keysOf(payload), (std::vector<std::string>{"branch_id",
                                                         "store_product_id",
                                                         "central_catalog_item_id",
                                                         "source_type",
                                                         "title",
                                                         "description",
                                                         "category_name",
                                                         "product_name",
                                                         "quantity_available",
                                                         "unit_code",
                                                         "unit_name",
                                                         "price_amount",
                                                         "price_min_amount",
                                                         "price_max_amount",
                                                         "currency_code",
                                                         "location_text",
                                                         "visibility",
                                                         "status",
                                                         "is_direct_purchase_enabled",
                                                         "is_negotiable",
                                                         "primary_barcode",
                                                         "sku"}));
    EXPECT_TRUE(payload["branch_id"].is_null());
    EXPECT_EQ(payload["title"], "Sugar 50 kg");
    EXPECT_TRUE(payload["description"].is_null());
    // Setting the single price does not fill in the range, so the lower and upper bounds remain
    // null.
    EXPECT_TRUE(payload["price_min_amount"].is_null());
    EXPECT_TRUE(payload["price_max_amount"].is_null());
    EXPECT_TRUE(payload["quantity_available"].is_number_float());
    EXPECT_EQ(payload["is_negotiable"], true);

    // Designated initialisers must follow the order in which the members are declared, so
    // reordering the struct can stop these lines from compiling.
    const Json request = MarketplaceRequestInput{.title = " Rice ", .productName = "Rice"}.toPayload();
    EXPECT_EQ(keysOf(request), (std::vector<std::string>{"branch_id",
                                                         "product_reference_id",
                                                         "central_catalog_item_id",
                                                         "title",
                                                         "description",
                                                         "category_name",
                                                         "product_name",
                                                         "quantity_requested",
                                                         "unit_code",
                                                         "unit_name",
                                                         "target_price_amount",
                                                         "currency_code",
                                                         "desired_location_text",
                                                         "urgency",
                                                         "visibility",
                                                         "status",
                                                         "is_negotiable",
                                                         "is_quote_requested",
                                                         "primary_barcode",
                                                         "sku"}));
    EXPECT_EQ(request["title"], "Rice");

    // The offer answers a request, so no listing is set, but the listing_id key is still expected.
    const Json offer = MarketplaceOfferInput{.requestId = "req-1", .offeredQuantity = 5}.toPayload();
    EXPECT_EQ(keysOf(offer), (std::vector<std::string>{"listing_id", "request_id", "offered_store_product_id",
                                                       "title", "offered_quantity", "offered_price_amount",
                                                       "unit_code", "unit_name", "currency_code", "notes"}));
    EXPECT_TRUE(offer["notes"].is_null());

    // A tab counts as blank just as spaces do, so this city is sent as null.
    MarketplaceProfileInput profile{.displayName = " Acme ", .categoryFocus = {"Tea"}, .city = "\t"};
    // toPayload() does not trim the name, so a caller that wants it trimmed has to do so before
    // filling in the input.
    const Json profilePayload = profile.toPayload();
    EXPECT_EQ(keysOf(profilePayload),
              (std::vector<std::string>{"display_name", "short_description", "business_type",
                                        "category_focus", "city", "area", "location_text", "sales_model",
                                        "visibility", "show_contact_details", "is_active"}));
    // The display name is sent as typed; the optional texts are trimmed.
    EXPECT_EQ(profilePayload["display_name"], " Acme ");
    EXPECT_TRUE(profilePayload["city"].is_null());
    EXPECT_EQ(profilePayload["category_focus"], Json::array({"Tea"}));
}

}  // namespace
}  // namespace nelvo
