/*
 * Builds the marketplace screen, a header, metric tiles and eight tabs behind an access gate, and
 * keeps it in step with the data providers. Provider listeners store what arrives in per-list
 * states held by the page, and a render pushes those states into the header, the tiles and the
 * current tab. Tabs answer through callbacks that start coroutines, whose failures end as a
 * notification. Lists are subscribed to once the first load has enabled it and the user may view
 * the marketplace; losing that right closes the subscriptions.
 */
#include "features/marketplace/presentation/pages/marketplace_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/marketplace/presentation/controllers/marketplace_actions.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"
#include "features/marketplace/presentation/pages/marketplace_feed_tab.h"
#include "features/marketplace/presentation/pages/marketplace_item_editor.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/marketplace/presentation/pages/marketplace_profile_editor.h"
#include "features/marketplace/presentation/pages/marketplace_trade_tab.h"
#include "features/marketplace/presentation/pages/marketplace_widgets.h"
#include "features/marketplace/presentation/sheets/marketplace_trading.h"
#include "features/notifications/notifications.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>
#include <type_traits>
#include <utility>

namespace nelvo {
namespace {

// Wider than this, the header's controls carry their labels.
constexpr int kWideAbove = 840;

// Moves the text between the button's face and its tooltip, so an icon-only button still explains
// itself. The accessible name is set in both cases because a screen reader finds no text on the
// narrow form.
void setLabelled(NelvoButton* button, const QString& text, bool labelled) {
    button->setText(labelled ? text : QString());
    button->setToolTip(labelled ? QString() : text);
    button->setAccessibleName(text);
}

}  // namespace

// The widgets must exist before the session listener and the render, as both lead to code that
// uses them without null checks. A null container is allowed: no session is watched and session()
// then yields nothing.
MarketplacePage::MarketplacePage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("marketplacePage"));
    build();
    MarketplaceTrading::install(this, container_);
    if (container_) {
        watchSession();
    }
    render();
}

MarketplacePage::~MarketplacePage() = default;

