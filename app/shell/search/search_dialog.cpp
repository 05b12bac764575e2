/*
 * Shows a search card over a dimmed window and connects it to a GlobalSearchSession, which holds
 * the query, rows, filter, sort and highlight. Typed text goes to the session, its changed signal
 * leads to renderResults, and that builds a new list and fits the card to it. Taps on filters and
 * sorts change the session and rebuild the controls through renderFilters. Keys reach handleKey
 * from the field's event filter or from the dialog itself. Choosing a row records the search term,
 * closes the dialog, and then navigates or runs the row's action.
 */
#include "shell/search/search_dialog.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/shell/domain/global_search_rows.h"
#include "features/shell/presentation/recent_searches_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/search/search_dialog_parts.h"
#include "shell/shell_icons.h"
#include "shell/top_bar_parts.h"
#include "shell/transparent_scroll.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

namespace {

constexpr int kFilterPaneWidth = 256;
// At a width of 700 the filter pane stands beside the results; at 699 the chips row above them
// takes its place.
constexpr int kTwoColumnFrom = 700;
constexpr int kRecentShown = 6;

// There is no default case, so compilers that check switches over enums can point out a filter
// added later; until it has a case, it gets an empty label.
QString filterLabel(const AppLocalizations& t, SearchFilter filter) {
    switch (filter) {
        case SearchFilter::all:
            return t.commonAll();
        case SearchFilter::pages:
            return t.shellSearchmodalPages();
        case SearchFilter::records:
            return t.shellSearchmodalRecords();
        case SearchFilter::recent:
            return t.shellSearchmodalRecent();
        case SearchFilter::actions:
            return t.shellSearchmodalActions();
    }
    return {};
}

QString sortLabel(const AppLocalizations& t, SearchSort sort) {
    switch (sort) {
        case SearchSort::relevance:
            return t.shellSearchmodalRelevance();
        case SearchSort::alphabetical:
            return t.shellSearchmodalAZ();
        case SearchSort::recent:
            return t.shellSearchmodalRecentlyVisited();
    }
    return {};
}

QString filterIcon(SearchFilter filter) {
    switch (filter) {
        case SearchFilter::all:
            return QStringLiteral("dashboard");
        case SearchFilter::pages:
            return QStringLiteral("description");
        case SearchFilter::records:
            return QStringLiteral("inventory");
        case SearchFilter::recent:
            return QStringLiteral("history");
        case SearchFilter::actions:
            return QStringLiteral("bolt");
    }
    return {};
}

QString groupHeading(const AppLocalizations& t, SearchItemType type) {
    switch (type) {
        case SearchItemType::recent:
            return t.shellSearchmodalRecentlyVisited3();
        case SearchItemType::page:
            return t.shellSearchmodalPages();
        case SearchItemType::record:
            return t.shellSearchmodalRecords();
        case SearchItemType::action:
            return t.shellSearchmodalActions();
    }
    return {};
}

// The colour is copied from the theme when the label is built, so a label that already exists
// keeps its old colour after a theme change.
QLabel* mutedLabel(const QString& text, const QFont& font, const QString& name = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(NelvoTheme::current().tokens.textMuted));
    label->setPalette(palette);
    return label;
}

// Only the thickness is fixed; the length comes from the layout the divider is put in.
QWidget* line(bool vertical) {
    auto* divider = new QWidget;
    divider->setObjectName(QStringLiteral("searchDivider"));
    if (vertical) {
        divider->setFixedWidth(1);
    } else {
        divider->setFixedHeight(1);
    }
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, toQColor(NelvoTheme::current().tokens.border));
    divider->setPalette(palette);
    return divider;
}

// A heading of the results: the text upper-cased, a line, and an optional trailing button.
QWidget* sectionLabel(const QString& text, QWidget* trailing = nullptr) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 4);
    layout->setSpacing(8);
    layout->addWidget(mutedLabel(text.toUpper(), nelvoFont(10, 700, 0.8), QStringLiteral("searchSection")));
    // The stretch of 1 lets the line fill the space between the text and the trailing widget,
    // pushing the latter to the far edge.
    layout->addWidget(line(false), 1, Qt::AlignVCenter);
    if (trailing) {
        layout->addWidget(trailing);
    }
    return row;
}

