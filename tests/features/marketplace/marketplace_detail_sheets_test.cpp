/*
 * Tests the sheets that show one listing, request, offer, order or merchant and the actions each
 * offers. The listing, request, offer and order sheets open from a row the page already has and
 * then read a fresh copy; a merchant is read before its sheet appears. Tests exploit this by
 * giving the row and the service different data, or by making the route slow or failing. An action
 * may open an editor or dialog above the sheet, or replace the sheet by a conversation or another
 * record, so most tests also check which sheets remain.
 */
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/insight_chip.h"
#include "features/marketplace/presentation/pages/marketplace_item_editor.h"
#include "features/marketplace/presentation/sheets/marketplace_conversation_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_detail_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_trade_sheets.h"

#include "marketplace_sheets_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace nelvo {
namespace {

using test::runTask;

// Finds sheets by object name, because several kinds can be open at once and share one class.
class MarketplaceDetailSheetsTest : public test::MarketplaceSheetsTest {
protected:
    MarketplaceDetailSheet* sheet(const char* name) const { return shown<MarketplaceDetailSheet>(name); }
    // The sheet once its fresh copy is shown.
    MarketplaceDetailSheet* shownRecord(const char* name) const {
        // The pointer is looked up again at each poll. After a timeout it may be null or a sheet
        // that is still loading, so it needs a check before use.
        MarketplaceDetailSheet* found = nullptr;
        EXPECT_TRUE(test::waitUntil([&] { return (found = sheet(name)) && found->shownForm() == "record"; }));
        return found;
    }
    // Returns the text of every label with that name, so comparing with a one-item list also
    // proves that there is no second one.
    QStringList labelTexts(QWidget* in, const char* name) const {
        QStringList out;
        for (const QLabel* label : in->findChildren<QLabel*>(QString::fromLatin1(name))) {
            out << label->text();
        }
        return out;
    }
    void closeSheets() {
        // The search returns a list of its own, so closing a sheet does not disturb the loop.
        for (MarketplaceDetailSheet* open : page->findChildren<MarketplaceDetailSheet*>()) {
            open->reject();
        }
        // Closed sheets disappear a little later; without the wait the next lookup by name could
        // find the old one.
        ASSERT_EVENTUALLY(page->findChildren<MarketplaceDetailSheet*>().isEmpty());
    }
};

TEST_F(MarketplaceDetailSheetsTest, AListingShowsItsFreshCopyAndTheActionsItsUserMayTake) {
    tenant()["listings"][1]["description"] = nullptr;
    tenant()["listings"][1]["category_name"] = nullptr;
    // With no exact price the upper bound of 31000 has to supply the price line, and the missing
    // description and category must not leave the description line blank.
    tenant()["listings"][1]["price_amount"] = nullptr;
    tenant()["listings"][1]["price_max_amount"] = 31000;
    open();
    // The copy from the list is older than the service's.
    MarketplaceListingRecord listed = seeded<MarketplaceListingRecord>("listings", 1);
    // Only the row carries the old title; the service still has the right one, so the headline
    // tells which copy is shown.
    listed.title = "Old title";
    start(page->openListing, listed);
    MarketplaceDetailSheet* shown = shownRecord("marketplaceListingSheet");
    ASSERT_NE(shown, nullptr);
    // Counts one read for the single listing, the fresh copy.
    EXPECT_EQ(service.requestsTo("GET", "/marketplace/listings/lst-lil-1").size(), 1u);
    EXPECT_EQ(shown->headline()->text(), "Maize flour, bulk");
    EXPECT_EQ(labelTexts(shown, "marketplaceDetailDescription"), QStringList{"Maize flour"});
    EXPECT_EQ(labelTexts(shown, "marketplaceDetailPrice"), QStringList{"MWK 31,000"});
    // The list is compared in order and as a whole, so it also proves that no edit action appears
    // on another shop's listing.
    EXPECT_EQ(shown->actionNames(),
              (QStringList{"marketplaceSendOffer", "marketplaceMessage", "marketplaceDirectBuy"}));
}

TEST_F(MarketplaceDetailSheetsTest, EditShowsOnlyOnTheOwnRecordsOfAUserWhoMayManageThem) {
    struct Case {
        const char* what;
        std::vector<std::string> codes;
        bool offer, editOwn;
    };
    // The single operate permission covers offers and editing. The two manage permissions allow
    // editing without offers, and reading alone allows neither. The last case must allow editing,
    // because the steps after the loop still run with its permissions.
    const Case cases[] = {
        {"operate", {"tenant.market.operate"}, true, true},
        {"read only", {"tenant.marketplace.read"}, false, false},
        {"listings and requests",
         {"tenant.marketplace.read", "tenant.marketplace.listings.manage",
          "tenant.marketplace.requests.manage"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        permissions = c.codes;
        // The session has to be read again to pick up the new codes, and the page is rebuilt
        // because it was opened under the previous ones.
        container.invalidate(signedInSessionProvider);
        page.reset();
        open();
        // In both lists entry 0 belongs to the shop and entry 1 to another one.
        for (const auto& [list, own, other] : std::vector<std::tuple<const char*, std::size_t, std::size_t>>{
                 {"listings", 0, 1}, {"requests", 0, 1}}) {
            const bool listing = std::string(list) == "listings";
            const char* name = listing ? "marketplaceListingSheet" : "marketplaceRequestSheet";
            for (const auto& [at, mine] : {std::pair{own, true}, std::pair{other, false}}) {
                if (listing) {
                    start(page->openListing, seeded<MarketplaceListingRecord>(list, at));
                } else {
                    start(page->openRequest, seeded<MarketplaceRequestRecord>(list, at));
                }
                MarketplaceDetailSheet* shown = shownRecord(name);
                ASSERT_NE(shown, nullptr);
                // Needs both ownership and permission: the operate case shows it at entry 0 and
                // not at entry 1, the read-only case at neither.
                EXPECT_EQ(shown->action("marketplaceEdit") != nullptr, mine && c.editOwn)
                    << list << " " << at;
                // Offers depend on the permission alone, so the action also appears on the shop's
                // own records.
                EXPECT_EQ(shown->action("marketplaceSendOffer") != nullptr, c.offer) << list << " " << at;
                // Messaging is there in all cases, with the read permission alone too.
                EXPECT_NE(shown->action("marketplaceMessage"), nullptr);
                closeSheets();
            }
        }
    }
    // "Edit" opens the editor on the fresh copy, above the sheet.
    start(page->openListing, seeded<MarketplaceListingRecord>("listings", 0));
    shownRecord("marketplaceListingSheet")->action("marketplaceEdit")->click();
    ASSERT_EVENTUALLY(page->findChild<MarketplaceItemEditor*>() != nullptr);
    // The editor must be filled from the record, not opened blank as for a new listing.
    EXPECT_EQ(page->findChild<MarketplaceItemEditor*>()->titleField()->editor()->text(), "Sugar 50 kg bags");
    EXPECT_NE(sheet("marketplaceListingSheet"), nullptr);
}

TEST_F(MarketplaceDetailSheetsTest, DirectBuyShowsOnlyWhenTheListedAndTheFreshCopyBothAllowIt) {
    open();
    // The agreeing pair is the only one that may show the action; the two mixed pairs prove that
    // neither copy decides alone.
    for (const auto& [listed, fresh] :
         {std::pair{true, true}, std::pair{true, false}, std::pair{false, true}}) {
        tenant()["listings"][1]["is_direct_purchase_enabled"] = fresh;
        // Seeded after the service's data was changed, so the row starts out equal to it and the
        // next line sets only the listed side.
        MarketplaceListingRecord row = seeded<MarketplaceListingRecord>("listings", 1);
        row.isDirectPurchaseEnabled = listed;
        start(page->openListing, row);
        MarketplaceDetailSheet* shown = shownRecord("marketplaceListingSheet");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->action("marketplaceDirectBuy") != nullptr, listed && fresh) << listed << fresh;
        if (listed && fresh) {
            shown->action("marketplaceDirectBuy")->click();
            // The local variable hides the fixture's function of the same name, hence the explicit
            // this.
            ASSERT_EVENTUALLY(this->shown<MarketplaceDirectBuyDialog>() != nullptr);
            // The dialog opens above the sheet, which stays.
            EXPECT_NE(sheet("marketplaceListingSheet"), nullptr);
            this->shown<MarketplaceDirectBuyDialog>()->cancelButton()->click();
            ASSERT_EVENTUALLY(this->shown<MarketplaceDirectBuyDialog>() == nullptr);
        }
        closeSheets();
    }
}

TEST_F(MarketplaceDetailSheetsTest, AFreshReadThatFailsShowsItsSentenceInsteadOfTheSpinner) {
    open();
    // Held back before it fails, so that the loading form can be seen first.
    delay("listing", 300);
    fail("listing", 500);
    start(page->openListing, seeded<MarketplaceListingRecord>("listings", 1));
    ASSERT_EVENTUALLY(sheet("marketplaceListingSheet") != nullptr);
    EXPECT_EQ(sheet("marketplaceListingSheet")->shownForm(), "loading");
    ASSERT_EVENTUALLY(sheet("marketplaceListingSheet")->shownForm() == "error");
    EXPECT_FALSE(sheet("marketplaceListingSheet")->errorText()->text().isEmpty());
    // Without a record there is nothing to act on, so no action is offered.
    EXPECT_TRUE(sheet("marketplaceListingSheet")->actionNames().isEmpty());
    closeSheets();
    // These sheets are left open one above the other, because the last check compares the texts of
    // two of them.
    for (const char* route : {"request", "offer", "order"}) {
        fail(route, 500);
    }
    start(page->openRequest, seeded<MarketplaceRequestRecord>("requests", 0));
    ASSERT_EVENTUALLY(sheet("marketplaceRequestSheet") &&
                      sheet("marketplaceRequestSheet")->shownForm() == "error");
    start(page->openOffer, seeded<MarketplaceOfferRecord>("offers", 0));
    ASSERT_EVENTUALLY(sheet("marketplaceOfferSheet") &&
                      sheet("marketplaceOfferSheet")->shownForm() == "error");
    start(page->openOrder, seeded<MarketplaceOrderRecord>("orders", 0));
    ASSERT_EVENTUALLY(sheet("marketplaceOrderSheet") &&
                      sheet("marketplaceOrderSheet")->shownForm() == "error");
    EXPECT_EQ(sheet("marketplaceOrderSheet")->errorText()->text(),
              sheet("marketplaceOfferSheet")->errorText()->text());
}

TEST_F(MarketplaceDetailSheetsTest, AnOfferOffersRespondOnlyWhenPendingAndAddressedToTheShop) {
    // A copy, not a reference: adding to the array below may move its elements.
    Json sentByMe = tenant()["offers"][0];
    sentByMe["id"] = "off-mine";
    sentByMe["source_profile_id"] = "mp-acme";
    sentByMe["target_profile_id"] = "mp-lilongwe";
    sentByMe["notes"] = "";
    // The cases address this entry as number 1, so the seed must hold exactly one offer before it.
    tenant()["offers"].push_back(sentByMe);
    open();
    struct Case {
        std::size_t at;
        const char* status;
        bool respond;
    };
    // The middle case fails on the status, the last on the direction. The last offer is pending
    // but goes from the shop to another, so the answer is not the shop's to give.
    for (const Case& c : {Case{0, "pending", true}, Case{0, "accepted", false}, Case{1, "pending", false}}) {
        tenant()["offers"][c.at]["status"] = c.status;
        start(page->openOffer, seeded<MarketplaceOfferRecord>("offers", c.at));
        MarketplaceDetailSheet* shown = shownRecord("marketplaceOfferSheet");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->action("marketplaceRespond") != nullptr, c.respond) << c.at << c.status;
        EXPECT_NE(shown->action("marketplaceConversation"), nullptr);
        // No order is attached to these offers, so there is none to open.
        EXPECT_EQ(shown->action("marketplaceOrder"), nullptr);
        // Blank notes leave out the label altogether rather than showing an empty one.
        EXPECT_EQ(labelTexts(shown, "marketplaceDetailNotes").size(), c.at == 0 ? 1 : 0);
        EXPECT_EQ(labelTexts(shown, "marketplaceDetailTerms"), QStringList{"60 bag \u2022 MWK 31,000"});
        closeSheets();
    }
}

TEST_F(MarketplaceDetailSheetsTest, ARecordThatCarriesItsThreadOpensItWithoutAskingTheService) {
    // The offer brings its thread and its order along, so both actions have their target without a
    // lookup.
    tenant()["offers"][0]["thread"] = {{"id", "thr-1"}, {"context_type", "request"}, {"subject", "Rice"}};
    tenant()["offers"][0]["order"] = tenant()["orders"][0];
    open();
    start(page->openOffer, seeded<MarketplaceOfferRecord>("offers", 0));
    shownRecord("marketplaceOfferSheet")->action("marketplaceConversation")->click();
    ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() != nullptr);
    EXPECT_EQ(shown<MarketplaceConversationSheet>()->threadId(), "thr-1");
    // No thread was requested from the service, so the id came from the record.
    EXPECT_TRUE(service.requestsTo("POST", "/marketplace/threads").empty());
    // The detail sheet that asked has closed.
    ASSERT_EVENTUALLY(sheet("marketplaceOfferSheet") == nullptr);
    shown<MarketplaceConversationSheet>()->reject();
    // Waited for, so that the second half starts with no conversation open.
    ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() == nullptr);

    // "Order" closes the offer's sheet and opens the order's.
    start(page->openOffer, seeded<MarketplaceOfferRecord>("offers", 0));
    shownRecord("marketplaceOfferSheet")->action("marketplaceOrder")->click();
    ASSERT_NE(shownRecord("marketplaceOrderSheet"), nullptr);
    // Checked without waiting: the offer's sheet has to be gone by the time the order's shows its
    // record.
    EXPECT_EQ(sheet("marketplaceOfferSheet"), nullptr);
    EXPECT_EQ(shownRecord("marketplaceOrderSheet")->headline()->text(), "MKT-0001");
    EXPECT_EQ(labelTexts(sheet("marketplaceOrderSheet"), "marketplaceDetailTotal"),
              QStringList{"MWK 90,000"});
}