void MarketplacePage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Page 0 is the content and page 1 the refusal text. render() picks the content by index 0, so
    // the content has to be added first.
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);

    auto* content = new QWidget(gate_);
    gate_->addWidget(content);
    gateText_ = NelvoText::label(t.marketplaceNoAccess(), NelvoTextStyle::bodyLarge, gate_);
    gateText_->setObjectName(QStringLiteral("marketplaceNoAccess"));
    gateText_->setAlignment(Qt::AlignCenter);
    gateText_->setWordWrap(true);
    gate_->addWidget(gateText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* titles = new QVBoxLayout;
    auto* title = NelvoText::label(t.marketplaceTitle(), NelvoTextStyle::headlineSmall, content);
    title->setObjectName(QStringLiteral("marketplaceTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    keepStartAligned(title);
    titles->addWidget(title);
    auto* subtitle = NelvoText::label(t.marketplaceSubtitle(), NelvoTextStyle::bodyMedium, content);
    subtitle->setObjectName(QStringLiteral("marketplaceSubtitle"));
    subtitle->setWordWrap(true);
    NelvoText::setTone(subtitle, NelvoTextTone::secondary);
    keepStartAligned(subtitle);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    refresh_ =
        new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::md, content);
    refresh_->setObjectName(QStringLiteral("marketplaceRefresh"));
    refresh_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refresh_->setOnPressed([this] { start(refresh(), "marketplace refresh"); });
    header->addWidget(refresh_, 0, Qt::AlignTop);
    profile_ =
        new NelvoButton(t.marketplaceProfile(), NelvoButtonVariant::primary, NelvoButtonSize::md, content);
    profile_->setObjectName(QStringLiteral("marketplaceProfile"));
    profile_->setIcon(shellIcon(QStringLiteral("storefront")));
    // The editor function is looked up at press time, so it may be assigned later than this button
    // is made. With no known profile the editor is opened with an empty optional.
    profile_->setOnPressed([this] {
        if (showProfileEditor) {
            const auto* known = profileState_.lastKnown();
            start(showProfileEditor(known ? *known : std::nullopt), "marketplace profile editor");
        }
    });
    header->addWidget(profile_, 0, Qt::AlignTop);
    column->addLayout(header);

    metrics_ = new QWidget(content);
    metrics_->setObjectName(QStringLiteral("marketplaceMetrics"));
    metricsColumn_ = new QVBoxLayout(metrics_);
    metricsColumn_->setContentsMargins(0, 0, 0, 0);
    metricsColumn_->setSpacing(12);
    buildMetrics();
    column->addWidget(metrics_);

    QFrame* tabsCard = marketplaceCard(QStringLiteral("marketplaceTabsCard"), content);
    auto* tabsColumn = new QVBoxLayout(tabsCard);
    tabsColumn->setContentsMargins(8, 8, 8, 8);
    tabs_ = new QTabBar(tabsCard);
    tabs_->setObjectName(QStringLiteral("marketplaceTabs"));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    // The position of a label is its tab number: it selects the page in tabBody_ and the case in
    // renderTab(). Labels and body pages must therefore stay in the same order, from home at 0 to
    // activity at 7.
    for (const QString& label : {t.marketplaceHome(), t.marketplaceListings(), t.marketplaceRequests(),
                                 t.marketplaceOffers(), t.marketplaceMerchants(), t.marketplaceMessages(),
                                 t.marketplaceOrders(), t.marketplaceActivity()}) {
        tabs_->addTab(label);
    }
    // Starts as a hidden child of the tab bar; showUnreadBadge() attaches it to the messages tab
    // when there is something to count.
    unreadBadge_ = new QLabel(tabs_);
    unreadBadge_->setObjectName(QStringLiteral("marketplaceUnreadBadge"));
    const QColor danger = QColor::fromRgba(NelvoTheme::current().tokens.danger);
    unreadBadge_->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; border-radius: 9px;"
                       " padding: 1px 6px; min-height: 16px; font-weight: bold; font-size: 11px; }")
            .arg(danger.name()));
    unreadBadge_->setAlignment(Qt::AlignCenter);
    unreadBadge_->hide();
    tabsColumn->addWidget(tabs_);

    tabBody_ = new QStackedWidget(tabsCard);
    home_ = new MarketplaceHomeTab(tabBody_);
    listingsTab_ = new MarketplaceFeedTab(MarketplaceFeedTab::Kind::listings, container_, tabBody_);
    requestsTab_ = new MarketplaceFeedTab(MarketplaceFeedTab::Kind::requests, container_, tabBody_);
    activity_ = new MarketplaceActivityTab(tabBody_);
    // The order of these addWidget calls matters, not the order of construction: activity_ is made
    // early but added last, so it gets index 7 like its label.
    tabBody_->addWidget(home_);
    tabBody_->addWidget(listingsTab_);
    tabBody_->addWidget(requestsTab_);
    offersTab_ = new MarketplaceTradeTab(MarketplaceTradeTab::Kind::offers, container_, tabBody_);
    merchantsTab_ = new MarketplaceTradeTab(MarketplaceTradeTab::Kind::merchants, container_, tabBody_);
    messagesTab_ = new MarketplaceTradeTab(MarketplaceTradeTab::Kind::messages, container_, tabBody_);
    ordersTab_ = new MarketplaceTradeTab(MarketplaceTradeTab::Kind::orders, container_, tabBody_);
    tabBody_->addWidget(offersTab_);
    tabBody_->addWidget(merchantsTab_);
    tabBody_->addWidget(messagesTab_);
    tabBody_->addWidget(ordersTab_);
    tabBody_->addWidget(activity_);
    tabsColumn->addWidget(tabBody_, 1);
    column->addWidget(tabsCard, 1);

    // Connected after the tabs and their bodies exist, because QTabBar emits currentChanged as
    // soon as its first tab is added. Hidden tabs are not kept up to date by render(), so the tab
    // switched to is rendered here.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        tabBody_->setCurrentIndex(index);
        renderTab(index);
    });
    // The opener is tested on each call, so one set after build() takes effect, and a click does
    // nothing while there is none. homeInputs() copies this callback for the home tab's listings.
    listingsTab_->onOpenListing = [this](const MarketplaceListingRecord& listing) {
        if (openListing) {
            start(openListing(listing), "marketplace listing");
        }
    };
    // Called without a record, which makes the editor start a new listing. The home tab's publish
    // button reuses this callback if the user may manage listings.
    listingsTab_->onCreate = [this] { start(showListingEditor(), "marketplace listing editor"); };
    requestsTab_->onOpenRequest = [this](const MarketplaceRequestRecord& request) {
        if (openRequest) {
            start(openRequest(request), "marketplace request");
        }
    };
    requestsTab_->onCreate = [this] { start(showRequestEditor(), "marketplace request editor"); };
    connectTradeTabs();
    // Kept as a function member so the header button and the home tab share one way to open the
    // editor. The profile is moved on, since the lambda owns its copy.
    showProfileEditor = [this](std::optional<MarketplaceMerchantProfileRecord> profile) {
        return showMarketplaceProfileEditor(this, container_, std::move(profile));
    };
}

