#include "features/operations/presentation/pages/inventory_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/inventory_counting_workspace.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/controllers/inventory_stock_head_provider.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_detail_sheet.h"
#include "features/operations/presentation/pages/inventory_filter_sheet.h"
#include "features/operations/presentation/pages/inventory_lists.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace nelvo {
namespace {

constexpr const char* kSearchShortcut = "search.focus.page.inventory";

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

std::string trimmedText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value).trimmed().toStdString() : std::string();
}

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

FormatContext formatFor(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

}  // namespace

InventoryPage::InventoryPage(ProviderContainer* container, Router* router, bool initialLowStockOnly,
                             QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      initialLowStockOnly_(initialLowStockOnly),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("inventoryPage"));
    setStyleSheet(chipStyleSheet());
    build();
    connect(this, &InventoryPage::stockRowActivated, this, [this](const InventoryStockRecord& record) {
        QCoro::Task<void> showing = showInventoryDetailSheet(this, container_, router_, record);
        startGuarded(this, std::move(showing), {}, {}, "inventory detail sheet");
    });
    if (!container_) {
        return;
    }
    watching_.push_back(container_->listen(activeStoreIdProvider, this, [this](const auto&) { render(); }));
    watching_.push_back(container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); }));
    render();
    // The data is watched once the page has been drawn, so the frame shows at once with its
    // placeholders.
    QTimer::singleShot(0, this, [this] { becomeReady(); });
}

InventoryPage::~InventoryPage() {
    debouncer_.cancel();
    // Closed before the whole list came: the first rows' watch has no one left to show them to.
    if (container_ && !container_->isDisposed()) {
        stopFirstRows();
    }
}

void InventoryPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);
    auto* content = new QWidget(gate_);
    gate_->addWidget(content);
    gateText_ = operationsCentredText(gate_, QStringLiteral("inventoryGateText"));
    gate_->addWidget(gateText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(12);

    // Title row.
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 0, 16, 0);
    title_ = NelvoText::label(t.inventoryTitle(), NelvoTextStyle::headlineSmall, content);
    title_->setObjectName(QStringLiteral("inventoryTitle"));
    titleRow->addWidget(title_, 1);
    manageProducts_ =
        new NelvoButton(t.inventoryManageProducts(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    manageProducts_->setObjectName(QStringLiteral("inventoryManageProducts"));
    manageProducts_->setIcon(nelvoIcon(NelvoIconName::box));
    manageProducts_->setOnPressed([this] {
        if (router_) {
            router_->go(QStringLiteral("/products"));
        }
    });
    titleRow->addWidget(manageProducts_);
    column->addLayout(titleRow);

    // Metrics: two rows of two cards, or their placeholders.
    metricsRow_ = new QWidget(content);
    auto* grid = new QGridLayout(metricsRow_);
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setSpacing(12);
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
        grid->addWidget(metricCards_[i], int(i / 2), int(i % 2));
    }
    column->addWidget(metricsRow_);
    metricsLoading_ = new InventoryMetricsLoadingRow(content);
    metricsLoading_->setObjectName(QStringLiteral("inventoryMetricsLoading"));
    metricsLoading_->setFixedHeight(72);
    column->addWidget(metricsLoading_);

    column->addWidget(buildFilterHeader(content));

    tabs_ = new QTabBar(content);
    tabs_->setObjectName(QStringLiteral("inventoryTabs"));
    tabs_->setExpanding(false);
    tabs_->setFixedHeight(48);
    for (const QString& label : {t.navInventory(), t.inventoryLowBadge(), t.inventoryReorderBadge(),
                                 t.inventoryCountTab(), t.inventoryAnalytics()}) {
        tabs_->addTab(label);
    }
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
    column->addLayout(tabRow);

    body_ = new QStackedWidget(content);
    body_->setObjectName(QStringLiteral("inventoryBody"));
    column->addWidget(body_, 1);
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
        auto* model = list == stockList_ ? stockModel_ : lowModel_;
        connect(list, &InventoryPaneListView::rowActivated, this,
                [this, model](int row) { emit stockRowActivated(model->representative(row)); });
    }
    QLabel* stockEmpty = centred(QStringLiteral("inventoryNoRecords"), t.inventoryNoRecords());
    QLabel* reorderLoading = centred(QStringLiteral("inventoryReorderLoading"), QStringLiteral("\u2026"));
    reorderErrorText_ = centred(QStringLiteral("inventoryReorderError"), {});
    reorderList_ = new InventoryPaneListView(InventoryPaneListView::Kind::reorder, body_);
    reorderModel_ = new InventoryReorderListModel(this);
    reorderList_->setModel(reorderModel_);
    QLabel* reorderEmpty = centred(QStringLiteral("inventoryNoReorder"), t.inventoryNoReorderSuggestions());
    // The stock-take workspace, in its own scrolling area; it polls the service only while shown.
    QWidget* audit = nullptr;
    if (container_) {
        auto* auditScroll = new QScrollArea(body_);
        auditScroll->setWidgetResizable(true);
        auditScroll->setFrameShape(QFrame::NoFrame);
        auditScroll->setObjectName(QStringLiteral("inventoryAuditScroll"));
        countingWorkspace_ = new InventoryCountingWorkspace(container_, auditScroll);
        auditScroll->setWidget(countingWorkspace_);
        audit = auditScroll;
    } else {
        audit = centred(QStringLiteral("inventoryAuditPlaceholder"), t.inventoryCountDashboardSubtitle());
    }
    auto* analyticsScroll = new QScrollArea(body_);
    analyticsScroll->setWidgetResizable(true);
    analyticsScroll->setFrameShape(QFrame::NoFrame);
    analytics_ = new InventoryAnalyticsPanel(analyticsScroll);
    analyticsScroll->setWidget(analytics_);
    for (QWidget* page : std::initializer_list<QWidget*>{
             skeleton_, errorText_, stockList_, lowList_, stockEmpty, reorderLoading, reorderErrorText_,
             reorderList_, reorderEmpty, audit, analyticsScroll}) {
        body_->addWidget(page);
    }

    // Suggestions under the search field, over the page.
    suggestionsBox_ = new QFrame(this);
    suggestionsBox_->setObjectName(QStringLiteral("inventorySuggestions"));
    suggestionsBox_->setAttribute(Qt::WA_StyledBackground, true);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    suggestionsBox_->setStyleSheet(
        QStringLiteral("#inventorySuggestions { background: %1; border: 1px solid %2; "
                       "border-radius: 12px; }")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    auto* suggestionColumn = new QVBoxLayout(suggestionsBox_);
    suggestionColumn->setContentsMargins(4, 4, 4, 4);
    recentHeaderRow_ = new QWidget(suggestionsBox_);
    auto* recentRow = new QHBoxLayout(recentHeaderRow_);
    recentRow->setContentsMargins(8, 0, 4, 0);
    recentHeader_ =
        NelvoText::label(t.inventoryRecentSearches(), NelvoTextStyle::labelMedium, recentHeaderRow_);
    recentRow->addWidget(recentHeader_, 1);
    auto* clearAll = new QPushButton(t.inventoryClearAll(), recentHeaderRow_);
    clearAll->setObjectName(QStringLiteral("inventoryClearRecent"));
    clearAll->setFlat(true);
    connect(clearAll, &QPushButton::clicked, this, [this] {
        recent_.clear();
        renderSuggestions();
    });
    recentRow->addWidget(clearAll);
    suggestionColumn->addWidget(recentHeaderRow_);
    suggestions_ = new QListWidget(suggestionsBox_);
    suggestions_->setObjectName(QStringLiteral("inventorySuggestionList"));
    suggestions_->setFrameShape(QFrame::NoFrame);
    suggestions_->setFocusPolicy(Qt::NoFocus);
    suggestionColumn->addWidget(suggestions_);
    connect(suggestions_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseSuggestion(item->data(Qt::UserRole).toString()); });
    suggestionsBox_->hide();
}

