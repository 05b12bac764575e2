#pragma once

#include "core/format/format_context.h"
#include "core/search/recent_searches.h"
#include "core/time/one_shot_timer.h"
#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"
#include "features/products/domain/pos_tax_profile.h"
#include "features/products/domain/products_catalogue_filter.h"
#include "features/products/presentation/product_detail_sheet.h"
#include "features/products/presentation/product_editor_page_args.h"
#include "features/products/presentation/products_page_controller.h"
#include "features/products/presentation/products_page_header.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <array>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QAbstractButton;
class QFrame;
class QHBoxLayout;

namespace nelvo {

class InventoryStockIndex;
class MetricCard;
class NelvoInputFrame;
class PageSearchShortcut;
class PosCatalogueGridModel;
class PosProductGridView;
class PosThumbnailCache;
class ProductSearchIndex;
class ProductsCardDelegate;
class ProviderContainer;
class Router;
class SearchFocusIndicator;
class SearchSuggestionsPopup;
class SearchQueryDebouncer;
class ShortcutScope;

// What the page opens besides itself; each has a default that reaches the real screen.
struct ProductsPageHooks {
    // The delete question; true to delete. Default: a dialog over the page.
    std::function<QCoro::Task<bool>(QWidget* page, const PosProduct& product)> confirmDelete{};
    // The detail sheet. Default: the modal sheet.
    std::function<void(QWidget* page, const PosProduct& product, bool mayManage, ProductCardActions actions)>
        openDetails{};
    // The analytics sheet. Default: the modal sheet.
    std::function<void(QWidget* page, std::string productId, std::string productName)> openAnalytics{};
    // The search debouncer's timer; default: a Qt timer.
    OneShotTimerFactory timers{};
    // The catalogue import. Default: "/products/catalog-import" is pushed.
    std::function<void(const std::string& storeId, const std::vector<PosTaxProfile>& taxProfiles)>
        openImport{};
};

// "/products": the back office's view of the store's catalogue. The header with its actions, three
// metrics, the filter card (search with suggestions and recent searches, inactive switch, category
// chips) floating over the product grid, or an empty card. Filtering, counting, chips and
// suggestions run over the search index; only the cards in view are read.
class ProductsPage final : public QWidget {
    Q_OBJECT
public:
    ProductsPage(ProviderContainer* container, Router* router, ProductsPageHooks hooks = {},
                 QWidget* parent = nullptr);
    ~ProductsPage() override;

    // The page's operations, as its buttons, cards and shortcuts run them.
    void refreshProducts();
    void openEditor(std::optional<PosProduct> product);
    void openImport();
    void openDetails(const PosProduct& product);
    QCoro::Task<void> confirmDeleteProduct(PosProduct product);
    QCoro::Task<void> toggleProductActive(PosProduct product);
    void applySearchQuery(const QString& text, bool saveRecent = false);
    void clearSearch();
    void clearFilters();
    void focusSearchField();

