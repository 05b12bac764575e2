/*
 * Builds the real marketplace page over the base fixture's container and checks its offers,
 * orders, merchants and messages tabs through clicks, keystrokes and provider reads. Test data
 * starts as JSON in the tenant's service state, is pulled into the local store, and reaches the
 * rows through the providers. An edit made once the page is open therefore shows only after
 * another pull or refresh. Tests that follow a card to its target replace the page's openers with
 * coroutines that record ids.
 */
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/marketplace/presentation/pages/marketplace_card_list.h"
#include "features/marketplace/presentation/pages/marketplace_feed_tab.h"
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "features/marketplace/presentation/pages/marketplace_thread_list.h"
#include "features/marketplace/presentation/pages/marketplace_trade_tab.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"

#include "eventually.h"
#include "marketplace_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace nelvo {
namespace {

using test::idsIn;
using test::runTask;

// Makes an offer in the shape the service sends. The own profile in these tests is mp-acme, so an
// offer with mp-acme as target counts as received and one with mp-acme as source counts as sent.
// Ids must differ within a test, since results are matched by id.
Json offerOf(const char* id, const char* source, const char* target, const char* status) {
    return {{"id", id},
            {"source_profile_id", source},
            {"target_profile_id", target},
            {"target_type", "listing"},
            {"title", std::string("Offer ") + id},
            {"offered_quantity", 10},
            {"unit_code", "bag"},
            {"offered_price_amount", 1000},
            {"currency_code", "MWK"},
            {"status", status}};
}

class MarketplaceTradeTabsTest : public test::MarketplaceTest {
protected:
    void SetUp() override {
        // A fatal assertion leaves only the function it stands in. Without this wrapper a failed
        // base SetUp would return here and the rest would run on half-made state.
        ASSERT_NO_FATAL_FAILURE(MarketplaceTest::SetUp());
        NotificationService::attach(&toasts);
    }
    void TearDown() override {
        // The order matters: the page goes while the toast queue and the container it was built on
        // still exist, then the service is detached from the queue, which is a member of this
        // fixture, and the base comes last.
        page.reset();
        NotificationService::attach(nullptr);
        MarketplaceTest::TearDown();
    }

    // Gives back a page whose first load has settled, so tests can look at rows without racing the
    // start-up refresh. Pass false for pullFirst when the test has prepared the local store itself
    // and a pull would overwrite it. The fixture owns the page, so the pointer is dead after the
    // next open() or page.reset().
    MarketplacePage* open(int tab, bool pullFirst = true) {
        if (pullFirst) {
            pull();
        }
        page = std::make_unique<MarketplacePage>(&container);
        page->resize(1200, 900);
        page->show();
        // This is an EXPECT because gtest's ASSERT macros need a function returning void. isData()
        // means that the read succeeded, not that it found something: the case with an unknown own
        // profile passes this wait too.
        EXPECT_TRUE(test::waitUntil([this] {
            return page->providersEnabled() && page->refreshesRunning() == 0 &&
                   container.read(marketplaceOffersProvider).isData() &&
                   container.read(marketplaceThreadsProvider).isData() &&
                   container.read(marketplaceProfileProvider).isData();
        }));
        page->setCurrentTab(tab);
        return page.get();
    }
    // The labels of each card's buttons, in the list's order.
    static std::vector<QStringList> buttonsOf(MarketplaceCardList* list) {
        // One entry per row, and a card without buttons adds an empty list, so index n here stays
        // row n of the list.
        std::vector<QStringList> out;
        for (int row = 0; row < list->cards()->rowCount(); ++row) {
            QStringList labels;
            for (const MarketplaceCardButton& button : list->cards()->card(row).buttons) {
                labels << button.label;
            }
            out.push_back(labels);
        }
        return out;
    }