void MarketplacePage::connectTradeTabs() {
    // Each row opens what the sheets behind the page's openers show, once they are set.
    offersTab_->onOpenOffer = [this](const MarketplaceOfferRecord& offer) {
        if (openOffer) {
            start(openOffer(offer), "marketplace offer");
        }
    };
    offersTab_->onRespond = [this](const MarketplaceOfferRecord& offer) {
        if (respondToOffer) {
            start(respondToOffer(offer), "marketplace offer answer");
        }
    };
    merchantsTab_->onShowMerchant = [this](const MarketplaceMerchantProfileRecord& merchant) {
        if (showMerchantProfile) {
            start(showMerchantProfile(merchant), "marketplace merchant");
        }
    };
    messagesTab_->onOpenThread = [this](const MarketplaceThreadRecord& thread) {
        if (openThread) {
            start(openThread(thread), "marketplace thread");
        }
    };
    messagesTab_->onNewConversation = [this] {
        if (showNewConversationComposer) {
            start(showNewConversationComposer(), "marketplace new conversation");
        }
    };
    ordersTab_->onOpenOrder = [this](const MarketplaceOrderRecord& order) {
        if (openOrder) {
            start(openOrder(order), "marketplace order");
        }
    };
}

// Read afresh on each call and not cached, so permission checks follow the current sign-in. A
// missing or disposed container counts as nobody signed in.
std::optional<AppSession> MarketplacePage::session() const {
    return container_ && !container_->isDisposed() ? container_->read(signedInSessionProvider) : std::nullopt;
}

// Kept in watching_, apart from listing_, because releaseLists() closes the latter when access is
// lost. This listener has to survive that, or a later sign-in could not bring the page back.
void MarketplacePage::watchSession() {
    watching_.push_back(
        container_->listen(signedInSessionProvider, this, [this](const auto&) { scheduleRender(); }));
}

// These subscriptions share listing_ with the lists, so they are closed and opened again together
// with them.
void MarketplacePage::watchFilters() {
    // A filter change reads its lists again; until they arrive they show as loading.
    const auto refiltered = [this](auto... states) {
        // The states are pointers to page members and are copied into the listener, as the pack
        // itself ends when the outer lambda returns. The fold marks each of them before the single
        // render.
        return [this, states...](const auto&) {
            (states->filterChanged(), ...);
            // At once, so the keystroke's frame already shows the lists reading.
            render();
        };
    };
    // The shared search text marks five states: all listings, own listings, all requests, own
    // requests and offers. Merchants, threads and orders have search texts of their own below and
    // stay untouched.
    listing_.push_back(container_->listen(
        marketplaceFeedQueryProvider, this,
        refiltered(&listingsState_, &myListingsState_, &requestsState_, &myRequestsState_, &offersState_)));
    listing_.push_back(container_->listen(marketplaceDirectOnlyProvider, this, refiltered(&listingsState_)));
    listing_.push_back(container_->listen(marketplaceNegotiableOnlyProvider, this,
                                          refiltered(&listingsState_, &requestsState_)));
    listing_.push_back(
        container_->listen(marketplaceMerchantQueryProvider, this, refiltered(&merchantsState_)));
    listing_.push_back(container_->listen(marketplaceThreadQueryProvider, this, refiltered(&threadsState_)));
    listing_.push_back(container_->listen(marketplaceOrderQueryProvider, this, refiltered(&ordersState_)));
    listing_.push_back(
        container_->listen(marketplaceOfferDirectionProvider, this, refiltered(&offersState_)));
    // The feed tabs receive both the full and the own rows, so switching between them needs no new
    // read, just a render.
    const auto plain = [this](const auto&) { scheduleRender(); };
    listing_.push_back(container_->listen(marketplaceListingsMineOnlyProvider, this, plain));
    listing_.push_back(container_->listen(marketplaceRequestsMineOnlyProvider, this, plain));
}