TEST_F(MarketplaceDetailSheetsTest, AConversationActionAsksTheServiceAndClosesOnlyTheSheetThatAsked) {
    open();
    start(page->openListing, seeded<MarketplaceListingRecord>("listings", 2));
    shownRecord("marketplaceListingSheet")->action("marketplaceMessage")->click();
    ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() != nullptr);
    // This listing carries no thread, so the service is asked for one, with the listing's id as
    // the whole body.
    EXPECT_EQ(sent("POST", "/marketplace/threads"), (std::vector<Json>{Json{{"listing_id", "lst-zom-1"}}}));
    EXPECT_EQ(sheet("marketplaceListingSheet"), nullptr);
    shown<MarketplaceConversationSheet>()->reject();
    ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() == nullptr);

    // The user closes the sheet before the thread is found: nothing else closes, the conversation opens.
    delay("thread_resolve", 300);
    start(page->openRequest, seeded<MarketplaceRequestRecord>("requests", 1));
    // Kept as a pointer because the order's sheet is opened next, and the action must be clicked
    // on the sheet below it.
    MarketplaceDetailSheet* request = shownRecord("marketplaceRequestSheet");
    start(page->openOrder, seeded<MarketplaceOrderRecord>("orders", 0));
    ASSERT_NE(shownRecord("marketplaceOrderSheet"), nullptr);
    request->action("marketplaceMessage")->click();
    // Closed while the answer is still 300 ms away. Code that then closed the topmost sheet,
    // instead of the one that asked, would take the order's sheet with it.
    request->reject();
    ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() != nullptr);
    EXPECT_NE(sheet("marketplaceOrderSheet"), nullptr);

    // A thread that cannot be found leaves the sheet open and says so.
    shown<MarketplaceConversationSheet>()->reject();
    fail("thread_resolve", 503);
    // Counted just before the click, so the new toast belongs to this action.
    const qsizetype before = toasts.entries().size();
    sheet("marketplaceOrderSheet")->action("marketplaceOpenConversation")->click();
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), before + 1);
    EXPECT_EQ(toasts.entries().last().type, NotificationType::error);
    EXPECT_NE(sheet("marketplaceOrderSheet"), nullptr);
    // The failed lookup must not open a conversation without a thread.
    EXPECT_EQ(shown<MarketplaceConversationSheet>(), nullptr);
}

