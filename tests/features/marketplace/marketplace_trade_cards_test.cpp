/*
 * Checks the plain functions that turn marketplace records into what the page shows: cards,
 * conversation rows, labels and icon names, and the form behind the merchant profile. Records are
 * filled by hand and passed in directly, so no page, service or event loop takes part. Most tests
 * walk a table of cases and name the current one with a trace. Fields a test leaves unset keep the
 * record's defaults, and several expectations rest on those defaults.
 */
#include "features/marketplace/presentation/pages/marketplace_trade_cards.h"
#include "core/format/format_context.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/marketplace/presentation/pages/marketplace_profile_form.h"
#include "l10n/app_localizations.h"

#include "app_texts.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

FormatContext englishFormat() {
    return FormatContext{};
}

// The id is the same for every offer, since the tests here tell offers apart only by their
// profiles and status.
MarketplaceOfferRecord offer(std::string source, std::string target, std::string status) {
    MarketplaceOfferRecord o;
    o.id = "off";
    o.sourceProfileId = std::move(source);
    o.targetProfileId = std::move(target);
    o.status = std::move(status);
    return o;
}

TEST(MarketplaceTradeCardsTest, OnlyAPendingOfferAddressedToTheOwnProfileCanBeAnsweredByAnOfferManager) {
    struct Case {
        const char* name;
        MarketplaceOfferRecord offer;
        std::optional<std::string> mine;
        bool mayManage;
        bool respond;
    };
    // All conditions must hold at once: the exact lower-case status pending, a known own profile
    // equal to the target, and the right to manage offers. Two empty ids are equal as text but
    // still do not count as a match, so an offer without a target is not taken for one's own.
    const Case cases[] = {
        {"received and pending", offer("mp-lil", "mp-acme", "pending"), "mp-acme", true, true},
        {"sent by the own profile", offer("mp-acme", "mp-lil", "pending"), "mp-acme", true, false},
        {"countered", offer("mp-lil", "mp-acme", "countered"), "mp-acme", true, false},
        {"accepted", offer("mp-lil", "mp-acme", "accepted"), "mp-acme", true, false},
        {"status in capitals", offer("mp-lil", "mp-acme", "Pending"), "mp-acme", true, false},
        {"own profile unknown", offer("mp-lil", "mp-acme", "pending"), std::nullopt, true, false},
        {"own profile without an id", offer("mp-lil", "", "pending"), "", true, false},
        {"no right to manage offers", offer("mp-lil", "mp-acme", "pending"), "mp-acme", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(marketplaceOfferMayRespond(c.offer, c.mine, c.mayManage), c.respond);
        // The card is given the expected answer and not the one computed above, so a mistake in
        // the rule does not also show up as a mistake in the buttons.
        const MarketplaceCard card =
            marketplaceOfferCard(test::appTexts("en"), englishFormat(), c.offer, c.respond);
        QStringList buttons;
        for (const MarketplaceCardButton& button : card.buttons) {
            buttons << button.label;
        }
        // Details is present either way and comes first; the flag only adds Respond after it.
        EXPECT_EQ(buttons, c.respond ? QStringList({"Details", "Respond"}) : QStringList{"Details"});
    }
}

TEST(MarketplaceTradeCardsTest, AnOfferCardShowsQuantityUnitAndPriceInItsCurrency) {
    MarketplaceOfferRecord o = offer("mp-lil", "mp-acme", "pending");
    o.title = "Rice wanted weekly";
    o.offeredQuantity = 1500;
    o.unitCode = "bag";
    o.offeredPriceAmount = 31000;
    o.currencyCode = "MWK";
    const MarketplaceCard card = marketplaceOfferCard(test::appTexts("en"), englishFormat(), o, false);
    EXPECT_EQ(card.title, "Rice wanted weekly");
    EXPECT_EQ(card.status, "Pending");
    // The quantity is shortened, 1500 becoming 1.5K, while the price is written out with grouping,
    // 31000 becoming MWK 31,000. Both share one line, joined by a bullet.
    EXPECT_EQ(card.lines, QStringList{QString::fromUtf8("1.5K bag \u2022 MWK 31,000")});
}

TEST(MarketplaceTradeCardsTest, ConversationBadgesCapAtNineAndOnlyClosedThreadsCarryThePill) {
    // 9 is the last count shown exactly and 10 the first shown as 9+. Zero and a negative count
    // give no badge at all, which differs from an empty text.
    const std::pair<std::int64_t, std::optional<QString>> counts[] = {
        {0, std::nullopt}, {-1, std::nullopt}, {1, "1"}, {3, "3"}, {9, "9"}, {10, "9+"}, {250, "9+"}};
    for (const auto& [count, badge] : counts) {
        SCOPED_TRACE(count);
        EXPECT_EQ(marketplaceThreadBadgeText(count), badge);
        MarketplaceThreadRecord thread;
        thread.unreadCount = count;
        const MarketplaceThreadRow row = marketplaceThreadRow(test::appTexts("en"), englishFormat(), thread);
        EXPECT_EQ(row.badge, badge);
        // The row's unread flag must agree with its badge: a count of -1 leaves both off, 1 turns
        // both on.
        EXPECT_EQ(row.unread, count > 0);
    }
    // The match is exact and case-sensitive, so Closed and archived are treated like an open
    // thread.
    for (const auto& [status, pill] : std::vector<std::pair<std::string, bool>>{
             {"closed", true}, {"open", false}, {"Closed", false}, {"archived", false}, {"", false}}) {
        SCOPED_TRACE(status);
        MarketplaceThreadRecord thread;
        thread.status = status;
        EXPECT_EQ(marketplaceThreadRow(test::appTexts("en"), englishFormat(), thread).closed, pill);
    }
}

TEST(MarketplaceTradeCardsTest, AThreadIsTitledByItsSubjectElseTheOtherMerchant) {
    MarketplaceMerchantProfileRecord initiator;
    initiator.displayName = "Lilongwe Wholesale";
    struct Case {
        std::optional<std::string> subject;
        std::optional<MarketplaceMerchantProfileRecord> initiator;
        QString title;
    };
    // An empty subject counts as a missing one, so the second and third case both fall through to
    // the initiator's display name. With neither, the title is empty and no placeholder takes its
    // place.
    const Case cases[] = {
        {"Rice wanted weekly", initiator, "Rice wanted weekly"},
        {"", initiator, "Lilongwe Wholesale"},
        {std::nullopt, initiator, "Lilongwe Wholesale"},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        MarketplaceThreadRecord thread;
        thread.subject = c.subject;
        thread.initiatorProfile = c.initiator;
        const MarketplaceThreadRow row = marketplaceThreadRow(test::appTexts("en"), englishFormat(), thread);
        EXPECT_EQ(row.title, c.title);
        // No last message or time is set on the thread, and the row shows a dash for each, unlike
        // the title, which may stay empty.
        EXPECT_EQ(row.preview, "-");
        EXPECT_EQ(row.date, "-");
    }
}

TEST(MarketplaceTradeCardsTest, EveryKnownContextHasItsOwnIconAndOthersTheGeneralOne) {
    QStringList icons;
    for (const char* context : {"listing", "request", "offer", "order", "merchant", "message"}) {
        icons << marketplaceContextIconName(context);
    }
    // Six names that are still six after duplicates are dropped means that no two contexts share
    // an icon.
    icons.removeDuplicates();
    EXPECT_EQ(icons.size(), 6);
    // An unknown context such as barter gets the icon of message, which therefore doubles as the
    // general one. Names are case-sensitive: Listing is as unknown as an empty text.
    EXPECT_EQ(marketplaceContextIconName("message"), marketplaceContextIconName("barter"));
    EXPECT_EQ(marketplaceContextIconName("Listing"), marketplaceContextIconName(""));
}

TEST(MarketplaceTradeCardsTest, AMerchantCardJoinsWhatItHasOfStoreAndPlace) {
    struct Case {
        const char* name;
        std::string store;
        std::optional<std::string> city;
        QString line;
    };
    // The bullet appears only between two present parts. With neither store nor city the card
    // still carries one line, an empty one, so the list of lines has one entry and not none.
    const Case cases[] = {
        {"both", "Zomba Market", "Zomba", QString::fromUtf8("Zomba Market \u2022 Zomba")},
        {"only a city", "", "Zomba", "Zomba"},
        {"neither", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketplaceMerchantProfileRecord merchant;
        merchant.displayName = "Zomba Growers";
        merchant.storeName = c.store;
        merchant.city = c.city;
        merchant.visibility = "private";
        const MarketplaceCard card = marketplaceMerchantCard(test::appTexts("en"), merchant);
        EXPECT_EQ(card.lines, QStringList{c.line});
        // Retailer and Mixed come from the record's defaults, as only the visibility is set above.
        // The order of the chips is part of the check.
        EXPECT_EQ(card.chips, QStringList({"Retailer", "Mixed", "Private"}));
        EXPECT_TRUE(card.forward);
    }
}

TEST(MarketplaceTradeCardsTest, AnOrderCardShowsNumberTitleStatusAndTotal) {
    MarketplaceOrderRecord order;
    order.orderNumber = "MKT-0001";
    order.title = "Fresh tomatoes";
    order.status = "initiated";
    order.currencyCode = "MWK";
    order.totalAmount = 90000;
    const MarketplaceCard card = marketplaceOrderCard(test::appTexts("en"), englishFormat(), order);
    // The order number takes the title's place and the order's own title moves to the line below
    // it.
    EXPECT_EQ(card.title, "MKT-0001");
    EXPECT_EQ(card.lines, QStringList{"Fresh tomatoes"});
    EXPECT_EQ(card.status, "Initiated");
    EXPECT_TRUE(card.statusBelow);
    EXPECT_EQ(card.endText, QString::fromUtf8("MWK 90,000"));
}

TEST(MarketplaceTradeCardsTest, TheOfferDirectionsAreWords) {
    const AppLocalizations& t = test::appTexts("en");
    EXPECT_EQ(marketplaceOfferDirectionLabel(t, "all"), "All");
    EXPECT_EQ(marketplaceOfferDirectionLabel(t, "received"), "Received");
    EXPECT_EQ(marketplaceOfferDirectionLabel(t, "sent"), "Sent");
    // A direction outside the known lower-case ones is turned into words: underscores become
    // spaces and each word starts with a capital, so counter_offers reads Counter Offers.
    EXPECT_EQ(marketplaceOfferDirectionLabel(t, "Sent"), "Sent");
    EXPECT_EQ(marketplaceOfferDirectionLabel(t, "counter_offers"), "Counter Offers");
}

TEST(MarketplaceProfileFormTest, TheCategoryFocusIsCutAtCommasWithoutEmptyPieces) {
    // The text is cut at each comma, every piece is trimmed and empty pieces are dropped. The
    // first case gives "tea ", "", " sugar " and " ", of which tea and sugar remain. Blanks inside
    // a piece stay, so maize flour is one category.
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"tea ,, sugar , ", {"tea", "sugar"}},
        {"grains, , beverages ,oil", {"grains", "beverages", "oil"}},
        {"", {}},
        {" , ,", {}},
        {"maize flour", {"maize flour"}},
    };
    for (const auto& [typed, sent] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(marketplaceSplitCategoryFocus(typed), sent);
    }
}