QWidget* keyCap(const QString& key) {
    auto* cap = new QLabel(key);
    cap->setTextFormat(Qt::PlainText);
    cap->setFont(nelvoFont(9, 600, 0.3));
    cap->setContentsMargins(5, 1, 5, 1);
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    // HexArgb writes the alpha into the colour name. Plain name() would drop it and turn the
    // see-through background and border opaque.
    cap->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 4px; }")
            .arg(toQColor(t.textMuted).name(), toQColor(withOpacity(t.border, 0.6)).name(QColor::HexArgb),
                 toQColor(withOpacity(t.borderStrong, 0.25)).name(QColor::HexArgb)));
    return cap;
}

// The card's surface, with a gradient strip along its top edge. It paints itself because the strip
// has to follow the rounded corners.
class SearchCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& t = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintCard(p, QRectF(rect()), {toQColor(t.surface), toQColor(withOpacity(t.borderStrong, 0.55)), 16});
        QPainterPath top;
        // Inset by 1 with radius 15 instead of 16, so the strip lies inside the border. The shape
        // starts at y = 1 and the bar ends at 3, which leaves a strip 2 high.
        top.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, 0), 15, 15);
        QPainterPath bar;
        bar.addRect(QRectF(0, 0, width(), 3));
        p.fillPath(top.intersected(bar), NelvoGradients::brand());
    }
    // A press on the card closes nothing.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