QWidget* InventoryPage::buildFilterHeader(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("inventoryFilterHeader"));
    card->setFixedHeight(152);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    card->setStyleSheet(
        QStringLiteral("#inventoryFilterHeader { background: %1; border: 1px solid %2; "
                       "border-radius: 16px; }")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    auto* holder = new QWidget(parent);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(16, 0, 16, 0);
    holderLayout->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);

    auto* searchRow = new QHBoxLayout;
    search_ = new NelvoInputFrame(card);
    search_->setObjectName(QStringLiteral("inventorySearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    clearSearch_ = new QToolButton;
    clearSearch_->setObjectName(QStringLiteral("inventorySearchClear"));
    clearSearch_->setIcon(nelvoIcon(NelvoIconName::close));
    clearSearch_->setAutoRaise(true);
    connect(clearSearch_, &QToolButton::clicked, this, [this] { clearSearch(); });
    search_->setSuffixWidget(clearSearch_);
    searchIndicator_ = new SearchFocusIndicator(search_, card);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        applySearchQuery(text);
        renderSuggestions();
    });
    connect(search_->editor(), &QLineEdit::returnPressed, this, [this] {
        const QString text = search_->editor()->text();
        applySearchQuery(text, true);
        const std::vector<std::string> options = suggestionOptions();
        if (!options.empty()) {
            const int row = std::max(0, suggestions_->currentRow());
            chooseSuggestion(qtext(options[std::min<std::size_t>(std::size_t(row), options.size() - 1)]));
        }
    });
    search_->editor()->installEventFilter(this);
    searchRow->addWidget(searchIndicator_, 1);

    filterButton_ = new QToolButton(card);
    filterButton_->setObjectName(QStringLiteral("inventoryFilterButton"));
    filterButton_->setToolTip(t.inventoryAdvancedFilters());
    filterButton_->setIconSize(QSize(22, 22));
    filterButton_->setFixedSize(44, 44);
    connect(filterButton_, &QToolButton::clicked, this, [this] { openAdvancedFilters(); });
    filterBadge_ = new QLabel(filterButton_);
    filterBadge_->setObjectName(QStringLiteral("inventoryFilterBadge"));
    filterBadge_->setAlignment(Qt::AlignCenter);
    filterBadge_->setStyleSheet(QStringLiteral("#inventoryFilterBadge { background: %1; color: white; "
                                               "border-radius: 8px; font-size: 10px; font-weight: 700; }")
                                    .arg(QColor::fromRgba(tokens.brand).name()));
    filterBadge_->setFixedSize(16, 16);
    filterBadge_->hide();
    searchRow->addWidget(filterButton_);

    refreshButton_ = new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::md);
    refreshButton_->setObjectName(QStringLiteral("inventoryRefresh"));
    refreshButton_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refreshButton_->setOnPressed([this] {
        QCoro::Task<void> refreshing = refresh();
        startGuarded(this, std::move(refreshing), {}, centralErrorHandler(container_), "inventory refresh");
    });
    searchRow->addWidget(refreshButton_);
    column->addLayout(searchRow);

    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(8);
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
    connect(branchPicker_, &QComboBox::activated, this, [this](int index) {
        const QString id = branchPicker_->itemData(index).toString();
        setBranchFilter(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
    });
    filterRow->addWidget(branchSlot_, 0, Qt::AlignBottom);

    auto* chipsHolder = new QWidget(card);
    auto* chips = new QHBoxLayout(chipsHolder);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    stockChips_.push_back(
        chip(t.inventoryLowStockFilter(), QStringLiteral("inventoryLowOnlyChip"), chipsHolder));
    stockChips_.push_back(
        chip(t.inventoryOutOfStock(), QStringLiteral("inventoryOutOfStockChip"), chipsHolder));
    for (std::size_t i = 0; i < stockChips_.size(); ++i) {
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
            select();
            render();
        });
        chips->addWidget(stockChips_[i]);
    }
    const std::array<std::pair<std::optional<std::string>, QString>, 4> statuses{
        std::pair{std::optional<std::string>{}, t.commonAll()},
        std::pair{std::optional<std::string>("active"), t.inventoryActive()},
        std::pair{std::optional<std::string>("completed"), t.inventoryCountStatusCompleted()},
        std::pair{std::optional<std::string>("approved"), t.inventoryCountStatusApproved()}};
    for (const auto& [value, label] : statuses) {
        QPushButton* button =
            chip(label, QStringLiteral("inventoryAuditChip_") + qtext(value.value_or("all")), chipsHolder);
        connect(button, &QPushButton::clicked, this, [this, value = value] {
            if (container_) {
                container_->notifier(inventoryCountSessionsStatusProvider)->set(value);
            }
            render();
        });
        auditChips_.emplace_back(value, button);
        chips->addWidget(button);
    }
    clearFilters_ = new QPushButton(t.inventoryClearFilters(), chipsHolder);
    clearFilters_->setObjectName(QStringLiteral("inventoryClearFilters"));
    clearFilters_->setFlat(true);
    connect(clearFilters_, &QPushButton::clicked, this, [this] { clearFilters(); });
    chips->addWidget(clearFilters_);
    chips->addStretch(1);
    auto* chipScroll = new QScrollArea(card);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setFixedHeight(44);
    chipScroll->setWidget(chipsHolder);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    chipsHolder->setAutoFillBackground(false);
    filterRow->addWidget(chipScroll, 1, Qt::AlignBottom);
    column->addLayout(filterRow);
    return holder;
}

