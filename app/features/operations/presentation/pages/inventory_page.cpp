/*
 * Keeps the inventory page's widgets in step with stored search and filter state and with the
 * rows, catalogue and suggestions held by the page controller. Changes arrive as provider or
 * controller notifications and pass through two steps: select() picks rows, figures and list
 * models out of the current table, then render() pushes that result and the stored state into the
 * widgets. Whatever alters the selection must therefore run select() before render(), while a
 * change of tab or access needs render() alone. User actions mostly write to providers and let the
 * listeners do the rest. A null container leaves a built but unwatched page, which is why so many
 * methods test for it.
 */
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
#include "design_system/input/search_suggestions_popup.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/inventory_counting_workspace.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_detail_sheet.h"
#include "features/operations/presentation/pages/inventory_filter_sheet.h"
#include "features/operations/presentation/pages/inventory_lists.h"
#include "features/operations/presentation/pages/inventory_page_controller.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace nelvo {
namespace {

// Shared by the shortcut scope and the search hint, so the key shown in the field belongs to the
// action that focuses it.
constexpr const char* kSearchShortcut = "search.focus.page.inventory";

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

// Makes a missing value, an empty one and one of spaces alike: nullopt, "" and "  " all give "".
// Branch and status comparisons rely on this to treat them as "nothing chosen".
std::string trimmedText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value).trimmed().toStdString() : std::string();
}

FormatContext formatFor(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

}  // namespace

// The selection callback reads filters_, which is declared after controller_ and so is built
// later; it must not be called until the members are all constructed. build() comes before the
// connections because they use widgets such as analytics_, and before the null check so that a
// page without a container still has its widgets.
InventoryPage::InventoryPage(ProviderContainer* container, Router* router, bool initialLowStockOnly,
                             QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      initialLowStockOnly_(initialLowStockOnly),
      controller_(new InventoryPageController(
          container, [this] { return currentSelection(); }, this)),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("inventoryPage"));
    build();
    connect(this, &InventoryPage::stockRowActivated, this, [this](const InventoryStockRecord& record) {
        QCoro::Task<void> showing = showInventoryDetailSheet(this, container_, router_, record);
        startGuarded(this, std::move(showing), {}, {}, "inventory detail sheet");
    });
    if (!container_) {
        return;
    }
    connect(controller_, &InventoryPageController::changed, this, [this] { render(); });
    // Selecting comes first because render() decides what to show from visible_, metrics_ and the
    // models' row counts, which select() fills.
    connect(controller_, &InventoryPageController::selectionChanged, this, [this] {
        select();
        render();
    });
    connect(controller_, &InventoryPageController::analyticsChanged, analytics_,
            &InventoryAnalyticsPanel::setValue);
    // Store and session are watched from the start, ahead of the filters, because they decide
    // whether the page's content may be shown at all. The subscriptions are kept in watching_ for
    // the page's lifetime.
    watching_.push_back(container_->listen(activeStoreIdProvider, this, [this](const auto&) { render(); }));
    watching_.push_back(container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); }));
    // ready_ is still false here, so loading() reports true and an open gate leads to the loading
    // view.
    render();
    // The data is watched once the page has been drawn, so the frame shows at once with its
    // placeholders.
    QTimer::singleShot(0, this, [this] { becomeReady(); });
}

InventoryPage::~InventoryPage() {
    // A query still waiting in the debouncer is dropped with the page. Its write captures the
    // container and not the page, so it would otherwise still change the stored search.
    debouncer_.cancel();
    // Closed before the whole list came: the first rows' watch has no one left to show them to.
    if (container_ && !container_->isDisposed()) {
        controller_->stopFirstRows();
    }
}