// The order matters: the session must exist before the signals are connected and before the render
// methods read it, and the widgets must exist before placeCard measures them. Create the dialog
// with new, since closing deletes it.
SearchDialog::SearchDialog(QWidget* window, ProviderContainer* container, SearchDialogInputs inputs,
                           const OneShotTimerFactory& timers)
    : WindowOverlay(window), container_(container) {
    setObjectName(QStringLiteral("globalSearch"));
    setAccessibleName(localizationsOf(this).commonSearch());
    setAttribute(Qt::WA_DeleteOnClose);
    const AppLocalizations& texts = localizationsOf(this);

    // These texts are matched by position, so their order must stay in step with the fields of
    // GlobalSearchTexts.
    GlobalSearchTexts words{
        texts.shellSearchmodalRecentlyVisited2(),
        texts.manualSync(),
        texts.shellSearchmodalSyncPendingOfflineJobs(),
        texts.shellSignOut(),
        {texts.transfersProduct(), texts.checkoutCustomer(), texts.invoicesTitle(), texts.suppliersTitle(),
         texts.purchasesTitle(), texts.transfersTitle(), texts.invoicesDocumentsTitle(),
         texts.branchesTitle(), texts.staffTitle(), texts.navExchangeRates(), texts.productsTaxProfiles()}};
    // Both actions capture the container and not the dialog, because selectItem closes the dialog
    // before it runs an action. For the same reason startGuarded is given qApp and not this.
    GlobalSearchSession::Actions actions;
    actions.manualSync = [container] { container->read(syncEngineControlsProvider)->manualSync("manual"); };
    actions.signOut = [container] {
        auto auth = container->notifier(authControllerProvider);
        startGuarded(qApp, auth->logout(), {}, {}, "global_search.sign_out");
    };
    session_ = std::make_unique<GlobalSearchSession>(container->read(globalSearchRecordSourcesProvider),
                                                     std::move(inputs), std::move(words), std::move(actions),
                                                     timers);

    card_ = new SearchCard(this);
    card_->setObjectName(QStringLiteral("globalSearchCard"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(0, 3, 0, 0);
    column->setSpacing(0);

    auto* inputBar = new QWidget(card_);
    auto* inputRow = new QHBoxLayout(inputBar);
    inputRow->setContentsMargins(16, 12, 16, 12);
    inputRow->setSpacing(12);
    auto* glyph = new QLabel(inputBar);
    glyph->setPixmap(QPixmap::fromImage(tintedIconImage(shellIcon(QStringLiteral("search")), QSizeF(18, 18),
                                                        devicePixelRatioF(), NelvoGradients::brand())));
    inputRow->addWidget(glyph);
    auto* pill = new QWidget(inputBar);
    pill->setObjectName(QStringLiteral("searchFieldPill"));
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    // The selector names the pill by its object name, so the border and background do not spread
    // to the field and button inside it.
    pill->setStyleSheet(
        QStringLiteral("#searchFieldPill { background: %1; border: 1px solid %2; border-radius: 16px; }")
            .arg(toQColor(withOpacity(t.surfaceMuted, t.isDark ? 0.42 : 0.68)).name(QColor::HexArgb),
                 toQColor(withOpacity(t.border, 0.9)).name(QColor::HexArgb)));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(12, 4, 8, 4);
    field_ = new QLineEdit(pill);
    field_->setObjectName(QStringLiteral("globalSearchField"));
    field_->setFrame(false);
    field_->setFont(nelvoFont(15, 500));
    field_->setPlaceholderText(texts.shellSearchmodalSearchAnything());
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    // The filter sees keys before the line edit does, so Up, Down, Return and Escape can steer the
    // dialog while the text keeps the focus.
    field_->installEventFilter(this);
    pillRow->addWidget(field_, 1);
    auto* clear =
        new ShellChromeButton(QStringLiteral("globalSearchClear"), shellIcon(QStringLiteral("close")), pill);
    clear->setSide(22);
    clear->hide();
    clear_ = clear;
    // Clearing the field fires textChanged, which hides this button again and tells the session
    // about the empty text.
    connect(clear, &ShellChromeButton::clicked, field_, &QLineEdit::clear);
    pillRow->addWidget(clear);
    inputRow->addWidget(pill, 1);
    // A cap as tall as the field would read as a second button; it keeps its own height.
    inputRow->addWidget(keyCap(QStringLiteral("Esc")), 0, Qt::AlignVCenter);
    auto* close = new ShellChromeButton(QStringLiteral("globalSearchClose"),
                                        shellIcon(QStringLiteral("close")), inputBar);
    close->setSide(26);
    close->setToolTip(texts.commonClose());
    connect(close, &ShellChromeButton::clicked, this, &SearchDialog::dismiss);
    inputRow->addWidget(close);
    column->addWidget(inputBar);
    column->addWidget(line(false));

    // Empty for now; renderFilters fills this row and the filter pane, and placeCard decides which
    // of them is visible.
    chipsRow_ = new QWidget(card_);
    column->addWidget(chipsRow_);
    divider_ = line(false);
    column->addWidget(divider_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    results_ = new QScrollArea(card_);
    results_->setObjectName(QStringLiteral("globalSearchResults"));
    results_->setFrameShape(QFrame::NoFrame);
    results_->setWidgetResizable(true);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->viewport()->setAutoFillBackground(false);
    body->addWidget(results_, 3);
    auto* verticalLine = line(true);
    verticalLine->setObjectName(QStringLiteral("searchPaneDivider"));
    body->addWidget(verticalLine);
    filterPane_ = new QWidget(card_);
    filterPane_->setFixedWidth(kFilterPaneWidth);
    body->addWidget(filterPane_);
    column->addLayout(body, 1);

    // textChanged also fires when code sets the text, not just on typing. The recent tiles rely on
    // blocking it.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        session_->textEdited(text);
    });
    connect(session_.get(), &GlobalSearchSession::changed, this, &SearchDialog::renderResults);
    container_->listen(
        recentSearchesControllerProvider, this,
        [this](const AsyncValue<QStringList>& value) {
            // While the stored searches have no value, as when still loading, the list counts as
            // empty.
            recent_ = value.valueOrNull() ? *value.valueOrNull() : QStringList{};
            renderResults();
        },
        true);

    // The filters come first because renderResults ends in placeCard, which measures the filter
    // pane or the chips row.
    renderFilters();
    renderResults();
    placeCard();
    show();
    raise();
    // Typing starts at once.
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::PopupFocusReason); });
    // Focus is asked for now and again from the event loop by the timer above. The field is the
    // timer's context, so the second request is dropped if the field is gone by then.
    field_->setFocus(Qt::PopupFocusReason);
}

