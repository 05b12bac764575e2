#pragma once

#include "core/search/recent_searches.h"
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
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class InventoryAnalyticsPanel;
class InventoryCountingWorkspace;
class InventoryLoadingSkeleton;
class InventoryMetricsLoadingRow;
class InventoryPageController;
class InventoryPaneListView;
class InventoryReorderListModel;
class InventoryStockListModel;
class MetricCard;
class NelvoButton;
class NelvoInputFrame;
class PageSearchShortcut;
class Router;
class SearchFocusIndicator;
class SearchSuggestionsPopup;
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
    std::vector<std::string> recentSearches() const;
    std::vector<std::string> suggestionOptions() const;
    const std::shared_ptr<const InventoryStockTable>& table() const;
    // The places of the visible rows, in order.
    const std::vector<std::uint32_t>& visiblePlaces() const { return visible_; }
    std::array<QString, 4> metricTexts() const;
    InventoryStockListModel* stockModel() const { return stockModel_; }
    InventoryStockListModel* lowModel() const { return lowModel_; }
    InventoryReorderListModel* reorderModel() const { return reorderModel_; }
    bool headerLabelled() const { return labelled_; }
    // Whether the stock tabs show the branch's first rows only, its whole list not yet in.
    bool showingFirstRowsOnly() const;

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
    InventoryCountingWorkspace* countingWorkspace() const { return countingWorkspace_; }

signals:
    // A stock row was tapped: the group's representative record.
    void stockRowActivated(const nelvo::InventoryStockRecord& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // inventory_page_layout.cpp: the widgets, one function per section.
    void build();
    QHBoxLayout* buildTitleRow(QWidget* content);
    void buildMetrics(QWidget* content, QVBoxLayout* column);
    QWidget* buildFilterHeader(QWidget* parent);
    QHBoxLayout* buildSearchRow(QWidget* card);
    QWidget* buildBranchPicker(QWidget* card);
    QWidget* buildChipStrip(QWidget* card);
    QHBoxLayout* buildTabs(QWidget* content);
    QStackedWidget* buildBody(QWidget* content);
    QWidget* buildAuditPane();
    QWidget* buildAnalyticsPane();
    void buildSuggestions();

    void becomeReady();
    InventoryStockSelection currentSelection() const;
    void select();
    void render();
    void renderHeader();
    void renderChips();
    void renderBranches();
    void renderContent();
    QStringList suggestionTexts() const;
    void syncSearchField(const std::string& text);
    std::string currentSearch() const;
    void setBranchFilter(std::optional<std::string> branchId);
    bool loading() const;

    ProviderContainer* container_;
    Router* router_;
    bool initialLowStockOnly_;
    InventoryPageController* controller_;
    bool ready_ = false;
    bool refreshing_ = false;
    bool labelled_ = true;
    int tab_ = stockTab;
    Content content_ = Content::loading;
    InventoryAdvancedFilters filters_;
    RecentSearches recent_;
    SearchQueryDebouncer debouncer_;
    std::optional<std::string> storeId_;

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
    SearchSuggestionsPopup* suggestions_ = nullptr;
    PageSearchShortcut* searchShortcut_ = nullptr;
    ShortcutScope* scope_ = nullptr;
    std::vector<ProviderSubscription> watching_;
    bool updatingControls_ = false;
};

}  // namespace nelvo