// Every permitted render calls this once loading is enabled, so it has to be repeatable. A
// non-empty listing_ means the subscriptions stand, and a second pass would double them.
void MarketplacePage::watchLists() {
    if (!listing_.empty() || !container_ || container_->isDisposed()) {
        return;
    }
    watchFilters();
    // Subscribes first, then takes the present value at once, so the render that called
    // watchLists() already draws from filled states. The state is captured by reference and must
    // therefore be a member of the page, not a local.
    const auto into = [this](const auto& provider, auto& state) {
        listing_.push_back(container_->listen(provider, this, [this, &state](const auto& value) {
            state.take(value);
            // One search text reads five lists again: the page renders once the last of them has
            // arrived, rather than once for each.
            if (!listsRefiltering()) {
                scheduleRender();
            }
        }));
        state.take(container_->read(provider));
    };
    into(marketplaceProfileProvider, profileState_);
    into(marketplaceListingsProvider, listingsState_);
    into(myMarketplaceListingsProvider, myListingsState_);
    into(marketplaceRequestsProvider, requestsState_);
    into(myMarketplaceRequestsProvider, myRequestsState_);
    into(marketplaceOffersProvider, offersState_);
    into(marketplaceMerchantsProvider, merchantsState_);
    into(marketplaceThreadsProvider, threadsState_);
    into(marketplaceOrdersProvider, ordersState_);
    into(marketplaceDraftsProvider, draftsState_);
    listing_.push_back(container_->listen(marketplaceTotalUnreadProvider, this, [this](std::int64_t total) {
        unread_ = total;
        scheduleRender();
    }));
    // Read directly for the same reason as the lists: the badge is drawn later in the same render.
    unread_ = container_->read(marketplaceTotalUnreadProvider);
}

// While one list is still being read again, arrivals of the others do not queue a render. After a
// search over five lists, the first four arrivals leave a flag set and the fifth finds none. The
// profile has no flag here, as no filter marks it, but its arrival waits like the rest.
bool MarketplacePage::listsRefiltering() const {
    return listingsState_.refiltering || myListingsState_.refiltering || requestsState_.refiltering ||
           myRequestsState_.refiltering || offersState_.refiltering || merchantsState_.refiltering ||
           threadsState_.refiltering || ordersState_.refiltering || draftsState_.refiltering;
}

// Clearing the vector is what lets watchLists() subscribe again later. The states themselves are
// not reset here and keep the values they last took.
void MarketplacePage::releaseLists() {
    for (ProviderSubscription& listening : listing_) {
        listening.close();
    }
    listing_.clear();
}

// Showing, hiding and showing the page quickly can queue this timer more than once; firstLoad()
// checks the flag again, so one load runs.
void MarketplacePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!firstLoadStarted_) {
        // After the first frame, so opening the page draws at once.
        QTimer::singleShot(0, this, [this] { firstLoad(); });
    }
}

// The page may have been hidden between the show event and the timer. It then returns without
// setting the flag, so the next show event tries again.
void MarketplacePage::firstLoad() {
    if (firstLoadStarted_ || !isVisible() || !container_) {
        return;
    }
    firstLoadStarted_ = true;
    // Has to be set before render(), which subscribes to the lists only when it is on. That render
    // also settles the gate, which the check below relies on.
    providersEnabled_ = true;
    render();
    // Nothing is pulled for a user who may not see the marketplace.
    if (!gated()) {
        start(refresh(), "marketplace first load");
    }
}

// Of all that the page draws itself, the header alone depends on the width, so a resize does not
// redraw tiles or tabs.
void MarketplacePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    renderHeader();
}

// The stack's current page is the single record of the decision, so the answer is as recent as the
// last render().
bool MarketplacePage::gated() const {
    return gate_->currentWidget() == gateText_;
}

int MarketplacePage::currentTab() const {
    return tabs_->currentIndex();
}

void MarketplacePage::setCurrentTab(int tab) {
    tabs_->setCurrentIndex(tab);
}

// Joins many changes into one render: if three providers report before the event loop turns, the
// first queues the timer and the other two return.
void MarketplacePage::scheduleRender() {
    if (renderQueued_) {
        return;
    }
    renderQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before rendering, so that a change reported during render() can queue another
        // pass and is not lost.
        renderQueued_ = false;
        render();
    });
}

// Settles access first and redraws afterwards. The order matters because renderTab() returns
// without drawing while the gate shows the refusal text.
void MarketplacePage::render() {
    if (!canViewMarketplace(session())) {
        gate_->setCurrentWidget(gateText_);
        // Nothing is read for a user who may not see it.
        releaseLists();
        return;
    }
    gate_->setCurrentIndex(0);
    // Runs ahead of the drawing below so the states are filled when they are read. It also opens
    // the subscriptions again after access was lost and given back.
    if (providersEnabled_) {
        watchLists();
    }
    renderHeader();
    renderMetrics();
    // Until the first load has enabled the providers, the count passed on is 0 and not whatever
    // unread_ holds.
    showUnreadBadge(marketplaceUnreadBadgeText(providersEnabled_ ? unread_ : 0));
    renderTab(tabs_->currentIndex());
}

