/*
 * Creates the widgets of the products page and connects its controls to the page's state. build()
 * nests three stacks: no store or content, skeleton or main view, grid or empty state. The helpers
 * build one part at a time and keep in members the widgets that must be reached later. Order
 * matters: the filter card creates the search field that the suggestions popup attaches to, and
 * the grid must exist before the floating body receives it. The shortcut object, the format and
 * the media settings are used during the build, so they must be set beforehand.
 */
#include "features/products/presentation/products_page.h"

#include "core/state/state.h"
#include "design_system/controls/choice_chip.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/input/search_field.h"
#include "design_system/input/search_suggestions_popup.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/products_card_delegate.h"
#include "features/products/presentation/products_page_skeleton.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace nelvo {
namespace {

// One height serves three places: the card's fixed size, the floating body and the top margin of
// the empty state. They have to agree or the card would cover content.
constexpr int kFilterCardHeight = 152;

}  // namespace

void ProductsPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    root_ = new QStackedWidget(this);
    outer->addWidget(root_);
    auto* noStore = NelvoText::label(t.errorNoStoreContext(), NelvoTextStyle::bodyMedium, root_);
    noStore->setObjectName(QStringLiteral("productsNoStore"));
    noStore->setAlignment(Qt::AlignCenter);
    // The order of adding fixes the indexes in root_: 0 is the no-store message and 1 the content.
    // A QStackedWidget shows its first page until told otherwise, so the page starts on the
    // message.
    root_->addWidget(noStore);

    auto* content = new QWidget(root_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 0);
    column->setSpacing(12);
    root_->addWidget(content);
    header_ = new ProductsPageHeader(container_, content);
    header_->setTitle(t.productsTitle());
    column->addWidget(header_);

    body_ = new QStackedWidget(content);
    column->addWidget(body_, 1);
    // The skeleton is page 0 of body_ and the main view page 1, so the skeleton shows first.
    body_->addWidget(new ProductsPageSkeleton(body_));
    auto* main = new QWidget(body_);
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(12);
    body_->addWidget(main);
    mainColumn->addLayout(buildMetrics(main));

    QFrame* filterCard = buildFilterCard();
    // Index 0 is the grid and index 1 the empty state. buildGrid() also sets grid_, which the
    // floating body below takes as an argument.
    gridStack_ = new QStackedWidget;
    gridStack_->addWidget(buildGrid());
    gridStack_->addWidget(buildEmptyState());
    // The grid (and the empty state) leave the card's height free at their top, so the card always
    // floats over them; laid out above them it would leave that height empty.
    auto* body = new PosFloatingHeaderBody(filterCard, gridStack_, grid_, kFilterCardHeight);
    body->setFloating(true);
    mainColumn->addWidget(body, 1);

    // This has to follow buildFilterCard(), which sets search_ and searchFrame_.
    buildSuggestions();
    updateSearchHint();
}

QHBoxLayout* ProductsPage::buildMetrics(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* metricsRow = new QHBoxLayout;
    metricsRow->setSpacing(12);
    const std::array<std::tuple<QString, NelvoIconName, QRgb>, 3> metricLooks{{
        {t.productsMetric(), NelvoIconName::box, 0xFF2F5BFF},
        {t.productsActive(), NelvoIconName::checkCircle, 0xFF22C55E},
        {t.productLowStock(), NelvoIconName::warning, 0xFFF59E0B},
    }};
    // The loop runs over metrics_ but also indexes metricLooks, so metrics_ must not hold more
    // entries than the three looks. The index becomes part of the object name, from
    // productsMetric0 onwards.
    for (std::size_t i = 0; i < metrics_.size(); ++i) {
        const auto& [label, icon, accent] = metricLooks[i];
        metrics_[i] = new MetricCard(label, QStringLiteral("0"), nelvoIcon(icon), accent, parent);
        metrics_[i]->setObjectName(QStringLiteral("productsMetric%1").arg(i));
        metricsRow->addWidget(metrics_[i], 1);
    }
    return metricsRow;
}