void InventoryPage::becomeReady() {
    if (!container_) {
        return;
    }
    ready_ = true;
    if (initialLowStockOnly_) {
        container_->notifier(inventoryLowOnlyProvider)->set(true);
        filters_.lowOnly = true;
    }
    const std::string branch = trimmedText(container_->read(inventoryBranchFilterProvider));
    const std::string active = trimmedText(container_->read(activeBranchIdProvider));
    if (branch.empty() && !active.empty()) {
        container_->notifier(inventoryBranchFilterProvider)->set(active);
    }
    const auto renderOnChange = [this](const auto&) { render(); };
    const auto selectOnChange = [this](const auto&) {
        select();
        render();
    };
    watching_.push_back(container_->listen(inventoryBranchFilterProvider, this, [this](const auto&) {
        watchBranchStocks();
        render();
    }));
    watching_.push_back(container_->listen(inventorySearchProvider, this, selectOnChange));
    watching_.push_back(container_->listen(inventoryLowOnlyProvider, this, selectOnChange));
    watching_.push_back(container_->listen(inventoryOutOfStockOnlyProvider, this, selectOnChange));
    watching_.push_back(container_->listen(inventoryCountSessionsSearchProvider, this, renderOnChange));
    watching_.push_back(container_->listen(inventoryCountSessionsStatusProvider, this, renderOnChange));
    watching_.push_back(container_->listen(activeBranchIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this, renderOnChange));
    watching_.push_back(container_->listen(
        inventoryCatalogProvider, this,
        [this](const AsyncValue<InventoryCatalogRows>& value) {
            catalogValue_ = value;
            rebuildTable();
        },
        true));
    watching_.push_back(container_->listen(
        reorderSuggestionsProvider, this,
        [this](const AsyncValue<std::vector<ReorderSuggestionRecord>>& value) {
            suggestionsValue_ = value;
            select();
            render();
        },
        true));
    watching_.push_back(container_->listen(
        branchOptionsProvider, this,
        [this](const AsyncValue<std::vector<BranchOption>>& value) {
            branchesValue_ = value;
            render();
        },
        true));
    watching_.push_back(container_->listen(
        inventoryAnalyticsProvider, this,
        [this](const AsyncValue<Json>& value) {
            analyticsValue_ = value;
            analytics_->setValue(value);
        },
        true));
    watchBranchStocks();
    render();
}

void InventoryPage::watchBranchStocks() {
    if (!container_ || !ready_) {
        return;
    }
    branchStocks_.close();
    stopFirstRows();
    // What was shown of the branch before is no longer what the new one starts with.
    rowsValue_ = AsyncValue<InventoryStockRows>::loading();
    firstRowsOnly_ = false;
    const OptionalKey branch(container_->read(inventoryBranchFilterProvider));
    headWatched_ = true;
    headBranch_ = branch.value;
    // The first rows come from their own watch, listened to first so that its read runs before the
    // whole branch is decoded; the whole list replaces them when it is in, in the same order.
    branchHead_ = container_->listen(
        inventoryBranchStockHeadProvider(branch), this,
        [this](const AsyncValue<InventoryStockRows>& value) {
            if (rowsValue_.hasValue() || rowsValue_.hasError() || !value.hasValue()) {
                return;
            }
            headValue_ = value;
            rebuildTable();
        },
        true);
    branchStocks_ = container_->listen(
        inventoryBranchStocksProvider(branch), this,
        [this](const AsyncValue<InventoryStockRows>& value) {
            rowsValue_ = value;
            if (value.hasValue() || value.hasError()) {
                stopFirstRows();
            }
            rebuildTable();
        },
        true);
}

void InventoryPage::stopFirstRows() {
    if (!std::exchange(headWatched_, false)) {
        return;
    }
    branchHead_.close();
    headValue_ = AsyncValue<InventoryStockRows>::loading();
    // Only one set of rows is kept: without a listener left, this stops the first rows' watch
    // instead of letting it read again after every write.
    container_->invalidate(inventoryBranchStockHeadProvider(OptionalKey(headBranch_)));
}

void InventoryPage::rebuildTable() {
    const InventoryStockRows* whole = rowsValue_.valueOrNull();
    const InventoryStockRows* rows = whole ? whole : headValue_.valueOrNull();
    const InventoryCatalogRows* catalog = catalogValue_.valueOrNull();
    if (!rows || (!catalog && !catalogValue_.hasError())) {
        // A table still being built from earlier rows must not land after this.
        ++tableGeneration_;
        tableCurrent_ = false;
        render();
        return;
    }
    const bool firstRows = !whole;
    const int generation = ++tableGeneration_;
    tableCurrent_ = false;
    // The worker holds the lists it reads (shared, nothing is copied here): the providers may hand
    // out new ones while it runs. It also picks what the current selection shows of the new
    // table, so the UI thread only hands that to the lists unless the selection changed meanwhile.
    using Built = std::pair<std::shared_ptr<const InventoryStockTable>, std::shared_ptr<InventoryStockShown>>;
    auto* watcher = new QFutureWatcher<Built>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, firstRows] {
        watcher->deleteLater();
        if (generation != tableGeneration_) {
            return;
        }
        Built built = watcher->result();
        std::shared_ptr<const InventoryStockTable> retired = std::exchange(table_, std::move(built.first));
        prepared_ = std::move(built.second);
        tableCurrent_ = true;
        firstRowsOnly_ = firstRows;
        select();
        render();
        // Once the lists hold the new table, the last reference to the old one is this: freeing
        // 200,000 rows takes longer than a frame, so it is done off the UI thread.
        releaseOffUiThread(std::move(retired));
    });
    watcher->setFuture(QtConcurrent::run([rows = *rows, catalog = catalog ? *catalog : InventoryCatalogRows{},
                                          selection = currentSelection()] {
        auto table = std::make_shared<const InventoryStockTable>(rows, catalog);
        auto shown = std::make_shared<InventoryStockShown>(table->shown(selection));
        return Built(std::move(table), std::move(shown));
    }));
    render();
}