// Takes the finished badge text, or nothing when no badge is due. It can be called on each render,
// since it returns early when the tab already looks right.
void MarketplacePage::showUnreadBadge(const std::optional<QString>& badge) {
    const bool attached = tabs_->tabButton(messages, QTabBar::RightSide) == unreadBadge_;
    // With a text, right means attached and showing that same text; without one, right means
    // detached. Going from "3" to "3" stops here, while "3" to "4" goes on to detach and attach
    // again.
    if (badge ? attached && unreadBadge_->text() == *badge : !attached) {
        return;
    }
    // The tab bar sizes a tab for its button only when the button is set, and keeps that room
    // while the button is hidden: so the badge is taken off the tab when there is nothing to
    // count, and set again with each new text. Setting the button a tab already has hides it, so
    // it comes off first.
    tabs_->setTabButton(messages, QTabBar::RightSide, nullptr);
    // Detaching leaves the badge a child of the tab bar, so it must be hidden or it could stay
    // painted there.
    unreadBadge_->hide();
    if (!badge) {
        return;
    }
    unreadBadge_->setText(*badge);
    // The new size must be settled before the badge is attached, as the tab is measured at that
    // moment.
    unreadBadge_->adjustSize();
    tabs_->setTabButton(messages, QTabBar::RightSide, unreadBadge_);
}

// Called by render() and on each resize, so the labels follow the window's width and the profile
// button follows the session's rights.
void MarketplacePage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    // Measures the whole window, not this page, which may share it with other widgets. At exactly
    // 840 the buttons are icons; from 841 they carry text.
    labelled_ = window()->width() > kWideAbove;
    setLabelled(refresh_, t.commonRefresh(), labelled_);
    setLabelled(profile_, t.marketplaceProfile(), labelled_);
    profile_->setVisible(canManageMarketplaceProfile(session()));
}

// Prepares three alternatives, a loading bar, an error text and the tiles, between which
// renderMetrics() switches by visibility.
void MarketplacePage::buildMetrics() {
    // Made once: a keystroke renders the page several times, and new styled cards each time would
    // cost the typing more than everything else the render does.
    const AppLocalizations& t = localizationsOf(this);
    metricsLoading_ = marketplaceLoadingBar(metrics_);
    metricsColumn_->addWidget(metricsLoading_);
    metricsError_ = marketplaceErrorText(this, nullptr, metrics_);
    metricsColumn_->addWidget(metricsError_);
    metricsTiles_ = new QWidget(metrics_);
    auto* rows = new QVBoxLayout(metricsTiles_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    // The order is a contract with renderMetrics(), which writes its values by the same index:
    // profile 0, own listings 1, own requests 2, offers 3, orders 4. A tile added or moved here
    // must be matched there and in the size of metricValues_.
    const std::pair<QString, const char*> tiles[] = {
        {t.marketplaceProfileTitle(), "marketplaceMetricProfile"},
        {t.marketplaceMyListings(), "marketplaceMetricMyListings"},
        {t.marketplaceMyRequests(), "marketplaceMetricMyRequests"},
        {t.marketplaceOffers(), "marketplaceMetricOffers"},
        {t.marketplaceOrders(), "marketplaceMetricOrders"}};
    QHBoxLayout* line = nullptr;
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        // Two tiles on the first line, three on the second.
        if (i == 0 || i == 2) {
            line = new QHBoxLayout;
            line->setSpacing(12);
            rows->addLayout(line);
        }
        QFrame* tile = marketplaceValueTile(tiles[i].first, QStringLiteral("-"),
                                            QString::fromLatin1(tiles[i].second), metricsTiles_);
        // Keeps the value label found by its object name, so later renders change the text in
        // place. The name has to match the one marketplaceValueTile() gives the label, or the
        // lookup yields null.
        metricValues_[i] = tile->findChild<QLabel*>(QStringLiteral("marketplaceTileValue"));
        line->addWidget(tile, 1);
    }
    metricsColumn_->addWidget(metricsTiles_);
}

// Shows exactly one of the three alternatives, judged by the profile state alone. Before the
// providers are enabled that counts as loading, and loading takes precedence over an error.
void MarketplacePage::renderMetrics() {
    const bool loading = profileState_.loading() || !providersEnabled_;
    const bool failed = !loading && profileState_.failed();
    metricsLoading_->setVisible(loading);
    metricsError_->setVisible(failed);
    metricsTiles_->setVisible(!loading && !failed);
    if (failed) {
        metricsError_->setText(NelvoErrorText::of(this, profileState_.error));
    }
    if (loading || failed) {
        return;
    }
    // Tests two levels: the state may have no known value, and the known value may itself hold no
    // rows. Either gives 0, so a list that has not arrived does not hold back the tiles.
    const auto count = [](const auto& state) -> QString {
        const auto* rows = state.lastKnown();
        return QString::number(qulonglong(rows && *rows ? (*rows)->size() : 0));
    };
    // Dereferenced without a check because the return above has ruled out loading and failure. The
    // inner optional is a separate matter: it is empty when the user has no profile, and the tile
    // then shows a dash.
    const std::optional<MarketplaceMerchantProfileRecord>& profile = *profileState_.value;
    const QString values[] = {profile ? QString::fromStdString(profile->displayName) : QStringLiteral("-"),
                              count(myListingsState_), count(myRequestsState_), count(offersState_),
                              count(ordersState_)};
    for (std::size_t i = 0; i < metricValues_.size(); ++i) {
        if (metricValues_[i]->text() != values[i]) {
            metricValues_[i]->setText(values[i]);
        }
    }
}

