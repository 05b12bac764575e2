/*
 * Builds one feed tab, for listings or for requests, with a filter row above a list area. User
 * input goes one way, from the controls into the container's providers; the tab changes its look
 * only when showListings or showRequests is called with new states. Both pass through showState,
 * which first brings the controls in line with the providers, then picks the "all" or "mine" state
 * and shows loading, a message or the tiles. After that they connect tile presses to the rows on
 * show, unless showState left the old answer in place.
 */
#include "features/marketplace/presentation/pages/marketplace_feed_tab.h"

#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/marketplace/presentation/pages/marketplace_list_area.h"
#include "features/marketplace/presentation/pages/marketplace_tile_list.h"
#include "features/marketplace/presentation/pages/marketplace_tiles.h"
#include "features/marketplace/presentation/pages/marketplace_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo {

// Builds the widgets without reading any provider; the filter values appear with the first
// syncFilters call.
MarketplaceFeedTab::MarketplaceFeedTab(Kind kind, ProviderContainer* container, QWidget* parent)
    : QWidget(parent), kind_(kind), container_(container) {
    const bool listings = kind_ == Kind::listings;
    setObjectName(listings ? QStringLiteral("marketplaceListingsTab")
                           : QStringLiteral("marketplaceRequestsTab"));
    const AppLocalizations& t = localizationsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("marketplaceFilterRow"));
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    search_ = new NelvoInputFrame(filters);
    search_->setObjectName(QStringLiteral("marketplaceFeedSearch"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    search_->setHint(listings ? t.marketplaceSearchListingsHint() : t.marketplaceSearchRequestsHint());
    search_->setDense(true);
    // textEdited fires for typing only, not for setText, so syncFilters can write the query into
    // the field without sending it back to the provider.
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // The container can be disposed while the widgets still exist, so each handler checks it
        // at the moment it runs.
        if (container_ && !container_->isDisposed()) {
            container_->notifier(marketplaceFeedQueryProvider)->set(text.toStdString());
        }
    });
    row->addWidget(search_, 1);

    // Each kind has its own choice between all and mine, whereas the search text is one provider
    // used by both kinds.
    const NotifierProvider<PosStateNotifier<bool>>* mineOnly =
        listings ? &marketplaceListingsMineOnlyProvider : &marketplaceRequestsMineOnlyProvider;
    // Returns the handler for one button. The inner lambda copies the provider's address and
    // `mine`, because it runs long after this constructor and its locals are gone.
    const auto choose = [this, mineOnly](bool mine) {
        return [this, mineOnly, mine] {
            if (container_ && !container_->isDisposed()) {
                container_->notifier(*mineOnly)->set(mine);
            }
        };
    };
    all_ = new NelvoButton(t.commonAll(), NelvoButtonVariant::secondary, NelvoButtonSize::sm, filters);
    all_->setObjectName(QStringLiteral("marketplaceChoiceAll"));
    all_->setOnPressed(choose(false));
    row->addWidget(all_);
    mine_ = new NelvoButton(t.marketplaceMine(), NelvoButtonVariant::secondary, NelvoButtonSize::sm, filters);
    mine_->setObjectName(QStringLiteral("marketplaceChoiceMine"));
    mine_->setOnPressed(choose(true));
    row->addWidget(mine_);
    // Requests have neither checkbox, so syncFilters tests both pointers before it uses them.
    if (listings) {
        direct_ = new QCheckBox(t.marketplaceDirectBuy(), filters);
        direct_->setObjectName(QStringLiteral("marketplaceDirectOnly"));
        // `toggled` also fires when code changes the box, unlike textEdited above; syncFilters has
        // to block signals for that reason.
        connect(direct_, &QCheckBox::toggled, this, [this](bool on) {
            if (container_ && !container_->isDisposed()) {
                container_->notifier(marketplaceDirectOnlyProvider)->set(on);
            }
        });
        row->addWidget(direct_);
        negotiable_ = new QCheckBox(t.marketplaceNegotiable(), filters);
        negotiable_->setObjectName(QStringLiteral("marketplaceNegotiableOnly"));
        connect(negotiable_, &QCheckBox::toggled, this, [this](bool on) {
            if (container_ && !container_->isDisposed()) {
                container_->notifier(marketplaceNegotiableOnlyProvider)->set(on);
            }
        });
        row->addWidget(negotiable_);
    }
    create_ = new NelvoButton(listings ? t.marketplaceNewListing() : t.marketplaceNewRequest(),
                              NelvoButtonVariant::primary, NelvoButtonSize::sm, filters);
    create_->setObjectName(QStringLiteral("marketplaceCreate"));
    create_->setIcon(nelvoIcon(NelvoIconName::add));
    // `onCreate` is looked up at the press, so it may be set after construction, and a press
    // without it does nothing.
    create_->setOnPressed([this] {
        if (onCreate) {
            onCreate();
        }
    });
    row->addWidget(create_);
    column->addWidget(filters);

    list_ = new MarketplaceTileList(listings, false);
    list_->setObjectName(listings ? QStringLiteral("marketplaceListingList")
                                  : QStringLiteral("marketplaceRequestList"));
    body_ = new MarketplaceListArea(list_, this);
    column->addWidget(body_, 1);
}

