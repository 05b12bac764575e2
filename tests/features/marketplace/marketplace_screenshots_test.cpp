/*
 * Renders the marketplace page and its editors to PNG files for viewing by eye; the tests
 * themselves check that the forms appear and that the files are written. Each test first changes
 * the seeded data so that unusual rows are visible, pulls it into the snapshot, and then repeats
 * the same tour in four looks. A look fixes language, theme, window size and file name. Within a
 * look the steps depend on each other: wait for the data, switch tab, save, open an editor, save,
 * close it.
 */
#include "design_system/controls/nelvo_button.h"
#include "features/marketplace/presentation/pages/marketplace_feed_tab.h"
#include "features/marketplace/presentation/pages/marketplace_item_editor.h"
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "features/marketplace/presentation/pages/marketplace_profile_editor.h"
#include "features/marketplace/presentation/pages/marketplace_tile_list.h"
#include "features/marketplace/presentation/pages/marketplace_trade_tab.h"

#include "core/async/start_guarded.h"

#include "eventually.h"
#include "marketplace_fixture.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class MarketplaceScreenshotsTest : public test::MarketplaceTest {};

TEST_F(MarketplaceScreenshotsTest, HomeListingsRequestsAndBothEditors) {
    // Gives the listing editor a product to offer.
    PosProduct sugar;
    sugar.id = "p-sugar";
    sugar.name = "Sugar 1 kg";
    sugar.priceMinor = 9950;
    products = {sugar};
    // The changes must come before pull(), because the page shows the stored snapshot and not the
    // service's state.
    Json& listings = tenant()["listings"];
    // Listing 1 keeps just a minimum price and listing 2 has no fixed price, so the picture shows
    // these next to an ordinary price.
    listings[1]["price_amount"] = nullptr;
    listings[1]["price_min_amount"] = 27000;
    listings[2]["price_amount"] = nullptr;
    pull();
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    // Arabic lays the page out from right to left, so both directions are seen wide in light and
    // narrow in dark.
    for (const Look& look : {Look{"en", ThemeMode::light, {1280, 900}, "wide-en-light"},
                             Look{"ar", ThemeMode::light, {1280, 900}, "wide-ar-light"},
                             Look{"en", ThemeMode::dark, {720, 1000}, "narrow-en-dark"},
                             Look{"ar", ThemeMode::dark, {720, 1000}, "narrow-ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // Declared before the page, so the look is in force while the page is built and is
        // destroyed after it.
        test::ScreenshotLook applied(look.language, look.mode);
        MarketplacePage page(&container);
        page.resize(look.size);
        page.show();
        // The data arrives asynchronously. A picture taken earlier would show the loading state.
        ASSERT_EVENTUALLY(page.providersEnabled() && container.read(marketplaceOrdersProvider).isData() &&
                          container.read(marketplaceProfileProvider).isData());
        // Keeps the event loop running a little longer so that pending layout and painting finish
        // before the grab.
        QTest::qWait(150);
        // Names files by step and look, for example marketplace-home-wide-en-light.png. save()
        // returns false when the file cannot be written, so a missing folder fails the test.
        const auto save = [&](const char* what) {
            EXPECT_TRUE(page.grab().save(
                dir +
                QStringLiteral("/marketplace-%1-%2.png").arg(QLatin1String(what), QLatin1String(look.name))));
        };
        save("home");
        page.setCurrentTab(MarketplacePage::listings);
        ASSERT_EVENTUALLY(page.listingsTab()->shownForm() == "list");
        QTest::qWait(80);
        save("listings");
        page.setCurrentTab(MarketplacePage::requests);
        ASSERT_EVENTUALLY(page.requestsTab()->shownForm() == "list");
        QTest::qWait(80);
        save("requests");

        // Started without waiting for its end, because the editor stays open while the test takes
        // the picture.
        startGuarded(&page, page.showListingEditor());
        ASSERT_EVENTUALLY(page.findChild<MarketplaceItemEditor*>() != nullptr);
        page.findChild<MarketplaceItemEditor*>()->productPicker();
        QTest::qWait(150);
        save("listing-editor");
        page.findChild<MarketplaceItemEditor*>()->reject();
        // The next editor is looked up by the same type, so the old one has to be gone first or it
        // would be found again.
        ASSERT_EVENTUALLY(page.findChild<MarketplaceItemEditor*>() == nullptr);

        // Needs loaded data with at least one own request: neither the value nor front() is
        // checked here.
        const MarketplaceRequestRecord own =
            (*container.read(myMarketplaceRequestsProvider).valueOrNull())->front();
        startGuarded(&page, page.showRequestEditor(own));
        ASSERT_EVENTUALLY(page.findChild<MarketplaceItemEditor*>() != nullptr);
        QTest::qWait(150);
        save("request-editor");
        page.findChild<MarketplaceItemEditor*>()->reject();
        ASSERT_EVENTUALLY(page.findChild<MarketplaceItemEditor*>() == nullptr);
    }
}

TEST_F(MarketplaceScreenshotsTest, OffersAndMessagesTabsAndTheProfileEditor) {
    Json& offers = tenant()["offers"];
    // A copy, so the received offer stays as it is. With the own profile as source and another as
    // target, the copy becomes a sent offer.
    Json sent = offers[0];
    sent["id"] = "off-2";
    sent["source_profile_id"] = "mp-acme";
    sent["target_profile_id"] = "mp-zomba";
    sent["title"] = "Sugar for Zomba Growers";
    sent["unit_code"] = "kg";
    sent["offered_quantity"] = 2500;
    sent["status"] = "countered";
    offers.push_back(sent);
    Json& threads = tenant()["threads"];
    // Set before the copies are made. Both copies take over the 3 and then replace it, with 12 and
    // 0, so the list shows three different unread counts.
    threads[0]["unread_count"] = 3;
    Json closed = threads[0];
    closed["id"] = "thr-2";
    closed["context_type"] = "order";
    // With no subject the row has to find another heading, which this picture makes visible.
    closed["subject"] = "";
    closed["status"] = "closed";
    closed["unread_count"] = 12;
    closed["last_message_preview"] = "Delivered and signed for.";
    closed["last_message_at"] = "2025-11-02T10:00:00Z";
    threads.push_back(closed);
    // Copied from the first thread again, not from the closed one, so its status stays as seeded.
    Json quiet = threads[0];
    quiet["id"] = "thr-3";
    quiet["context_type"] = "merchant";
    quiet["subject"] = "Weekly maize supply";
    quiet["unread_count"] = 0;
    quiet["last_message_preview"] = "Thank you, see you Monday.";
    quiet["last_message_at"] = "2025-10-28T10:00:00Z";
    threads.push_back(quiet);
    tenant()["profile"]["short_description"] = "Groceries and household goods for Blantyre.";
    tenant()["profile"]["category_focus"] = Json::array({"groceries", "beverages"});
    pull();
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1280, 900}, "wide-en-light"},
                             Look{"ar", ThemeMode::light, {1280, 900}, "wide-ar-light"},
                             Look{"en", ThemeMode::dark, {720, 1000}, "narrow-en-dark"},
                             Look{"ar", ThemeMode::dark, {720, 1000}, "narrow-ar-dark"}}) {
        SCOPED_TRACE(look.name);
        test::ScreenshotLook applied(look.language, look.mode);
        MarketplacePage page(&container);
        page.resize(look.size);
        page.show();
        // Waits for running refreshes as well, so that no late answer changes the lists between
        // two pictures.
        ASSERT_EVENTUALLY(page.providersEnabled() && page.refreshesRunning() == 0 &&
                          container.read(marketplaceThreadsProvider).isData() &&
                          container.read(marketplaceProfileProvider).isData());
        const auto save = [&](const char* what) {
            EXPECT_TRUE(page.grab().save(
                dir +
                QStringLiteral("/marketplace-%1-%2.png").arg(QLatin1String(what), QLatin1String(look.name))));
        };
        page.setCurrentTab(MarketplacePage::offers);
        ASSERT_EVENTUALLY(page.offersTab()->shownForm() == "list");
        QTest::qWait(80);
        save("offers");
        page.setCurrentTab(MarketplacePage::messages);
        ASSERT_EVENTUALLY(page.messagesTab()->shownForm() == "list");
        QTest::qWait(80);
        save("messages");

        page.profileButton()->click();
        ASSERT_EVENTUALLY(page.findChild<MarketplaceProfileEditor*>() != nullptr);
        QTest::qWait(150);
        save("profile-editor");
        // Closes the editor by the keyboard, the way a user would, instead of calling reject().
        QTest::keyClick(page.findChild<MarketplaceProfileEditor*>(), Qt::Key_Escape);
        ASSERT_EVENTUALLY(page.findChild<MarketplaceProfileEditor*>() == nullptr);
    }
}

}  // namespace
}  // namespace nelvo