InventoryStockSelection InventoryPage::currentSelection() const {
    InventoryStockSelection selection;
    if (container_) {
        selection.query = container_->read(inventorySearchProvider);
        selection.lowOnly = container_->read(inventoryLowOnlyProvider);
        selection.outOfStockOnly = container_->read(inventoryOutOfStockOnlyProvider);
    }
    selection.filters = filters_;
    return selection;
}

void InventoryPage::select() {
    if (!table_ || !container_) {
        prepared_.reset();
        visible_.clear();
        metrics_ = {};
        stockModel_->setContent(table_, InventoryGroupList());
        lowModel_->setContent(table_, InventoryGroupList());
        reorderModel_->setSuggestions({});
        return;
    }
    const InventoryStockSelection selection = currentSelection();
    InventoryStockShown shown =
        prepared_ && prepared_->selection == selection ? std::move(*prepared_) : table_->shown(selection);
    prepared_.reset();
    visible_ = std::move(shown.visible);
    metrics_ = shown.metrics;
    stockModel_->setContent(table_, std::move(shown.groups));
    lowModel_->setContent(table_, std::move(shown.lowGroups));
    const auto* suggestions = suggestionsValue_.valueOrNull();
    reorderModel_->setSuggestions(suggestions ? table_->reorder(*suggestions, visible_)
                                              : std::vector<ReorderSuggestionRecord>{});
}

bool InventoryPage::loading() const {
    if (tab_ == auditTab) {
        return false;
    }
    const bool rowsLoading = !rowsValue_.hasValue() && !rowsValue_.hasError() && !(table_ && firstRowsOnly_);
    const bool catalogLoading = !catalogValue_.hasValue() && !catalogValue_.hasError();
    return !ready_ || refreshing_ || rowsLoading || catalogLoading || (!table_ && !rowsValue_.hasError());
}

std::string InventoryPage::currentSearch() const {
    if (!container_) {
        return {};
    }
    return tab_ == auditTab ? container_->read(inventoryCountSessionsSearchProvider)
                            : container_->read(inventorySearchProvider);
}

void InventoryPage::render() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const auto session = container_->read(signedInSessionProvider);
    storeId_ = container_->read(activeStoreIdProvider);
    const OperationsPageGate gate = operationsPageGate(canViewInventory(session), storeId_);
    if (gate != OperationsPageGate::content) {
        gateText_->setText(operationsPageGateText(t, gate));
        gate_->setCurrentWidget(gateText_);
        suggestionsBox_->hide();
        delete scope_;
        scope_ = nullptr;
        return;
    }
    gate_->setCurrentIndex(0);
    if (!scope_) {
        scope_ = new ShortcutScope(container_,
                                   {"page.inventory",
                                    "page:inventory",
                                    100,
                                    {{kSearchShortcut, [this] { focusSearchField(); }},
                                     {"search.clear.current", [this] { clearSearch(); }},
                                     {"search.clear.filters", [this] { clearFilters(); }}},
                                    {kSearchShortcut, "search.clear.current", "search.clear.filters"}},
                                   this);
    }
    manageProducts_->setVisible(canManageProducts(session));
    updatingControls_ = true;
    tabs_->setCurrentIndex(tab_);
    updatingControls_ = false;
    syncSearchField(currentSearch());
    renderHeader();
    renderChips();
    renderBranches();
    renderContent();
}

void InventoryPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    labelled_ = inventoryHeaderLabelled(window()->width());
    setOperationsHeaderButtonLabelled(manageProducts_, t.inventoryManageProducts(), labelled_);
    manageProducts_->setVariant(labelled_ ? NelvoButtonVariant::secondary : NelvoButtonVariant::primary);
    setOperationsHeaderButtonLabelled(refreshButton_, t.commonRefresh(), labelled_);
    refreshButton_->setEnabled(!refreshing_);
    refreshButton_->setLoading(refreshing_);
    const bool audit = tab_ == auditTab;
    const QString shortcut = operationsShortcutText(container_, kSearchShortcut);
    search_->setHint(
        operationsSearchHint(audit ? t.inventoryCountSearchSessions() : t.inventorySearch(), shortcut));
    clearSearch_->setVisible(!QString::fromStdString(currentSearch()).trimmed().isEmpty());
    filterButton_->setVisible(!audit);
    filterButton_->setIcon(
        nelvoIcon(filters_.hasActiveFilters() ? NelvoIconName::filterMarked : NelvoIconName::filter));
    const int active = filters_.activeCount();
    filterBadge_->setVisible(active > 0);
    filterBadge_->setText(QString::number(active));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    filterBadge_->move(rtl ? 0 : filterButton_->width() - filterBadge_->width(), 0);
    const bool showMetrics = !audit;
    const bool metricsLoading = showMetrics && loading();
    metricsRow_->setVisible(showMetrics && !metricsLoading);
    metricsLoading_->setVisible(metricsLoading);
    // Figures of the first rows alone would be wrong, and the filter sheet counts and lists
    // categories over the whole list: both wait for it. The cards stand meanwhile, so the rows
    // below them stay where they are when the figures come.
    filterButton_->setEnabled(!firstRowsOnly_);
    const FormatContext format = formatFor(this, container_);
    const QString pending = QStringLiteral("\u2026");
    const std::array<QString, 4> values =
        firstRowsOnly_ ? std::array<QString, 4>{pending, pending, pending, pending}
                       : std::array<QString, 4>{QString::number(qulonglong(metrics_.trackedSkus)),
                                                QString::number(qulonglong(metrics_.lowStock)),
                                                QString::number(qulonglong(metrics_.outOfStock)),
                                                formatMoney(format, metrics_.inventoryValue)};
    for (std::size_t i = 0; i < values.size(); ++i) {
        metricCards_[i]->setValue(values[i]);
    }
    stockList_->setFormat(format);
    lowList_->setFormat(format);
    reorderList_->setFormat(format);
}

void InventoryPage::renderChips() {
    const bool audit = tab_ == auditTab;
    for (QPushButton* button : stockChips_) {
        button->setVisible(!audit);
    }
    stockChips_[0]->setChecked(filters_.lowOnly);
    stockChips_[1]->setChecked(filters_.outOfStockOnly);
    const auto status = container_->read(inventoryCountSessionsStatusProvider);
    for (auto& [value, button] : auditChips_) {
        button->setVisible(audit);
        button->setChecked(value == status);
    }
    clearFilters_->setVisible(hasVisibleFilters());
}

void InventoryPage::renderBranches() {
    const AppLocalizations& t = localizationsOf(this);
    const auto* options = branchesValue_.valueOrNull();
    const bool shown = options && !branchesValue_.hasError();
    branchSlot_->setVisible(shown);
    if (!shown) {
        return;
    }
    const auto filter = container_->read(inventoryBranchFilterProvider);
    branchPicker_->blockSignals(true);
    branchPicker_->clear();
    branchPicker_->addItem(t.inventoryAllBranches(), QString());
    int selected = 0;
    for (const BranchOption& option : *options) {
        branchPicker_->addItem(qtext(option.name), qtext(option.id));
        if (filter && *filter == option.id) {
            selected = branchPicker_->count() - 1;
        }
    }
    branchPicker_->setCurrentIndex(selected);
    branchPicker_->blockSignals(false);
}

void InventoryPage::renderContent() {
    const auto show = [this](Content content) {
        content_ = content;
        body_->setCurrentIndex(int(content));
    };
    if (loading()) {
        show(Content::loading);
        return;
    }
    if (rowsValue_.hasError() && (visible_.empty() || firstRowsOnly_)) {
        errorText_->setText(NelvoErrorText::of(this, rowsValue_.error()));
        show(Content::error);
        return;
    }
    // The first rows of the branch are the head of what the stock tabs show only in stored
    // order; an empty selection of them says nothing of the whole list.
    const bool firstRowsTell = !firstRowsOnly_ || filters_.sortBy == InventorySort::relevance;
    switch (tab_) {
        case stockTab:
            show(stockModel_->rowCount() && firstRowsTell ? Content::stock
                 : firstRowsOnly_                         ? Content::loading
                                                          : Content::stockEmpty);
            return;
        case lowTab:
            show(lowModel_->rowCount() && firstRowsTell ? Content::low
                 : firstRowsOnly_                       ? Content::loading
                                                        : Content::stockEmpty);
            return;
        case reorderTab:
            if (firstRowsOnly_) {
                show(Content::reorderLoading);
            } else if (suggestionsValue_.hasError()) {
                reorderErrorText_->setText(NelvoErrorText::of(this, suggestionsValue_.error()));
                show(Content::reorderError);
            } else if (!suggestionsValue_.hasValue()) {
                show(Content::reorderLoading);
            } else {
                show(reorderModel_->rowCount() ? Content::reorder : Content::reorderEmpty);
            }
            return;
        case auditTab:
            show(Content::audit);
            return;
        default:
            show(Content::analytics);
            return;
    }
}