// Second half of the set-up, run once from the event loop after the constructor has returned.
// Starting values are stored before the filter listeners are added, and the controller starts
// watching last, when the listeners are in place.
void InventoryPage::becomeReady() {
    if (!container_) {
        return;
    }
    ready_ = true;
    // The low-stock flag lives both in the provider and in filters_: the chip and the badge read
    // filters_, while currentSelection() passes on both. They have to be set together.
    if (initialLowStockOnly_) {
        container_->notifier(inventoryLowOnlyProvider)->set(true);
        filters_.lowOnly = true;
    }
    const std::string branch = trimmedText(container_->read(inventoryBranchFilterProvider));
    const std::string active = trimmedText(container_->read(activeBranchIdProvider));
    // The active branch is a default and does not replace a choice already stored. With no filter
    // and active branch "b1" the page opens on "b1"; with "b2" stored it stays on "b2".
    if (branch.empty() && !active.empty()) {
        container_->notifier(inventoryBranchFilterProvider)->set(active);
    }
    // Two kinds of reaction: values that only affect how widgets look need a render, while those
    // that are part of currentSelection() must pick the rows again first.
    const auto renderOnChange = [this](const auto&) { render(); };
    const auto selectOnChange = [this](const auto&) {
        select();
        render();
    };
    // A new branch needs other stock rows, so the controller is told to watch them. No select()
    // here: it runs when the controller emits selectionChanged.
    watching_.push_back(container_->listen(inventoryBranchFilterProvider, this, [this](const auto&) {
        controller_->watchBranchStocks();
        render();
    }));
    watching_.push_back(container_->listen(inventorySearchProvider, this, selectOnChange));
    watching_.push_back(container_->listen(inventoryLowOnlyProvider, this, selectOnChange));
    watching_.push_back(container_->listen(inventoryOutOfStockOnlyProvider, this, selectOnChange));
    watching_.push_back(container_->listen(inventoryCountSessionsSearchProvider, this, renderOnChange));
    watching_.push_back(container_->listen(inventoryCountSessionsStatusProvider, this, renderOnChange));
    watching_.push_back(container_->listen(activeBranchIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this, renderOnChange));
    controller_->watch();
    render();
}

// The single description of what the user wants to see, used by select() and handed to the
// controller as a callback. It is read afresh at each call, so neither side holds a stale copy.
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

// Recomputes the visible places, the figures and the three list models together from one table, so
// that they agree with each other. It leaves the remaining widgets alone; callers follow it with
// render().
void InventoryPage::select() {
    const std::shared_ptr<const InventoryStockTable>& table = controller_->table();
    // With no table, the old rows and figures are emptied too, so nothing from an earlier table
    // stays on show.
    if (!table || !container_) {
        visible_.clear();
        metrics_ = {};
        stockModel_->setContent(table, InventoryGroupList());
        lowModel_->setContent(table, InventoryGroupList());
        reorderModel_->setSuggestions({});
        return;
    }
    InventoryStockShown shown = controller_->shown(currentSelection());
    // visible_ has to be replaced before the reorder list is made below, since table->reorder()
    // takes these places as its input.
    visible_ = std::move(shown.visible);
    metrics_ = shown.metrics;
    stockModel_->setContent(table, std::move(shown.groups));
    lowModel_->setContent(table, std::move(shown.lowGroups));
    // Suggestions load apart from the rows; until they have a value the model is given an empty
    // list, and renderContent() tells that state from a truly empty result.
    const auto* suggestions = controller_->reorderSuggestions().valueOrNull();
    reorderModel_->setSuggestions(suggestions ? table->reorder(*suggestions, visible_)
                                              : std::vector<ReorderSuggestionRecord>{});
}

// True while the stock side has nothing dependable to draw. The stock-take tab has its own data
// and does not wait for it.
bool InventoryPage::loading() const {
    if (tab_ == auditTab) {
        return false;
    }
    const auto& rows = controller_->rows();
    const auto& catalog = controller_->catalog();
    const bool table = bool(controller_->table());
    // First rows already in a table count as loaded. If the table holds them and the whole list is
    // still on its way, rowsLoading is false and the rows can be shown.
    const bool rowsLoading = !rows.hasValue() && !rows.hasError() && !(table && controller_->firstRowsOnly());
    const bool catalogLoading = !catalog.hasValue() && !catalog.hasError();
    // Rows may have arrived while their table is still being built, hence the last term. When the
    // rows failed there may be no table to wait for, so the error is let through to
    // renderContent().
    return !ready_ || refreshing_ || rowsLoading || catalogLoading || (!table && !rows.hasError());
}

// The stock-take tab keeps its own search text; changing to or from it swaps the text in the field
// instead of carrying one query over.
std::string InventoryPage::currentSearch() const {
    if (!container_) {
        return {};
    }
    return tab_ == auditTab ? container_->read(inventoryCountSessionsSearchProvider)
                            : container_->read(inventorySearchProvider);
}