    NotificationQueueController toasts;
    std::unique_ptr<MarketplacePage> page;
};

// Respond needs three things at once: the right to operate, a known own profile that is the
// offer's target, and the status pending. o-out fails only on the target and o-countered only on
// the status, so each rule is tested by itself.
TEST_F(MarketplaceTradeTabsTest, RespondShowsOnlyOnPendingOffersAddressedToTheOwnProfile) {
    tenant()["offers"] = Json::array({offerOf("o-in", "mp-lilongwe", "mp-acme", "pending"),
                                      offerOf("o-out", "mp-acme", "mp-lilongwe", "pending"),
                                      offerOf("o-countered", "mp-zomba", "mp-acme", "countered")});
    struct Case {
        const char* name;
        std::vector<std::string> permissions;
        bool knownProfile;
        std::vector<bool> respond;  // o-in, o-out, o-countered
    };
    const Case cases[] = {
        {"offers manager", {"tenant.market.operate"}, true, {true, false, false}},
        {"without the offers right", {"tenant.marketplace.read"}, true, {false, false, false}},
        {"own profile unknown", {"tenant.market.operate"}, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page of the previous case goes before the permissions change. The container holds on
        // to the session it has read, so the new permissions count only once that provider is
        // invalidated.
        page.reset();
        permissions = c.permissions;
        container.invalidate(signedInSessionProvider);
        if (c.knownProfile) {
            open(MarketplacePage::offers);
        } else {
            // A device that holds the offers but never learnt its own profile, and cannot now.
            runTask(local->adoptScope({"OTHER", "store-other"}));
            // Leaving for another scope and coming back drops the profile that the earlier cases
            // pulled. Only the offers are then put back by hand, which gives the mix this case
            // needs.
            runTask(local->adoptScope({"ACME", test::kMarketStore}));
            std::vector<Json> offers(tenant()["offers"].begin(), tenant()["offers"].end());
            runTask(local->replaceOffers(offers));
            // The opened page refreshes by itself, and a working profile read would teach it the
            // own profile again.
            fail("profile", 503);
            container.invalidate(marketplaceProfileProvider);
            container.invalidate(marketplaceFeedListsProvider);
            open(MarketplacePage::offers, false);
            ASSERT_FALSE(container.read(marketplaceMyProfileIdProvider));
        }
        MarketplaceTradeTab* tab = page->offersTab();
        ASSERT_EVENTUALLY_EQ(tab->shownForm(), "list");
        std::map<std::string, bool> responds;
        const auto value = container.read(marketplaceOffersProvider);
        const auto* rows = value.valueOrNull();
        // There are two levels to check: the provider may have no value, and the value is itself a
        // pointer to the rows. Both are dereferenced below.
        ASSERT_TRUE(rows && *rows);
        ASSERT_EVENTUALLY_EQ(tab->cards()->cards()->rowCount(), 3);
        // Ids come from the provider and buttons from the card model, paired by position. The wait
        // for three rows above has to come first, or buttons[i] could run past the end.
        const std::vector<QStringList> buttons = buttonsOf(tab->cards());
        for (std::size_t i = 0; i < (*rows)->size(); ++i) {
            responds[(**rows)[i].id] = buttons[i].contains("Respond");
            // value(0) yields an empty string for a card without buttons, so such a card fails the
            // check instead of ending the run.
            EXPECT_EQ(buttons[i].value(0), "Details");
        }
        EXPECT_EQ(responds["o-in"], c.respond[0]);
        EXPECT_EQ(responds["o-out"], c.respond[1]);
        EXPECT_EQ(responds["o-countered"], c.respond[2]);
        // Lifts the failure set for the unknown profile, so that a case added after it starts with
        // a working profile read.
        service.state()["marketplace"]["fail"].erase("profile");
    }
}

TEST_F(MarketplaceTradeTabsTest, ACardsButtonsAndTheCardItselfReachTheirOpeners) {
    open(MarketplacePage::offers);
    std::vector<std::string> opened;
    std::vector<std::string> answered;
    // The openers are set after open(), because they belong to the page object and a newly built
    // page would not have them.
    page->openOffer = [&](MarketplaceOfferRecord offer) -> QCoro::Task<void> {
        opened.push_back(offer.id);
        co_return;
    };
    page->respondToOffer = [&](MarketplaceOfferRecord offer) -> QCoro::Task<void> {
        answered.push_back(offer.id);
        co_return;
    };
    MarketplaceCardList* list = page->offersTab()->cards();
    ASSERT_EVENTUALLY_EQ(list->cards()->rowCount(), 1);
    // Through real clicks on the painted buttons and beside them.
    list->resize(900, 600);
    const QRect row = list->visualRect(list->cards()->index(0));
    // The rectangles must come out where the list itself looks for them, so the row and the font
    // are the list's own and are taken after the resize. They follow the order of the card's
    // buttons: 0 is Details, 1 is Respond.
    const QList<QRect> buttons = marketplaceCardButtonRects(
        list->cards()->card(0), MarketplaceCardShape{1, false, false, true}, row, list->font(), false);
    ASSERT_EQ(buttons.size(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, buttons[1].center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, buttons[0].center());
    // Half the width across and 20 pixels down lies beside the buttons, so this click is on the
    // card itself. It opens the offer just as Details does, which is why off-1 is expected twice
    // in opened and once in answered.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.topLeft() + QPoint(row.width() / 2, 20));
    ASSERT_EVENTUALLY_EQ(opened.size(), 2u);
    EXPECT_EQ(opened, (std::vector<std::string>{"off-1", "off-1"}));
    EXPECT_EQ(answered, std::vector<std::string>{"off-1"});
    // A button the card does not carry does nothing.
    tenant()["offers"][0]["status"] = "accepted";
    // bootstrap() brings the accepted status into the local store, and the invalidation below
    // makes the lists read that store again.
    runTask(repository->bootstrap());
    container.invalidate(marketplaceFeedListsProvider);
    ASSERT_EVENTUALLY(buttonsOf(list) == std::vector<QStringList>{{"Details"}});
    list->press(0, QStringLiteral("respond"));
    // There is no event to wait for when nothing should happen, so a wrongly started opener gets
    // 20 ms to show itself.
    QTest::qWait(20);
    EXPECT_EQ(answered.size(), 1u);
}

TEST_F(MarketplaceTradeTabsTest, TheDirectionMenuNarrowsTheOffersAndTheCounters) {
    // The fixture's own offer, off-1, is a received one. Adding one that was sent gives each
    // direction exactly one offer and "all" two.
    tenant()["offers"].push_back(offerOf("o-out", "mp-acme", "mp-lilongwe", "pending"));
    open(MarketplacePage::offers);
    MarketplaceTradeTab* tab = page->offersTab();
    ASSERT_EVENTUALLY_EQ(tab->cards()->cards()->rowCount(), 2);
    NelvoDropdown* menu = tab->directionMenu();
    ASSERT_NE(menu, nullptr);
    QStringList labels;
    for (const NelvoDropdownItem& item : menu->items()) {
        labels << item.label;
    }
    EXPECT_EQ(labels, QStringList({"All", "Received", "Sent"}));
    const std::pair<const char*, std::vector<std::string>> choices[] = {
        {"sent", {"o-out"}}, {"received", {"off-1"}}, {"all", {"o-out", "off-1"}}};
    for (const auto& [direction, ids] : choices) {
        SCOPED_TRACE(direction);
        menu->open();
        ASSERT_EVENTUALLY(menu->isOpen());
        // choose() takes a position, while the cases name a value, so the position is looked up
        // and the test does not depend on it.
        menu->choose(
            int(std::find_if(menu->items().begin(), menu->items().end(),
                             [&](const NelvoDropdownItem& item) { return item.value == direction; }) -
                menu->items().begin()));
        EXPECT_EQ(container.read(marketplaceOfferDirectionProvider), direction);
        EXPECT_EQ(menu->value().toString(), direction);
        // Going from "sent" to "received" leaves the row count at 1, so the count alone could pass
        // on the old rows. The form is checked with it, and the ids further down settle which
        // offer is shown.
        ASSERT_EVENTUALLY(tab->shownForm() == "list" && tab->cards()->cards()->rowCount() == int(ids.size()));
        // The "Offers" figure counts the offers as the direction narrows them.
        ASSERT_EVENTUALLY_EQ(page->metrics()
                                 ->findChild<QWidget*>("marketplaceMetricOffers")
                                 ->findChild<QLabel*>("marketplaceTileValue")
                                 ->text(),
                             QString::number(ids.size()));
        // Both sides are sorted because the test fixes which offers remain, not their order.
        auto shown = idsIn(*container.read(marketplaceOffersProvider).valueOrNull());
        std::sort(shown.begin(), shown.end());
        auto wanted = ids;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(shown, wanted);
    }
}

TEST_F(MarketplaceTradeTabsTest, EachSearchFieldWritesItsOwnQueryAndTheOffersShareTheFeedText) {
    open(MarketplacePage::merchants);
    MarketplaceTradeTab* merchants = page->merchantsTab();
    ASSERT_EVENTUALLY_EQ(merchants->cards()->cards()->rowCount(), 3);
    QTest::keyClicks(merchants->searchField()->editor(), "zomba");
    EXPECT_EQ(container.read(marketplaceMerchantQueryProvider), "zomba");
    // Checked without waiting: the query is written and the form turns to loading while the
    // keystrokes are being handled, not after a delay.
    EXPECT_EQ(merchants->shownForm(), "loading");
    ASSERT_EVENTUALLY(merchants->shownForm() == "list" && merchants->cards()->cards()->rowCount() == 1);
    EXPECT_EQ(merchants->cards()->cards()->card(0).title, "Zomba Growers");
    // Keystrokes add to what the field holds, so the query is now "zomba nowhere", which matches
    // no merchant. The last check of this test counts on that text.
    QTest::keyClicks(merchants->searchField()->editor(), " nowhere");
    ASSERT_EVENTUALLY_EQ(merchants->shownForm(), "empty");
    EXPECT_EQ(merchants->messageLabel()->text(), "No merchants are visible yet");

    page->setCurrentTab(MarketplacePage::orders);
    QTest::keyClicks(page->ordersTab()->searchField()->editor(), "  MKT-0001 ");
    // The provider keeps the blanks exactly as typed, yet the order is still found, so they are
    // dropped later, when the query is applied.
    EXPECT_EQ(container.read(marketplaceOrderQueryProvider), "  MKT-0001 ");
    ASSERT_EVENTUALLY(page->ordersTab()->shownForm() == "list");

    page->setCurrentTab(MarketplacePage::offers);
    // Offers and listings read one shared query. "tomato" typed here empties the offers and also
    // appears in the listings field, where "es" is then added to make "tomatoes".
    QTest::keyClicks(page->offersTab()->searchField()->editor(), "tomato");
    EXPECT_EQ(container.read(marketplaceFeedQueryProvider), "tomato");
    ASSERT_EVENTUALLY_EQ(page->offersTab()->shownForm(), "empty");
    EXPECT_EQ(page->offersTab()->messageLabel()->text(), "No offers yet");
    page->setCurrentTab(MarketplacePage::listings);
    EXPECT_EQ(page->listingsTab()->searchField()->editor()->text(), "tomato");
    // Typed on the listings tab, the offers field shows it when it next comes into view.
    QTest::keyClicks(page->listingsTab()->searchField()->editor(), "es");
    page->setCurrentTab(MarketplacePage::offers);
    EXPECT_EQ(page->offersTab()->searchField()->editor()->text(), "tomatoes");
    // The merchants field kept its own text.
    page->setCurrentTab(MarketplacePage::merchants);
    EXPECT_EQ(merchants->searchField()->editor()->text(), "zomba nowhere");
}

TEST_F(MarketplaceTradeTabsTest, TheMessagesTabListsThreadsWithTheirUnreadCountAndOpensThem) {
    Json& threads = tenant()["threads"];
    // A copy, so the changes below leave the first thread alone, while threads is a reference and
    // its edits reach the service state.
    Json closed = threads[0];
    closed["id"] = "thr-2";
    // With an empty subject the row has to find another title, here "Lilongwe Wholesale".
    closed["subject"] = "";
    closed["status"] = "closed";
    // A count of 3 is shown as it is. 250 is past the limit of the row's badge, which reads "9+",
    // and of the page's badge, which reads "99+".
    closed["unread_count"] = 250;
    closed["last_message_at"] = "2025-11-01T09:00:00Z";
    threads[0]["unread_count"] = 3;
    threads.push_back(closed);
    open(MarketplacePage::messages);
    std::vector<std::string> opened;
    int composing = 0;
    page->openThread = [&](MarketplaceThreadRecord thread) -> QCoro::Task<void> {
        opened.push_back(thread.id);
        co_return;
    };
    page->showNewConversationComposer = [&]() -> QCoro::Task<void> {
        ++composing;
        co_return;
    };
    MarketplaceTradeTab* tab = page->messagesTab();
    ASSERT_EVENTUALLY_EQ(tab->threads()->threads()->rowCount(), 2);
    const MarketplaceThreadRow first = tab->threads()->threads()->thread(0);
    const MarketplaceThreadRow second = tab->threads()->threads()->thread(1);
    EXPECT_EQ(first.title, "Rice wanted weekly");
    EXPECT_EQ(first.badge, QString("3"));
    EXPECT_FALSE(first.closed);
    EXPECT_EQ(second.title, "Lilongwe Wholesale");
    EXPECT_EQ(second.badge, QString("9+"));
    EXPECT_TRUE(second.closed);
    EXPECT_EQ(page->unreadBadge()->text(), "99+");

    tab->threads()->resize(900, 600);
    const QRect row = tab->threads()->visualRect(tab->threads()->threads()->index(1));
    // Row 1 is thr-2, so this also shows that a closed thread can still be opened.
    QTest::mouseClick(tab->threads()->viewport(), Qt::LeftButton, {}, row.center());
    tab->newButton()->click();
    ASSERT_EVENTUALLY(!opened.empty() && composing == 1);
    EXPECT_EQ(opened, std::vector<std::string>{"thr-2"});

    QTest::keyClicks(tab->searchField()->editor(), "weekly");
    EXPECT_EQ(container.read(marketplaceThreadQueryProvider), "weekly");
    ASSERT_EVENTUALLY(tab->shownForm() == "list" && tab->threads()->threads()->rowCount() == 1);
}

TEST_F(MarketplaceTradeTabsTest, OrdersAndMerchantsOpenFromTheirCards) {
    open(MarketplacePage::orders);
    std::vector<std::string> opened;
    // Both openers write to one list, so the order's id must come first and the merchant's second.
    page->openOrder = [&](MarketplaceOrderRecord order) -> QCoro::Task<void> {
        opened.push_back(order.id);
        co_return;
    };
    page->showMerchantProfile = [&](MarketplaceMerchantProfileRecord merchant) -> QCoro::Task<void> {
        opened.push_back(merchant.id);
        co_return;
    };
    MarketplaceCardList* orders = page->ordersTab()->cards();
    ASSERT_EVENTUALLY_EQ(orders->cards()->rowCount(), 1);
    EXPECT_EQ(orders->cards()->card(0).title, "MKT-0001");
    // Without a button name, press() stands for the card itself.
    orders->press(0);
    page->setCurrentTab(MarketplacePage::merchants);
    MarketplaceCardList* merchants = page->merchantsTab()->cards();
    ASSERT_EVENTUALLY_EQ(merchants->cards()->rowCount(), 3);
    merchants->press(2);
    ASSERT_EVENTUALLY_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "ord-1");
    // The expected id is read from the provider at the same index, so the test does not fix how
    // merchants are sorted.
    EXPECT_EQ(opened[1], idsIn(*container.read(marketplaceMerchantsProvider).valueOrNull())[2]);
}

TEST_F(MarketplaceTradeTabsTest, ARefreshKeepsTheRowsWhileAFilterChangeShowsLoading) {
    open(MarketplacePage::orders);
    MarketplaceTradeTab* tab = page->ordersTab();
    ASSERT_EVENTUALLY_EQ(tab->shownForm(), "list");
    Json second = tenant()["orders"][0];
    second["id"] = "ord-2";
    second["order_number"] = "MKT-0002";
    tenant()["orders"].push_back(second);
    bool sawOther = false;
    page->refreshButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        // The condition runs at every poll and so doubles as a watcher: once another form has been
        // seen, the flag stays set until the second row arrives.
        sawOther = sawOther || tab->shownForm() != "list";
        return tab->cards()->cards()->rowCount() == 2;
    }));
    EXPECT_FALSE(sawOther);
    // Only MKT-0002 contains this text, so two rows become one. Unlike the refresh above, a
    // changed query replaces the rows with the loading form at once.
    QTest::keyClicks(tab->searchField()->editor(), "0002");
    EXPECT_EQ(tab->shownForm(), "loading");
    ASSERT_EVENTUALLY(tab->shownForm() == "list" && tab->cards()->cards()->rowCount() == 1);
}

