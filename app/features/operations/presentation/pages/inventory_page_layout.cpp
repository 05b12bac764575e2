/*
 * Builds the inventory page's widgets once and connects them to the page's methods and to the
 * providers. build() lays a title row, metric cards, a search and filter card, a tab bar and a
 * stacked body in one column, and that column is itself one page of an outer stack whose other
 * page is a centred text. The steps keep their widgets in members that later steps and the signal
 * handlers read, so their order matters: the suggestions popup attaches to the field that the
 * search row made. Handlers run after the build and read the container, router and popup as they
 * are at that moment.
 */
#include "features/operations/presentation/pages/inventory_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/router/router.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/input/search_field.h"
#include "design_system/input/search_suggestions_popup.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/inventory_counting_workspace.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_lists.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The dynamic property is what chipStyleSheet() selects on, so a button without it keeps the
// application's look; the object name only tells one chip from another.
QPushButton* chip(const QString& label, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("inventoryChip", true);
    // The application's button rule asks for a taller minimum than the chip strip holds; the
    // chip's own height is fixed so it shows whole, its text centred.
    button->setFixedHeight(32);
    return button;
}

// The colours are those of the theme at the time of the call. brandSoft is written as #aarrggbb
// because plain name() drops the alpha. The heights must agree with chip(): 22 of content, 4 of
// padding above and below and 1 of border on each side make its fixed 32.
QString chipStyleSheet() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    return QStringLiteral(
               "QPushButton[inventoryChip=\"true\"] { border: 1px solid %1; border-radius: 14px; padding: "
               "4px 12px; "
               "min-height: 22px; max-height: 22px; background: transparent; color: %2; }"
               "QPushButton[inventoryChip=\"true\"]:checked { background: %3; border-color: %4; color: %4; }")
        .arg(QColor::fromRgba(tokens.border).name(), QColor::fromRgba(tokens.textPrimary).name(),
             QColor::fromRgba(tokens.brandSoft).name(QColor::HexArgb), QColor::fromRgba(tokens.brand).name());
}

}  // namespace

// buildSuggestions() comes last because it needs search_ and its editor. The content is added to
// the gate before the text, so it has index 0 and is the page the stack starts on.
void InventoryPage::build() {
    setStyleSheet(chipStyleSheet());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);
    auto* content = new QWidget(gate_);
    gate_->addWidget(content);
    gateText_ = operationsCentredText(gate_, QStringLiteral("inventoryGateText"));
    gate_->addWidget(gateText_);

    auto* column = new QVBoxLayout(content);
    // No side margins here: the rows that want the 16 px inset set it themselves, which leaves the
    // body free to use the full width.
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(12);
    column->addLayout(buildTitleRow(content));
    buildMetrics(content, column);
    column->addWidget(buildFilterHeader(content));
    column->addLayout(buildTabs(content));
    // The only stretch in the column, so spare height goes to the body and not between the rows
    // above it.
    column->addWidget(buildBody(content), 1);
    buildSuggestions();
}