// Lists the result tiles from top to bottom. The order is taken from their y positions, so it
// holds once the layout has placed them; recent-search tiles are not included.
QList<QWidget*> SearchDialog::resultTiles() const {
    QList<QWidget*> tiles;
    if (QWidget* content = results_->widget()) {
        for (QWidget* tile : content->findChildren<SearchResultTile*>()) {
            tiles.append(tile);
        }
        std::sort(tiles.begin(), tiles.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    }
    return tiles;
}

// Chooses the layout for the current width and fits the card to its content. It has to run again
// when the results change, since their height feeds into the card's height.
void SearchDialog::placeCard() {
    const int w = width();
    const int h = height();
    const bool twoColumn = w >= kTwoColumnFrom;
    // The controls are rebuilt only when the width crosses the limit, not at each placement.
    if (twoColumn != twoColumn_) {
        twoColumn_ = twoColumn;
        renderFilters();
    }
    filterPane_->setVisible(twoColumn_);
    // This divider has no member and is found by the name given in the constructor, so the two
    // names must stay the same.
    findChild<QWidget*>(QStringLiteral("searchPaneDivider"))->setVisible(twoColumn_);
    chipsRow_->setVisible(!twoColumn_);
    divider_->setVisible(!twoColumn_);
    // A window 800 wide gives min(704, 880, 744) = 704, and one of 1200 stops at 880. In the
    // narrow layout a width of 400 gives 384, which is 8 free on each side.
    const int cardWidth = twoColumn_ ? std::min({int(w * 0.88), 880, w - 56}) : w - 16;
    const int content = results_->widget() ? results_->widget()->sizeHint().height() : 200;
    // The fixed part is 62; the narrow layout adds the chips row and the 1 px line below it.
    const int chrome = 3 + 58 + 1 + (twoColumn_ ? 0 : chipsRow_->sizeHint().height() + 1);
    const int paneHeight = twoColumn_ ? filterPane_->sizeHint().height() : 0;
    // The taller of results and pane decides, up to 82% of the window. With two columns, results
    // of 300 and a pane of 400, the card is 462 high. In a window 1000 high, results of 900 would
    // need 962, so the card stops at 820 and the list scrolls.
    const int cardHeight = std::min(int(h * 0.82), chrome + std::max(content, paneHeight));
    const int x = (w - cardWidth) / 2;
    // At -0.25 on a scale from -1 (top) to 1 (bottom).
    const int y = int((h - cardHeight) * 0.375);
    // The factor for y is (1 - 0.25) / 2 = 0.375. A card of 462 in a window of 1000 leaves 538
    // free, so y is 201 and the card sits a little above the middle.
    card_->setGeometry(x, y, cardWidth, cardHeight);
}

// Rebuilds the filter pane and the chips row from the session's filter and sort. A choice gets its
// selected mark when it is created, so the tap handlers store the new value and then call this
// again.
void SearchDialog::renderFilters() {
    const AppLocalizations& texts = localizationsOf(this);
    const SearchFilter filter = session_->filter();
    const SearchSort sort = session_->sort();
    // A widget takes no second layout while it has one, so the old one must go first. Deleting a
    // layout leaves its widgets alive, which is why the loop removes them separately.
    delete filterPane_->layout();
    for (QWidget* child : filterPane_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Deletion is put off because this method can be running inside the onTap of one of these
        // very widgets.
        child->deleteLater();
    }
    auto* pane = new QVBoxLayout(filterPane_);
    pane->setContentsMargins(16, 16, 16, 16);
    pane->setSpacing(0);
    const auto heading = [&](const QString& text) {
        pane->addWidget(mutedLabel(text, nelvoFont(10, 700, 0.85)));
        pane->addSpacing(8);
    };
    const auto divider = [&](int after) {
        pane->addSpacing(16);
        pane->addWidget(line(false));
        pane->addSpacing(after);
    };
    heading(texts.shellSearchmodalFilterByScope());
    for (SearchFilter option : kSearchFilters) {
        auto* choice = new SearchChoice(filterLabel(texts, option), shellIcon(filterIcon(option)),
                                        option == filter, SearchChoice::Look::option, filterPane_);
        // The option is captured by value, since the loop variable is gone by the time of a tap.
        choice->onTap = [this, option] {
            session_->setFilter(option);
            renderFilters();
        };
        pane->addWidget(choice);
    }
    divider(16);
    heading(texts.shellSearchmodalSortBy());
    for (SearchSort option : kSearchSorts) {
        auto* choice = new SearchChoice(sortLabel(texts, option), shellIcon(QStringLiteral("sort")),
                                        option == sort, SearchChoice::Look::option, filterPane_);
        choice->onTap = [this, option] {
            session_->setSort(option);
            renderFilters();
        };
        pane->addWidget(choice);
    }
    // Present only while something differs from the defaults. Pages sorted by relevance gives one
    // chip, pages sorted alphabetically gives two, and a tap on a chip resets just its own
    // setting.
    if (filter != SearchFilter::all || sort != SearchSort::relevance) {
        divider(16);
        heading(texts.shellSearchmodalActiveFilters());
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        if (filter != SearchFilter::all) {
            auto* chip = new SearchChoice(filterLabel(texts, filter), {}, true,
                                          SearchChoice::Look::activeChip, filterPane_);
            chip->setObjectName(QStringLiteral("searchActiveFilter"));
            chip->onTap = [this] {
                session_->setFilter(SearchFilter::all);
                renderFilters();
            };
            chips->addWidget(chip);
        }
        if (sort != SearchSort::relevance) {
            auto* chip = new SearchChoice(sortLabel(texts, sort), {}, true, SearchChoice::Look::activeChip,
                                          filterPane_);
            chip->setObjectName(QStringLiteral("searchActiveSort"));
            chip->onTap = [this] {
                session_->setSort(SearchSort::relevance);
                renderFilters();
            };
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        pane->addLayout(chips);
    }
    divider(12);
    heading(texts.shortcutsTitle().toUpper());
    const std::pair<QString, QString> hints[] = {{QStringLiteral("↑ ↓"), texts.shellSearchmodalNavigate()},
                                                 {QStringLiteral("↵"), texts.checkoutSelect()},
                                                 {QStringLiteral("Esc"), texts.commonClose()},
                                                 {QStringLiteral("Ctrl K"), texts.notificationsOpen()}};
    for (const auto& [key, meaning] : hints) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(keyCap(key));
        // Sized to its text so that a text in another script than the page's still sits by its cap.
        row->addWidget(mutedLabel(meaning, nelvoFont(11)));
        row->addStretch(1);
        pane->addLayout(row);
        pane->addSpacing(4);
    }
    pane->addStretch(1);

    // The narrow layout's scope chips.
    delete chipsRow_->layout();
    for (QWidget* child : chipsRow_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    // Filled in both layouts, even while the row is hidden, so its choices match those in the
    // pane.
    auto* chipsLayout = new QHBoxLayout(chipsRow_);
    chipsLayout->setContentsMargins(16, 8, 16, 8);
    chipsLayout->setSpacing(6);
    for (SearchFilter option : kSearchFilters) {
        auto* chip = new SearchChoice(filterLabel(texts, option), {}, option == filter,
                                      SearchChoice::Look::chip, chipsRow_);
        chip->onTap = [this, option] {
            session_->setFilter(option);
            renderFilters();
        };
        chipsLayout->addWidget(chip);
    }
    chipsLayout->addStretch(1);
}

// Builds a complete new list and swaps it in at the end. It shows a starting hint, a message for
// no results, or the recent searches and grouped rows, and it reads the session without changing
// it.
void SearchDialog::renderResults() {
    const AppLocalizations& texts = localizationsOf(this);
    const QString& query = session_->query();
    const auto& rows = session_->rows();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("globalSearchResultList"));
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 8, 0, 12);
    list->setSpacing(0);
    // Fills the list with an icon, a title and a message, replacing the margins set above with
    // wider ones.
    const auto centred = [&](const QString& icon, int iconSize, const QString& title,
                             const QString& message) {
        list->setContentsMargins(32, 52, 32, 52);
        auto* glyph = new QLabel;
        glyph->setAlignment(Qt::AlignCenter);
        glyph->setPixmap(QPixmap::fromImage(tintedIconImage(shellIcon(icon), QSizeF(iconSize, iconSize),
                                                            devicePixelRatioF(), NelvoGradients::brand())));
        list->addWidget(glyph);
        list->addSpacing(14);
        auto* heading = new QLabel(title);
        heading->setObjectName(QStringLiteral("searchEmptyTitle"));
        heading->setTextFormat(Qt::PlainText);
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        heading->setFont(nelvoFont(16, 700));
        list->addWidget(heading);
        list->addSpacing(6);
        auto* body = mutedLabel(message, nelvoFont(12.5));
        body->setAlignment(Qt::AlignCenter);
        body->setWordWrap(true);
        list->addWidget(body);
    };
    // The hint needs all three to be empty. With recent searches but no rows, the last branch runs
    // and lists just those searches.
    if (query.isEmpty() && rows.empty() && recent_.isEmpty()) {
        centred(QStringLiteral("search"), 40, texts.shellSearchmodalSearchAnything2(),
                texts.shellSearchmodalPagesProductsCustomersInvoicesAndMore());
    } else if (!query.isEmpty() && rows.empty()) {
        centred(QStringLiteral("search_off"), 38, texts.shellSearchmodalNoResultsForValue(query),
                texts.shellSearchmodalTryADifferentKeywordOrAdjustTheFilter());
    } else {
        // Recent searches disappear as soon as there is a query, leaving the space to its results.
        if (query.isEmpty() && !recent_.isEmpty()) {
            // The text goes into rich text, so it is escaped; otherwise a character such as & or <
            // in a translation could be read as markup.
            auto* clearAll = new QLabel(
                QStringLiteral("<a href=\"#\">%1</a>").arg(texts.inventoryClearAll().toHtmlEscaped()));
            clearAll->setObjectName(QStringLiteral("searchClearRecent"));
            clearAll->setFont(nelvoFont(11));
            clearAll->setTextFormat(Qt::RichText);
            clearAll->setStyleSheet(QStringLiteral("QLabel { color: %1; }")
                                        .arg(toQColor(NelvoTheme::current().tokens.textMuted).name()));
            connect(clearAll, &QLabel::linkActivated, this,
                    [this] { container_->notifier(recentSearchesControllerProvider)->clearAll(); });
            list->addWidget(sectionLabel(texts.shellSearchmodalRecentSearches(), clearAll));
            // mid copes with shorter lists: of eight terms the first six are shown, of two both.
            for (const QString& term : recent_.mid(0, kRecentShown)) {
                auto* tile = new SearchRecentTile(term);
                tile->onTap = [this, term] {
                    // With signals blocked, setText does not reach the textChanged handler. The
                    // term goes straight to applyText instead of textEdited, and the clear button
                    // has to be shown by hand.
                    const QSignalBlocker quiet(field_);
                    field_->setText(term);
                    clear_->setVisible(true);
                    session_->applyText(term);
                    field_->setFocus();
                };
                tile->onRemove = [this, term] {
                    container_->notifier(recentSearchesControllerProvider)->remove(term);
                };
                list->addWidget(tile);
            }
        }
        // Counts tiles in the order shown, across the groups, and this is the number the session's
        // highlight is compared with. If recents were displayed before pages, rows of page A,
        // recent B and page C would get positions 1, 0 and 2.
        int position = 0;
        for (SearchItemType type : kSearchDisplayOrder) {
            // The heading is added with the first row of its type, so a type without rows leaves
            // no empty section.
            bool headed = false;
            for (const GlobalSearchItem& item : rows) {
                if (item.type != type) {
                    continue;
                }
                if (!headed) {
                    list->addWidget(sectionLabel(groupHeading(texts, type)));
                    headed = true;
                }
                auto* tile = new SearchResultTile(item, query, position == session_->highlight());
                // The lambda keeps its own copy of the item, so the tile does not depend on the
                // session's rows staying as they are.
                tile->onTap = [this, item] { selectItem(item); };
                list->addWidget(tile);
                ++position;
            }
        }
        if (!rows.empty()) {
            auto* footer = new QWidget;
            auto* footerRow = new QHBoxLayout(footer);
            footerRow->setContentsMargins(16, 8, 16, 8);
            footerRow->setSpacing(8);
            footerRow->addWidget(line(false), 1, Qt::AlignVCenter);
            footerRow->addWidget(mutedLabel(texts.shellSearchmodalResultCount(qint64(rows.size())),
                                            nelvoFont(10, 500), QStringLiteral("searchResultCount")));
            footerRow->addWidget(line(false), 1, Qt::AlignVCenter);
            list->addWidget(footer);
        }
    }
    list->addStretch(1);
    // The old list may hold the tile whose tap led here: let it finish first.
    if (QWidget* old = results_->takeWidget()) {
        // takeWidget gives the old list back to the caller. If it were left in place, setWidget
        // would delete it at once, possibly during its own tile's tap.
        old->hide();
        old->deleteLater();
    }
    results_->setWidget(content);
    makeScrollTransparent(results_, content);
    if (QWidget* selected = content->findChild<QWidget*>(QStringLiteral("searchResultSelected"))) {
        // The new tiles have no final positions until the layout has run, so scrolling waits for
        // the event loop. Another render may replace the list before then, and the QPointer is
        // null in that case.
        QTimer::singleShot(0, results_, [scroll = results_, target = QPointer<QWidget>(selected)] {
            if (target) {
                scroll->ensureWidgetVisible(target, 0, 8);
            }
        });
    }
    // The new list can have another height, so the card is fitted again.
    placeCard();
}