void InventoryPage::setTab(int tab) {
    if (tab < stockTab || tab > analyticsTab) {
        return;
    }
    tab_ = tab;
    render();
    if (suggestionsBox_->isVisible()) {
        renderSuggestions();
    }
}

void InventoryPage::setFilters(const InventoryAdvancedFilters& filters) {
    if (container_) {
        container_->notifier(inventoryLowOnlyProvider)->set(filters.lowOnly);
        container_->notifier(inventoryOutOfStockOnlyProvider)->set(filters.outOfStockOnly);
    }
    filters_ = filters;
    select();
    render();
}

void InventoryPage::syncSearchField(const std::string& text) {
    const QString value = qtext(text);
    if (debouncer_.isPending() || search_->editor()->text() == value) {
        return;
    }
    search_->editor()->setText(value);
    search_->editor()->setCursorPosition(int(value.size()));
}

void InventoryPage::applySearchQuery(const QString& text, bool saveRecent) {
    if (!container_) {
        return;
    }
    const bool audit = tab_ == auditTab;
    const std::string value = text.toStdString();
    const auto write = [container = container_, audit, value] {
        if (audit) {
            container->notifier(inventoryCountSessionsSearchProvider)->set(value);
        } else {
            container->notifier(inventorySearchProvider)->set(value);
        }
    };
    if (saveRecent) {
        debouncer_.cancel();
        write();
        saveRecentSearch(text);
        return;
    }
    debouncer_.call(write);
}

void InventoryPage::saveRecentSearch(const QString& text) {
    recent_.save(text.toStdString());
}

void InventoryPage::chooseSuggestion(const QString& option) {
    search_->editor()->setText(option);
    applySearchQuery(option, true);
    suggestionsBox_->hide();
}

void InventoryPage::clearSearch() {
    debouncer_.cancel();
    search_->editor()->clear();
    if (!container_) {
        return;
    }
    if (tab_ == auditTab) {
        container_->notifier(inventoryCountSessionsSearchProvider)->set(std::string());
    } else {
        container_->notifier(inventorySearchProvider)->set(std::string());
    }
    render();
}

void InventoryPage::setBranchFilter(std::optional<std::string> branchId) {
    if (container_) {
        container_->notifier(inventoryBranchFilterProvider)->set(std::move(branchId));
    }
}

void InventoryPage::clearFilters() {
    if (!container_) {
        return;
    }
    const auto active = container_->read(activeBranchIdProvider);
    clearSearch();
    setBranchFilter(active && !active->empty() ? active : std::nullopt);
    container_->notifier(inventoryLowOnlyProvider)->set(false);
    container_->notifier(inventoryOutOfStockOnlyProvider)->set(false);
    container_->notifier(inventoryCountSessionsStatusProvider)->set(std::nullopt);
    filters_ = InventoryAdvancedFilters{};
    select();
    render();
}

bool InventoryPage::hasVisibleFilters() const {
    if (!container_) {
        return false;
    }
    if (!QString::fromStdString(currentSearch()).trimmed().isEmpty()) {
        return true;
    }
    if (trimmedText(container_->read(inventoryBranchFilterProvider)) !=
        trimmedText(container_->read(activeBranchIdProvider))) {
        return true;
    }
    if (tab_ == auditTab) {
        return !trimmedText(container_->read(inventoryCountSessionsStatusProvider)).empty();
    }
    return filters_.activeCount() > 0;
}

void InventoryPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

std::vector<std::string> InventoryPage::suggestionOptions() const {
    const std::string text = search_->editor()->text().toStdString();
    if (tab_ == auditTab) {
        return auditAutocompleteOptions(text, recent_.entries());
    }
    if (!table_) {
        return auditAutocompleteOptions(text, recent_.entries());
    }
    return table_->autocompleteOptions(text, recent_.entries(), filters_);
}