// Brings the widgets in line with the current state and may be called at any time, as often as
// needed. It does not select rows, so visible_ and the models must already be current.
void InventoryPage::render() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const auto session = container_->read(signedInSessionProvider);
    storeId_ = container_->read(activeStoreIdProvider);
    const OperationsPageGate gate = operationsPageGate(canViewInventory(session), storeId_);
    // When access or store is lacking, the page shows the gate text and stops here. The
    // suggestions are hidden and the shortcut scope is deleted, so its shortcuts do not act on
    // content that is out of sight.
    if (gate != OperationsPageGate::content) {
        gateText_->setText(operationsPageGateText(t, gate));
        gate_->setCurrentWidget(gateText_);
        suggestions_->hide();
        delete scope_;
        scope_ = nullptr;
        return;
    }
    // Index 0 is the page's content; resizeEvent() uses the same index to see whether the gate is
    // open.
    gate_->setCurrentIndex(0);
    // Created on the first render with an open gate and kept over later ones; after the gate has
    // closed, the next opening makes a new scope.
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
    // setCurrentIndex() emits currentChanged when the index differs. The flag marks that signal as
    // the page's own doing, so that a handler can tell it from a click on a tab.
    updatingControls_ = true;
    tabs_->setCurrentIndex(tab_);
    updatingControls_ = false;
    syncSearchField(currentSearch());
    renderHeader();
    renderChips();
    renderBranches();
    renderContent();
}

// Split from render() because the labels depend on the window's width: resizeEvent() calls this
// part alone, without rebuilding the branch list or choosing the content again.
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
    // Puts the badge in the button's outer top corner, which changes sides with the reading
    // direction. With a button 40 wide and a badge 16 wide, x is 24 from left to right and 0 from
    // right to left.
    filterBadge_->move(rtl ? 0 : filterButton_->width() - filterBadge_->width(), 0);
    const bool showMetrics = !audit;
    // Cards and placeholders exclude each other, and on the stock-take tab both are hidden.
    const bool metricsLoading = showMetrics && loading();
    metricsRow_->setVisible(showMetrics && !metricsLoading);
    metricsLoading_->setVisible(metricsLoading);
    // Figures of the first rows alone would be wrong, and the filter sheet counts and lists
    // categories over the whole list: both wait for it. The cards stand meanwhile, so the rows
    // below them stay where they are when the figures come.
    const bool firstRowsOnly = controller_->firstRowsOnly();
    filterButton_->setEnabled(!firstRowsOnly);
    const FormatContext format = formatFor(this, container_);
    const QString pending = QStringLiteral("\u2026");
    // The order must match metricCards_, which is filled by position; metricTexts() uses the same
    // order.
    const std::array<QString, 4> values =
        firstRowsOnly ? std::array<QString, 4>{pending, pending, pending, pending}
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
    // The chips are told apart by position: the first stands for low stock, the second for out of
    // stock.
    stockChips_[0]->setChecked(filters_.lowOnly);
    stockChips_[1]->setChecked(filters_.outOfStockOnly);
    const auto status = container_->read(inventoryCountSessionsStatusProvider);
    for (auto& [value, button] : auditChips_) {
        button->setVisible(audit);
        // Both sides are optional, so with no status stored the chip that carries no value is the
        // checked one.
        button->setChecked(value == status);
    }
    clearFilters_->setVisible(hasVisibleFilters());
}

