/*
 * Drives the trade sheets and dialogs as a user would, on a real page with a test service behind
 * it. Each test opens the page, starts a flow from the page or its trading object, fills in the
 * sheet that appears and clicks its button. It then checks the request body that was sent, the
 * toasts, and what opens or is read again afterwards. The flows are asynchronous, so results are
 * awaited, and changes to the seeded data come before the step that reads them.
 */
#include "features/marketplace/presentation/sheets/marketplace_trade_sheets.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "features/marketplace/presentation/sheets/marketplace_conversation_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_detail_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_trading.h"

#include "marketplace_sheets_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace nelvo {
namespace {

using test::runTask;

class MarketplaceTradeSheetsTest : public test::MarketplaceSheetsTest {
protected:
    MarketplaceOfferComposer* composer() const { return shown<MarketplaceOfferComposer>(); }
    // Listings open in the same sheet class, so the name is needed to be sure that it is an order
    // that is showing.
    MarketplaceDetailSheet* orderSheet() const {
        return shown<MarketplaceDetailSheet>("marketplaceOrderSheet");
    }
};

TEST_F(MarketplaceTradeSheetsTest, AnOfferOnAListingWithoutAPriceStartsAtItsMinimumAndTakesItsUnit) {
    // Edited before the page opens and before the record is taken from the seed, so both see a
    // listing with a minimum and no price.
    tenant()["listings"][1]["price_amount"] = nullptr;
    tenant()["listings"][1]["price_min_amount"] = 8;
    open();
    MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
    ASSERT_NE(trading, nullptr);
    // The flow is started without waiting for its end, because the test has to work on the
    // composer while it is open.
    startGuarded(page.get(),
                 trading->showOfferComposer(seeded<MarketplaceListingRecord>("listings", 1), std::nullopt));
    ASSERT_EVENTUALLY(composer() != nullptr);
    EXPECT_EQ(composer()->priceText()->text(), "8.0");
    EXPECT_EQ(composer()->quantityText()->text(), "1");
    QTest::keyClicks(composer()->messageField(), "  Can deliver Monday.  ");
    composer()->sendButton()->click();
    ASSERT_EVENTUALLY_EQ(sent("POST", "/marketplace/offers").size(), 1u);
    const Json body = sent("POST", "/marketplace/offers").front();
    EXPECT_EQ(body["listing_id"], "lst-lil-1");
    EXPECT_EQ(body["request_id"], nullptr);
    EXPECT_EQ(body["offered_store_product_id"], nullptr);
    EXPECT_EQ(body["unit_code"], "bag");
    EXPECT_EQ(body["unit_name"], "Bag");
    // The price field's text 8.0 goes out as a number, as does the quantity, which was never
    // touched and is still 1.
    EXPECT_EQ(body["offered_price_amount"], 8.0);
    EXPECT_EQ(body["offered_quantity"], 1.0);
    EXPECT_EQ(body["notes"], "Can deliver Monday.");
    ASSERT_EVENTUALLY(toastMessages().contains("Offer submitted successfully."));
    // Checked without waiting: the composer must already be closed when the success toast is
    // there.
    EXPECT_EQ(composer(), nullptr);
    // The offers list is read again and holds the new offer.
    ASSERT_EVENTUALLY(container.read(marketplaceOffersProvider).isData() &&
                      (*container.read(marketplaceOffersProvider).valueOrNull())->size() == 2u);
}

TEST_F(MarketplaceTradeSheetsTest, AnOfferOnARequestSendsNoListingAndAChosenProductsUnit) {
    PosProduct rice;
    rice.id = "p-rice";
    rice.name = "Rice 25 kg";
    rice.saleUnitCode = "sack";
    products = {rice};
    // The catalogue may have been read with the earlier products. It is dropped and read to the
    // end before the page opens, so the picker holds the rice from the start.
    container.invalidate(productCatalogProvider);
    runTask(container.future(productCatalogProvider));
    open();
    MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
    startGuarded(page.get(),
                 trading->showOfferComposer(std::nullopt, seeded<MarketplaceRequestRecord>("requests", 1)));
    ASSERT_EVENTUALLY(composer() != nullptr);
    EXPECT_EQ(composer()->priceText()->text(), "30000.0");
    composer()->productPicker()->open();
    // With a single product in the catalogue, index 1 is that product; index 0 belongs to an entry
    // ahead of the products.
    composer()->productPicker()->choose(1);
    composer()->quantityText()->setText("25");
    composer()->sendButton()->click();
    ASSERT_EVENTUALLY_EQ(sent("POST", "/marketplace/offers").size(), 1u);
    const Json body = sent("POST", "/marketplace/offers").front();
    EXPECT_EQ(body["listing_id"], nullptr);
    EXPECT_EQ(body["request_id"], "req-lil-1");
    EXPECT_EQ(body["title"], "Cooking oil, 20 l");
    EXPECT_EQ(body["currency_code"], "MWK");
    EXPECT_EQ(body["offered_store_product_id"], "p-rice");
    EXPECT_EQ(body["unit_code"], "sack");
    // The sack comes from the product, so the request's own unit name is not sent along with it.
    EXPECT_EQ(body["unit_name"], nullptr);
    EXPECT_EQ(body["offered_quantity"], 25.0);
}

TEST_F(MarketplaceTradeSheetsTest, SendOfferWaitsForNumbersThatRead) {
    open();
    MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
    startGuarded(page.get(),
                 trading->showOfferComposer(seeded<MarketplaceListingRecord>("listings", 1), std::nullopt));
    ASSERT_EVENTUALLY(composer() != nullptr);
    // Each row is typed into the same open composer, so the button has to follow every change. The
    // last row reads and proves that the button can come back after five refusals.
    for (const auto& [quantity, price, enabled] :
         std::vector<std::tuple<QString, QString, bool>>{{"0", "8", false},
                                                         {"-2", "8", false},
                                                         {"1.2.3", "8", false},
                                                         {"3", "", false},
                                                         {"3", "1.2.3", false},
                                                         {"3", "8", true}}) {
        composer()->quantityText()->setText(quantity);
        composer()->priceText()->setText(price);
        EXPECT_EQ(composer()->sendButton()->isEnabled(), enabled)
            << quantity.toStdString() << " " << price.toStdString();
        // Asks whether the hint would show inside the composer, whatever the state of the windows
        // around it. Hint and button are opposites in every row.
        EXPECT_EQ(composer()->numberMessage()->isVisibleTo(composer()), !enabled);
    }
    // The loop ends with the button enabled, so the quantity is spoiled again before the click
    // that must send nothing.
    composer()->quantityText()->setText("0");
    composer()->sendButton()->click();
    // Gives a request that was sent by mistake time to arrive; without the wait the check for none
    // could pass too early.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("POST", "/marketplace/offers").empty());
}

TEST_F(MarketplaceTradeSheetsTest, AnOfferThatCannotReachTheServiceIsKeptAsADraftAndStillReportsTheFailure) {
    // Both of these failures must keep the offer as a draft, in contrast to the 422 further down.
    for (const int status : {0, 503}) {
        SCOPED_TRACE(status);
        page.reset();
        open();
        fail("offer_create", status);
        MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
        startGuarded(page.get(), trading->showOfferComposer(seeded<MarketplaceListingRecord>("listings", 2),
                                                            std::nullopt));
        ASSERT_EVENTUALLY(composer() != nullptr);
        // Toasts from an earlier pass are still listed, so the test waits for one more than before
        // and looks at the last entry.
        const qsizetype before = toasts.entries().size();
        composer()->sendButton()->click();
        ASSERT_EVENTUALLY_EQ(toasts.entries().size(), before + 1);
        EXPECT_EQ(toasts.entries().last().type, NotificationType::error);
        EXPECT_EQ(toasts.entries().last().title, "Marketplace");
        const std::vector<MarketplaceDraftRecord> stored = runTask(repository->drafts());
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.front().type, "offer");
        EXPECT_EQ(stored.front().title, "Fresh tomatoes");
        EXPECT_EQ(stored.front().payload["listing_id"], "lst-zom-1");
        // Drafts outlive the page. Clearing them keeps the second pass from finding the first
        // one's draft, and lets the last check of this test expect an empty list.
        for (const MarketplaceDraftRecord& draft : stored) {
            runTask(repository->deleteDraft(draft.id));
        }
    }
    // A refusal (422) is no draft.
    fail("offer_create", 422);
    // Continues on the page left open by the last pass; only the failure set for the service has
    // changed.
    MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
    startGuarded(page.get(),
                 trading->showOfferComposer(seeded<MarketplaceListingRecord>("listings", 2), std::nullopt));
    ASSERT_EVENTUALLY(composer() != nullptr);
    const qsizetype before = toasts.entries().size();
    composer()->sendButton()->click();
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), before + 1);
    // The error toast is shown here too, so the missing draft is the only difference from the
    // failures above.
    EXPECT_TRUE(runTask(repository->drafts()).empty());
}

