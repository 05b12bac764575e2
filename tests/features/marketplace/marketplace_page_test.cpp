/*
 * Drives a live marketplace page against a fixture service and checks both what the page shows and
 * which requests reach that service. Tests change the service's JSON through tenant() or arm a
 * failure with fail(), then act on the page by click, keystroke or direct call. Answers arrive
 * through the event loop, so results are mostly polled for in the providers, the widgets and the
 * toast queue. State such as permissions or the catalogue is cached in the container, so a change
 * to it is followed by an invalidate before the page is opened.
 */
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "core/state/provider_observer.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "features/marketplace/presentation/pages/marketplace_draft_list.h"
#include "features/marketplace/presentation/pages/marketplace_feed_tab.h"
#include "features/marketplace/presentation/pages/marketplace_item_editor.h"
#include "features/marketplace/presentation/pages/marketplace_tile_list.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/sync/presentation/sync_controller_provider.h"
#include "shell/view_refreshers.h"

#include "core/async/start_guarded.h"

#include "eventually.h"
#include "marketplace_fixture.h"
#include "screenshot_look.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::idsIn;
using test::runTask;

// Collects provider names in the order they are added. The list is not cleared between passes, so
// a later check also covers what earlier passes added.
class ProvidersSeen final : public ProviderObserver {
public:
    void didAddProvider(const QString& provider) override { added << provider; }
    QStringList added;
};

class MarketplacePageTest : public test::MarketplaceTest {
protected:
    // The base set-up comes first, and a fatal failure in it returns before the queue is attached.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MarketplaceTest::SetUp());
        NotificationService::attach(&toasts);
    }
    // The page holds the container's address, so it goes before the base tears down. The service
    // is detached while the queue it points to still exists.
    void TearDown() override {
        page.reset();
        NotificationService::attach(nullptr);
        MarketplaceTest::TearDown();
    }

    // The page shown in a window of the given width over the pulled snapshot, once its first
    // load has ended.
    MarketplacePage* open(int width = 1200) {
        pull();
        // The new page is built before the assignment destroys the old one, so two pages exist for
        // a moment when a test calls this twice. Tests that need the old one gone first call
        // page.reset().
        page = std::make_unique<MarketplacePage>(&container);
        page->resize(width, 900);
        page->show();
        // EXPECT rather than ASSERT, because this function returns a value; a timeout marks the
        // test failed but the test carries on. Orders and listings must both hold data, so a
        // failure of either list has to be armed after open(), not before.
        EXPECT_TRUE(test::waitUntil([this] {
            return page->providersEnabled() && page->refreshesRunning() == 0 &&
                   container.read(marketplaceOrdersProvider).isData() &&
                   container.read(marketplaceListingsProvider).isData();
        }));
        // The render the last read queued.
        QCoreApplication::processEvents();
        return page.get();
    }
    QStringList toastTitles() const {
        QStringList out;
        for (const auto& entry : toasts.entries()) {
            out << entry.title;
        }
        return out;
    }
    QStringList toastMessages() const {
        QStringList out;
        for (const auto& entry : toasts.entries()) {
            out << entry.message;
        }
        return out;
    }
    int tileCount(MarketplaceFeedTab* tab) const { return tab->list()->tiles()->rowCount(); }
    template <class Editor = MarketplaceItemEditor>
    Editor* editor() const {
        // Searches from the top-level window, so an editor attached outside the page's own subtree
        // is found too. Null while none is open, which is why callers wait for it.
        return page->window()->findChild<Editor*>();
    }

    // Declared before the page, so that it is destroyed after it.
    NotificationQueueController toasts;
    std::unique_ptr<MarketplacePage> page;
};

