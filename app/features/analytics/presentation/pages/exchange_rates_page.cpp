/*
 * Draws the exchange rates as a page of cards and runs the actions on them. render() runs once at
 * construction and again whenever the rates or the session change: it picks the restricted, error,
 * loading or list state, and leaves the last to renderList(), which also runs alone when the
 * search text, status filter or selection changes. Both read the rates from the provider, so the
 * page holds no list of its own that could go stale. Editing, deleting and setting the default are
 * coroutines started through startGuarded, and each holds a QPointer to the page because the page
 * may be destroyed while they wait.
 */
#include "features/analytics/presentation/pages/exchange_rates_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/widgets/analytics_page_header.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "features/analytics/presentation/widgets/rate_card.h"
#include "features/analytics/presentation/widgets/rate_editor_sheet.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The key under which render() files the search-focus handler in the page's shortcut scope.
constexpr const char* kSearchAction = "search.focus.page.exchange-rates";
// Shared by the dialog's delete button and the one in the selection bar, so the two match.
constexpr QRgb kRed = 0xFFEF4444;

// A missing container reads as no session, so render() can ask for the access right without a null
// check of its own.
std::optional<AppSession> sessionIn(ProviderContainer* container) {
    if (!container) {
        return std::nullopt;
    }
    return container->read(signedInSessionProvider);
}

// The default for the confirmDelete hook. Title and text come by value, so the coroutine frame
// keeps its own copies while the dialog is open.
QCoro::Task<bool> askDelete(QWidget* parent, QString title, QString text) {
    const AppLocalizations& t = localizationsOf(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("rateDeleteDialog"));
    dialog->setStyleSheet(QStringLiteral("QDialog#rateDeleteDialog{background:%1;border-radius:16px;}")
                              .arg(analyticsHex(tokens.surface)));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(22, 20, 22, 16);
    column->addWidget(analyticsTitle(title, dialog));
    auto* body = NelvoText::label(text, NelvoTextStyle::bodyMedium, dialog);
    body->setWordWrap(true);
    NelvoText::setTone(body, NelvoTextTone::secondary);
    column->addWidget(body);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setFlat(true);
    QPushButton* remove = buttons->addButton(t.commonDelete(), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("rateDeleteConfirm"));
    remove->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:8px;padding:6px 14px;")
                              .arg(analyticsHex(kRed)));
    // The box turns the button roles into accepted and rejected; these connections turn them into
    // the dialog result that is compared at the end.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(360);
    QCoro::Task<int> shown = showInWindowUntilFinished(parent, dialog.data());
    const int result = co_await std::move(shown);
    // Any result other than Accepted counts as no, so dismissing the dialog deletes nothing.
    co_return result == QDialog::Accepted;
}

