/*
 * Checks two functions that turn marketplace data into what a page shows: the choices of the item
 * editor's pickers and the texts of the profile card. The picker test runs a table of stored
 * values through one call and compares whole lists, so order counts. The card tests call the view
 * function first without a profile and then with one that is changed between two calls, which
 * shows where each text falls back.
 */
#include "features/marketplace/presentation/pages/marketplace_item_editor_choices.h"
#include "features/marketplace/presentation/pages/marketplace_profile_card_view.h"
#include "l10n/app_localizations.h"

#include "app_texts.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using Values = std::vector<std::string>;

TEST(MarketplaceItemEditorChoicesTest, EachPickerOffersItsValuesAndKeepsAStoredValueOutsideThemLast) {
    struct Case {
        const char* name;
        // Chooses between the two sets: a request has urgencies and the "closed" status, a listing
        // has neither.
        bool listing;
        std::string urgency, status, visibility;
        Values urgencies, statuses, visibilities;
    };
    // The match is exact. A request stored as "Active" gets the five known statuses and then
    // "Active" as a sixth, while an empty urgency adds nothing to a listing's empty list.
    const Case cases[] = {
        {"listing",
         true,
         "",
         "active",
         "public",
         {},
         {"draft", "active", "paused", "archived"},
         {"public", "private", "hidden"}},
        {"request",
         false,
         "high",
         "closed",
         "hidden",
         {"low", "standard", "high", "urgent"},
         {"draft", "active", "paused", "closed", "archived"},
         {"public", "private", "hidden"}},
        // "closed" is a request's status only; a listing that somehow carries it keeps it.
        {"listing with a foreign status",
         true,
         "",
         "closed",
         "public",
         {},
         {"draft", "active", "paused", "archived", "closed"},
         {"public", "private", "hidden"}},
        {"request with stored values the pickers lack",
         false,
         "asap",
         "Active",
         "friends",
         {"low", "standard", "high", "urgent", "asap"},
         {"draft", "active", "paused", "closed", "archived", "Active"},
         {"public", "private", "hidden", "friends"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MarketplaceItemEditorChoices choices =
            marketplaceItemEditorChoices(c.listing, c.urgency, c.status, c.visibility);
        EXPECT_EQ(choices.urgencies, c.urgencies);
        EXPECT_EQ(choices.statuses, c.statuses);
        EXPECT_EQ(choices.visibilities, c.visibilities);
    }
}

TEST(MarketplaceProfileCardViewTest, AShopWithoutAProfileReadsAsAPublicMixedRetailerWithNoPlace) {
    const AppLocalizations& t = test::appTexts("en");
    const MarketplaceProfileCardView view = marketplaceProfileCardView(t, std::nullopt);
    EXPECT_EQ(view.name, t.marketplaceProfileTitle());
    EXPECT_EQ(view.description, QStringLiteral("-"));
    // The order is business type, sales model, visibility, place; the next test reads the chips by
    // these positions.
    EXPECT_EQ(view.chips, (QStringList{QStringLiteral("Retailer"), QStringLiteral("Mixed"),
                                       QStringLiteral("Public"), QStringLiteral("-")}));
}

TEST(MarketplaceProfileCardViewTest, TheDescriptionFallsBackToThePlaceAndTheChipsNameTheProfile) {
    const AppLocalizations& t = test::appTexts("en");
    MarketplaceMerchantProfileRecord profile;
    profile.displayName = "Loja da Dona";
    profile.businessType = "wholesaler";
    profile.salesModel = "market_seller";
    profile.visibility = "private";
    profile.area = "Baixa";
    profile.city = "Maputo";

    MarketplaceProfileCardView view = marketplaceProfileCardView(t, profile);
    EXPECT_EQ(view.name, QStringLiteral("Loja da Dona"));
    // The expected place comes from the record's own label, so the wording of area and city is not
    // fixed here. The check that it is not empty keeps the comparisons below from passing on two
    // blank texts.
    const QString place = QString::fromStdString(profile.locationLabel());
    EXPECT_FALSE(place.isEmpty());
    EXPECT_EQ(view.description, place);
    // Stops the test here on a wrong count, before the chips are read by index.
    ASSERT_EQ(view.chips.size(), 4);
    EXPECT_EQ(view.chips[1], QStringLiteral("Market seller"));
    EXPECT_EQ(view.chips[2], QStringLiteral("Private"));
    EXPECT_EQ(view.chips[3], place);

    // A short description wins over the place. With area and city both gone, the place chip falls
    // back to "-".
    profile.shortDescription = "Fresh produce daily";
    profile.area.reset();
    profile.city.reset();
    view = marketplaceProfileCardView(t, profile);
    EXPECT_EQ(view.description, QStringLiteral("Fresh produce daily"));
    EXPECT_EQ(view.chips[3], QStringLiteral("-"));
}

}  // namespace
}  // namespace nelvo