// The filter card, floating over the grid: the search field and the inactive switch, then the
// category chips.
QFrame* ProductsPage::buildFilterCard() {
    auto* filterCard = new QFrame;
    filterCard->setObjectName(QStringLiteral("productsFilterCard"));
    filterCard->setFixedHeight(kFilterCardHeight);
    const NelvoTheme& theme = NelvoTheme::current();
    // The selector names the card's object name, so the border and background do not spread to the
    // widgets inside it.
    filterCard->setStyleSheet(
        QStringLiteral("#productsFilterCard{background:%1;border:1px solid %2;border-radius:16px;}")
            .arg(cssColor(theme.tokens.surface), cssColor(theme.tokens.border)));
    auto* filterLines = new QVBoxLayout(filterCard);
    filterLines->setContentsMargins(14, 12, 14, 12);
    filterLines->setSpacing(10);
    filterLines->addLayout(buildSearchRow(filterCard));
    filterLines->addLayout(buildChipRow(filterCard));
    return filterCard;
}

QHBoxLayout* ProductsPage::buildSearchRow(QWidget* card) {
    const AppLocalizations& t = localizationsOf(this);
    auto* firstRow = new QHBoxLayout;
    const SearchField field = makeSearchField(QStringLiteral("products"), card);
    search_ = field.frame;
    searchClear_ = field.clear;
    connect(searchClear_, &QToolButton::clicked, this, [this] { clearSearch(); });
    search_->setSuffixVisible(false);
    searchFrame_ = new SearchFocusIndicator(search_, card);
    // searchShortcut_ must already exist here; the frame is highlighted and cleared by its signal.
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchFrame_,
            &SearchFocusIndicator::setHighlighted);
    // textEdited is emitted for the user's typing and not for setText(), so text set by the code
    // does not run the query again. suggestions_ is created after this connection, which works
    // because the member is read when the user types.
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        applySearchQuery(text);
        suggestions_->refresh();
    });
    firstRow->addWidget(searchFrame_, 1);
    showInactive_ = makeChoiceChip(t.productsShowInactive(), card);
    showInactive_->setObjectName(QStringLiteral("productsShowInactive"));
    // clicked is not emitted by setChecked(), so bringing the chip in line with the provider's
    // value does not write that value back.
    connect(showInactive_, &QPushButton::clicked, this, [this](bool checked) {
        if (container_) {
            container_->notifier(productIncludeInactiveProvider)->set(checked);
        }
    });
    firstRow->addWidget(showInactive_);
    return firstRow;
}