TEST_F(MarketplacePageTest, WithoutMarketplaceAccessOnlyTheSentenceShowsAndNoListIsRead) {
    auto seen = std::make_shared<ProvidersSeen>();
    container.addObserver(seen);
    // The second case shows that a manage permission without the read permission does not open the
    // page either.
    for (const std::vector<std::string>& codes :
         {std::vector<std::string>{}, std::vector<std::string>{"tenant.marketplace.listings.manage"}}) {
        permissions = codes;
        container.invalidate(signedInSessionProvider);
        page = std::make_unique<MarketplacePage>(&container);
        page->resize(1200, 900);
        page->show();
        ASSERT_EVENTUALLY(page->providersEnabled());
        // Absence cannot be polled for, so the event loop gets a fixed 50 ms in which an unwanted
        // read would register its provider.
        QTest::qWait(50);
        EXPECT_TRUE(page->gated());
        EXPECT_EQ(page->gateText()->text(), "This account does not currently have marketplace access.");
        for (const QString& name : seen->added) {
            EXPECT_FALSE(name.startsWith("marketplaceListings") || name.startsWith("marketplaceProfile") ||
                         name.startsWith("marketplaceDrafts") || name.startsWith("myMarketplace"))
                << name.toStdString();
        }
    }
}

TEST_F(MarketplacePageTest, TheHeaderControlsCarryLabelsOnlyWiderThan840) {
    // The two sides of the boundary: 840 is still unlabelled, 841 is the first width with labels.
    for (const auto& [width, labelled] : {std::pair{840, false}, std::pair{841, true}}) {
        open(width);
        EXPECT_EQ(page->headerLabelled(), labelled) << width;
        EXPECT_EQ(page->refreshButton()->text().isEmpty(), !labelled) << width;
        EXPECT_EQ(page->profileButton()->text().isEmpty(), !labelled) << width;
        if (!labelled) {
            // Without a label the tooltip is what still names the button.
            EXPECT_EQ(page->refreshButton()->toolTip(), "Refresh");
            EXPECT_EQ(page->profileButton()->toolTip(), "Profile");
        }
    }
    permissions = {"tenant.marketplace.read"};
    container.invalidate(signedInSessionProvider);
    // Opened at the default 1200, so the narrow header cannot be the reason the button is hidden;
    // only the missing manage permission is left.
    open();
    EXPECT_FALSE(page->profileButton()->isVisibleTo(page.get()));
}

TEST_F(MarketplacePageTest, TheMessagesTabCarriesTheUnreadTotal) {
    // Covers the edges of the badge text: 0 hides it, 99 is still written out, and 100 is the
    // first count shown as "99+".
    for (const auto& [unread, badge] :
         std::vector<std::pair<int, QString>>{{0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}}) {
        SCOPED_TRACE(unread);
        tenant()["threads"][0]["unread_count"] = unread;
        page.reset();
        open();
        EXPECT_EQ(container.read(marketplaceTotalUnreadProvider), unread);
        // Polled, since the badge may follow the provider's value by a turn of the event loop.
        ASSERT_EVENTUALLY_EQ(page->unreadBadge()->isVisibleTo(page.get()), !badge.isEmpty());
        if (!badge.isEmpty()) {
            EXPECT_EQ(page->unreadBadge()->text(), badge);
        }
        // The count lives in a separate label and must not leak into the tab's own text.
        EXPECT_EQ(page->tabBar()->tabText(MarketplacePage::messages), "Messages");
    }
}