// Builds one counter. The value label starts empty and is handed back through the value pointer,
// which must not be null, so that renderList() can fill it in later without searching for it.
QWidget* statCard(NelvoIconName icon, QRgb colour, const QString& label, ElidedLabel** value,
                  QWidget* parent) {
    QFrame* card = analyticsCard(QStringLiteral("rateStatCard"), parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(analyticsIconSquare(icon, colour, analyticsAlpha(colour, 0.14), card, 36));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // Three counters share a narrow window: the pair shrinks and the caption is cut rather than
    // widening the page.
    *value = new ElidedLabel(QString(), NelvoTextStyle::titleMedium, card);
    (*value)->setObjectName(QStringLiteral("rateStatValue"));
    (*value)->setStyleOverride(std::nullopt, 700);
    (*value)->setScaleDownToFit(true);
    texts->addWidget(*value);
    auto* caption = new ElidedLabel(label, NelvoTextStyle::bodySmall, card);
    // Passed as a function instead of a colour, so the theme is asked for the muted tone at the
    // time the label calls it.
    caption->setColorRole([] { return NelvoTheme::current().tokens.textMuted; });
    texts->addWidget(caption);
    // The stretch gives the texts the width the icon leaves over, which is what the labels shrink
    // or cut themselves to.
    row->addLayout(texts, 1);
    return card;
}

// A placeholder block for the loading state. A width of 0 means no fixed width: shimmer(200, 14)
// stays 200 px wide, while shimmer(0, 72) takes what its layout gives it.
QWidget* shimmer(int width, int height, QWidget* parent) {
    auto* block = new QFrame(parent);
    // The style rule below selects by this name, so the two have to change together or the block
    // loses its background.
    block->setObjectName(QStringLiteral("rateShimmer"));
    block->setFixedHeight(height);
    if (width > 0) {
        block->setFixedWidth(width);
    }
    block->setStyleSheet(QStringLiteral("QFrame#rateShimmer{background:%1;border-radius:10px;}")
                             .arg(analyticsHex(NelvoTheme::current().tokens.surfaceMuted)));
    return block;
}

// The centred card shown in place of the rate cards. An empty text leaves out the second label, so
// no blank line remains under the title.
QWidget* panel(NelvoIconName icon, const QString& title, const QString& text, const QString& name,
               QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QFrame* card = analyticsCard(name, parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(8);
    column->addWidget(analyticsIconSquare(icon, tokens.textMuted, tokens.surfaceMuted, card, 48), 0,
                      Qt::AlignHCenter);
    auto* head = analyticsTitle(title, card);
    head->setObjectName(QStringLiteral("ratePanelTitle"));
    head->setAlignment(Qt::AlignCenter);
    column->addWidget(head);
    if (!text.isEmpty()) {
        auto* body = NelvoText::label(text, NelvoTextStyle::bodyMedium, card);
        body->setAlignment(Qt::AlignCenter);
        body->setWordWrap(true);
        NelvoText::setTone(body, NelvoTextTone::secondary);
        column->addWidget(body);
    }
    return card;
}

}  // namespace

// Builds every lasting widget once; later renders only show, hide or refill them. The closing
// render() touches nearly all of them, so it has to stay after the last one is made.
ExchangeRatesPage::ExchangeRatesPage(ProviderContainer* container, ExchangeRatesPageHooks hooks,
                                     QWidget* parent)
    : QWidget(parent),
      container_(container),
      hooks_(std::move(hooks)),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("exchangeRatesPage"));
    // Each hook is replaced on its own, so a caller can supply one and keep the default for the
    // other.
    if (!hooks_.confirmDelete) {
        hooks_.confirmDelete = askDelete;
    }
    if (!hooks_.openEditor) {
        hooks_.openEditor = showRateEditorSheet;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // This label and the scroll area sit in the same layout, and render() keeps just one of them
    // visible.
    restricted_ = NelvoText::label(t.accessRestrictedMessage(), NelvoTextStyle::bodyLarge, this);
    restricted_->setObjectName(QStringLiteral("exchangeRatesRestricted"));
    // The member is a plain QWidget pointer, while setAlignment() belongs to QLabel, hence the
    // cast.
    static_cast<QLabel*>(restricted_)->setAlignment(Qt::AlignCenter);
    outer->addWidget(restricted_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With the bar permanently shown, the cards keep their width when the list grows past the
    // window height.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    frame_ = scroll;
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("exchangeRatesBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 0);
    column->setSpacing(14);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Holds what stands in for the list: the error card or the loading blocks. It is emptied on
    // each permitted render, whereas listArea_ is merely hidden, so the search field keeps its
    // text through a reload.
    state_ = new QVBoxLayout;
    state_->setSpacing(8);
    column->addLayout(state_);

    listArea_ = new QWidget(body);
    auto* list = new QVBoxLayout(listArea_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(14);
    const AnalyticsPageHeader header = analyticsPageHeader(
        {QStringLiteral("exchangeRatesHeader"), t.navExchangeRates(), t.exchangeRatesSubtitle(),
         AnalyticsHeaderLook::plain, QStringLiteral("exchangeRatesRefresh"), t.commonRefresh()},
        listArea_);
    connect(header.refresh, &QToolButton::clicked, this, [this] {
        if (container_) {
            startGuarded(this, container_->notifier(exchangeRatesProvider)->refresh(), {},
                         centralErrorHandler(container_), "exchange rates refresh");
        }
    });
    list->addWidget(header.frame);
    // Counters.
    auto* stats = new QHBoxLayout;
    stats->setSpacing(10);
    // The slot order is fixed: 0 total, 1 active, 2 default. renderList() writes and statText()
    // reads by these indexes.
    stats->addWidget(statCard(NelvoIconName::sync, tokens.brand, t.analyticsExchangeratesTotalPairs(),
                              &stats_[0], listArea_),
                     1);
    stats->addWidget(
        statCard(NelvoIconName::checkCircle, 0xFF22C55E, t.commonActive(), &stats_[1], listArea_), 1);
    stats->addWidget(statCard(NelvoIconName::sparkle, 0xFFF59E0B, t.analyticsExchangeratesDefault(),
                              &stats_[2], listArea_),
                     1);
    list->addLayout(stats);
    // Search and filter.
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    search_ = new QLineEdit(listArea_);
    search_->setObjectName(QStringLiteral("exchangeRatesSearch"));
    search_->setPlaceholderText(t.analyticsExchangeratesSearchCurrencies());
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(40);
    search_->setStyleSheet(
        QStringLiteral("QLineEdit{background:%1;border:1px solid %2;border-radius:12px;padding:0 12px;"
                       "color:%3;}")
            .arg(analyticsHex(tokens.surface), analyticsHex(tokens.border),
                 analyticsHex(tokens.textPrimary)));
    // Filtering happens on the rates already loaded, so each keystroke redraws the list without a
    // fetch. The field's clear button comes through here too, with an empty text.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        searchText_ = text;
        renderList();
    });
    searchRow->addWidget(search_, 1);
    filter_ = new QToolButton(listArea_);
    filter_->setObjectName(QStringLiteral("exchangeRatesFilter"));
    filter_->setToolTip(t.analyticsExchangeratesFilterByStatus());
    // The button has no action of its own, so a press opens the menu at once. The style rule below
    // removes Qt's menu arrow, which would take room from the icon in the 40 px square.
    filter_->setPopupMode(QToolButton::InstantPopup);
    filter_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;width:0px;}"));
    filter_->setIconSize(QSize(20, 20));
    filter_->setFixedSize(40, 40);
    auto* menu = new QMenu(filter_);
    // The labels are translated but the values behind them are fixed strings, handed unchanged to
    // filterExchangeRates(). No value stands for all statuses.
    connect(menu->addAction(t.analyticsExchangeratesAllStatuses()), &QAction::triggered, this,
            [this] { setStatusFilter(std::nullopt); });
    connect(menu->addAction(t.commonActive()), &QAction::triggered, this,
            [this] { setStatusFilter("active"); });
    connect(menu->addAction(t.commonInactive()), &QAction::triggered, this,
            [this] { setStatusFilter("inactive"); });
    filter_->setMenu(menu);
    searchRow->addWidget(filter_);
    list->addLayout(searchRow);
    // Selection bar.
    selectionBar_ = new QFrame(listArea_);
    selectionBar_->setObjectName(QStringLiteral("exchangeRatesSelectionBar"));
    selectionBar_->setStyleSheet(
        QStringLiteral("QFrame#exchangeRatesSelectionBar{background:%1;border-radius:12px;}")
            .arg(analyticsHex(tokens.brandSoft)));
    auto* selectionRow = new QHBoxLayout(selectionBar_);
    selectionRow->setContentsMargins(14, 6, 6, 6);
    // Empty until renderList() writes the count. The bar's visibility is set there as well.
    selectionCount_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, selectionBar_);
    selectionCount_->setObjectName(QStringLiteral("exchangeRatesSelectedCount"));
    selectionRow->addWidget(selectionCount_, 1);
    auto* bulkDelete = new QPushButton(t.commonDelete(), selectionBar_);
    bulkDelete->setObjectName(QStringLiteral("exchangeRatesDeleteSelected"));
    bulkDelete->setCursor(Qt::PointingHandCursor);
    bulkDelete->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                       "padding:6px 14px;font-weight:600;}")
            .arg(analyticsHex(kRed)));
    connect(bulkDelete, &QPushButton::clicked, this, &ExchangeRatesPage::deleteSelected);
    selectionRow->addWidget(bulkDelete);
    auto* clear = analyticsIconButton(QStringLiteral("exchangeRatesClearSelection"), NelvoIconName::close,
                                      t.commonCancel(), selectionBar_);
    // The redraw is needed as well as the clear: it hides this bar and rebuilds the cards, which
    // take their selected look only when they are created.
    connect(clear, &QToolButton::clicked, this, [this] {
        selection_.clear();
        renderList();
    });
    selectionRow->addWidget(clear);
    list->addWidget(selectionBar_);
    // A layout of its own for the cards, so that renderList() can empty it without touching the
    // header, counters or search row.
    cards_ = new QVBoxLayout;
    cards_->setSpacing(8);
    list->addLayout(cards_);
    // Room under the last card for the add button.
    list->addSpacing(112);
    column->addWidget(listArea_);
    // Takes up spare height, so a short list stays at the top.
    column->addStretch(1);

    // A child of the page that is in no layout: it floats over the scroll area, and resizeEvent()
    // gives it its place.
    add_ = new QPushButton(t.analyticsExchangeratesAddRate(), this);
    add_->setObjectName(QStringLiteral("exchangeRatesAdd"));
    add_->setCursor(Qt::PointingHandCursor);
    add_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::add), QColor(Qt::white), QSize(18, 18)));
    add_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:16px;"
                                       "padding:12px 20px;font-weight:700;}")
                            .arg(analyticsHex(tokens.brand)));
    // No entry means that a new rate is being added.
    connect(add_, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });

    // The subscriptions report later changes. The first state is drawn by the direct render() call
    // below, which also covers a page without a container.
    if (container_) {
        ratesSubscription_ = container_->listen(
            exchangeRatesProvider, this, [this](const auto&) { render(); }, false);
        sessionSubscription_ = container_->listen(
            signedInSessionProvider, this, [this](const auto&) { render(); }, false);
    }
    render();
}