QHBoxLayout* InventoryPage::buildTitleRow(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 0, 16, 0);
    title_ = NelvoText::label(t.inventoryTitle(), NelvoTextStyle::headlineSmall, content);
    title_->setObjectName(QStringLiteral("inventoryTitle"));
    titleRow->addWidget(title_, 1);
    // No parent is passed: the button gets `content` as its parent when build() adds the returned
    // row to the column.
    manageProducts_ =
        new NelvoButton(t.inventoryManageProducts(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    manageProducts_->setObjectName(QStringLiteral("inventoryManageProducts"));
    manageProducts_->setIcon(nelvoIcon(NelvoIconName::box));
    manageProducts_->setOnPressed([this] {
        // Tested at the press, not at the build, so a router set later works and a press without
        // one does nothing.
        if (router_) {
            router_->go(QStringLiteral("/products"));
        }
    });
    titleRow->addWidget(manageProducts_);
    return titleRow;
}

// Two rows of two cards, or their placeholders.
void InventoryPage::buildMetrics(QWidget* content, QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    metricsRow_ = new QWidget(content);
    auto* grid = new QGridLayout(metricsRow_);
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setSpacing(12);
    // The three arrays are read with one index, so an entry moved in one must move in all: index 2
    // is out of stock, with the error icon and dark red. metricCards_ must not have more than
    // these four entries, as the loop below runs over its size.
    const std::array<QString, 4> labels{t.inventoryTrackedSkus(), t.inventoryLowStockMetric(),
                                        t.inventoryOutOfStockMetric(), t.inventoryValue()};
    const std::array<NelvoIconName, 4> icons{NelvoIconName::box, NelvoIconName::warning, NelvoIconName::error,
                                             NelvoIconName::trendingUp};
    const std::array<OperationsTone, 4> tones{OperationsTone::blue, OperationsTone::amber,
                                              OperationsTone::darkRed, OperationsTone::teal};
    for (std::size_t i = 0; i < metricCards_.size(); ++i) {
        metricCards_[i] = new MetricCard(labels[i], QStringLiteral("0"), nelvoIcon(icons[i]),
                                         operationsToneColor(tones[i]).rgba(), metricsRow_);
        metricCards_[i]->setObjectName(QStringLiteral("inventoryMetric%1").arg(i));
        // Filled row by row: card 1 goes to row 0, column 1, and card 2 to row 1, column 0.
        grid->addWidget(metricCards_[i], int(i / 2), int(i % 2));
    }
    // Cards and placeholders are both in the column; a hidden widget takes no room in a box
    // layout, so showing one of them leaves no gap for the other.
    column->addWidget(metricsRow_);
    metricsLoading_ = new InventoryMetricsLoadingRow(content);
    metricsLoading_->setObjectName(QStringLiteral("inventoryMetricsLoading"));
    metricsLoading_->setFixedHeight(72);
    column->addWidget(metricsLoading_);
}

// The card with the search row (field, advanced filters, refresh) over the filter row (branch
// picker and chips).
QWidget* InventoryPage::buildFilterHeader(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("inventoryFilterHeader"));
    // A fixed height, so both rows have to fit in it: 152 less the 12 px margins above and below
    // and the 10 px spacing leaves 118, of which the search row takes at least the 44 of its
    // filter button.
    card->setFixedHeight(152);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Selected by id, so that the border and background stay on the card and do not cascade to the
    // widgets inside it.
    card->setStyleSheet(
        QStringLiteral("#inventoryFilterHeader { background: %1; border: 1px solid %2; "
                       "border-radius: 16px; }")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    // The page column has no side margins, so this holder supplies the card's inset; adding the
    // card to its layout also makes the holder the card's parent.
    auto* holder = new QWidget(parent);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(16, 0, 16, 0);
    holderLayout->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    column->addLayout(buildSearchRow(card));
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(8);
    // The picker has a label above its box and the chips have none; aligned at the bottom, the
    // chips stand beside the box rather than beside the label.
    filterRow->addWidget(buildBranchPicker(card), 0, Qt::AlignBottom);
    filterRow->addWidget(buildChipStrip(card), 1, Qt::AlignBottom);
    column->addLayout(filterRow);
    return holder;
}

QHBoxLayout* InventoryPage::buildSearchRow(QWidget* card) {
    const AppLocalizations& t = localizationsOf(this);
    auto* searchRow = new QHBoxLayout;
    const SearchField field = makeSearchField(QStringLiteral("inventory"), card);
    search_ = field.frame;
    clearSearch_ = field.clear;
    connect(clearSearch_, &QToolButton::clicked, this, [this] { clearSearch(); });
    searchIndicator_ = new SearchFocusIndicator(search_, card);
    // searchShortcut_ must exist before the build: with a null sender Qt only logs a warning, and
    // the indicator would not follow the shortcut.
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    // textEdited comes from typing and not from setText(), so text the page puts in the field
    // itself does not come back as a new query. suggestions_ is not there yet at this point; it is
    // read only when an edit happens, after build() has made it.
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        applySearchQuery(text);
        suggestions_->refresh();
    });
    searchRow->addWidget(searchIndicator_, 1);

    filterButton_ = new QToolButton(card);
    filterButton_->setObjectName(QStringLiteral("inventoryFilterButton"));
    filterButton_->setToolTip(t.inventoryAdvancedFilters());
    filterButton_->setIconSize(QSize(22, 22));
    filterButton_->setFixedSize(44, 44);
    connect(filterButton_, &QToolButton::clicked, this, [this] { openAdvancedFilters(); });
    // A child of the button outside any layout, so showing or hiding it does not shift the row.
    // The 8 px radius is half its size, which makes it a circle.
    filterBadge_ = new QLabel(filterButton_);
    filterBadge_->setObjectName(QStringLiteral("inventoryFilterBadge"));
    filterBadge_->setAlignment(Qt::AlignCenter);
    filterBadge_->setStyleSheet(QStringLiteral("#inventoryFilterBadge { background: %1; color: white; "
                                               "border-radius: 8px; font-size: 10px; font-weight: 700; }")
                                    .arg(QColor::fromRgba(NelvoTheme::current().tokens.brand).name()));
    filterBadge_->setFixedSize(16, 16);
    filterBadge_->hide();
    searchRow->addWidget(filterButton_);

    refreshButton_ = new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::md);
    refreshButton_->setObjectName(QStringLiteral("inventoryRefresh"));
    refreshButton_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refreshButton_->setOnPressed([this] {
        // refresh() is a coroutine; its task is handed on with the central error handler instead
        // of being dropped here, where a failure would go unnoticed.
        QCoro::Task<void> refreshing = refresh();
        startGuarded(this, std::move(refreshing), {}, centralErrorHandler(container_), "inventory refresh");
    });
    searchRow->addWidget(refreshButton_);
    return searchRow;
}