TEST_F(MarketplaceTradeSheetsTest, AnAnswerSendsItsNoteTrimmedOrNoneAndAnAcceptedOneOpensItsOrder) {
    struct Case {
        const char* what;
        bool accept;
        QString note;
        Json body;
    };
    // The body is compared as a whole: a note that is empty or only blanks must leave the
    // response_note key out altogether, not send it empty.
    const Case cases[] = {
        {"rejected, no note", false, "", Json{{"decision", "rejected"}}},
        {"rejected, blanks", false, "  \n ", Json{{"decision", "rejected"}}},
        {"accepted", true, "  ok  ", Json{{"decision", "accepted"}, {"response_note", "ok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every pass answers the same offer, so it is put back to pending and loses any order
        // before the page is opened again.
        tenant()["offers"][0]["status"] = "pending";
        tenant()["offers"][0].erase("order");
        page.reset();
        open();
        start(page->respondToOffer, seeded<MarketplaceOfferRecord>("offers", 0));
        MarketplaceRespondDialog* dialog = nullptr;
        // The assignment sits inside the awaited condition, so the pointer is looked up anew on
        // each try and holds the dialog once the wait succeeds.
        ASSERT_EVENTUALLY((dialog = shown<MarketplaceRespondDialog>()) != nullptr);
        EXPECT_EQ(dialog->decision(), "accepted");
        if (!c.accept) {
            // Accepted is preselected, so only a rejection needs the picker; its second entry is
            // the rejection.
            dialog->decisionPicker()->open();
            dialog->decisionPicker()->choose(1);
            EXPECT_EQ(dialog->decision(), "rejected");
        }
        dialog->noteField()->insertPlainText(c.note);
        dialog->confirmButton()->click();
        ASSERT_EVENTUALLY_EQ(sent("POST", "/marketplace/offers/off-1/respond").size(), 1u);
        EXPECT_EQ(sent("POST", "/marketplace/offers/off-1/respond").front(), c.body);
        ASSERT_EVENTUALLY(toastMessages().contains("Offer updated successfully."));
        if (c.accept) {
            // Accepting leads on to the order without another click. The sheet appears before its
            // record is loaded, so the headline is read only after the second wait.
            ASSERT_EVENTUALLY(orderSheet() != nullptr);
            ASSERT_EVENTUALLY(orderSheet()->shownForm() == "record");
            EXPECT_TRUE(orderSheet()->headline()->text().startsWith("MKT-"));
        } else {
            // Leaves time for an order sheet to open by mistake after the rejection.
            QTest::qWait(100);
            EXPECT_EQ(orderSheet(), nullptr);
        }
    }
}

TEST_F(MarketplaceTradeSheetsTest, OnlyAPendingOfferIsAnsweredAndCancelSendsNothing) {
    open();
    MarketplaceOfferRecord accepted = seeded<MarketplaceOfferRecord>("offers", 0);
    accepted.status = "accepted";
    // Can be awaited to its end because an offer that is not pending finishes without a dialog.
    // The pending one below is only started, since its dialog has to be cancelled first.
    runTask(page->respondToOffer(accepted));
    EXPECT_EQ(shown<MarketplaceRespondDialog>(), nullptr);
    start(page->respondToOffer, seeded<MarketplaceOfferRecord>("offers", 0));
    ASSERT_EVENTUALLY(shown<MarketplaceRespondDialog>() != nullptr);
    shown<MarketplaceRespondDialog>()->cancelButton()->click();
    ASSERT_EVENTUALLY(shown<MarketplaceRespondDialog>() == nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("POST", "/marketplace/offers/off-1/respond").empty());
}

TEST_F(MarketplaceTradeSheetsTest, ADirectBuyNeedsAQuantityAbove0AndOpensItsOrder) {
    open();
    MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
    startGuarded(page.get(), trading->startDirectBuy(seeded<MarketplaceListingRecord>("listings", 1)));
    MarketplaceDirectBuyDialog* dialog = nullptr;
    ASSERT_EVENTUALLY((dialog = shown<MarketplaceDirectBuyDialog>()) != nullptr);
    EXPECT_EQ(dialog->quantityText()->text(), "1");
    for (const QString& bad : {QStringLiteral("0"), QStringLiteral("-2"), QStringLiteral("1.2.3")}) {
        dialog->quantityText()->setText(bad);
        EXPECT_FALSE(dialog->continueButton()->isEnabled()) << bad.toStdString();
        // Clicked even though it is disabled, three times in all; the check below expects that not
        // one of these clicks sent an order.
        dialog->continueButton()->click();
    }
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("POST", "/marketplace/orders/initiate").empty());
    dialog->quantityText()->setText("3");
    EXPECT_TRUE(dialog->continueButton()->isEnabled());
    dialog->continueButton()->click();
    ASSERT_EVENTUALLY_EQ(sent("POST", "/marketplace/orders/initiate").size(), 1u);
    // Unit code and name are taken from the listing and only the quantity from the dialog.
    // Comparing the whole body means that no further key may be sent.
    EXPECT_EQ(
        sent("POST", "/marketplace/orders/initiate").front(),
        (Json{{"listing_id", "lst-lil-1"}, {"unit_code", "bag"}, {"unit_name", "Bag"}, {"quantity", 3.0}}));
    ASSERT_EVENTUALLY(toastMessages().contains("Marketplace order initiated."));
    ASSERT_EVENTUALLY(orderSheet() != nullptr && orderSheet()->shownForm() == "record");
    EXPECT_EQ(orderSheet()->headline()->text(), "MKT-2");
    // The orders and listings are read again.
    ASSERT_EVENTUALLY(container.read(marketplaceOrdersProvider).isData() &&
                      (*container.read(marketplaceOrdersProvider).valueOrNull())->size() == 2u);
}

TEST_F(MarketplaceTradeSheetsTest, ADirectBuyOfAListingWithoutUnitsSendsTheListingAndTheQuantityOnly) {
    // An empty code and a null name both count as no unit, and both keys must then be missing from
    // the body.
    tenant()["listings"][2]["unit_code"] = "";
    tenant()["listings"][2]["unit_name"] = nullptr;
    open();
    MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
    startGuarded(page.get(), trading->startDirectBuy(seeded<MarketplaceListingRecord>("listings", 2)));
    ASSERT_EVENTUALLY(shown<MarketplaceDirectBuyDialog>() != nullptr);
    shown<MarketplaceDirectBuyDialog>()->continueButton()->click();
    ASSERT_EVENTUALLY_EQ(sent("POST", "/marketplace/orders/initiate").size(), 1u);
    EXPECT_EQ(sent("POST", "/marketplace/orders/initiate").front(),
              (Json{{"listing_id", "lst-zom-1"}, {"quantity", 1.0}}));
}

TEST_F(MarketplaceTradeSheetsTest, AFailedDirectBuyOpensNoOrder) {
    open();
    MarketplaceTrading* trading = page->findChild<MarketplaceTrading*>();
    // The service refuses a listing without direct purchase.
    startGuarded(page.get(), trading->startDirectBuy(seeded<MarketplaceListingRecord>("listings", 0)));
    ASSERT_EVENTUALLY(shown<MarketplaceDirectBuyDialog>() != nullptr);
    shown<MarketplaceDirectBuyDialog>()->continueButton()->click();
    // Exactly one toast is expected, so the failure is reported once and no success message joins
    // it.
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), 1);
    EXPECT_EQ(toasts.entries().front().type, NotificationType::error);
    EXPECT_FALSE(toasts.entries().front().message.isEmpty());
    QTest::qWait(50);
    EXPECT_EQ(orderSheet(), nullptr);
}