TEST_F(MarketplacePageTest, TheUnreadBadgeFitsBesideTheMessagesLabelAndLeavesNoRoomWhenGone) {
    // One language written left to right and one written right to left.
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        page.reset();
        test::ScreenshotLook look(language);
        tenant()["threads"][0]["unread_count"] = 0;
        open();
        QTabBar* tabs = page->tabBar();
        // What a tab is wider than its label; the orders tab has no badge.
        const auto room = [tabs](int tab) {
            // Subtracting the label's width makes tabs with different texts comparable: a 110 px
            // tab with an 80 px label has a room of 30.
            return tabs->tabRect(tab).width() - tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab));
        };
        const int plain = room(MarketplacePage::orders);
        EXPECT_NEAR(room(MarketplacePage::messages), plain, 1);
        // The count changes while the page stays open, both ways.
        for (const auto& [unread, badge] :
             std::vector<std::pair<int, QString>>{{15, "15"}, {100, "99+"}, {0, ""}, {3, "3"}}) {
            SCOPED_TRACE(unread);
            // The sequence 15, 100, 0, 3 makes the badge appear, widen, vanish and come back on
            // one page, so space that is not given back or not taken again shows up.
            tenant()["threads"][0]["unread_count"] = unread;
            page->refreshButton()->click();
            ASSERT_EVENTUALLY(container.read(marketplaceTotalUnreadProvider) == unread &&
                              page->unreadBadge()->isVisibleTo(page.get()) == !badge.isEmpty());
            // Lets queued layout work finish before geometry is measured.
            QCoreApplication::processEvents();
            if (badge.isEmpty()) {
                EXPECT_NEAR(room(MarketplacePage::messages), plain, 1) << "no gap is left for the badge";
                continue;
            }
            const QLabel* shown = page->unreadBadge();
            EXPECT_EQ(shown->text(), badge);
            EXPECT_GE(shown->width(), shown->sizeHint().width()) << "the badge's own text fits it";
            // geometry() is relative to the badge's parent and tabRect() to the tab bar, so the
            // comparison relies on both using the same coordinates.
            EXPECT_TRUE(tabs->tabRect(MarketplacePage::messages).contains(shown->geometry()));
            // With a plain room of 30 and a badge 20 wide, the messages tab needs a room of at
            // least 50.
            EXPECT_GE(room(MarketplacePage::messages), plain + shown->width())
                << "the label keeps its full width beside the badge";
        }
    }
}

TEST_F(MarketplacePageTest, AFailedRefreshShowsOneMarketplaceErrorAndASuccessNone) {
    open();
    EXPECT_TRUE(toasts.entries().isEmpty());
    fail("orders", 503);
    page->refreshButton()->click();
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), 1);
    EXPECT_EQ(toastTitles(), QStringList{"Marketplace"});
    // Only orders fail; the listings keep their three entries.
    EXPECT_EQ(idsIn(*container.read(marketplaceListingsProvider).valueOrNull()).size(), 3u);
    // The top bar's refresh on this page is the page's own.
    ASSERT_TRUE(runViewRefresher(ViewRefreshTarget::marketplace, ViewRefreshContext{container, page.get()},
                                 page.get()));
    // The orders failure is still armed, so this second refresh adds one more toast: 1 + 1 = 2.
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), 2);
}

TEST_F(MarketplacePageTest, AFilterChangeAndARefreshKeepTheShownAnswerUntilTheNewListArrives) {
    open();
    page->setCurrentTab(MarketplacePage::listings);
    MarketplaceFeedTab* tab = page->listingsTab();
    ASSERT_EVENTUALLY_EQ(tileCount(tab), 3);
    QLineEdit* field = tab->searchField()->editor();
    // Typed over the shown list: its tiles stay, and no loading form shows, until the match arrives.
    QTest::keyClicks(field, "s");
    // Checked straight after the keystroke, with no wait between, to catch the state before the
    // new list arrives.
    EXPECT_EQ(tab->shownForm(), "list");
    EXPECT_TRUE(tab->refiltering());
    EXPECT_EQ(tileCount(tab), 3);
    bool sawLoading = false;
    QTest::keyClicks(field, "ugar");
    ASSERT_TRUE(test::waitUntil([&] {
        // Sampled at each poll, so a loading form that appears and goes again before the wait ends
        // is still noticed.
        sawLoading = sawLoading || tab->shownForm() != "list";
        return !tab->refiltering() && tileCount(tab) == 1;
    }));
    EXPECT_FALSE(sawLoading);
    // Over the sentence of no match the same: it stays until the list arrives.
    QTest::keyClicks(field, "zzz");
    ASSERT_EVENTUALLY(tab->shownForm() == "empty" && !tab->refiltering());
    // Selecting all and deleting empties the field with a single key, so the filter goes from
    // "sugarzzz" to nothing in one edit.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(tab->shownForm(), "empty");
    EXPECT_TRUE(tab->refiltering());
    ASSERT_EVENTUALLY(tab->shownForm() == "list" && tileCount(tab) == 3);
    QTest::keyClicks(field, "sugar");
    ASSERT_EVENTUALLY(!tab->refiltering() && tileCount(tab) == 1);

    // The service gains a listing; the refresh keeps showing the one tile meanwhile.
    Json extra = tenant()["listings"][0];
    extra["id"] = "lst-acme-2";
    // The title must contain "sugar" to pass the filter still in the field, which takes the tiles
    // from 1 to 2.
    extra["title"] = "Sugar 25 kg bags";
    tenant()["listings"].push_back(extra);
    sawLoading = false;
    page->refreshButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        sawLoading = sawLoading || tab->shownForm() != "list" || tileCount(tab) == 0;
        return tileCount(tab) == 2;
    }));
    EXPECT_FALSE(sawLoading);

    // A sync pass's invalidation reads the lists again too.
    Json third = extra;
    third["id"] = "lst-acme-3";
    tenant()["listings"].push_back(third);
    // The bootstrap comes before the invalidation, so the lists read again find the third listing.
    // It copied the "Sugar" title and therefore passes the filter as well.
    runTask(repository->bootstrap());
    invalidateSyncedData(container);
    ASSERT_EVENTUALLY_EQ(tileCount(tab), 3);
}