TEST_F(MarketplaceDetailSheetsTest, AMerchantOpensOnceReadAndAFailedReadSaysSo) {
    // Some members are removed and others set to null; both have to count as absent.
    Json& zomba = tenant()["merchants"][2];
    zomba.erase("business_type");
    zomba.erase("sales_model");
    zomba.erase("listings_count");
    zomba["requests_count"] = nullptr;
    zomba["city"] = nullptr;
    open();
    start(page->showMerchantProfile, seeded<MarketplaceMerchantProfileRecord>("merchants", 2));
    MarketplaceDetailSheet* shown = shownRecord("marketplaceMerchantSheet");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->headline()->text(), "Zomba Growers");
    QStringList chips;
    for (const InsightChip* chip : shown->findChildren<InsightChip*>("marketplaceInfoChip")) {
        chips << chip->label();
    }
    // The three absent texts show as "Retailer", "Mixed" and "-", so each chip keeps its place.
    EXPECT_EQ(chips, (QStringList{"Zomba Market", "Retailer", "Mixed", "-"}));
    // One count is missing and the other null; both read as 0.
    EXPECT_EQ(labelTexts(shown, "marketplaceTileValue"), (QStringList{"0", "0"}));
    EXPECT_TRUE(shown->actionNames().isEmpty());
    closeSheets();

    // With no sheet open yet there is no place for an error text, so the failure is told by a
    // toast and no sheet appears.
    fail("merchant", 503);
    start(page->showMerchantProfile, seeded<MarketplaceMerchantProfileRecord>("merchants", 1));
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), 1);
    EXPECT_EQ(toasts.entries().front().type, NotificationType::error);
    EXPECT_EQ(toasts.entries().front().title, "Marketplace");
    EXPECT_EQ(sheet("marketplaceMerchantSheet"), nullptr);
}

}  // namespace
}  // namespace nelvo