QHBoxLayout* ProductsPage::buildChipRow(QWidget* card) {
    const AppLocalizations& t = localizationsOf(this);
    auto* secondRow = new QHBoxLayout;
    auto* chipScroll = new QScrollArea(card);
    chipScroll->setObjectName(QStringLiteral("productsChipScroll"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    // The chip row is stretched to the width of the scroll area while it fits, and scrolls once
    // its minimum width is larger.
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for a row of chips and, when they overflow, the bar that scrolls them.
    chipScroll->setFixedHeight(kChoiceChipHeight +
                               chipScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    chipRow_ = new QWidget(chipScroll);
    chipLayout_ = new QHBoxLayout(chipRow_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(8);
    // The stretch takes the spare width and packs the chips at the start. Chips must be inserted
    // before it; one added after it would be pushed to the far end.
    chipLayout_->addStretch(1);
    chipScroll->setWidget(chipRow_);
    secondRow->addWidget(chipScroll, 1);
    clearFilters_ = new QPushButton(t.inventoryClearFilters(), card);
    clearFilters_->setObjectName(QStringLiteral("productsClearFilters"));
    clearFilters_->setFlat(true);
    clearFilters_->hide();
    connect(clearFilters_, &QPushButton::clicked, this, [this] { clearFilters(); });
    secondRow->addWidget(clearFilters_);
    return secondRow;
}

QWidget* ProductsPage::buildGrid() {
    grid_ = new PosProductGridView;
    grid_->setObjectName(QStringLiteral("productsGrid"));
    grid_->setFrameShape(QFrame::NoFrame);
    // The gaps between columns are taken off before dividing: with 4 columns and a gap of 12, say,
    // a width of 1000 gives (1000 - 36) / 4 = 241. The lower bound of 1 keeps the tile width
    // positive in a very narrow view. The column count must be at least 1, as it is the divisor.
    grid_->setTiling(
        [](int width) {
            const int columns = productsGridColumns(width);
            return PosGridTiles{columns,
                                std::max(1, (width - PosGridTiles::kTileSpacing * (columns - 1)) / columns)};
        },
        ProductsCardDelegate::kTileHeight);
    // Mouse and other input events of an item view arrive at its viewport, so the filter is
    // installed there and not on the grid itself.
    grid_->viewport()->installEventFilter(this);
    // The model gets its cards through the controller and hands failures to the page. Both
    // callbacks capture this, and the model is a child of the page.
    model_ = new PosCatalogueGridModel(
        [this](std::vector<std::string> ids) { return controller_.fetchCards(std::move(ids)); },
        [this](std::exception_ptr e) { showFailure(e); }, this);
    thumbnails_ = new PosThumbnailCache(this);
    // A finished thumbnail repaints the whole viewport, not just its own tile. qOverload picks the
    // update() without arguments.
    connect(thumbnails_, &PosThumbnailCache::ready, grid_->viewport(), qOverload<>(&QWidget::update));
    ProductsCardDelegate::Inputs inputs;
    inputs.format = format_;
    inputs.serviceBaseUrl = serviceBaseUrl_;
    inputs.mediaFolders = mediaFolders_;
    // The callback reads mayManage_ when it is called, so a changed permission takes effect
    // without a new delegate.
    inputs.showsMenu = [this] { return mayManage_; };
    // The texts are looked up at each call and not stored. Any key other than the two tested gives
    // the stock label, so a new key needs its own branch.
    inputs.text = [this](const char* key) -> QString {
        const AppLocalizations& texts = localizationsOf(this);
        const std::string k(key);
        if (k == "productsActive") {
            return texts.productsActive();
        }
        if (k == "productsInactive") {
            return texts.productsInactive();
        }
        return texts.productsStock();
    };
    delegate_ = new ProductsCardDelegate(std::move(inputs), thumbnails_, this);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    return grid_;
}

QWidget* ProductsPage::buildEmptyState() {
    auto* empty = new QFrame;
    empty->setObjectName(QStringLiteral("productsEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    // The top margin is 152 + 24 = 176, which puts the content 24 below the foot of the floating
    // card.
    emptyColumn->setContentsMargins(0, kFilterCardHeight + 24, 0, 24);
    emptyColumn->addStretch(1);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(nelvoIcon(NelvoIconName::box).pixmap(56, 56));
    emptyColumn->addWidget(emptyIcon);
    emptyText_ = NelvoText::label(localizationsOf(this).productsNoProductsMatchTheCurrentFilters(),
                                  NelvoTextStyle::bodyMedium, empty);
    emptyText_->setObjectName(QStringLiteral("productsEmptyText"));
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText_);
    // With stretch 1 above and 2 below, a third of the spare height lies over the message, so it
    // sits somewhat above the middle.
    emptyColumn->addStretch(2);
    return empty;
}

void ProductsPage::buildSuggestions() {
    // The popup asks for its suggestions through the callback, so they reflect the texts and
    // recent searches at that moment. It also receives a pointer to recent_, which is a member and
    // must outlive the popup.
    suggestions_ = new SearchSuggestionsPopup(
        search_->editor(), searchFrame_, this, QStringLiteral("products"),
        [this] { return searchSuggestions(suggestionTexts(), recent_); }, &recent_);
    // Submitted text passes true as second argument, unlike the typed text in buildSearchRow().
    connect(suggestions_, &SearchSuggestionsPopup::submitted, this,
            [this](const QString& text) { applySearchQuery(text, true); });
    connect(suggestions_, &SearchSuggestionsPopup::chosen, this, &ProductsPage::chooseSuggestion);
}

}  // namespace nelvo