// Built anew for each render of the home tab, so that the set of operations matches the current
// session. The states are passed by address and belong to the page.
MarketplaceHomeInputs MarketplacePage::homeInputs() {
    const std::optional<AppSession> signedIn = session();
    QPointer<MarketplacePage> self(this);
    MarketplaceHomeInputs in;
    in.profile = &profileState_;
    in.listings = &listingsState_;
    in.requests = &requestsState_;
    in.offers = &offersState_;
    in.threads = &threadsState_;
    in.openListing = listingsTab_->onOpenListing;
    in.openRequest = requestsTab_->onOpenRequest;
    // The tab keeps this callback beyond the present call, so it goes through a QPointer, which
    // turns null when the page is destroyed.
    in.openThread = [self](const MarketplaceThreadRecord& thread) {
        if (self && self->openThread) {
            self->start(self->openThread(thread), "marketplace thread");
        }
    };
    // Without the right the function stays empty, and the tab reads that as an operation it must
    // not offer.
    if (canManageMarketplaceListings(signedIn)) {
        in.publishListing = listingsTab_->onCreate;
    }
    if (canManageMarketplaceRequests(signedIn)) {
        in.postRequest = requestsTab_->onCreate;
    }
    if (canManageMarketplaceProfile(signedIn)) {
        in.refineProfile = [self] {
            if (self && self->showProfileEditor) {
                const auto* known = self->profileState_.lastKnown();
                self->start(self->showProfileEditor(known ? *known : std::nullopt),
                            "marketplace profile editor");
            }
        };
    }
    return in;
}

// Gathers the own rows, not the full feeds, and passes the states by address as homeInputs() does.
MarketplaceActivityInputs MarketplacePage::activityInputs() {
    QPointer<MarketplacePage> self(this);
    MarketplaceActivityInputs in;
    const auto* known = profileState_.lastKnown();
    // Both the state's known value and the optional within it must be present before the record's
    // address is taken. The address points into profileState_ and is replaced by the next render,
    // so it is not to be kept.
    in.profile = known && *known ? &**known : nullptr;
    in.myListings = &myListingsState_;
    in.myRequests = &myRequestsState_;
    in.offers = &offersState_;
    in.drafts = &draftsState_;
    // The record is a reference valid for the call; openDraft() takes its own copy before the
    // coroutine first suspends.
    in.openDraft = [self](const MarketplaceDraftRecord& draft) {
        if (self) {
            self->start(self->openDraft(draft), "marketplace draft");
        }
    };
    in.deleteDraft = [self](const MarketplaceDraftRecord& draft) {
        if (self) {
            self->start(self->deleteDraft(draft), "marketplace draft delete");
        }
    };
    return in;
}

// Draws one tab from the states the page holds and leaves the others as they were last drawn. The
// gate is checked because a tab change can arrive while access is refused.
void MarketplacePage::renderTab(int tab) {
    if (gated()) {
        return;
    }
    const std::optional<AppSession> signedIn = session();
    const FormatContext format = purchasingFormat(this, container_);
    switch (tab) {
        case home:
            home_->show(homeInputs(), format);
            break;
        case listings:
            listingsTab_->showListings(listingsState_, myListingsState_,
                                       canManageMarketplaceListings(signedIn), format);
            break;
        case requests:
            requestsTab_->showRequests(requestsState_, myRequestsState_,
                                       canManageMarketplaceRequests(signedIn), format);
            break;
        // Offers need to know which profile is the user's own. The id is copied out as an optional
        // and stays empty while no profile is known.
        case offers: {
            const auto* known = profileState_.lastKnown();
            const std::optional<std::string> myProfileId =
                known && *known ? std::optional<std::string>((*known)->id) : std::nullopt;
            offersTab_->showOffers(offersState_, myProfileId, canManageMarketplaceOffers(signedIn), format);
            break;
        }
        case merchants:
            merchantsTab_->showMerchants(merchantsState_);
            break;
        case messages:
            messagesTab_->showThreads(threadsState_, format);
            break;
        case orders:
            ordersTab_->showOrders(ordersState_, format);
            break;
        case activity:
            activity_->show(activityInputs());
            break;
        // A tab bar without a current tab reports -1, which ends here and draws nothing.
        default:
            break;
    }
}

