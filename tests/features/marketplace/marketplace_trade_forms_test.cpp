/*
 * Checks the rules behind the trade sheets without building a widget: how an offer form is
 * prefilled, when its numbers are accepted, and what payload it becomes. The remaining tests cover
 * the small helpers that trim notes, subjects and replies, decide whether an offer may be
 * answered, and choose the side a message is shown on. The form keeps its numbers as typed text,
 * so reading them and turning them into a payload are separate steps and are tested separately.
 */
#include "features/marketplace/presentation/sheets/marketplace_trade_forms.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

MarketplaceListingRecord listing() {
    MarketplaceListingRecord record;
    record.id = "lst-1";
    record.title = "Maize flour, bulk";
    record.unitCode = "bag";
    record.unitName = "Bag";
    record.currencyCode = "MWK";
    return record;
}

// Unit and currency differ from those of the listing above, so a payload that takes them from the
// wrong item is noticed.
MarketplaceRequestRecord request() {
    MarketplaceRequestRecord record;
    record.id = "req-1";
    record.title = "Rice wanted weekly";
    record.unitCode = "sack";
    record.unitName = "Sack";
    record.currencyCode = "ZAR";
    return record;
}

PosProduct product(const char* id, std::optional<std::string> saleUnit) {
    PosProduct p;
    p.id = id;
    p.name = id;
    p.saleUnitCode = std::move(saleUnit);
    return p;
}

TEST(MarketplaceOfferFormTest, ThePriceStartsAtTheFirstPriceTheItemHas) {
    struct Case {
        std::optional<double> price, min, max, target;
        bool onListing;
        QString shown;
    };
    // For a listing the order is price, minimum, maximum; for a request only the target counts. A
    // price of 0 is a price and wins over the minimum of 8, so the test is for presence and not
    // for a value above zero. Whole numbers are written with one decimal, 25 as 25.0, and no price
    // at all leaves the field empty.
    const Case cases[] = {
        {25, 8, 40, 30, true, "25.0"},
        {std::nullopt, 8, 40, 30, true, "8.0"},
        {std::nullopt, std::nullopt, 12.5, 30, true, "12.5"},
        {0, 8, 40, 30, true, "0.0"},
        {std::nullopt, std::nullopt, std::nullopt, 30000, false, "30000.0"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, ""},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, ""},
    };
    for (const Case& c : cases) {
        MarketplaceListingRecord l = listing();
        l.priceAmount = c.price;
        l.priceMinAmount = c.min;
        l.priceMaxAmount = c.max;
        MarketplaceRequestRecord r = request();
        r.targetPriceAmount = c.target;
        // Exactly one of the two pointers is set, which is how the form learns whether it answers
        // a listing or a request.
        const MarketplaceOfferForm form =
            MarketplaceOfferForm::of(c.onListing ? &l : nullptr, c.onListing ? nullptr : &r);
        EXPECT_EQ(form.price, c.shown) << c.shown.toStdString();
        EXPECT_EQ(form.quantity, "1");
    }
}

TEST(MarketplaceOfferFormTest, AnOfferGoesOutOnlyWithAQuantityAbove0AndAPriceThatReads) {
    struct Case {
        QString quantity, price;
        bool read;
    };
    // The two fields follow different rules: a quantity must be above 0, while a price only has to
    // be a finite number, so 0 and -1.5 pass. Exponents are read, 1e2 being 100, but 1e999 is
    // beyond the range of a double and is refused in either field.
    const Case cases[] = {
        {"3", "8.0", true},   {"0.5", "0", true},    {"1e2", "-1.5", true}, {"0", "8", false},
        {"-2", "8", false},   {"1.2.3", "8", false}, {"", "8", false},      {"3", "", false},
        {"3", "1..2", false}, {"3", "1e999", false}, {"1e999", "8", false}, {"abc", "8", false},
    };
    for (const Case& c : cases) {
        MarketplaceOfferForm form;
        form.quantity = c.quantity;
        form.price = c.price;
        EXPECT_EQ(form.numbersRead(), c.read) << c.quantity.toStdString() << " / " << c.price.toStdString();
    }
}