QWidget* InventoryPage::buildBranchPicker(QWidget* card) {
    const AppLocalizations& t = localizationsOf(this);
    branchSlot_ = new QWidget(card);
    branchSlot_->setFixedWidth(240);
    auto* branchColumn = new QVBoxLayout(branchSlot_);
    branchColumn->setContentsMargins(0, 0, 0, 0);
    branchColumn->setSpacing(2);
    QLabel* branchLabel = NelvoText::label(t.inventoryBranchScope(), NelvoTextStyle::labelSmall, branchSlot_);
    NelvoText::setTone(branchLabel, NelvoTextTone::secondary);
    branchColumn->addWidget(branchLabel);
    branchPicker_ = new QComboBox(branchSlot_);
    branchPicker_->setObjectName(QStringLiteral("inventoryBranchPicker"));
    branchPicker_->setAccessibleName(t.inventoryBranchScope());
    branchColumn->addWidget(branchPicker_);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so refilling
    // the picker or selecting in it from code does not set the filter again.
    connect(branchPicker_, &QComboBox::activated, this, [this](int index) {
        const QString id = branchPicker_->itemData(index).toString();
        // Each item's data is read as a branch id. An item without one gives an empty string,
        // which becomes std::nullopt, no branch filter, and not a branch with an empty id.
        setBranchFilter(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
    });
    return branchSlot_;
}

// The stock chips (the stock tabs) or the count-status chips (the stock-take tab), then "clear
// filters", scrolling sideways when they do not fit.
QWidget* InventoryPage::buildChipStrip(QWidget* card) {
    const AppLocalizations& t = localizationsOf(this);
    auto* chipsHolder = new QWidget(card);
    auto* chips = new QHBoxLayout(chipsHolder);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    // The position in stockChips_ carries meaning: the click handler below takes index 0 for low
    // stock and the other for out of stock, so a chip put in front would write to the wrong
    // provider.
    stockChips_.push_back(
        chip(t.inventoryLowStockFilter(), QStringLiteral("inventoryLowOnlyChip"), chipsHolder));
    stockChips_.push_back(
        chip(t.inventoryOutOfStock(), QStringLiteral("inventoryOutOfStockChip"), chipsHolder));
    for (std::size_t i = 0; i < stockChips_.size(); ++i) {
        // `on` is the state after the click has toggled the chip. Neither branch writes the
        // other's provider, so both filters can be on at once.
        connect(stockChips_[i], &QPushButton::clicked, this, [this, i](bool on) {
            if (!container_) {
                return;
            }
            if (i == 0) {
                container_->notifier(inventoryLowOnlyProvider)->set(on);
                filters_ = filters_.copyWith(on, std::nullopt);
            } else {
                container_->notifier(inventoryOutOfStockOnlyProvider)->set(on);
                filters_ = filters_.copyWith(std::nullopt, on);
            }
            // These flags decide which rows are listed, so the rows are picked again before the
            // page is drawn; the count-status chips below leave filters_ alone and only render.
            select();
            render();
        });
        chips->addWidget(stockChips_[i]);
    }
    // The first entry has no value: its chip sets the provider to std::nullopt, and its object
    // name falls back to "all", as in inventoryAuditChip_all.
    const std::array<std::pair<std::optional<std::string>, QString>, 4> statuses{
        std::pair{std::optional<std::string>{}, t.commonAll()},
        std::pair{std::optional<std::string>("active"), t.inventoryActive()},
        std::pair{std::optional<std::string>("completed"), t.inventoryCountStatusCompleted()},
        std::pair{std::optional<std::string>("approved"), t.inventoryCountStatusApproved()}};
    for (const auto& [value, label] : statuses) {
        QPushButton* button =
            chip(label, QStringLiteral("inventoryAuditChip_") + QString::fromStdString(value.value_or("all")),
                 chipsHolder);
        // The capture copies the value, because the binding refers into the local array, which is
        // gone when a chip is clicked.
        connect(button, &QPushButton::clicked, this, [this, value = value] {
            if (container_) {
                container_->notifier(inventoryCountSessionsStatusProvider)->set(value);
            }
            render();
        });
        // No button group joins these chips, so a click toggles only its own; the status kept
        // beside each button lets a chip be matched with the provider's value.
        auditChips_.emplace_back(value, button);
        chips->addWidget(button);
    }
    clearFilters_ = new QPushButton(t.inventoryClearFilters(), chipsHolder);
    clearFilters_->setObjectName(QStringLiteral("inventoryClearFilters"));
    clearFilters_->setFlat(true);
    connect(clearFilters_, &QPushButton::clicked, this, [this] { clearFilters(); });
    chips->addWidget(clearFilters_);
    // Takes the spare width, so the chips stay packed at the leading edge instead of spreading
    // out.
    chips->addStretch(1);
    auto* chipScroll = new QScrollArea(card);
    chipScroll->setFrameShape(QFrame::NoFrame);
    // The holder fills the viewport but is not squeezed below its minimum width; past that point
    // the sideways scroll bar appears.
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The chips are 32 high, which leaves 12 for the horizontal scroll bar.
    chipScroll->setFixedHeight(44);
    chipScroll->setWidget(chipsHolder);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Must come after setWidget(), which turns this property on; set earlier, it would be undone
    // and the strip would paint its own background over the card.
    chipsHolder->setAutoFillBackground(false);
    return chipScroll;
}

QHBoxLayout* InventoryPage::buildTabs(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    tabs_ = new QTabBar(content);
    tabs_->setObjectName(QStringLiteral("inventoryTabs"));
    tabs_->setExpanding(false);
    tabs_->setFixedHeight(48);
    // The order of the labels is the tab numbering that setTab() receives: 0 is the stock, 1 low
    // stock, 2 reorder, 3 the stock-take and 4 the analytics.
    for (const QString& label : {t.navInventory(), t.inventoryLowBadge(), t.inventoryReorderBadge(),
                                 t.inventoryCountTab(), t.inventoryAnalytics()}) {
        tabs_->addTab(label);
    }
    // currentChanged is also emitted when code selects a tab, so updatingControls_ keeps such a
    // change from calling setTab(). Connecting after the tabs are added matters too: the first
    // addTab() selects index 0 and emits the signal.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (!updatingControls_) {
            setTab(index);
        }
    });
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(16, 0, 16, 0);
    // The bar takes the row: sized to its tabs, it kept the width of the first selection, and a
    // later selection's bold label took that room from the last tab, which elided.
    tabRow->addWidget(tabs_, 1);
    return tabRow;
}