QString MarketplaceFeedTab::shownForm() const {
    return body_->form();
}

bool MarketplaceFeedTab::showsAnswer() const {
    // Both forms are results of a finished read, one with rows and one without. Loading and error
    // are not, and showState does not hold on to those.
    return body_->form() == QLatin1String("list") || body_->form() == QLatin1String("empty");
}

QLabel* MarketplaceFeedTab::messageLabel() const {
    return body_->message();
}

void MarketplaceFeedTab::syncFilters() {
    if (!container_ || container_->isDisposed()) {
        return;
    }
    const QString query = QString::fromStdString(container_->read(marketplaceFeedQueryProvider));
    // setText moves the cursor to the end, so it is called only for a different text; otherwise
    // each update during typing would make the cursor jump.
    if (search_->editor()->text() != query) {
        search_->editor()->setText(query);
    }
    const bool mine = container_->read(kind_ == Kind::listings ? marketplaceListingsMineOnlyProvider
                                                               : marketplaceRequestsMineOnlyProvider);
    // The highlight follows the provider rather than the press, so it is also right when the
    // choice was changed elsewhere.
    all_->setVariant(mine ? NelvoButtonVariant::secondary : NelvoButtonVariant::primary);
    mine_->setVariant(mine ? NelvoButtonVariant::primary : NelvoButtonVariant::secondary);
    all_->setProperty("selected", !mine);
    mine_->setProperty("selected", mine);
    if (direct_) {
        // Without the blocker, setChecked would emit `toggled` and write the value just read back
        // into the provider.
        const QSignalBlocker quiet(direct_);
        direct_->setChecked(container_->read(marketplaceDirectOnlyProvider));
    }
    if (negotiable_) {
        const QSignalBlocker quiet(negotiable_);
        negotiable_->setChecked(container_->read(marketplaceNegotiableOnlyProvider));
    }
}

// Shared by both kinds; `tile` turns one record into its tile. Sets `refiltering_`, which the
// callers read straight afterwards, so they must call this first.
template <class T, class Tile>
void MarketplaceFeedTab::showState(const MarketplaceListState<T>& all, const MarketplaceListState<T>& mine,
                                   bool canCreate, const QString& emptyText, Tile tile) {
    syncFilters();
    create_->setVisible(canCreate);
    const bool mineOnly =
        container_ && container_->read(kind_ == Kind::listings ? marketplaceListingsMineOnlyProvider
                                                               : marketplaceRequestsMineOnlyProvider);
    const MarketplaceListState<T>& shown = mineOnly ? mine : all;
    // While a changed filter is read, the answer shown stays until the new one replaces it: a
    // keystroke flashes no loading form, and the area is painted once for it.
    refiltering_ = shown.refiltering && shown.value && showsAnswer();
    if (refiltering_) {
        return;
    }
    // The order matters: loading and failure have to be ruled out before `value` is dereferenced
    // below.
    if (shown.loading()) {
        body_->showLoading();
        return;
    }
    if (shown.failed()) {
        body_->showMessage(NelvoErrorText::of(this, shown.error), "error");
        return;
    }
    const MarketplaceRows<T>& rows = *shown.value;
    // Both a missing row list and one without entries lead to the same message.
    if (!rows || rows->empty()) {
        body_->showMessage(emptyText, "empty");
        return;
    }
    // Compares addresses, not contents: the same row list passed again leaves the tiles alone,
    // while a new list object replaces them even if its records are equal.
    if (shownRows_ != rows.get()) {
        shownRows_ = rows.get();
        // The lambda copies `rows` and so shares ownership, which keeps the records alive for as
        // long as it does. A tile is made from its record when the lambda is called for that row.
        list_->setTiles(int(rows->size()), [rows, tile](int row) { return tile((*rows)[std::size_t(row)]); });
    }
    body_->showList();
}