// The common way to run a coroutine from a plain callback. The task is handed over by move, and an
// exception that leaves it comes back to the handler below.
void MarketplacePage::start(QCoro::Task<void> task, const char* what) {
    // Every operation reports its own failure; nothing reaches the event loop.
    QPointer<MarketplacePage> self(this);
    startGuarded(
        this, std::move(task), {},
        [self](std::exception_ptr error) {
            // The handler runs later, when the page may be gone; the error is then dropped without
            // a notification.
            if (self) {
                self->showSnack(NelvoErrorText::of(self, error), true);
            }
        },
        what);
}

// An error wins over success if both are set, and with neither the message goes out as plain
// information.
void MarketplacePage::showSnack(const QString& message, bool error, bool success) {
    const QString title = localizationsOf(this).marketplaceTitle();
    if (error) {
        NotificationService::showError(title, message);
    } else if (success) {
        NotificationService::showSuccess(title, message);
    } else {
        NotificationService::showInfo(title, message);
    }
}

// Handles its own failure, so a failed refresh is reported once, here, and start() sees a task
// that ended normally.
QCoro::Task<void> MarketplacePage::refresh() {
    if (!container_ || container_->isDisposed()) {
        co_return;
    }
    QPointer<MarketplacePage> self(this);
    // A counter and not a flag, because a button press can start a second refresh while the first
    // still runs.
    ++refreshing_;
    std::exception_ptr failure;
    try {
        // The shared pointer lives in the coroutine's frame and keeps the actions alive while the
        // refresh is awaited.
        const std::shared_ptr<MarketplaceActions> actions = container_->read(marketplaceActionsProvider);
        QCoro::Task<void> refreshing = actions->refreshAll();
        co_await std::move(refreshing);
    } catch (...) {
        // The exception is stored and handled after the block, so that the check for a destroyed
        // page comes before both the counter and the message.
        failure = std::current_exception();
    }
    // The page can be destroyed during the await. From here on members are reached through self,
    // after this check.
    if (!self) {
        co_return;
    }
    --self->refreshing_;
    if (failure) {
        self->showSnack(NelvoErrorText::of(self, failure), true);
    }
}

// An empty optional opens the form for a new listing; a record opens it for editing. The form type
// chosen here decides the rest of editItem().
QCoro::Task<void> MarketplacePage::showListingEditor(std::optional<MarketplaceListingRecord> listing) {
    return editItem<MarketplaceListingForm>(std::move(listing));
}

QCoro::Task<void> MarketplacePage::showRequestEditor(std::optional<MarketplaceRequestRecord> request) {
    return editItem<MarketplaceRequestForm>(std::move(request));
}