// Places the add button in the lower corner, on the right or, in right-to-left layouts, on the
// left. In an 800 x 600 page, a 150 x 44 button lands at x = 800 - 150 - 36 = 614 and y = 600 - 44
// - 24 = 532.
void ExchangeRatesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Has to come first, since both coordinates are worked out from the button's size.
    add_->adjustSize();
    const int x = layoutDirection() == Qt::RightToLeft ? 24 : width() - add_->width() - 36;
    add_->move(x, height() - add_->height() - 24);
    // Keeps the button above the scroll area, which covers the same corner.
    add_->raise();
}

// Returns a copy. No container and a provider without a value both give an empty vector, just like
// a list without rates, so render() settles the error and loading cases before the list is drawn.
std::vector<ExchangeRateEntry> ExchangeRatesPage::entries() const {
    if (!container_) {
        return {};
    }
    const auto value = container_->read(exchangeRatesProvider);
    const auto* list = value.valueOrNull();
    return list ? *list : std::vector<ExchangeRateEntry>{};
}

// Looks the id up in the provider's present rates, not in the drawn cards, so an edit starts from
// the latest data. The entry is returned by value because the searched vector lives only as long
// as the loop.
std::optional<ExchangeRateEntry> ExchangeRatesPage::entryOf(const std::string& id) const {
    for (const ExchangeRateEntry& entry : entries()) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

// Reads the layout, so the result follows the search and the status filter. The cast skips the
// panel shown when nothing matches, which leaves the result empty.
std::vector<std::string> ExchangeRatesPage::shownIds() const {
    std::vector<std::string> ids;
    for (int i = 0; i < cards_->count(); ++i) {
        if (auto* card = qobject_cast<RateCard*>(cards_->itemAt(i)->widget())) {
            ids.push_back(card->rateId());
        }
    }
    return ids;
}

// The caller must pass 0, 1 or 2; the index goes straight into the array.
QString ExchangeRatesPage::statText(int index) const {
    return stats_[index]->text();
}

void ExchangeRatesPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_);
}