TEST_F(MarketplacePageTest, TextTypedOnTheListingsTabNarrowsRequestsOffersAndTheHomeRails) {
    open();
    page->setCurrentTab(MarketplacePage::listings);
    QTest::keyClicks(page->listingsTab()->searchField()->editor(), "rice");
    page->setCurrentTab(MarketplacePage::requests);
    MarketplaceFeedTab* requests = page->requestsTab();
    EXPECT_EQ(requests->searchField()->editor()->text(), "rice");
    ASSERT_EVENTUALLY(requests->shownForm() == "list" && tileCount(requests) == 1);
    // Offers are narrowed by the same text, though it was typed on another tab.
    EXPECT_EQ(idsIn(*container.read(marketplaceOffersProvider).valueOrNull()),
              std::vector<std::string>{"off-1"});
    page->setCurrentTab(MarketplacePage::home);
    ASSERT_EVENTUALLY(page->homeTab()->findChild<QLabel*>("marketplaceEmptyState") != nullptr);
    EXPECT_EQ(page->homeTab()->findChild<QLabel*>("marketplaceEmptyState")->text(), "No listings available");
    // "rice" matches no listing but does match a request, so the home tab shows the empty sentence
    // and the request rail together.
    EXPECT_NE(page->homeTab()->findChild<MarketplaceTileList*>("marketplaceRequestRail"), nullptr);

    // "Negotiable" on the listings tab narrows every request as well.
    tenant()["requests"][0]["is_negotiable"] = false;
    runTask(repository->bootstrap());
    page->setCurrentTab(MarketplacePage::listings);
    page->listingsTab()->searchField()->editor()->clear();
    // QLineEdit::clear() emits textChanged but not textEdited; the typed space emits both.
    QTest::keyClicks(page->listingsTab()->searchField()->editor(), " ");
    page->listingsTab()->negotiableSwitch()->click();
    page->setCurrentTab(MarketplacePage::requests);
    // The count was already 1 under "rice", so refiltering() separates the new answer from the old
    // one, and the ids below tell which request is left.
    ASSERT_EVENTUALLY(!requests->refiltering() && requests->shownForm() == "list" &&
                      tileCount(requests) == 1);
    EXPECT_EQ(idsIn(*container.read(marketplaceRequestsProvider).valueOrNull()),
              std::vector<std::string>{"req-lil-1"});
}