TEST(MarketplaceOfferFormTest, TheOfferTakesItsUnitFromTheProductElseFromTheItem) {
    const MarketplaceListingRecord l = listing();
    const MarketplaceRequestRecord r = request();
    // One product has its own sale unit and one has none; an id absent from this list plays the
    // product that is no longer there.
    const std::vector<PosProduct> catalogue{product("p-pc", "pc"), product("p-none", std::nullopt)};
    struct Case {
        const char* what;
        bool onListing;
        std::optional<std::string> productId;
        Json unitCode, unitName, productSent;
    };
    // A product's sale unit replaces the item's unit code. The item's unit name is sent only when
    // no product was found: with p-pc, Bag would contradict the code pc, and even p-none, which
    // falls back to the code bag, sends no name. An id that is not in the catalogue is still sent,
    // with the unit taken wholly from the item.
    const Case cases[] = {
        {"listing, no product", true, std::nullopt, "bag", "Bag", nullptr},
        {"listing, product with a sale unit", true, "p-pc", "pc", nullptr, "p-pc"},
        {"listing, product without one", true, "p-none", "bag", nullptr, "p-none"},
        {"listing, product not in the catalogue", true, "p-gone", "bag", "Bag", "p-gone"},
        {"request, no product", false, std::nullopt, "sack", "Sack", nullptr},
        {"request, product with a sale unit", false, "p-pc", "pc", nullptr, "p-pc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarketplaceOfferForm form;
        form.productId = c.productId;
        form.quantity = "12";
        form.price = "8.5";
        form.message = "  Delivery on Monday.\n ";
        const Json sent =
            form.toInput(catalogue, c.onListing ? &l : nullptr, c.onListing ? nullptr : &r).toPayload();
        EXPECT_EQ(sent["unit_code"], c.unitCode);
        EXPECT_EQ(sent["unit_name"], c.unitName);
        EXPECT_EQ(sent["offered_store_product_id"], c.productSent);
        // One id is set and the other is null, never both, matching the one pointer passed in.
        EXPECT_EQ(sent["listing_id"], c.onListing ? Json("lst-1") : Json(nullptr));
        EXPECT_EQ(sent["request_id"], c.onListing ? Json(nullptr) : Json("req-1"));
        EXPECT_EQ(sent["title"], c.onListing ? "Maize flour, bulk" : "Rice wanted weekly");
        EXPECT_EQ(sent["currency_code"], c.onListing ? "MWK" : "ZAR");
        EXPECT_EQ(sent["offered_quantity"], 12.0);
        EXPECT_EQ(sent["offered_price_amount"], 8.5);
        // Only the blanks and the line break around the message are cut; those between its words
        // stay.
        EXPECT_EQ(sent["notes"], "Delivery on Monday.");
    }
    // A missing unit name and an untouched message both go out as null and not as empty text.
    MarketplaceListingRecord bare = listing();
    bare.unitName.reset();
    MarketplaceOfferForm blank;
    blank.price = "1";
    const Json sent = blank.toInput({}, &bare, nullptr).toPayload();
    EXPECT_EQ(sent["unit_name"], nullptr);
    EXPECT_EQ(sent["notes"], nullptr);
}

TEST(MarketplaceTradeFormsTest, QuantitiesNotesAndConversationsLoseTheirBlanks) {
    // Surrounding blanks are allowed, so " 2.5 " reads as 2.5. Zero, negatives and unreadable text
    // give no quantity, and neither do nan and inf, although both are words a number parser may
    // accept.
    for (const auto& [text, quantity] :
         std::vector<std::pair<QString, std::optional<double>>>{{"3", 3.0},
                                                                {" 2.5 ", 2.5},
                                                                {"0", std::nullopt},
                                                                {"-2", std::nullopt},
                                                                {"1.2.3", std::nullopt},
                                                                {"", std::nullopt},
                                                                {"nan", std::nullopt},
                                                                {"inf", std::nullopt}}) {
        EXPECT_EQ(marketplacePositiveQuantity(text), quantity) << text.toStdString();
    }
    EXPECT_EQ(marketplaceResponseNote("  ok  "), "ok");
    // A blank note becomes an empty text here, whereas the conversation and reply helpers below
    // return no value at all for blanks. Callers have to test for each accordingly.
    EXPECT_EQ(marketplaceResponseNote(" \n\t "), "");

    const MarketplaceThreadContext blank = marketplaceMerchantConversation("mp-zomba", "   ", "\n ");
    EXPECT_EQ(blank.merchantProfileId, "mp-zomba");
    EXPECT_EQ(blank.subject, std::nullopt);
    EXPECT_EQ(blank.message, std::nullopt);
    const MarketplaceThreadContext typed =
        marketplaceMerchantConversation("mp-zomba", " Tomatoes ", " Hello\n");
    EXPECT_EQ(typed.subject, "Tomatoes");
    EXPECT_EQ(typed.message, "Hello");

    // No value means there is nothing to send, so a reply of blanks and line breaks alone cannot
    // become a message.
    EXPECT_EQ(marketplaceReplyText("  \n \t"), std::nullopt);
    EXPECT_EQ(marketplaceReplyText("  Can you do 30,000?\n"), "Can you do 30,000?");
}

TEST(MarketplaceTradeFormsTest, OnlyThePendingOfferAddressedToTheOwnProfileCanBeAnswered) {
    struct Case {
        const char* what;
        std::string status, target;
        std::optional<std::string> mine;
        bool mayManage, respond;
    };
    // The offer's sender is left unset throughout, because the answer depends on the target, the
    // status and the right alone. An empty target does not match an empty own profile.
    const Case cases[] = {
        {"addressed to me", "pending", "mp-acme", "mp-acme", true, true},
        {"sent by me", "pending", "mp-lilongwe", "mp-acme", true, false},
        {"countered", "countered", "mp-acme", "mp-acme", true, false},
        {"accepted", "accepted", "mp-acme", "mp-acme", true, false},
        {"own profile unknown", "pending", "mp-acme", std::nullopt, true, false},
        {"empty target, empty profile", "pending", "", "", true, false},
        {"without the right", "pending", "mp-acme", "mp-acme", false, false},
    };
    for (const Case& c : cases) {
        MarketplaceOfferRecord offer;
        offer.status = c.status;
        offer.targetProfileId = c.target;
        EXPECT_EQ(marketplaceMayRespond(offer, c.mine, c.mayManage), c.respond) << c.what;
    }
}

TEST(MarketplaceTradeFormsTest, AMessageIsTheServicesTheUsersOwnOrAnothers) {
    struct Case {
        const char* what;
        std::string type, sender;
        std::optional<std::string> mine;
        MarketplaceMessageSide side;
    };
    // The type is looked at first: a system message stays one even when its sender is the own
    // profile. After that a message is one's own only if the sender equals a known, non-empty
    // profile id; everything else falls to the other side. The type is case-sensitive, so System
    // is handled like ordinary text.
    const Case cases[] = {
        {"system, sent by me", "system", "mp-acme", "mp-acme", MarketplaceMessageSide::system},
        {"system, no sender", "system", "", std::nullopt, MarketplaceMessageSide::system},
        {"mine", "text", "mp-acme", "mp-acme", MarketplaceMessageSide::own},
        {"another's", "text", "mp-zomba", "mp-acme", MarketplaceMessageSide::other},
        {"no own profile", "text", "mp-acme", std::nullopt, MarketplaceMessageSide::other},
        {"empty sender, empty profile", "text", "", "", MarketplaceMessageSide::other},
        {"System is not system", "System", "mp-zomba", "mp-acme", MarketplaceMessageSide::other},
    };
    for (const Case& c : cases) {
        MarketplaceMessageRecord message;
        message.messageType = c.type;
        message.senderProfileId = c.sender;
        EXPECT_EQ(marketplaceMessageSide(message, c.mine), c.side) << c.what;
    }
}

}  // namespace
}  // namespace nelvo