// One path for listings and requests: fill a form, let the dialog edit it, turn it into an input
// and save it. Closing the dialog without accepting ends it without a save or a message.
template <class Form, class Record>
QCoro::Task<void> MarketplacePage::editItem(std::optional<Record> editing) {
    constexpr bool listing = std::is_same_v<Record, MarketplaceListingRecord>;
    QPointer<MarketplacePage> self(this);
    // Copied to a local so that the steps after an await need not reach through a page that may be
    // gone.
    ProviderContainer* container = container_;
    if (!container || container->isDisposed()) {
        co_return;
    }
    const auto catalogueValue = container->read(productCatalogProvider);
    // A catalogue that has not loaded, or failed to, becomes an empty list, so the editor opens at
    // once and does not wait for it.
    std::vector<PosProduct> catalogue =
        catalogueValue.valueOrNull() ? *catalogueValue.valueOrNull() : std::vector<PosProduct>{};
    // Points into the coroutine's own parameter, which lives in its frame across the awaits, so
    // the pointer still holds when toInput() uses it after the dialog.
    const Record* record = editing ? &*editing : nullptr;
    // Shared with the dialog, which edits it. The coroutine's own reference keeps the entries
    // readable once the dialog has finished.
    auto form = std::make_shared<Form>(Form::of(record));
    auto* dialog = new MarketplaceItemEditor(form, catalogue, editing.has_value(), this);
    const int result = co_await showInWindowUntilFinished(this, dialog);
    // Three things can have changed while the dialog was open: it was cancelled, the page was
    // destroyed or the container was disposed. Members such as session() may be used only past
    // this line.
    if (result != QDialog::Accepted || !self || container->isDisposed()) {
        co_return;
    }
    // Read after the dialog closes, so the currency is that of the tenant signed in at the time of
    // saving. It stays empty without a session, a tenant or a tenant currency.
    const std::optional<AppSession> signedIn = session();
    const std::optional<std::string> currency =
        signedIn && signedIn->tenant ? signedIn->tenant->currency : std::nullopt;
    auto input = form->toInput(catalogue, record, currency);
    // An empty id tells the save that there is no existing record; otherwise it names the one
    // being edited.
    const std::optional<std::string> id = editing ? std::optional<std::string>(editing->id) : std::nullopt;
    std::exception_ptr failure;
    try {
        const std::shared_ptr<MarketplaceActions> actions = container->read(marketplaceActionsProvider);
        // Called on the spot, so capturing by reference is sound. The compile-time branch leaves
        // just the save call that fits the input's type, since the two inputs could not both be
        // passed to one function.
        QCoro::Task<void> saving = [&] {
            if constexpr (listing) {
                return actions->saveListing(std::move(input), id);
            } else {
                return actions->saveRequest(std::move(input), id);
            }
        }();
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is shown here and the coroutine ends normally, so start() has nothing more to
    // report. If the page is gone, there is nobody to tell.
    if (failure) {
        if (self) {
            self->showSnack(NelvoErrorText::of(self, failure), true);
        }
        co_return;
    }
    if (self) {
        const AppLocalizations& t = localizationsOf(self);
        self->showSnack(listing ? t.marketplaceListingSaved() : t.marketplaceRequestSaved(), false, true);
    }
}

// Chooses by the draft's type; a type that matches none of the four ends silently. The draft is
// taken by value because the coroutine outlives the caller's reference. Errors are not caught
// here, so a failed thread read travels out to the handler in start().
QCoro::Task<void> MarketplacePage::openDraft(MarketplaceDraftRecord draft) {
    QPointer<MarketplacePage> self(this);
    if (draft.type == "listing") {
        QCoro::Task<void> editing = showListingEditor();
        co_await std::move(editing);
        co_return;
    }
    if (draft.type == "request") {
        QCoro::Task<void> editing = showRequestEditor();
        co_await std::move(editing);
        co_return;
    }
    if (draft.type == kMarketplaceOfferDraft) {
        showSnack(localizationsOf(this).marketplaceOfferDraftStored());
        co_return;
    }
    // A message draft needs an object as payload, as the thread is looked up by key below.
    if (draft.type != kMarketplaceMessageDraft || !draft.payload.is_object()) {
        co_return;
    }
    const auto found = draft.payload.find("thread_id");
    // A null id is turned away here, since dump() would otherwise make it the four-letter text
    // "null" and a thread of that name would be requested.
    if (found == draft.payload.end() || found->is_null()) {
        co_return;
    }
    // The id may be stored as text or as a number. The number 42 becomes "42" through dump(); the
    // text "42" is taken with get, because dump() would put quotes around it.
    const std::string threadId = found->is_string() ? found->get<std::string>() : found->dump();
    if (threadId.empty() || !container_ || container_->isDisposed()) {
        co_return;
    }
    QCoro::Task<MarketplaceThreadRecord> reading =
        container_->read(marketplaceActionsProvider)->thread(threadId);
    MarketplaceThreadRecord thread = co_await std::move(reading);
    // The read may have taken a while, so both the page and its opener are checked before the
    // thread is passed on.
    if (!self || !self->openThread) {
        co_return;
    }
    QCoro::Task<void> opening = self->openThread(std::move(thread));
    co_await std::move(opening);
}

// Has no catch of its own: a failed delete leaves through the await and is reported by start().
// The success message is therefore reached only when the deletion went through.
QCoro::Task<void> MarketplacePage::deleteDraft(MarketplaceDraftRecord draft) {
    QPointer<MarketplacePage> self(this);
    ProviderContainer* container = container_;
    if (!container || container->isDisposed()) {
        co_return;
    }
    QCoro::Task<void> deleting = container->read(marketplaceActionsProvider)->deleteDraft(draft.id);
    co_await std::move(deleting);
    // The deletion stands even if the page has closed meanwhile; just the message is dropped.
    if (self) {
        self->showSnack(localizationsOf(self).marketplaceDraftRemoved(), false, true);
    }
}

namespace {

// Pairs the page's name with a factory. The page is created without a parent, so whoever calls the
// factory has to give it one or delete it.
const PageRegistration kMarketplacePage{"MarketplacePage", [](const PageContext& context) -> QWidget* {
                                            return new MarketplacePage(context.container);
                                        }};

}  // namespace

}  // namespace nelvo
