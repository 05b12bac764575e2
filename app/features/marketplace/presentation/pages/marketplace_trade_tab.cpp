/*
 * Builds one tab of the trade area, for offers, merchants, messages or orders as kind_ says, and
 * fills it from the state it is given. The constructor sets up the search field, the extra control
 * of some kinds and one list. After that the show method matching the kind is to be called with
 * each new state: showForms deals with loading, failure and emptiness, and otherwise the rows go
 * to the list. Search text and offer direction go out to providers in the container, and presses
 * go out through callbacks.
 */
#include "features/marketplace/presentation/pages/marketplace_trade_tab.h"

#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/marketplace/presentation/pages/marketplace_card_list.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/marketplace/presentation/pages/marketplace_list_area.h"
#include "features/marketplace/presentation/pages/marketplace_thread_list.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// These codes are at once the dropdown's values and what the direction provider is set to; "all"
// is also the fallback when nothing is chosen.
constexpr const char* kDirections[] = {"all", "received", "sent"};

// Gives null for a missing list or a row outside it: with three rows, 0 to 2 give a record, -1 and
// 3 give null. The pointer leads into the list, so it is good only while that list is held.
template <class T>
const T* rowAt(const MarketplaceRows<T>& rows, int row) {
    return rows && row >= 0 && std::size_t(row) < rows->size() ? &(*rows)[std::size_t(row)] : nullptr;
}

}  // namespace