TEST_F(MarketplaceTradeTabsTest, AFailedReadShowsItsSentenceAndTheSearchStillReadsAgain) {
    open(MarketplacePage::orders);
    MarketplaceTradeTab* tab = page->ordersTab();
    ASSERT_EVENTUALLY_EQ(tab->shownForm(), "list");
    runTask(database->serializedWrite([](SqlConnection& connection) {
        // An array stands where an order's object belongs, so reading the orders fails while the
        // database itself keeps working. The page notices only at its next read, which the typing
        // below sets off.
        connection.execute("UPDATE marketplace_order_snapshot_entries SET payload_json = '[]'");
    }));
    QTest::keyClicks(tab->searchField()->editor(), "MKT");
    ASSERT_EVENTUALLY_EQ(tab->shownForm(), "error");
    EXPECT_FALSE(tab->messageLabel()->text().isEmpty());
    // The field must stay usable in the error form, since typing is how this test gets out of it.
    EXPECT_TRUE(tab->searchField()->editor()->isEnabled());
    // Once the snapshot reads again, the next keystroke shows the list.
    pull();
    // The text becomes "MKT-", a new query, so the orders are read again from the payloads that
    // the pull has just replaced. MKT-0001 still matches it.
    QTest::keyClicks(tab->searchField()->editor(), "-");
    ASSERT_EVENTUALLY(tab->shownForm() == "list" && tab->cards()->cards()->rowCount() == 1);
}

}  // namespace
}  // namespace nelvo