void InventoryPage::renderSuggestions() {
    const std::vector<std::string> options = suggestionOptions();
    const bool blank = search_->editor()->text().trimmed().isEmpty();
    suggestions_->clear();
    if (options.empty() || !search_->editor()->hasFocus()) {
        suggestionsBox_->hide();
        return;
    }
    recentHeaderRow_->setVisible(blank && !recent_.entries().empty());
    const auto& recent = recent_.entries();
    for (const std::string& option : options) {
        const bool isRecent = std::find(recent.begin(), recent.end(), option) != recent.end();
        auto* item = new QListWidgetItem(suggestions_);
        item->setData(Qt::UserRole, qtext(option));
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 2, 4, 2);
        auto* icon = new QLabel(row);
        icon->setPixmap(nelvoIcon(isRecent ? NelvoIconName::calendar : NelvoIconName::search).pixmap(16, 16));
        line->addWidget(icon);
        line->addWidget(NelvoText::label(qtext(option), NelvoTextStyle::bodyMedium, row), 1);
        if (isRecent) {
            auto* remove = new QToolButton(row);
            remove->setObjectName(QStringLiteral("inventoryRemoveRecent"));
            remove->setIcon(nelvoIcon(NelvoIconName::close));
            remove->setAutoRaise(true);
            connect(remove, &QToolButton::clicked, this, [this, option] {
                recent_.remove(option);
                QTimer::singleShot(0, this, [this] { renderSuggestions(); });
            });
            line->addWidget(remove);
        }
        item->setSizeHint(QSize(100, 36));
        suggestions_->setItemWidget(item, row);
    }
    suggestions_->setCurrentRow(0);
    placeSuggestions();
    suggestionsBox_->show();
    suggestionsBox_->raise();
}

void InventoryPage::placeSuggestions() {
    const QPoint at = search_->mapTo(this, QPoint(0, search_->height() + 4));
    const int rows = suggestions_->count();
    const int height = std::min(320, rows * 36 + (recentHeaderRow_->isVisible() ? 36 : 0) + 12);
    suggestionsBox_->setGeometry(at.x(), at.y(), search_->width(), height);
}

bool InventoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_->editor()) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, this, [this] { renderSuggestions(); });
        } else if (event->type() == QEvent::FocusOut) {
            QTimer::singleShot(150, this, [this] {
                if (!search_->editor()->hasFocus()) {
                    suggestionsBox_->hide();
                }
            });
        } else if (event->type() == QEvent::KeyPress && suggestionsBox_->isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int count = suggestions_->count();
            if (key->key() == Qt::Key_Down && count > 0) {
                suggestions_->setCurrentRow((suggestions_->currentRow() + 1) % count);
                return true;
            }
            if (key->key() == Qt::Key_Up && count > 0) {
                suggestions_->setCurrentRow((suggestions_->currentRow() + count - 1) % count);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                suggestionsBox_->hide();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InventoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (container_ && gate_->currentIndex() == 0) {
        renderHeader();
    }
    if (suggestionsBox_->isVisible()) {
        placeSuggestions();
    }
}

void InventoryPage::openAdvancedFilters() {
    if (!table_) {
        return;
    }
    std::vector<std::string> categories = table_->categories();
    if (filters_.categoryName && !filters_.categoryName->empty() &&
        std::find(categories.begin(), categories.end(), *filters_.categoryName) == categories.end()) {
        categories.push_back(*filters_.categoryName);
        categories = sortedCategoryNames(std::move(categories));
    }
    QPointer<InventoryPage> self(this);
    showInventoryAdvancedFilterSheet(this, filters_, std::move(categories), table_,
                                     container_ ? container_->read(inventorySearchProvider) : std::string(),
                                     [self](const InventoryAdvancedFilters& result) {
                                         if (self) {
                                             self->setFilters(result);
                                         }
                                     });
}

QCoro::Task<void> InventoryPage::refresh() {
    if (refreshing_ || !container_) {
        co_return;
    }
    QPointer<InventoryPage> self(this);
    refreshing_ = true;
    render();
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    std::exception_ptr failure;
    try {
        QCoro::Task<void> running =
            tab_ == auditTab ? actions->refreshInventoryCounting() : actions->refreshInventory();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->refreshing_ = false;
        self->render();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::array<QString, 4> InventoryPage::metricTexts() const {
    std::array<QString, 4> texts;
    const FormatContext format = formatFor(this, container_);
    texts[0] = QString::number(qulonglong(metrics_.trackedSkus));
    texts[1] = QString::number(qulonglong(metrics_.lowStock));
    texts[2] = QString::number(qulonglong(metrics_.outOfStock));
    texts[3] = formatMoney(format, metrics_.inventoryValue);
    return texts;
}

namespace {

const PageRegistration kInventoryPage{
    "InventoryPage", [](const PageContext& context) -> QWidget* {
        const bool lowStock =
            context.state.queryParam(QStringLiteral("filter")) == QStringLiteral("low_stock");
        return new InventoryPage(context.container, &context.router, lowStock);
    }};

}  // namespace

}  // namespace nelvo
