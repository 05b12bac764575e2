/*
 * Checks the step between marketplace records and the screen in both directions. Label, colour and
 * tile functions turn stored codes and amounts into display text. The listing and request forms go
 * the other way: they are filled from a record, a chosen product or nothing, and toInput then
 * builds what is sent, looking again at the catalogue and the stored record. The forms hold
 * numbers as text, so numbersRead has to be asked whether that text can be read before a save.
 */
#include "core/format/number_format.h"
#include "features/marketplace/presentation/pages/marketplace_editor_forms.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/marketplace/presentation/pages/marketplace_tiles.h"
#include "l10n/app_localizations.h"

#include "app_texts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nelvo {
namespace {

// A known code gets its own wording and another one is split into capitalised words.
// "market_seller" shows both: its label is "Market seller", but humanising the same code gives
// "Market Seller". In "wholesale__trade  bulk" a run of underscores or blanks counts as one gap.
TEST(MarketplaceLabelsTest, KnownValuesAreWordsAndOthersAreHumanised) {
    const AppLocalizations& t = test::appTexts("en");
    struct Case {
        // A plain function pointer, so one table can drive several label functions of the same
        // signature.
        QString (*label)(const AppLocalizations&, const std::string&);
        std::string value;
        QString shown;
    };
    const Case cases[] = {
        {marketplaceStatusLabel, "pending", "Pending"},
        {marketplaceStatusLabel, "Active", "Active"},  // not the catalogue's: case matters
        {marketplaceStatusLabel, "cancelled", "Cancelled"},
        {marketplaceStatusLabel, "", ""},
        {marketplaceContextLabel, "merchant", "Direct"},
        {marketplaceSalesModelLabel, "market_seller", "Market seller"},
        {marketplaceSalesModelLabel, "wholesale__trade  bulk", "Wholesale Trade Bulk"},
        {marketplaceVisibilityLabel, "hidden", "Hidden"},
        {marketplaceUrgencyLabel, "urgent", "Urgent"},
        {marketplaceDraftTypeLabel, "message", "Message draft"},
        {marketplaceDraftTypeLabel, "price_alert", "Price Alert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.label(t, c.value), c.shown);
    }
    EXPECT_EQ(marketplaceHumanizeIdentifier("market_seller"), "Market Seller");
}

TEST(MarketplaceLabelsTest, StatusColoursGroupTheStatusesAndUnreadCountsCapAt99) {
    EXPECT_EQ(marketplaceStatusColor("initiated"), marketplaceStatusColor("active"));
    EXPECT_EQ(marketplaceStatusColor("active")->name(), "#187d79");
    EXPECT_EQ(marketplaceStatusColor("draft")->name(), "#b3741f");
    EXPECT_EQ(marketplaceStatusColor("closed")->name(), "#6e5b3e");
    EXPECT_EQ(marketplaceStatusColor("rejected")->name(), "#8c3e34");
    // A status outside the groups has no colour at all, so a caller has to handle the empty
    // result.
    EXPECT_FALSE(marketplaceStatusColor("expired"));
    // Both sides of each limit: 0 gives no badge rather than "0", 99 is the last exact count and
    // 100 is the first to read "99+".
    const std::pair<std::int64_t, std::optional<QString>> counts[] = {
        {0, std::nullopt}, {1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
    for (const auto& [count, badge] : counts) {
        EXPECT_EQ(marketplaceUnreadBadgeText(count), badge) << count;
    }
}

TEST(MarketplaceLabelsTest, EditShowsOnlyOnOwnRecordsForThoseWhoMayManageThem) {
    const std::optional<std::string> mine = std::string("mp-acme");
    EXPECT_TRUE(marketplaceMayEdit("mp-acme", mine, true));
    EXPECT_FALSE(marketplaceMayEdit("mp-acme", mine, false));
    EXPECT_FALSE(marketplaceMayEdit("mp-zomba", mine, true));
    // Two missing ids must not count as a match. Otherwise a user without a profile could edit a
    // record that names no owner.
    EXPECT_FALSE(marketplaceMayEdit("", std::nullopt, true));
    EXPECT_FALSE(marketplaceMayEdit("", std::string(), true));
}

TEST(MarketplaceTilesTest, APriceShowsFromTheFirstAmountPresentAndZeroIsAPrice) {
    const AppLocalizations& t = test::appTexts("en");
    const FormatContext format;
    struct Case {
        const char* name;
        std::optional<double> amount, min, max;
        bool priced;
    };
    // Presence decides, not size: 0.0 is a price and must not fall through to "Pricing on
    // request". With an amount of 25 and a maximum of 40 there is still a price to show.
    const Case cases[] = {
        {"only a minimum", std::nullopt, 10.0, std::nullopt, true},
        {"an amount and a maximum", 25.0, std::nullopt, 40.0, true},
        {"zero", 0.0, std::nullopt, std::nullopt, true},
        {"none", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketplaceListingRecord listing;
        listing.priceAmount = c.amount;
        listing.priceMinAmount = c.min;
        listing.priceMaxAmount = c.max;
        listing.currencyCode = "MWK";
        const MarketplaceTile tile = marketplaceListingTile(t, format, listing);
        // The price is set even when the listing has no amount; it then holds the "Pricing on
        // request" text.
        ASSERT_TRUE(tile.price);
        if (!c.priced) {
            EXPECT_EQ(*tile.price, "Pricing on request");
            continue;
        }
        // The expected text goes through the same formatter with the listing's currency, so the
        // test does not depend on how money is written.
        MoneyFormatOptions options;
        options.currencyCode = "MWK";
        EXPECT_EQ(*tile.price, formatMoney(format, *marketplaceListingShownPrice(listing), options));
        EXPECT_NE(*tile.price, "Pricing on request");
    }
}

TEST(MarketplaceTilesTest, TheLineLeavesOutAnEmptyPlaceAndTheChipsFollowTheFlags) {
    const AppLocalizations& t = test::appTexts("en");
    MarketplaceListingRecord listing;
    listing.productName = "";
    listing.quantityAvailable = 40;
    listing.unitCode = "bag";
    listing.locationText = "";
    listing.isDirectPurchaseEnabled = true;
    listing.isNegotiable = false;
    const MarketplaceTile tile = marketplaceListingTile(t, FormatContext{}, listing);
    // An empty product name keeps its slot, so the line begins with the separator. An empty place
    // is dropped together with its separator, otherwise the line would end in a bullet.
    EXPECT_EQ(tile.line, QStringLiteral(" \u2022 40 bag"));
    // The first chip is the category, "-" when there is none, and the second is the visibility.
    // The flags follow, and one that is off adds no chip.
    EXPECT_EQ(tile.chips, (QStringList{"-", "Public", "Direct buy"}));

    MarketplaceRequestRecord request;
    request.categoryName = "Groceries";
    request.urgency = "high";
    request.isNegotiable = false;
    request.isQuoteRequested = true;
    request.desiredLocationText = "Zomba";
    request.productName = "Rice";
    request.quantityRequested = 60;
    request.unitCode = "bag";
    const MarketplaceTile wanted = marketplaceRequestTile(t, FormatContext{}, request);
    // A request shows its urgency where a listing shows its visibility.
    EXPECT_EQ(wanted.chips, (QStringList{"Groceries", "High", "Quote needed"}));
    EXPECT_EQ(wanted.line, QStringLiteral("Rice \u2022 60 bag \u2022 Zomba"));
    // Unlike a listing, a request given no price leaves the tile's price unset instead of showing
    // a text.
    EXPECT_FALSE(wanted.price);
}

TEST(MarketplaceFormsTest, NumbersReadOnlyAsFiniteDecimals) {
    // Blanks around the number are ignored, and a sign, an exponent or a missing leading zero is
    // accepted. "1e999" is well formed but too large for a double, so it is refused instead of
    // becoming infinity. A grouping comma is refused too.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12", 12.0},
        {"-3", -3.0},
        {"2.5", 2.5},
        {".5", 0.5},
        {"1e3", 1000.0},
        {" 7 ", 7.0},
        {"1..2", std::nullopt},
        {"", std::nullopt},
        {"1e999", std::nullopt},
        {"abc", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(marketplaceReadDecimal(QString::fromLatin1(text)), value) << text;
    }
    // Whole numbers keep one decimal, so 5 is "5.0", and 0.1 is written without the digits of its
    // binary rounding.
    EXPECT_EQ(marketplaceNumberText(5), "5.0");
    EXPECT_EQ(marketplaceNumberText(15.5), "15.5");
    EXPECT_EQ(marketplaceNumberText(0.1), "0.1");
}

TEST(MarketplaceFormsTest, AnUntouchedNewListingIsAFreeformActivePublicNegotiableOne) {
    // A null record means a new listing. The currency passed to toInput is the one that ends up in
    // the payload, since there is no stored record to take it from.
    const MarketplaceListingForm form = MarketplaceListingForm::of(nullptr);
    const Json payload = form.toInput({}, nullptr, std::string("MWK")).toPayload();
    EXPECT_EQ(payload["source_type"], "freeform");
    EXPECT_EQ(payload["quantity_available"], 1.0);
    EXPECT_TRUE(payload["price_amount"].is_null());
    EXPECT_EQ(payload["status"], "active");
    EXPECT_EQ(payload["visibility"], "public");
    EXPECT_EQ(payload["is_direct_purchase_enabled"], false);
    EXPECT_EQ(payload["is_negotiable"], true);
    EXPECT_TRUE(payload["description"].is_null());
    EXPECT_TRUE(payload["store_product_id"].is_null());
    EXPECT_EQ(payload["currency_code"], "MWK");
}

TEST(MarketplaceFormsTest, NumbersThatDoNotReadKeepSaveBack) {
    MarketplaceListingForm listing;
    // The check is about reading, not range: "-3" passes because it is a number. An empty quantity
    // does not pass.
    const std::pair<const char*, bool> quantities[] = {
        {"1", true}, {"1..2", false}, {"", false}, {"-3", true}};
    for (const auto& [quantity, read] : quantities) {
        listing.quantity = QString::fromLatin1(quantity);
        EXPECT_EQ(listing.numbersRead(), read) << quantity;
    }
    listing.quantity = "1";
    // The price is optional, so an empty text passes. Text that is there must still read as a
    // finite number.
    listing.price = "";
    EXPECT_TRUE(listing.numbersRead());
    listing.price = "1e999";
    EXPECT_FALSE(listing.numbersRead());
    MarketplaceRequestForm request;
    request.targetPrice = "9.9.9";
    EXPECT_FALSE(request.numbersRead());
}

TEST(MarketplaceFormsTest, ARangePricedListingShowsItsMinimumAndSendsItAsTheAmount) {
    MarketplaceListingRecord listing;
    listing.id = "lst-1";
    listing.priceMinAmount = 10;
    listing.priceMaxAmount = 20;
    listing.quantityAvailable = 5;
    // The form has a single price field, and a listing without a plain amount fills it with the
    // minimum. Saving then sends 10 as the amount and null for both ends of the range, so the
    // maximum of 20 is not carried over.
    const MarketplaceListingForm form = MarketplaceListingForm::of(&listing);
    EXPECT_EQ(form.price, "10.0");
    EXPECT_EQ(form.quantity, "5.0");
    const Json payload = form.toInput({}, &listing, std::nullopt).toPayload();
    EXPECT_EQ(payload["price_amount"], 10.0);
    EXPECT_TRUE(payload["price_min_amount"].is_null());
    EXPECT_TRUE(payload["price_max_amount"].is_null());
}

// Builds a product whose units the caller decides. The blanks around the subcategory are there to
// be trimmed, and 9950 minor units must come out as "99.50".
PosProduct product(const char* id, std::optional<std::string> sale, std::optional<std::string> base,
                   std::optional<std::string> purchase) {
    PosProduct p;
    p.id = id;
    p.name = "Sugar 1 kg";
    p.priceMinor = 9950;
    p.saleUnitCode = std::move(sale);
    p.baseUnitCode = std::move(base);
    p.purchaseUnitCode = std::move(purchase);
    p.subcategoryName = "  Sweeteners ";
    p.description = "White sugar";
    p.sku = "SUG-1";
    p.centralCatalogItemId = "cc-9";
    return p;
}

TEST(MarketplaceFormsTest, UnitsComeFromTheProductElseTheRecord) {
    struct Case {
        const char* name;
        std::optional<std::string> sale, base, purchase;
        bool withProduct;
        std::string listingUnit, requestUnit;
    };
    // A listing tries the sale unit and then the base unit. A request tries the purchase unit
    // first and takes the sale unit before the base unit: with "pc", "kg" and no purchase unit it
    // gets "pc". Without a chosen product both keep the record's unit.
    const Case cases[] = {
        {"every unit", "pc", "kg", "box", true, "pc", "box"},
        {"no sale unit", std::nullopt, "kg", "box", true, "kg", "box"},
        {"no purchase unit", "pc", "kg", std::nullopt, true, "pc", "pc"},
        {"no product", std::nullopt, std::nullopt, std::nullopt, false, "bag", "crate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The product is in the catalogue in every case, so the last case shows that being there
        // is not enough: it has to be chosen.
        const std::vector<PosProduct> catalogue{product("p1", c.sale, c.base, c.purchase)};
        MarketplaceListingRecord listing;
        listing.unitCode = "bag";
        MarketplaceListingForm listingForm = MarketplaceListingForm::of(&listing);
        MarketplaceRequestRecord request;
        request.unitCode = "crate";
        MarketplaceRequestForm requestForm = MarketplaceRequestForm::of(&request);
        if (c.withProduct) {
            listingForm.chooseProduct(catalogue, std::string("p1"));
            requestForm.chooseProduct(catalogue, std::string("p1"));
        }
        EXPECT_EQ(listingForm.toInput(catalogue, &listing, std::nullopt).unitCode, c.listingUnit);
        EXPECT_EQ(requestForm.toInput(catalogue, &request, std::nullopt).unitCode, c.requestUnit);
    }
}

TEST(MarketplaceFormsTest, AChosenProductFillsTheFieldsAndTheFreeformChoiceKeepsThem) {
    const std::vector<PosProduct> catalogue{product("p1", "pc", std::nullopt, std::nullopt)};
    MarketplaceListingForm form;
    form.chooseProduct(catalogue, std::string("p1"));
    EXPECT_EQ(form.title, "Sugar 1 kg");
    EXPECT_EQ(form.productName, "Sugar 1 kg");
    EXPECT_EQ(form.category, "Sweeteners");
    EXPECT_EQ(form.description, "White sugar");
    EXPECT_EQ(form.price, "99.50");
    // Choosing a product leaves the quantity alone; a new form already starts at "1".
    EXPECT_EQ(form.quantity, "1");
    MarketplaceListingInput chosen = form.toInput(catalogue, nullptr, std::nullopt);
    EXPECT_EQ(chosen.sourceType, "store_product");
    // The form is not asked for these codes; toInput looks the chosen product up in the catalogue
    // it is given.
    EXPECT_EQ(chosen.sku, "SUG-1");
    EXPECT_EQ(chosen.centralCatalogItemId, "cc-9");

    // No id means freeform. The texts stay as a starting point, but the product id and its codes
    // must go, or the listing would still point to the product.
    form.chooseProduct(catalogue, std::nullopt);
    EXPECT_EQ(form.title, "Sugar 1 kg");
    const MarketplaceListingInput freeform = form.toInput(catalogue, nullptr, std::nullopt);
    EXPECT_EQ(freeform.sourceType, "freeform");
    EXPECT_EQ(freeform.storeProductId, std::nullopt);
    EXPECT_EQ(freeform.sku, std::nullopt);

    // A stored id that the catalogue no longer holds is sent back unchanged, without codes.
    MarketplaceListingRecord stored;
    stored.storeProductId = "gone";
    const MarketplaceListingInput kept =
        MarketplaceListingForm::of(&stored).toInput(catalogue, &stored, std::nullopt);
    EXPECT_EQ(kept.sourceType, "store_product");
    EXPECT_EQ(kept.storeProductId, "gone");
    EXPECT_EQ(kept.centralCatalogItemId, std::nullopt);

    MarketplaceRequestForm request;
    request.chooseProduct(catalogue, std::string("p1"));
    EXPECT_EQ(request.title, "Sugar 1 kg");
    // A request takes the title but not the price or description, since those are the shop's own
    // selling details and not what it wants to buy.
    EXPECT_EQ(request.targetPrice, "");
    EXPECT_EQ(request.description, "");
}

}  // namespace
}  // namespace nelvo