void InventoryPage::renderBranches() {
    const AppLocalizations& t = localizationsOf(this);
    const auto& branches = controller_->branches();
    const auto* options = branches.valueOrNull();
    // A failed load hides the picker even if an earlier list of branches is still held.
    const bool shown = options && !branches.hasError();
    branchSlot_->setVisible(shown);
    if (!shown) {
        return;
    }
    const auto filter = container_->read(inventoryBranchFilterProvider);
    // clear(), addItem() and setCurrentIndex() can each emit an index change. Unblocked,
    // rebuilding the list could look like the user choosing a branch.
    branchPicker_->blockSignals(true);
    branchPicker_->clear();
    branchPicker_->addItem(t.inventoryAllBranches(), QString());
    // Index 0 is the entry for all branches, and it stays selected when the stored filter matches
    // no option. With options A and B and filter B, the count after adding B is 3, so index 2 is
    // selected.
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

// Chooses one view for the tab area. The order of the tests matters: loading goes before errors,
// and errors before the tabs, so an empty view is not shown for data that has yet to come or has
// failed.
void InventoryPage::renderContent() {
    const auto show = [this](Content content) {
        content_ = content;
        body_->setCurrentIndex(int(content));
    };
    if (loading()) {
        show(Content::loading);
        return;
    }
    const bool firstRowsOnly = controller_->firstRowsOnly();
    const auto& rows = controller_->rows();
    // Rows already visible from a whole list stay up when a later load fails; the error takes over
    // when there are none, or when just the first rows came and the rest cannot follow.
    if (rows.hasError() && (visible_.empty() || firstRowsOnly)) {
        errorText_->setText(NelvoErrorText::of(this, rows.error()));
        show(Content::error);
        return;
    }
    // The first rows of the branch are the head of what the stock tabs show only in stored
    // order; an empty selection of them says nothing of the whole list.
    const bool firstRowsTell = !firstRowsOnly || filters_.sortBy == InventorySort::relevance;
    switch (tab_) {
        case stockTab:
            // Rows are shown if they can be relied on, otherwise loading or empty. Ten first rows
            // under a sort other than relevance give loading, because the whole list might put
            // different rows on top; no rows in a whole list give the empty view.
            show(stockModel_->rowCount() && firstRowsTell ? Content::stock
                 : firstRowsOnly                          ? Content::loading
                                                          : Content::stockEmpty);
            return;
        case lowTab:
            show(lowModel_->rowCount() && firstRowsTell ? Content::low
                 : firstRowsOnly                        ? Content::loading
                                                        : Content::stockEmpty);
            return;
        case reorderTab:
            // First rows hold part of the products, so suggestions matched against them would be
            // incomplete; the tab waits even if the suggestions are in.
            if (firstRowsOnly) {
                show(Content::reorderLoading);
            } else if (const auto& suggestions = controller_->reorderSuggestions(); suggestions.hasError()) {
                reorderErrorText_->setText(NelvoErrorText::of(this, suggestions.error()));
                show(Content::reorderError);
            } else if (!suggestions.hasValue()) {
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

// Ignores an index outside the tabs, such as the -1 a QTabBar uses for no current tab. No select()
// is needed, as the models are filled alike for every tab. Open suggestions are refreshed after
// render(), which may have put the other tab's search text in the field.
void InventoryPage::setTab(int tab) {
    if (tab < stockTab || tab > analyticsTab) {
        return;
    }
    tab_ = tab;
    render();
    suggestions_->refreshIfOpen();
}

// Writes the two quick flags to their providers and keeps the full set in filters_. Listeners on
// those providers may select while filters_ still has its old value, so the select() after the
// assignment is what settles the result.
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
    // While a write is pending the field is newer than the stored query: with "milk" typed and
    // "mil" stored, copying back would eat a letter. Equal text is left alone too, because setting
    // it would move the cursor.
    if (debouncer_.isPending() || search_->editor()->text() == value) {
        return;
    }
    search_->editor()->setText(value);
    search_->editor()->setCursorPosition(int(value.size()));
}

// Typing goes through the debouncer; a confirmed search, with saveRecent set, is stored at once
// and added to the recent searches. The rows follow from the provider's listener, not from here.
void InventoryPage::applySearchQuery(const QString& text, bool saveRecent) {
    if (!container_) {
        return;
    }
    const bool audit = tab_ == auditTab;
    const std::string value = text.toStdString();
    // The tab is captured when the text is entered, not when the write runs, so a delayed query
    // still goes to the search it was typed for after a tab change.
    const auto write = [container = container_, audit, value] {
        if (audit) {
            container->notifier(inventoryCountSessionsSearchProvider)->set(value);
        } else {
            container->notifier(inventorySearchProvider)->set(value);
        }
    };
    if (saveRecent) {
        // Cancelled before writing, or an older query still waiting could later overwrite the
        // confirmed one.
        debouncer_.cancel();
        write();
        recent_.save(text);
        return;
    }
    debouncer_.call(write);
}

void InventoryPage::chooseSuggestion(const QString& option) {
    // Changing the text emits textChanged. Should that start a delayed write, applySearchQuery()
    // with saveRecent cancels it and stores the chosen option directly.
    search_->editor()->setText(option);
    applySearchQuery(option, true);
    suggestions_->hide();
}

void InventoryPage::clearSearch() {
    // A pending write would otherwise bring the old query back after the field was cleared.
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

// nullopt stands for all branches. The listener on the provider starts the reload.
void InventoryPage::setBranchFilter(std::optional<std::string> branchId) {
    if (container_) {
        container_->notifier(inventoryBranchFilterProvider)->set(std::move(branchId));
    }
}

// Returns to the page's defaults, which for the branch means the active one and not all branches;
// all branches is used when none is active. The search is cleared for the current tab alone, while
// quick filters, advanced filters and the stock-take status are reset whichever tab is open.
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
    // A branch counts as a filter when it differs from the active one. With active branch "b1", a
    // filter of "b1" is the default and does not count, but all branches, an empty filter, does.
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

// Reads the field itself and not the stored query, which lags behind while the debouncer waits. On
// the stock-take tab, or before there is a table, the options come from the typed text and the
// recent searches, without products.
std::vector<std::string> InventoryPage::suggestionOptions() const {
    const std::string text = search_->editor()->text().toStdString();
    const std::vector<std::string> recent = recentSearches();
    const std::shared_ptr<const InventoryStockTable>& table = controller_->table();
    if (tab_ == auditTab || !table) {
        return auditAutocompleteOptions(text, recent);
    }
    return table->autocompleteOptions(text, recent, filters_);
}

std::vector<std::string> InventoryPage::recentSearches() const {
    std::vector<std::string> entries;
    entries.reserve(std::size_t(recent_.entries().size()));
    for (const QString& entry : recent_.entries()) {
        entries.push_back(entry.toStdString());
    }
    return entries;
}

QStringList InventoryPage::suggestionTexts() const {
    QStringList texts;
    for (const std::string& option : suggestionOptions()) {
        texts.append(qtext(option));
    }
    return texts;
}

void InventoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (container_ && gate_->currentIndex() == 0) {
        renderHeader();
    }
}

void InventoryPage::openAdvancedFilters() {
    // Held by value, so this table stays alive while the sheet is being set up even if the
    // controller replaces its own.
    const std::shared_ptr<const InventoryStockTable> table = controller_->table();
    if (!table) {
        return;
    }
    std::vector<std::string> categories = table->categories();
    // A chosen category may be absent from the present table. It is added back and the list sorted
    // again, so the sheet can still show the choice in force.
    if (filters_.categoryName && !filters_.categoryName->empty() &&
        std::find(categories.begin(), categories.end(), *filters_.categoryName) == categories.end()) {
        categories.push_back(*filters_.categoryName);
        categories = sortedCategoryNames(std::move(categories));
    }
    // The result callback may run after the page is gone; the QPointer turns null then and the
    // result is dropped.
    QPointer<InventoryPage> self(this);
    showInventoryAdvancedFilterSheet(this, filters_, std::move(categories), table,
                                     container_ ? container_->read(inventorySearchProvider) : std::string(),
                                     [self](const InventoryAdvancedFilters& result) {
                                         if (self) {
                                             self->setFilters(result);
                                         }
                                     });
}

QCoro::Task<void> InventoryPage::refresh() {
    // A second call during a running refresh returns at once and does not wait for the first.
    if (refreshing_ || !container_) {
        co_return;
    }
    // The page can be destroyed while the coroutine is suspended, so after the co_await its
    // members are reached through this pointer and not directly.
    QPointer<InventoryPage> self(this);
    refreshing_ = true;
    render();
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    // The failure is kept until the page has left its refreshing state, then thrown on to the
    // caller. Rethrowing straight away would leave refreshing_ true, and later refreshes would
    // return without doing anything.
    std::exception_ptr failure;
    try {
        // The tab open at the start decides what is reloaded; changing tabs meanwhile has no
        // effect on the running refresh.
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

const std::shared_ptr<const InventoryStockTable>& InventoryPage::table() const {
    return controller_->table();
}

bool InventoryPage::showingFirstRowsOnly() const {
    return controller_->firstRowsOnly();
}

// Formats the figures as the cards do, but without the cards' placeholder: while only first rows
// are in, these are the figures of those rows.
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

// Makes the page available under its name. A "filter" query parameter equal to "low_stock" opens
// it with the low-stock filter on; another value or none leaves it off. The widget is created
// without a parent, so the caller has to take ownership.
const PageRegistration kInventoryPage{
    "InventoryPage", [](const PageContext& context) -> QWidget* {
        const bool lowStock =
            context.state.queryParam(QStringLiteral("filter")) == QStringLiteral("low_stock");
        return new InventoryPage(context.container, &context.router, lowStock);
    }};

}  // namespace

}  // namespace nelvo
