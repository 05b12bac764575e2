#pragma once

#include "core/search/search_query_debouncer.h"
#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/inventory_stock_table.h"
#include "features/operations/domain/reorder_suggestion_record.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace nelvo {

class InventoryAnalyticsPanel;
class InventoryCountingWorkspace;
class InventoryLoadingSkeleton;
class InventoryMetricsLoadingRow;
class InventoryPaneListView;
class InventoryReorderListModel;
class InventoryStockListModel;
class MetricCard;
class NelvoButton;
class NelvoInputFrame;
class PageSearchShortcut;
class Router;
class SearchFocusIndicator;
class ShortcutScope;

// The stock of the active store, one row per product and branch, narrowed by branch, search,
// quick and advanced filters, with its headline figures, reorder suggestions, the stock-take tab
// and the service's analytics. Everything shown is a selection over one InventoryStockTable that
// is rebuilt off the UI thread when the rows or the catalogue change; a keystroke or a filter
// only picks and sorts places in it.
class InventoryPage final : public QWidget {
    Q_OBJECT
public:
    enum Tab { stockTab = 0, lowTab = 1, reorderTab = 2, auditTab = 3, analyticsTab = 4 };
    // What the tab area shows.
    enum class Content {
        loading,
        error,
        stock,
        low,
        stockEmpty,
        reorderLoading,
        reorderError,
        reorder,
        reorderEmpty,
        audit,
        analytics
    };

    InventoryPage(ProviderContainer* container, Router* router, bool initialLowStockOnly,
                  QWidget* parent = nullptr);
    ~InventoryPage() override;

    // The page's refresh: one at a time; the stock-take data on the audit tab, else the stock.
    QCoro::Task<void> refresh();
    bool isRefreshing() const { return refreshing_; }

    int tab() const { return tab_; }
    void setTab(int tab);
    Content content() const { return content_; }
    const InventoryAdvancedFilters& filters() const { return filters_; }
    void setFilters(const InventoryAdvancedFilters& filters);
    const std::vector<std::string>& recentSearches() const { return recent_.entries(); }
    std::vector<std::string> suggestionOptions() const;
    const std::shared_ptr<const InventoryStockTable>& table() const { return table_; }
    // The places of the visible rows, in order.
    const std::vector<std::uint32_t>& visiblePlaces() const { return visible_; }
    std::array<QString, 4> metricTexts() const;
    InventoryStockListModel* stockModel() const { return stockModel_; }
    InventoryStockListModel* lowModel() const { return lowModel_; }
    InventoryReorderListModel* reorderModel() const { return reorderModel_; }
    bool headerLabelled() const { return labelled_; }
    // Whether the stock tabs show the branch's first rows only, its whole list not yet in.
    bool showingFirstRowsOnly() const { return firstRowsOnly_; }

    void applySearchQuery(const QString& text, bool saveRecent = false);
    void chooseSuggestion(const QString& option);
    void clearSearch();
    void clearFilters();
    void focusSearchField();
    bool hasVisibleFilters() const;
    void openAdvancedFilters();