// One page per Content, in its order.
QStackedWidget* InventoryPage::buildBody(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    body_ = new QStackedWidget(content);
    body_->setObjectName(QStringLiteral("inventoryBody"));
    const auto centred = [this](const QString& name, const QString& text) {
        QLabel* label = operationsCentredText(body_, name);
        label->setText(text);
        return label;
    };
    skeleton_ = new InventoryLoadingSkeleton(body_);
    skeleton_->setObjectName(QStringLiteral("inventoryLoadingSkeleton"));
    errorText_ = centred(QStringLiteral("inventoryErrorText"), {});
    stockList_ = new InventoryPaneListView(InventoryPaneListView::Kind::stock, body_);
    lowList_ = new InventoryPaneListView(InventoryPaneListView::Kind::stock, body_);
    lowList_->setObjectName(QStringLiteral("inventoryLowList"));
    stockModel_ = new InventoryStockListModel(this);
    lowModel_ = new InventoryStockListModel(this);
    stockList_->setModel(stockModel_);
    lowList_->setModel(lowModel_);
    for (InventoryPaneListView* list : {stockList_, lowList_}) {
        // Each list has a model of its own, and the handler captures the one behind its list: row
        // 3 of the low-stock list is usually another record than row 3 of the full list.
        auto* model = list == stockList_ ? stockModel_ : lowModel_;
        connect(list, &InventoryPaneListView::rowActivated, this,
                [this, model](int row) { emit stockRowActivated(model->representative(row)); });
    }
    // Labels whose text stays as set here are plain locals owned by body_; the error labels start
    // empty and are kept in members so that their text can be set later.
    QLabel* stockEmpty = centred(QStringLiteral("inventoryNoRecords"), t.inventoryNoRecords());
    QLabel* reorderLoading = centred(QStringLiteral("inventoryReorderLoading"), QStringLiteral("\u2026"));
    reorderErrorText_ = centred(QStringLiteral("inventoryReorderError"), {});
    reorderList_ = new InventoryPaneListView(InventoryPaneListView::Kind::reorder, body_);
    reorderModel_ = new InventoryReorderListModel(this);
    reorderList_->setModel(reorderModel_);
    QLabel* reorderEmpty = centred(QStringLiteral("inventoryNoReorder"), t.inventoryNoReorderSuggestions());
    // The position in this list is the page's index in body_: the skeleton is 0, the stock list 2,
    // the stock-take pane 9 and the analytics 10. A page put in the middle shifts those after it,
    // so Content has to change with it.
    for (QWidget* page : std::initializer_list<QWidget*>{
             skeleton_, errorText_, stockList_, lowList_, stockEmpty, reorderLoading, reorderErrorText_,
             reorderList_, reorderEmpty, buildAuditPane(), buildAnalyticsPane()}) {
        body_->addWidget(page);
    }
    return body_;
}