TEST(MarketplaceProfileFormTest, AProfileOpensWithItsValuesAndNoneWithTheDefaults) {
    // A null profile means that none exists yet. The whole payload is compared, so a key that is
    // added, dropped or renamed fails here. Blank optional texts go out as null, while the display
    // name goes out as an empty text and the categories as an empty array.
    const Json none = MarketplaceProfileForm::of(nullptr).toInput().toPayload();
    EXPECT_EQ(none, (Json{{"display_name", ""},
                          {"short_description", nullptr},
                          {"business_type", "retailer"},
                          {"category_focus", Json::array()},
                          {"city", nullptr},
                          {"area", nullptr},
                          {"location_text", nullptr},
                          {"sales_model", "mixed"},
                          {"visibility", "public"},
                          {"show_contact_details", false},
                          {"is_active", true}}));

    // The business type is left unset on purpose of the later checks: the stored record's default,
    // retailer, has to pass through the form unchanged next to the values that were set.
    MarketplaceMerchantProfileRecord stored;
    stored.displayName = "Acme Stores";
    stored.categoryFocus = {"grains", "oil"};
    stored.visibility = "hidden";
    stored.salesModel = "barter";
    stored.showContactDetails = true;
    const MarketplaceProfileForm form = MarketplaceProfileForm::of(&stored);
    // Categories are held as one editable text joined with a comma and a blank. Splitting that
    // text again on the way out must return the same two entries, which the payload check below
    // confirms.
    EXPECT_EQ(form.categoryFocus, "grains, oil");
    EXPECT_EQ(form.businessType, "retailer");
    const Json sent = form.toInput().toPayload();
    EXPECT_EQ(sent["visibility"], "hidden");
    EXPECT_EQ(sent["sales_model"], "barter");
    EXPECT_EQ(sent["business_type"], "retailer");
    EXPECT_EQ(sent["category_focus"], Json::array({"grains", "oil"}));
    EXPECT_EQ(sent["show_contact_details"], true);
}

}  // namespace
}  // namespace nelvo