// The checks run in a fixed order: access, error, loading, list. An error therefore wins even if
// the provider still holds earlier rates.
void ExchangeRatesPage::render() {
    const bool allowed = canViewExchangeRates(sessionIn(container_));
    restricted_->setVisible(!allowed);
    frame_->setVisible(allowed);
    add_->setVisible(allowed);
    if (!allowed) {
        // The search shortcut's scope exists only while the page may be seen. Resetting the
        // pointer lets the next permitted render build a new one instead of taking the deleted one
        // for alive.
        delete scope_;
        scope_ = nullptr;
        contentState_ = QStringLiteral("restricted");
        return;
    }
    // render() runs on every change of rates or session, so this check keeps a single scope alive
    // instead of stacking up new ones.
    if (!scope_) {
        scope_ = new ShortcutScope(container_,
                                   {"page.exchange-rates",
                                    "page:exchange-rates",
                                    100,
                                    ShortcutHandlers{{kSearchAction, [this] { focusSearchField(); }}},
                                    {}},
                                   this);
    }
    // Removes the previous error card or loading blocks; otherwise they would pile up or stay
    // above the list.
    analyticsClearLayout(state_);
    // A page without a container counts as loading, so it shows the blocks and never gets as far
    // as the list.
    const auto value = container_ ? container_->read(exchangeRatesProvider)
                                  : AsyncValue<std::vector<ExchangeRateEntry>>::loading();
    if (value.hasError()) {
        contentState_ = QStringLiteral("error");
        listArea_->hide();
        const AppLocalizations& t = localizationsOf(this);
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        // frame_ is just a first parent: adding the card to state_ moves it to the widget inside
        // the scroll area. The same goes for the loading blocks.
        QFrame* card = analyticsCard(QStringLiteral("exchangeRatesError"), frame_);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(24, 32, 24, 32);
        column->setSpacing(10);
        column->addWidget(
            analyticsIconSquare(NelvoIconName::error, tokens.danger, tokens.dangerSoft, card, 48), 0,
            Qt::AlignHCenter);
        auto* text = analyticsTitle(t.exchangeRatesLoadError(), card);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        auto* retry = new QPushButton(t.commonRefresh(), card);
        retry->setObjectName(QStringLiteral("exchangeRatesRetry"));
        // container_ needs no check here, since an error can only have come from a container's
        // value.
        connect(retry, &QPushButton::clicked, this, [this] {
            startGuarded(this, container_->notifier(exchangeRatesProvider)->refresh(), {},
                         centralErrorHandler(container_), "exchange rates refresh");
        });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        state_->addWidget(card);
        return;
    }
    // Reached when there is neither an error nor any rates yet. The blocks follow the shape of the
    // real page: title, subtitle, three counters, search row and four cards. A reload that still
    // holds its value goes on to the list instead.
    if (!value.hasValue()) {
        contentState_ = QStringLiteral("loading");
        listArea_->hide();
        state_->addWidget(shimmer(0, 28, frame_));
        state_->addWidget(shimmer(200, 14, frame_));
        auto* three = new QHBoxLayout;
        three->setSpacing(10);
        for (int i = 0; i < 3; ++i) {
            three->addWidget(shimmer(0, 72, frame_));
        }
        state_->addLayout(three);
        state_->addWidget(shimmer(0, 44, frame_));
        for (int i = 0; i < 4; ++i) {
            state_->addWidget(shimmer(0, 100, frame_));
        }
        return;
    }
    // Must come before renderList(), which returns at once while this area is hidden.
    listArea_->show();
    renderList();
}