TEST_F(MarketplaceTradeSheetsTest, ANewConversationWithBlanksSendsOnlyTheMerchantAndOpensTheThread) {
    open();
    start(page->showNewConversationComposer);
    MarketplaceNewConversationSheet* sheet = nullptr;
    ASSERT_EVENTUALLY((sheet = shown<MarketplaceNewConversationSheet>()) != nullptr);
    // Subject and message are optional, but a merchant is not, so the button stays off until one
    // is chosen.
    EXPECT_FALSE(sheet->startButton()->isEnabled());
    // The directory by display name, the own profile among them.
    QStringList names;
    for (const NelvoDropdownItem& item : sheet->merchantPicker()->items()) {
        names << item.label;
    }
    EXPECT_EQ(names, (QStringList{"Acme Stores", "Lilongwe Wholesale", "Zomba Growers"}));
    sheet->merchantPicker()->open();
    // Index 2 is the third name in the list above, Zomba Growers, which is why the body carries
    // mp-zomba. Unlike the product picker, this list has no entry ahead of the real ones.
    sheet->merchantPicker()->choose(2);
    EXPECT_TRUE(sheet->startButton()->isEnabled());
    // Blanks are typed into both optional fields on purpose: they must be dropped, leaving the
    // merchant as the only key in the body.
    QTest::keyClicks(sheet->subjectField()->editor(), "   ");
    sheet->messageField()->insertPlainText(" \n ");
    sheet->startButton()->click();
    ASSERT_EVENTUALLY_EQ(sent("POST", "/marketplace/threads").size(), 1u);
    EXPECT_EQ(sent("POST", "/marketplace/threads").front(), (Json{{"merchant_profile_id", "mp-zomba"}}));
    ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() != nullptr);
    EXPECT_EQ(shown<MarketplaceConversationSheet>()->threadId(), "thr-100");
}

TEST_F(MarketplaceTradeSheetsTest, ADirectoryNarrowedToNothingSaysSoAndOpensNothing) {
    open();
    set(marketplaceMerchantQueryProvider, std::string("no such merchant"));
    // Waits until the directory has been read with the new query, so that the composer decides on
    // the narrowed, empty list and not on the earlier one.
    ASSERT_EVENTUALLY(container.read(marketplaceMerchantsProvider).isData());
    // With no merchant to offer, the flow ends by itself without a sheet, so it can be awaited and
    // the checks after it need no waiting.
    runTask(page->showNewConversationComposer());
    EXPECT_EQ(toastMessages(), QStringList{"No merchants available to start a conversation."});
    EXPECT_EQ(toasts.entries().front().type, NotificationType::info);
    EXPECT_EQ(shown<MarketplaceNewConversationSheet>(), nullptr);
    EXPECT_TRUE(service.requestsTo("POST", "/marketplace/threads").empty());
}

}  // namespace
}  // namespace nelvo
