/*
 * Renders the offer composer, a listing sheet, an order sheet and a conversation in four looks and
 * saves each as a PNG. The seeded tenant data is edited once up front, then each look builds a
 * fresh page and shows the four sheets one after another on it. A sheet is opened, awaited until
 * its content is loaded, saved, rejected and awaited until it is gone. The checks cover only that
 * the sheets load and close and that the files are written; no image is compared with another.
 */
#include "features/marketplace/presentation/sheets/marketplace_conversation_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_detail_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_trade_sheets.h"
#include "features/marketplace/presentation/sheets/marketplace_trading.h"

#include "marketplace_sheets_fixture.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QTest>

namespace nelvo {
namespace {

class MarketplaceSheetsScreenshotsTest : public test::MarketplaceSheetsTest {};

TEST_F(MarketplaceSheetsScreenshotsTest,
       OfferComposerListingAndOrderSheetsAndAConversationWithSystemMessages) {
    Json& thread = tenant()["threads"][0];
    // Goes in as the second message, so the seeded thread must already hold at least one. The
    // other system message is appended at the end and has no sender, which covers both shapes of
    // such a message.
    thread["messages"].insert(thread["messages"].begin() + 1,
                              Json{{"id", "msg-sys-1"},
                                   {"sender_profile_id", "mp-lilongwe"},
                                   {"message_type", "system"},
                                   {"body", "Offer sent: 60 bag at MWK 31,000."},
                                   {"created_at", "2025-11-06T09:10:00Z"}});
    thread["messages"].push_back({{"id", "msg-sys-2"},
                                  {"message_type", "system"},
                                  {"body", "Order MKT-0001 initiated."},
                                  {"created_at", "2025-11-06T10:00:00Z"}});
    thread["status"] = "closed";
    // Without a fixed price the composer falls back to the minimum, so its price field opens with
    // 27000.0.
    tenant()["listings"][1]["price_amount"] = nullptr;
    tenant()["listings"][1]["price_min_amount"] = 27000;
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1280, 900}, "wide-en-light"},
                             Look{"ar", ThemeMode::light, {1280, 900}, "wide-ar-light"},
                             Look{"en", ThemeMode::dark, {720, 1000}, "narrow-en-dark"},
                             Look{"ar", ThemeMode::dark, {720, 1000}, "narrow-ar-dark"}}) {
        SCOPED_TRACE(look.name);
        test::ScreenshotLook applied(look.language, look.mode);
        // The old page goes only after the new language and theme are applied, so the next one is
        // built entirely under them.
        page.reset();
        open(look.size);
        const auto save = [&](const char* what) {
            // Lets the event loop run so that pending layout and painting finish before the grab.
            // A save that fails, for example because the folder is missing, fails the test.
            QTest::qWait(150);
            EXPECT_TRUE(page->grab().save(
                dir +
                QStringLiteral("/marketplace-%1-%2.png").arg(QLatin1String(what), QLatin1String(look.name))));
        };
        auto* trading = page->findChild<MarketplaceTrading*>();
        startGuarded(page.get(), trading->showOfferComposer(seeded<MarketplaceListingRecord>("listings", 1),
                                                            std::nullopt));
        ASSERT_EVENTUALLY(shown<MarketplaceOfferComposer>() != nullptr);
        save("offer-composer");
        shown<MarketplaceOfferComposer>()->reject();
        ASSERT_EVENTUALLY(shown<MarketplaceOfferComposer>() == nullptr);

        start(page->openListing, seeded<MarketplaceListingRecord>("listings", 1));
        ASSERT_EVENTUALLY(shown<MarketplaceDetailSheet>() &&
                          shown<MarketplaceDetailSheet>()->shownForm() == "record");
        save("listing-sheet");
        shown<MarketplaceDetailSheet>()->reject();
        ASSERT_EVENTUALLY(shown<MarketplaceDetailSheet>() == nullptr);

        start(page->openOrder, seeded<MarketplaceOrderRecord>("orders", 0));
        // Listing and order share one sheet class, so this wait is only meaningful because the
        // listing sheet was seen to be gone first.
        ASSERT_EVENTUALLY(shown<MarketplaceDetailSheet>() &&
                          shown<MarketplaceDetailSheet>()->shownForm() == "record");
        save("order-sheet");
        shown<MarketplaceDetailSheet>()->reject();
        ASSERT_EVENTUALLY(shown<MarketplaceDetailSheet>() == nullptr);

        start(page->openThread, seeded<MarketplaceThreadRecord>("threads", 0));
        // Messages and header report their state separately; waiting for just one could capture
        // the other before it is filled.
        ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() &&
                          shown<MarketplaceConversationSheet>()->messagesForm() == "list" &&
                          shown<MarketplaceConversationSheet>()->headerForm() == "thread");
        save("conversation");
        shown<MarketplaceConversationSheet>()->reject();
        ASSERT_EVENTUALLY(shown<MarketplaceConversationSheet>() == nullptr);
    }
}

}  // namespace
}  // namespace nelvo