TEST_F(MarketplacePageTest, CreateButtonsFollowTheManagePermissions) {
    permissions = {"tenant.marketplace.read", "tenant.marketplace.requests.manage"};
    container.invalidate(signedInSessionProvider);
    open();
    EXPECT_EQ(page->homeTab()->findChild<NelvoButton*>("marketplacePublishListing"), nullptr);
    ASSERT_EVENTUALLY(page->homeTab()->findChild<NelvoButton*>("marketplacePostRequest") != nullptr);
    EXPECT_EQ(page->homeTab()->findChild<NelvoButton*>("marketplaceRefineProfile"), nullptr);
    page->setCurrentTab(MarketplacePage::listings);
    // Here the button exists but is hidden, whereas the home tab does not create its counterpart
    // at all.
    EXPECT_FALSE(page->listingsTab()->createButton()->isVisibleTo(page.get()));
    page->setCurrentTab(MarketplacePage::requests);
    EXPECT_TRUE(page->requestsTab()->createButton()->isVisibleTo(page.get()));
}

TEST_F(MarketplacePageTest, EditingARequestShowsItsTargetAndSavesItByPutOnItsId) {
    open();
    MarketplaceRequestRecord request =
        (*container.read(myMarketplaceRequestsProvider).valueOrNull())->front();
    // Changes only the local copy, so 15.5 can reach the editor only through the record passed to
    // it.
    request.targetPriceAmount = 15.5;
    // Started without waiting for its end, because the test itself has to press Save while the
    // editor is open.
    startGuarded(page.get(), page->showRequestEditor(request));
    ASSERT_EVENTUALLY(editor() != nullptr);
    EXPECT_EQ(editor()->priceText()->text(), "15.5");
    editor()->saveButton()->click();
    ASSERT_EVENTUALLY_EQ(service.requestsTo("PUT", "/marketplace/requests/req-acme-1").size(), 1u);
    const Json sent = service.requestsTo("PUT", "/marketplace/requests/req-acme-1").front().json();
    EXPECT_EQ(sent["target_price_amount"], 15.5);
    EXPECT_EQ(sent["currency_code"], "MWK");
    ASSERT_EVENTUALLY(toastMessages().contains("Request saved successfully."));
}

TEST_F(MarketplacePageTest, ChoosingAProductFillsTheListingAndANumberThatDoesNotReadHoldsSave) {
    PosProduct sugar;
    sugar.id = "p-sugar";
    sugar.name = "Sugar 1 kg";
    sugar.priceMinor = 9950;
    sugar.saleUnitCode = "pc";
    products = {sugar};
    container.invalidate(productCatalogProvider);
    // Loads the catalogue before the editor opens, so the picker has the product to offer.
    runTask(container.future(productCatalogProvider));
    open();
    startGuarded(page.get(), page->showListingEditor());
    ASSERT_EVENTUALLY(editor() != nullptr);
    // The catalogue holds one product and it sits at index 1, so index 0 is not a product. The
    // price of 9950 minor units becomes "99.50" in the field and 99.5 in the request.
    editor()->productPicker()->choose(1);
    EXPECT_EQ(editor()->priceText()->text(), "99.50");
    EXPECT_EQ(editor()->titleField()->editor()->text(), "Sugar 1 kg");

    editor()->quantityText()->setText("1..2");
    EXPECT_FALSE(editor()->saveButton()->isEnabled());
    EXPECT_TRUE(editor()->numberMessage()->isVisibleTo(editor()));
    editor()->quantityText()->setText("3");
    EXPECT_TRUE(editor()->saveButton()->isEnabled());
    editor()->saveButton()->click();
    ASSERT_EVENTUALLY_EQ(service.requestsTo("POST", "/marketplace/listings").size(), 1u);
    const Json sent = service.requestsTo("POST", "/marketplace/listings").front().json();
    EXPECT_EQ(sent["price_amount"], 99.5);
    EXPECT_EQ(sent["quantity_available"], 3.0);
    EXPECT_EQ(sent["unit_code"], "pc");
    EXPECT_EQ(sent["source_type"], "store_product");
    ASSERT_EVENTUALLY(toastMessages().contains("Listing saved successfully."));
    // No refresh is clicked: the save itself makes the own listings be read again.
    ASSERT_EVENTUALLY_EQ(idsIn(*container.read(myMarketplaceListingsProvider).valueOrNull()).size(), 2u);
}