    // What the page shows, for its tests.
    bool isRefreshing() const { return refreshing_; }
    bool dataReady() const { return dataReady_; }
    // A new list waits for its first page's cards before the grid shows it.
    bool awaitsFirstPage() const { return awaited_.has_value(); }
    // "noStore", "loading", "empty" or "grid".
    QString shownState() const;
    ProductsPageHeader* header() const { return header_; }
    QString metricText(int index) const;
    QStringList categoryChipLabels() const;
    QPushButton* categoryChip(const QString& label) const;
    QPushButton* showInactiveChip() const { return showInactive_; }
    QPushButton* clearFiltersButton() const { return clearFilters_; }
    NelvoInputFrame* searchField() const { return search_; }
    QStringList suggestionTexts() const;
    const QStringList& recentSearches() const { return recent_.entries(); }
    PosProductGridView* grid() const { return grid_; }
    PosCatalogueGridModel* model() const { return model_; }
    ProductsCardDelegate* delegate() const { return delegate_; }
    bool mayManage() const { return mayManage_; }
    bool isSearchHighlighted() const;
    ShortcutScope* shortcutScope() const { return scope_; }
    // Opens the card menu of `row` as a press on its menu button would, without showing it: the
    // entries it would have, in order.
    std::vector<int> cardMenuEntries(int row) const;
    // Runs the card of `row` as a press on it (the detail sheet) or on its menu entry.
    void pressCard(int row);
    void chooseCardMenuEntry(int row, int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // products_page_layout.cpp: the widgets, one function per section.
    void build();
    QHBoxLayout* buildMetrics(QWidget* parent);
    QFrame* buildFilterCard();
    QHBoxLayout* buildSearchRow(QWidget* card);
    QHBoxLayout* buildChipRow(QWidget* card);
    QWidget* buildGrid();
    QWidget* buildEmptyState();
    void buildSuggestions();

    void storeChanged();
    void startWatching();
    void render();
    // The first page of the list for `values`, with its cards, read in one store read; the grid
    // shows a new list once it arrives, so its first paint has the cards.
    void readFirstPage(const ProductsFilterValues& values);
    void firstPageArrived(std::uint64_t read, std::optional<ProductListing> first);
    void showList(std::vector<std::string> ids, std::optional<std::vector<PosProductCard>> firstPage);
    void showListed();
    void renderChips(const std::vector<std::string>& chipIds);
    void updateHeaderActions();
    void updateShortcuts();
    void updateSearchHint();
    void syncSearchField();
    void chooseSuggestion(const QString& text);
    // products_page_cards.cpp: what a card and its menu do.
    void cardPressed(const QModelIndex& index, const QPoint& at);
    void openCardMenu(int row, const QPoint& global);
    ProductCardActions actionsFor(const PosProduct& product, bool forSheet);
    void withProduct(std::string id, std::function<void(const PosProduct&)> use);
    void showFailure(std::exception_ptr error);
    void invalidateCatalogue(bool categories);
    std::string storeId() const;
    ProductsFilterValues filters() const;

    ProviderContainer* container_;
    QPointer<Router> router_;
    ProductsPageHooks hooks_;
    ProductsPageController controller_;
    FormatContext format_;
    QUrl serviceBaseUrl_;
    QStringList mediaFolders_;
    std::optional<std::string> storeId_;
    bool dataReady_ = false;
    bool watching_ = false;
    bool refreshing_ = false;
    bool mayManage_ = false;
    std::shared_ptr<const ProductSearchIndex> index_;
    bool indexLoading_ = true;
    // Moves on with every answer of the index's provider (each write to the catalogue invalidates it),
    // so the grid keeps its cards across lists only while the catalogue stays as they were read.
    std::uint64_t indexVersion_ = 1;
    std::shared_ptr<const InventoryStockIndex> stocks_;
    // Made again after each change of the index or the branch stock, not on every keystroke.
    std::optional<ProductsLowStockMarks> lowStock_;
    // The positions the grid lists, while the index they point into is the present one: a keystroke
    // that lists the same products ("p", then "pr") makes no ids.
    std::optional<std::vector<std::uint32_t>> listed_;
    // The filters `listed_` was made for.
    ProductsFilterValues listedFor_;
    // The ids of a new list, shown when its first page's read arrives; that read's number.
    std::optional<std::vector<std::string>> awaited_;
    std::uint64_t firstPageRead_ = 0;
    std::vector<PosCategory> categories_;
    std::vector<PosTaxProfile> taxProfiles_;
    std::vector<std::string> chipIds_;
    RecentSearches recent_;
    std::unique_ptr<SearchQueryDebouncer> debouncer_;
    PageSearchShortcut* searchShortcut_;
    ShortcutScope* scope_ = nullptr;

    QStackedWidget* root_ = nullptr;
    QStackedWidget* body_ = nullptr;
    ProductsPageHeader* header_ = nullptr;
    std::array<MetricCard*, 3> metrics_{};
    NelvoInputFrame* search_ = nullptr;
    SearchFocusIndicator* searchFrame_ = nullptr;
    QToolButton* searchClear_ = nullptr;
    QPushButton* showInactive_ = nullptr;
    QWidget* chipRow_ = nullptr;
    QHBoxLayout* chipLayout_ = nullptr;
    std::vector<QPushButton*> chips_;
    QPushButton* clearFilters_ = nullptr;
    SearchSuggestionsPopup* suggestions_ = nullptr;
    QStackedWidget* gridStack_ = nullptr;
    PosProductGridView* grid_ = nullptr;
    PosCatalogueGridModel* model_ = nullptr;
    ProductsCardDelegate* delegate_ = nullptr;
    PosThumbnailCache* thumbnails_ = nullptr;
    QLabel* emptyText_ = nullptr;
};

}  // namespace nelvo