MarketplaceTradeTab::MarketplaceTradeTab(Kind kind, ProviderContainer* container, QWidget* parent)
    : QWidget(parent), kind_(kind), container_(container) {
    const AppLocalizations& t = localizationsOf(this);
    // Indexed by int(kind_), like the hints and list names below, so the order must follow the
    // values of Kind: offers, merchants, messages, orders. A new kind needs an entry in each
    // table.
    const char* names[] = {"marketplaceOffersTab", "marketplaceMerchantsTab", "marketplaceMessagesTab",
                           "marketplaceOrdersTab"};
    setObjectName(QString::fromLatin1(names[int(kind_)]));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("marketplaceTradeHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    search_ = new NelvoInputFrame(header);
    search_->setObjectName(QStringLiteral("marketplaceTradeSearch"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    const QString hints[] = {t.marketplaceSearchOffersHint(), t.marketplaceSearchMerchantsHint(),
                             t.marketplaceSearchConversationsHint(), t.marketplaceSearchOrdersHint()};
    search_->setHint(hints[int(kind_)]);
    search_->setDense(true);
    // textEdited fires for the user's typing but not for setText, so the refresh in showEvent is
    // not written back to the provider. Without a live container, typing changes only the field.
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (container_ && !container_->isDisposed()) {
            container_->notifier(queryProvider())->set(text.toStdString());
        }
    });
    row->addWidget(search_, 1);

    // Only offers get this dropdown, which is why showForms tests direction_ before using it.
    if (kind_ == Kind::offers) {
        direction_ = new NelvoDropdown(header);
        direction_->setObjectName(QStringLiteral("marketplaceOfferDirection"));
        QList<NelvoDropdownItem> items;
        for (const char* direction : kDirections) {
            items.push_back(
                {QString::fromLatin1(direction), marketplaceOfferDirectionLabel(t, direction), {}});
        }
        direction_->setItems(items);
        direction_->setValue(QStringLiteral("all"));
        direction_->setMinimumWidth(180);
        direction_->setOnChanged([this](const QVariant& value) {
            // An invalid or empty value, as from a cleared choice, becomes "all", so the provider
            // is not given an empty direction.
            const std::string chosen =
                value.isValid() && !value.toString().isEmpty() ? value.toString().toStdString() : "all";
            direction_->setValue(QString::fromStdString(chosen));
            if (container_ && !container_->isDisposed()) {
                container_->notifier(marketplaceOfferDirectionProvider)->set(chosen);
            }
        });
        row->addWidget(direction_);
    }
    if (kind_ == Kind::messages) {
        new_ = new NelvoButton(t.marketplaceNew(), NelvoButtonVariant::primary, NelvoButtonSize::sm, header);
        new_->setObjectName(QStringLiteral("marketplaceNewConversation"));
        new_->setIcon(nelvoIcon(NelvoIconName::add));
        new_->setOnPressed([this] {
            // Tested when the button is pressed, so the callback may be set after the tab is
            // built, and a press without one does nothing.
            if (onNewConversation) {
                onNewConversation();
            }
        });
        row->addWidget(new_);
    }
    column->addWidget(header);

    QWidget* list = nullptr;
    if (kind_ == Kind::messages) {
        threads_ = new MarketplaceThreadList;
        threads_->setObjectName(QStringLiteral("marketplaceThreadList"));
        connect(threads_, &MarketplaceThreadList::threadActivated, this, [this](int index) {
            // threadRows_ is replaced together with the list's source in showThreads, so the index
            // refers to the rows being shown.
            if (const MarketplaceThreadRecord* thread = rowAt(threadRows_, index); thread && onOpenThread) {
                onOpenThread(*thread);
            }
        });
        list = threads_;
    } else {
        MarketplaceCardShape shape;
        // Has to fit what the card functions fill in: buttons on offers, chips on merchants, the
        // status below on orders.
        shape.buttons = kind_ == Kind::offers;
        shape.chips = kind_ == Kind::merchants;
        shape.statusBelow = kind_ == Kind::orders;
        cards_ = new MarketplaceCardList(shape);
        // The empty name sits at the position of messages, which took the other branch; it keeps
        // orders at index 3.
        const char* lists[] = {"marketplaceOfferList", "marketplaceMerchantList", "", "marketplaceOrderList"};
        cards_->setObjectName(QString::fromLatin1(lists[int(kind_)]));
        connect(cards_, &MarketplaceCardList::cardActivated, this, [this](int index) {
            // A tab fills only the rows of its own kind, and rowAt gives null for the others. In a
            // merchants tab offers_ is null, so the chain moves on to merchants_; a row whose
            // callback is unset ends in no action.
            if (const MarketplaceOfferRecord* offer = rowAt(offers_, index); offer && onOpenOffer) {
                onOpenOffer(*offer);
            } else if (const MarketplaceMerchantProfileRecord* merchant = rowAt(merchants_, index);
                       merchant && onShowMerchant) {
                onShowMerchant(*merchant);
            } else if (const MarketplaceOrderRecord* order = rowAt(orders_, index); order && onOpenOrder) {
                onOpenOrder(*order);
            }
        });
        connect(cards_, &MarketplaceCardList::buttonPressed, this, [this](int index, const QString& button) {
            const MarketplaceOfferRecord* offer = rowAt(offers_, index);
            if (!offer) {
                return;
            }
            // Details does the same as pressing the card itself; an id that matches neither
            // constant is ignored.
            if (button == QLatin1String(kMarketplaceDetailsButton) && onOpenOffer) {
                onOpenOffer(*offer);
            } else if (button == QLatin1String(kMarketplaceRespondButton) && onRespond) {
                onRespond(*offer);
            }
        });
        list = cards_;
    }
    body_ = new MarketplaceListArea(list, this);
    column->addWidget(body_, 1);
}

// Picks the provider that typing writes to and showEvent reads from, so both ends use the same
// one. Orders leave the switch and take the final return, which gives the function a result on
// each path.
const NotifierProvider<PosStateNotifier<std::string>>& MarketplaceTradeTab::queryProvider() const {
    switch (kind_) {
        case Kind::offers:
            return marketplaceFeedQueryProvider;
        case Kind::merchants:
            return marketplaceMerchantQueryProvider;
        case Kind::messages:
            return marketplaceThreadQueryProvider;
        case Kind::orders:
            break;
    }
    return marketplaceOrderQueryProvider;
}

QString MarketplaceTradeTab::shownForm() const {
    return body_->form();
}

QLabel* MarketplaceTradeTab::messageLabel() const {
    return body_->message();
}

void MarketplaceTradeTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming into view, the field takes the text the other tabs may have set meanwhile.
    if (container_ && !container_->isDisposed()) {
        const QString query = QString::fromStdString(container_->read(queryProvider()));
        // setText moves the cursor to the end and clears selection and undo history, so a field
        // that already shows the query is left alone.
        if (search_->editor()->text() != query) {
            search_->editor()->setText(query);
        }
    }
}

// Returns true when it has shown loading, an error or the empty text, and the caller must then
// stop. False promises a list with at least one row, which is what lets the callers dereference
// the value and the rows unchecked.
template <class T>
bool MarketplaceTradeTab::showForms(const MarketplaceRowsState<T>& state, const QString& emptyText) {
    // Done before the early returns, so the dropdown follows the provider while rows are still
    // loading or have failed.
    if (direction_ && container_ && !container_->isDisposed()) {
        direction_->setValue(QString::fromStdString(container_->read(marketplaceOfferDirectionProvider)));
    }
    if (state.loading()) {
        body_->showLoading();
        return true;
    }
    if (state.failed()) {
        body_->showMessage(NelvoErrorText::of(this, state.error), "error");
        return true;
    }
    // Reached only when the state is neither loading nor failed; value must be set in that case. A
    // null list counts as empty.
    const MarketplaceRows<T>& rows = *state.value;
    if (!rows || rows->empty()) {
        body_->showMessage(emptyText, "empty");
        return true;
    }
    return false;
}