TEST_F(MarketplacePageTest, AFailedSaveShowsItsSentenceAndInvalidatesNothing) {
    open();
    // Keeps the address of the held list. Comparing contents would also pass after a reread that
    // returned equal data; the same address shows the value was not replaced.
    const auto before = container.read(marketplaceListingsProvider).valueOrNull()->get();
    fail("listing_save", 503);
    startGuarded(page.get(), page->showListingEditor());
    ASSERT_EVENTUALLY(editor() != nullptr);
    editor()->titleField()->editor()->setText("Rice");
    editor()->saveButton()->click();
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), 1);
    EXPECT_EQ(toastTitles(), QStringList{"Marketplace"});
    EXPECT_EQ(container.read(marketplaceListingsProvider).valueOrNull()->get(), before);
}

TEST_F(MarketplacePageTest, DraftsOpenByTheirTypeAndADeleteSaysSo) {
    fail("message_send", 503);
    // The failed send is what leaves the message draft behind. The failure is then lifted for this
    // key before the page opens.
    EXPECT_ANY_THROW(runTask(repository->sendMessage("Can you do 30,000?", "thr-1")));
    service.state()["marketplace"]["fail"].erase("message_send");
    open();
    std::vector<std::string> opened;
    // Replaces the page's way of opening a thread with a recorder; co_return makes the lambda the
    // coroutine that the task type requires.
    page->openThread = [&](MarketplaceThreadRecord thread) -> QCoro::Task<void> {
        opened.push_back(thread.id);
        co_return;
    };
    const auto drafts = await(marketplaceDraftsProvider);
    ASSERT_EQ(drafts->size(), 1u);
    // Clears the log so that the single GET counted below can only come from openDraft().
    service.clearRequests();
    runTask(page->openDraft(drafts->front()));
    EXPECT_EQ(opened, std::vector<std::string>{"thr-1"});
    EXPECT_EQ(service.requestsTo("GET", "/marketplace/threads/thr-1").size(), 1u);

    MarketplaceDraftRecord offer;
    offer.type = "offer";
    offer.id = "d-offer";
    runTask(page->openDraft(offer));
    EXPECT_TRUE(toastMessages().contains("Offer drafts are stored locally for recovery."));
    EXPECT_EQ(opened.size(), 1u);
    // A message draft without a thread id is accepted quietly and opens nothing, so the count
    // stays at 1.
    MarketplaceDraftRecord noThread;
    noThread.type = "message";
    noThread.payload = Json{{"body", "hi"}};
    runTask(page->openDraft(noThread));
    EXPECT_EQ(opened.size(), 1u);

    // The activity tab's buttons: a reply draft whose thread cannot be read says so.
    page->setCurrentTab(MarketplacePage::activity);
    ASSERT_EVENTUALLY(page->activityTab()->drafts() != nullptr);
    fail("thread", 503);
    // Earlier steps have already queued toasts, so the new one is counted relative to this size.
    const qsizetype shown = toasts.entries().size();
    page->activityTab()->drafts()->press(0, MarketplaceDraftList::Button::open);
    ASSERT_EVENTUALLY_EQ(toasts.entries().size(), shown + 1);
    EXPECT_EQ(toasts.entries().last().title, "Marketplace");
    EXPECT_EQ(opened.size(), 1u);
    page->activityTab()->drafts()->press(0, MarketplaceDraftList::Button::remove);
    ASSERT_EVENTUALLY(toastMessages().contains("Draft removed."));
    // isData() is tested first, so the value is not dereferenced while the list is being read
    // again.
    ASSERT_EVENTUALLY(container.read(marketplaceDraftsProvider).isData() &&
                      (*container.read(marketplaceDraftsProvider).valueOrNull())->empty());
}

}  // namespace
}  // namespace nelvo