void ExchangeRatesPage::renderList() {
    // isHidden() reads the widget's own flag, which show() clears even before the page is on
    // screen. isVisible() would still be false in the constructor, and the first list would not be
    // drawn.
    if (listArea_->isHidden()) {
        // Still loading or failed: the list comes with the next render.
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const std::vector<ExchangeRateEntry> all = entries();
    // Counted over all rates, not the shown ones. With 5 rates of which 3 are active, filtering
    // for inactive leaves 2 cards, yet the counters still say 5 and 3.
    const ExchangeRateStats stats = exchangeRateStats(all);
    stats_[0]->setText(QString::number(stats.total));
    stats_[1]->setText(QString::number(stats.active));
    stats_[2]->setText(stats.defaultPair);
    // The marked icon in the brand colour is the sign that a status filter is on; the menu entries
    // carry no check mark.
    filter_->setIcon(tintedIcon(nelvoIcon(status_ ? NelvoIconName::filterMarked : NelvoIconName::filter),
                                QColor::fromRgba(status_ ? tokens.brand : tokens.textSecondary),
                                QSize(20, 20)));
    // The selection is kept by id and is not trimmed to the cards in view. With 3 rates selected
    // and a search that shows 1 of them, the bar still says 3, and its button deletes all 3.
    selectionBar_->setVisible(!selection_.empty());
    selectionCount_->setText(t.analyticsExchangeratesValueSelected(qint64(selection_.size())));
    // The cards are rebuilt from scratch each time, so pointers to a card must not be kept across
    // a call.
    analyticsClearLayout(cards_);
    const std::vector<ExchangeRateEntry> shown = filterExchangeRates(all, status_, searchText_);
    if (shown.empty()) {
        const bool searching = !searchText_.isEmpty();
        contentState_ = searching ? QStringLiteral("no-match") : QStringLiteral("empty");
        cards_->addWidget(searching ? panel(NelvoIconName::search, t.analyticsExchangeratesNoMatchingRates(),
                                            t.analyticsExchangeratesTryADifferentSearchTermOrClearTheFilter(),
                                            QStringLiteral("exchangeRatesEmpty"), listArea_)
                                    : panel(NelvoIconName::sync, t.exchangeRatesEmptyTitle(),
                                            t.analyticsExchangeratesTapTheButtonToAddYourFirstExchangeRate(),
                                            QStringLiteral("exchangeRatesEmpty"), listArea_));
        return;
    }
    contentState_ = QStringLiteral("list");
    const FormatContext format = analyticsFormat(this, container_);
    for (const ExchangeRateEntry& entry : shown) {
        // The closures below outlive this loop and the vector that entry refers to, so they carry
        // their own copy of the id.
        const std::string id = entry.id;
        RateCard::Actions actions;
        actions.toggle = [this, id] {
            selection_.toggle(id);
            // Redrawing empties the layout that holds the very card whose callback is running, so
            // it waits for the next turn of the event loop. With the page as context, the call is
            // dropped if the page is destroyed first.
            QTimer::singleShot(0, this, [this] { renderList(); });
        };
        actions.tap = [this, id] { tapCard(id); };
        actions.menu = [this, id](const QString& action) { runCardAction(id, action); };
        cards_->addWidget(
            new RateCard(entry, selection_.contains(id), format, std::move(actions), listArea_));
    }
}

// Works before the rates have arrived too: renderList() then returns early, but the stored status
// is applied once the list is drawn.
void ExchangeRatesPage::setStatusFilter(std::optional<std::string> status) {
    status_ = std::move(status);
    renderList();
}

// A tap on a selected card unselects it; on any other card it opens the editor, even while others
// are selected. Tapping therefore never adds to the selection.
void ExchangeRatesPage::tapCard(const std::string& id) {
    if (selection_.contains(id)) {
        selection_.toggle(id);
        renderList();
        return;
    }
    openEditor(entryOf(id));
}

// Toggles in both directions, so a second long press takes the card out again.
void ExchangeRatesPage::longPressCard(const std::string& id) {
    selection_.toggle(id);
    renderList();
}

void ExchangeRatesPage::deleteSelected() {
    // A separate set, because the selection can change while the question is open; what gets
    // deleted is what was selected at the click.
    const std::set<std::string> ids(selection_.ids().begin(), selection_.ids().end());
    startGuarded(this, confirmDelete(ids), {}, centralErrorHandler(container_), "exchange rates delete");
}

// Dispatches by the fixed action names; an unknown name does nothing. Deleting from here concerns
// this one id, whatever else is selected.
void ExchangeRatesPage::runCardAction(const std::string& id, const QString& action) {
    if (action == QLatin1String("edit")) {
        openEditor(entryOf(id));
    } else if (action == QLatin1String("setDefault")) {
        startGuarded(this, setDefault(id), {}, centralErrorHandler(container_), "exchange rate default");
    } else if (action == QLatin1String("delete")) {
        startGuarded(this, confirmDelete({id}), {}, centralErrorHandler(container_), "exchange rate delete");
    }
}

// Starts the coroutine and returns without waiting for the editor to close.
void ExchangeRatesPage::openEditor(std::optional<ExchangeRateEntry> entry) {
    startGuarded(this, editor(std::move(entry)), {}, centralErrorHandler(container_), "exchange rate editor");
}

QCoro::Task<void> ExchangeRatesPage::editor(std::optional<ExchangeRateEntry> entry) {
    QPointer<ExchangeRatesPage> self(this);
    const bool saved = co_await hooks_.openEditor(this, container_, std::move(entry));
    // self is tested first because the page may have gone while the editor was open, and the lines
    // inside use its members. An editor closed without saving leaves the selection as it was.
    if (self && saved) {
        selection_.clear();
        renderList();
    }
}

// Asks, deletes, then reports. Every exit before the success part leaves the selection untouched.
QCoro::Task<void> ExchangeRatesPage::confirmDelete(std::set<std::string> ids) {
    // Stops an empty selection from raising a question about deleting nothing.
    if (ids.empty() || !container_) {
        co_return;
    }
    QPointer<ExchangeRatesPage> self(this);
    ProviderContainer* container = container_;
    const AppLocalizations& t = localizationsOf(this);
    // Picks the wording of both the question and the final toast: 1 takes the singular texts, 3
    // the ones with the number in them.
    const qint64 count = qint64(ids.size());
    const QString title =
        count == 1 ? t.analyticsExchangeratesDeleteRate() : t.analyticsExchangeratesDeleteValueRates(count);
    const bool confirmed =
        co_await hooks_.confirmDelete(this, title, t.analyticsExchangeratesThisActionCannotBeUndone());
    // The page or the container may have gone while the question was open, and a disposed
    // container must not be asked for its notifier.
    if (!self || !confirmed || container->isDisposed()) {
        co_return;
    }
    // The exception is stored so that success and failure pass the same check for a living page
    // first; if the page has been closed, neither is shown.
    std::exception_ptr failure;
    try {
        co_await container->notifier(exchangeRatesProvider)->deleteManyEntries(ids);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        // The selection stays so the user can try again.
        centralErrorHandler(container)(failure);
        co_return;
    }
    // The deleted ids would otherwise stay in the selection, and the bar would go on counting
    // them.
    selection_.clear();
    renderList();
    // Fetched again instead of using the reference taken before the two waits.
    const AppLocalizations& texts = localizationsOf(this);
    NelvoToast::success(this, count == 1 ? texts.analyticsExchangeratesRateDeleted()
                                         : texts.analyticsExchangeratesValueRatesDeleted(count));
}

// Runs without a question. The id comes by value because the card closure that supplied it may be
// destroyed by a redraw during the wait.
QCoro::Task<void> ExchangeRatesPage::setDefault(std::string id) {
    QPointer<ExchangeRatesPage> self(this);
    ProviderContainer* container = container_;
    std::exception_ptr failure;
    try {
        co_await container->notifier(exchangeRatesProvider)->setDefaultEntry(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        centralErrorHandler(container)(failure);
        co_return;
    }
    // No redraw here: a change of the rates reaches render() through the subscription.
    NelvoToast::success(this, localizationsOf(this).analyticsExchangeratesDefaultRateUpdated());
}

namespace {

// The factory passes only the container, so the page gets the default dialogs and has no parent;
// whoever receives it has to take it over.
const PageRegistration kExchangeRatesPage{"ExchangeRatesPage", [](const PageContext& context) -> QWidget* {
                                              return new ExchangeRatesPage(context.container);
                                          }};

}  // namespace

}  // namespace nelvo