void MarketplaceFeedTab::showListings(const MarketplaceListState<MarketplaceListingRecord>& all,
                                      const MarketplaceListState<MarketplaceListingRecord>& mine,
                                      bool canCreate, const FormatContext& format) {
    // Held as a pointer so that the tile lambda, which outlives this call, copies an address and
    // not the whole set of texts; the localizations must live as long as the tiles.
    const AppLocalizations* t = &localizationsOf(this);
    showState(
        all, mine, canCreate, t->marketplaceNoListingsMatch(),
        [t, format](const MarketplaceListingRecord& l) { return marketplaceListingTile(*t, format, l); });
    if (refiltering_) {
        // The tiles shown still open the records they show.
        return;
    }
    // Each call connects anew, so the old connection has to go first; otherwise one press would
    // open a listing several times, also from rows no longer shown.
    disconnect(list_, &MarketplaceTileList::tileActivated, this, nullptr);
    const MarketplaceListState<MarketplaceListingRecord>& shown =
        container_ && container_->read(marketplaceListingsMineOnlyProvider) ? mine : all;
    // Without rows nothing is connected, so a press has no effect until a later call brings some.
    if (const MarketplaceRows<MarketplaceListingRecord>* rows = shown.shown(); rows && *rows) {
        // The handler gets its own share of the row list, so the row number refers to these
        // records whatever the state changes to later.
        MarketplaceRows<MarketplaceListingRecord> held = *rows;
        connect(list_, &MarketplaceTileList::tileActivated, this, [this, held](int row) {
            if (onOpenListing && row >= 0 && std::size_t(row) < held->size()) {
                onOpenListing((*held)[std::size_t(row)]);
            }
        });
    }
}

void MarketplaceFeedTab::showRequests(const MarketplaceListState<MarketplaceRequestRecord>& all,
                                      const MarketplaceListState<MarketplaceRequestRecord>& mine,
                                      bool canCreate, const FormatContext& format) {
    const AppLocalizations* t = &localizationsOf(this);
    showState(
        all, mine, canCreate, t->marketplaceNoRequestsMatch(),
        [t, format](const MarketplaceRequestRecord& r) { return marketplaceRequestTile(*t, format, r); });
    if (refiltering_) {
        // The tiles shown still open the records they show.
        return;
    }
    // Reached only if showState did not keep the old answer, so the handler is exchanged together
    // with what is shown.
    disconnect(list_, &MarketplaceTileList::tileActivated, this, nullptr);
    // Has to make the same choice as showState, or a press would open a record from the list that
    // is not on screen.
    const MarketplaceListState<MarketplaceRequestRecord>& shown =
        container_ && container_->read(marketplaceRequestsMineOnlyProvider) ? mine : all;
    if (const MarketplaceRows<MarketplaceRequestRecord>* rows = shown.shown(); rows && *rows) {
        MarketplaceRows<MarketplaceRequestRecord> held = *rows;
        connect(list_, &MarketplaceTileList::tileActivated, this, [this, held](int row) {
            // `onOpenRequest` may be unset, and the row is checked against the held list before it
            // is used as an index.
            if (onOpenRequest && row >= 0 && std::size_t(row) < held->size()) {
                onOpenRequest((*held)[std::size_t(row)]);
            }
        });
    }
}

}  // namespace nelvo