// Runs for a tap as well as for Return. The term is stored first, then the dialog closes, and only
// then does the navigation or action start, so what it opens does not appear under the dialog.
void SearchDialog::selectItem(const GlobalSearchItem& item) {
    // Spaces around the text are dropped: " tea " is stored as "tea". With nothing typed, the
    // title of the chosen item is stored.
    const QString typed = field_->text().trimmed();
    const QString term = typed.isEmpty() ? item.title : typed;
    // Recording the term never holds up the opening; a failure to store it is logged.
    try {
        container_->notifier(recentSearchesControllerProvider)->add(term);
    } catch (const std::exception& error) {
        qWarning("recent search not stored: %s", error.what());
    }
    // Copied before closing, because item may point into the session's rows and the session
    // belongs to the dialog.
    const auto route = item.route;
    const auto action = item.action;
    dismiss();
    // A route wins over an action; an item with neither just closes the dialog.
    if (route) {
        emit navigate(*route);
    } else if (action) {
        action();
    }
}

// Closing also deletes the dialog, because of WA_DeleteOnClose, but not before control returns to
// the event loop. That is why selectItem can still emit navigate afterwards.
void SearchDialog::dismiss() {
    close();
}

// Returns true when the key has been used up and must go no further. The selection keys act on the
// session's highlight, not on the focused widget.
bool SearchDialog::handleKey(QKeyEvent* event) {
    // Repeats of Up and Down are used up without moving, so they do not reach the field either.
    // Repeats of other keys return false, which lets a held Backspace go on deleting. Escape is
    // exempt and closes even on a repeat.
    if (event->isAutoRepeat() && event->key() != Qt::Key_Escape) {
        // Held keys move one row only.
        return event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    }
    switch (event->key()) {
        case Qt::Key_Escape:
            dismiss();
            return true;
        case Qt::Key_Down:
            session_->moveHighlight(+1);
            return true;
        case Qt::Key_Up:
            session_->moveHighlight(-1);
            return true;
        case Qt::Key_Return:
            // With no highlighted row, Return is left to the field.
            if (const GlobalSearchItem* row = session_->highlightedRow()) {
                selectItem(*row);
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, which is valid for key events alone. Returning true
    // keeps the key from the line edit; keys not handled go on to it as usual.
    if (watched == field_ && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return WindowOverlay::eventFilter(watched, event);
}

// Covers keys that arrive while the focus is not in the field, and those the field passes up
// unhandled.
void SearchDialog::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event)) {
        WindowOverlay::keyPressEvent(event);
    }
}

void SearchDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // The alpha is cut to a whole number: 255 * 0.62 gives 158 in the dark theme, 255 * 0.48 gives
    // 122 in the light one.
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * (NelvoTheme::current().tokens.isDark ? 0.62 : 0.48))));
}

void SearchDialog::mousePressEvent(QMouseEvent* /*event*/) {
    // Presses on the card reach the card; this one lies beside it.
    dismiss();
}

}  // namespace nelvo