// The stock-take workspace, in its own scrolling area; it polls the service only while shown.
QWidget* InventoryPage::buildAuditPane() {
    // The workspace needs a container. Without one a label takes its place, so that the analytics
    // pane keeps its index, and countingWorkspace_ is not assigned.
    if (!container_) {
        QLabel* placeholder = operationsCentredText(body_, QStringLiteral("inventoryAuditPlaceholder"));
        placeholder->setText(localizationsOf(this).inventoryCountDashboardSubtitle());
        return placeholder;
    }
    auto* auditScroll = new QScrollArea(body_);
    auditScroll->setWidgetResizable(true);
    auditScroll->setFrameShape(QFrame::NoFrame);
    auditScroll->setObjectName(QStringLiteral("inventoryAuditScroll"));
    countingWorkspace_ = new InventoryCountingWorkspace(container_, auditScroll);
    auditScroll->setWidget(countingWorkspace_);
    return auditScroll;
}

// Built with or without a container, as the panel is given only its parent.
QWidget* InventoryPage::buildAnalyticsPane() {
    auto* analyticsScroll = new QScrollArea(body_);
    analyticsScroll->setWidgetResizable(true);
    analyticsScroll->setFrameShape(QFrame::NoFrame);
    analytics_ = new InventoryAnalyticsPanel(analyticsScroll);
    analyticsScroll->setWidget(analytics_);
    return analyticsScroll;
}

// Suggestions under the search field, over the page.
void InventoryPage::buildSuggestions() {
    // The popup asks for its list through the lambda, so the list is worked out from the texts and
    // recent searches of that moment, not those of the build.
    suggestions_ = new SearchSuggestionsPopup(
        search_->editor(), search_, this, QStringLiteral("inventory"),
        [this] { return searchSuggestions(suggestionTexts(), recent_); }, &recent_);
    // Submitting passes true as the second argument, which typing in the field leaves at its
    // default.
    connect(suggestions_, &SearchSuggestionsPopup::submitted, this,
            [this](const QString& text) { applySearchQuery(text, true); });
    connect(suggestions_, &SearchSuggestionsPopup::chosen, this, &InventoryPage::chooseSuggestion);
}

}  // namespace nelvo