    NelvoInputFrame* searchField() const { return search_; }
    QToolButton* filterButton() const { return filterButton_; }
    QLabel* filterBadge() const { return filterBadge_; }
    NelvoButton* refreshButton() const { return refreshButton_; }
    NelvoButton* manageProductsButton() const { return manageProducts_; }
    QComboBox* branchPicker() const { return branchPicker_; }
    QListWidget* suggestionList() const { return suggestions_; }
    InventoryCountingWorkspace* countingWorkspace() const { return countingWorkspace_; }

signals:
    // A stock row was tapped: the group's representative record.
    void stockRowActivated(const nelvo::InventoryStockRecord& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildFilterHeader(QWidget* parent);
    void becomeReady();
    void watchBranchStocks();
    void stopFirstRows();
    void rebuildTable();
    InventoryStockSelection currentSelection() const;
    void select();
    void render();
    void renderHeader();
    void renderChips();
    void renderBranches();
    void renderContent();
    void renderSuggestions();
    void placeSuggestions();
    void syncSearchField(const std::string& text);
    std::string currentSearch() const;
    void saveRecentSearch(const QString& text);
    void setBranchFilter(std::optional<std::string> branchId);
    bool loading() const;

    ProviderContainer* container_;
    Router* router_;
    bool initialLowStockOnly_;
    bool ready_ = false;
    bool refreshing_ = false;
    bool labelled_ = true;
    int tab_ = stockTab;
    Content content_ = Content::loading;
    InventoryAdvancedFilters filters_;
    InventoryRecentSearches recent_;
    SearchQueryDebouncer debouncer_;
    std::optional<std::string> storeId_;

    AsyncValue<InventoryStockRows> rowsValue_ = AsyncValue<InventoryStockRows>::loading();
    // The branch's first rows, held only until its whole list is in.
    AsyncValue<InventoryStockRows> headValue_ = AsyncValue<InventoryStockRows>::loading();
    bool headWatched_ = false;
    std::optional<std::string> headBranch_;
    bool firstRowsOnly_ = false;
    AsyncValue<InventoryCatalogRows> catalogValue_ = AsyncValue<InventoryCatalogRows>::loading();
    AsyncValue<std::vector<ReorderSuggestionRecord>> suggestionsValue_ =
        AsyncValue<std::vector<ReorderSuggestionRecord>>::loading();
    AsyncValue<std::vector<BranchOption>> branchesValue_ = AsyncValue<std::vector<BranchOption>>::loading();
    AsyncValue<Json> analyticsValue_ = AsyncValue<Json>::loading();
    std::shared_ptr<const InventoryStockTable> table_;
    int tableGeneration_ = 0;
    bool tableCurrent_ = false;
    // What the worker that built table_ picked for the selection of its day; used once.
    std::shared_ptr<InventoryStockShown> prepared_;
    std::vector<std::uint32_t> visible_;
    InventoryMetrics metrics_;

    QStackedWidget* gate_ = nullptr;
    QLabel* gateText_ = nullptr;
    QLabel* title_ = nullptr;
    NelvoButton* manageProducts_ = nullptr;
    QWidget* metricsRow_ = nullptr;
    InventoryMetricsLoadingRow* metricsLoading_ = nullptr;
    std::array<MetricCard*, 4> metricCards_{};
    NelvoInputFrame* search_ = nullptr;
    SearchFocusIndicator* searchIndicator_ = nullptr;
    QToolButton* clearSearch_ = nullptr;
    QToolButton* filterButton_ = nullptr;
    QLabel* filterBadge_ = nullptr;
    NelvoButton* refreshButton_ = nullptr;
    QWidget* branchSlot_ = nullptr;
    QComboBox* branchPicker_ = nullptr;
    std::vector<QPushButton*> stockChips_;
    std::vector<std::pair<std::optional<std::string>, QPushButton*>> auditChips_;
    QPushButton* clearFilters_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* errorText_ = nullptr;
    QLabel* reorderErrorText_ = nullptr;
    InventoryLoadingSkeleton* skeleton_ = nullptr;
    InventoryPaneListView* stockList_ = nullptr;
    InventoryPaneListView* lowList_ = nullptr;
    InventoryPaneListView* reorderList_ = nullptr;
    InventoryStockListModel* stockModel_ = nullptr;
    InventoryStockListModel* lowModel_ = nullptr;
    InventoryReorderListModel* reorderModel_ = nullptr;
    InventoryAnalyticsPanel* analytics_ = nullptr;
    InventoryCountingWorkspace* countingWorkspace_ = nullptr;
    QListWidget* suggestions_ = nullptr;
    QWidget* suggestionsBox_ = nullptr;
    QLabel* recentHeader_ = nullptr;
    QWidget* recentHeaderRow_ = nullptr;
    PageSearchShortcut* searchShortcut_ = nullptr;
    ShortcutScope* scope_ = nullptr;
    std::vector<ProviderSubscription> watching_;
    ProviderSubscription branchStocks_;
    ProviderSubscription branchHead_;
    bool updatingControls_ = false;
};

}  // namespace nelvo