void MarketplaceTradeTab::showOffers(const MarketplaceRowsState<MarketplaceOfferRecord>& offers,
                                     const std::optional<std::string>& myProfileId, bool mayManageOffers,
                                     const FormatContext& format) {
    const AppLocalizations* t = &localizationsOf(this);
    if (showForms(offers, t->marketplaceNoOffersYet())) {
        return;
    }
    const MarketplaceRows<MarketplaceOfferRecord>& rows = *offers.value;
    // The Respond button depends on these two besides the offer, so the same rows must be rebuilt
    // when either changes. Profile "p1" with the right to manage gives "p1+"; the newline keeps an
    // unknown profile apart from an empty id.
    const QString with = QString::fromStdString(myProfileId.value_or("\n")) + (mayManageOffers ? u'+' : u'-');
    // Comparing addresses is enough because offers_ holds the rows shown, so a new list cannot
    // turn up at the old address. When nothing changed, the cards are not set again.
    if (shownRows_ != rows.get() || shownWith_ != with) {
        shownRows_ = rows.get();
        shownWith_ = with;
        offers_ = rows;
        // The copy of rows keeps the records alive for as long as the list may ask for a card.
        // Only a pointer to the localizations is copied, so that object has to live as long.
        cards_->setCards(int(rows->size()), [rows, t, format, myProfileId, mayManageOffers](int row) {
            const MarketplaceOfferRecord& offer = (*rows)[std::size_t(row)];
            return marketplaceOfferCard(*t, format, offer,
                                        marketplaceOfferMayRespond(offer, myProfileId, mayManageOffers));
        });
    }
    // Needed even when the cards were not rebuilt, since an earlier call may have put loading or a
    // message in the list's place.
    body_->showList();
}

void MarketplaceTradeTab::showMerchants(
    const MarketplaceRowsState<MarketplaceMerchantProfileRecord>& merchants) {
    const AppLocalizations* t = &localizationsOf(this);
    if (showForms(merchants, t->marketplaceNoVisibleMerchants())) {
        return;
    }
    const MarketplaceRows<MarketplaceMerchantProfileRecord>& rows = *merchants.value;
    // A merchant card depends on nothing but its record and the translations, so no second key is
    // kept. Changed data must arrive as a new list object, as an edit in place keeps the address
    // and goes unnoticed.
    if (shownRows_ != rows.get()) {
        shownRows_ = rows.get();
        merchants_ = rows;
        cards_->setCards(int(rows->size()), [rows, t](int row) {
            return marketplaceMerchantCard(*t, (*rows)[std::size_t(row)]);
        });
    }
    body_->showList();
}

void MarketplaceTradeTab::showThreads(const MarketplaceRowsState<MarketplaceThreadRecord>& threads,
                                      const FormatContext& format) {
    const AppLocalizations* t = &localizationsOf(this);
    if (showForms(threads, t->marketplaceNoConversationsYet())) {
        return;
    }
    const MarketplaceRows<MarketplaceThreadRecord>& rows = *threads.value;
    if (shownRows_ != rows.get()) {
        shownRows_ = rows.get();
        // Set in the same step as the source below, so that a click finds the record its row was
        // made from.
        threadRows_ = rows;
        threads_->setThreads(int(rows->size()), [rows, t, format](int row) {
            return marketplaceThreadRow(*t, format, (*rows)[std::size_t(row)]);
        });
    }
    body_->showList();
}

void MarketplaceTradeTab::showOrders(const MarketplaceRowsState<MarketplaceOrderRecord>& orders,
                                     const FormatContext& format) {
    const AppLocalizations* t = &localizationsOf(this);
    if (showForms(orders, t->marketplaceNoOrdersYet())) {
        return;
    }
    const MarketplaceRows<MarketplaceOrderRecord>& rows = *orders.value;
    if (shownRows_ != rows.get()) {
        shownRows_ = rows.get();
        // Card presses look here last, after offers_ and merchants_, which an orders tab leaves
        // null.
        orders_ = rows;
        cards_->setCards(int(rows->size()), [rows, t, format](int row) {
            return marketplaceOrderCard(*t, format, (*rows)[std::size_t(row)]);
        });
    }
    body_->showList();
}

}  // namespace nelvo
