#pragma once

#include "core/format/format_context.h"
#include "core/time/one_shot_timer.h"
#include "features/products/products.h"
#include "features/sale/presentation/controllers/pos_cart_split.h"
#include "features/sale/presentation/controllers/pos_catalogue_grid_controller.h"
#include "features/sale/presentation/controllers/pos_product_entry_flow.h"
#include "features/sale/presentation/controllers/pos_route_action.h"
#include "features/sale/presentation/controllers/pos_search_controller.h"
#include "features/sale/presentation/pages/pos_page_cart_shortcuts.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace nelvo {

class PageSearchShortcut;
class PosCardFlipOverlay;
class PosCategoryRow;
class PosProductLoadingGrid;
class PaneStatusCard;
class PosCatalogueGridModel;
class PosProductCardDelegate;
class PosFloatingHeaderBody;
class PosProductGridView;
class PosSearchField;
class PosThumbnailCache;
class PosWedgeScannerInput;
class ProviderContainer;
class Router;
class SearchFocusIndicator;
class ShortcutScope;

// What the sale page is built with besides the state container; every opener is injected so the
// cart side, the editor and the import can be plugged in (and faked in tests).
struct PosPageDependencies {
    // The cart area beside or under the catalogue; a plain placeholder when none is given.
    std::function<QWidget*(QWidget* parent)> cartArea{};
    // Told after every layout pass whether the cart is expanded and the layout narrow.
    std::function<void(bool expanded, bool narrow)> cartLayoutChanged{};
    // The shortcuts that act on the cart; asked again on every updateShortcuts().
    std::function<PosCartShortcuts()> cartShortcuts{};
    // The cart history on the back of the flip; a plain placeholder when none is given.
    std::function<QWidget*(QWidget* parent)> historyPanel{};
    // Told each time the page turns to the history, before it shows.
    std::function<void()> historyOpening{};
    // A tap on a product card or a picked product suggestion. Default: the cart controller adds
    // one of it.
    std::function<void(const PosProduct& product)> productTapped{};
    // Choices of a product that needs them before a scanned code can add it; none: such a code is
    // refused.
    ProductConfigurator configureProduct{};
    // The camera scanner; the task ends when it has closed.
    std::function<QCoro::Task<void>(QWidget* page)> openBarcodeScanner{};
    std::function<QCoro::Task<void>(QWidget* page, std::vector<PosCategory>, std::string storeId,
                                    std::vector<PosTaxProfile>)>
        openProductEditor{};
    std::function<QCoro::Task<void>(QWidget* page, std::string storeId, std::vector<PosTaxProfile>)>
        openImportSheet{};
    // Full catalogue pull; false when no store is active, one already runs or it failed.
    std::function<QCoro::Task<bool>()> refreshProducts{};
    // The refresh when the page opens: the stored catalogue while it is current. Default: the
    // data actions' entry refresh, or `refreshProducts` when only that is given.
    std::function<QCoro::Task<bool>()> refreshProductsOnEntry{};
    std::function<std::vector<PosTaxProfile>()> taxProfiles{};
    // The filter sheet; returns the applied record or none. Default: the modal side sheet.
    std::function<std::optional<PosAdvancedFilters>(QWidget* page, PosAdvancedFilters current,
                                                    std::vector<PosProduct> products,
                                                    std::vector<std::string> sourceTypes)>
        runFilterSheet{};
    std::function<void(const QString& title, const QString& message)> showErrorNotice{};
    std::function<void(const QString& title, const QString& message)> showWarningNotice{};
    std::function<void(const QString& title, const QString& message)> showSuccessNotice{};
    // Failures no control handles; default: the application's central handler.
    std::function<void(std::exception_ptr)> reportError{};
    OneShotTimerFactory timers{};
    // Milliseconds of a steady clock; tells a keyboard-wedge scanner's burst from typing.
    std::function<std::int64_t()> nowMs{};
    QUrl serviceBaseUrl{};
    QStringList mediaFolders{};
};

// The sale screen at "/pos": catalogue search and grid beside (wide) or above (narrow) the cart
// area, with a movable split between the two.
class PosPage final : public QWidget {
    Q_OBJECT
public:
    PosPage(ProviderContainer* container, Router* router, std::optional<QString> routeAction,
            PosPageDependencies dependencies = {}, QWidget* parent = nullptr);
    ~PosPage() override;

    // The router built this page again with another action.
    void setRouteAction(std::optional<QString> action);

    QCoro::Task<void> refreshProductData(bool showFailureNotice = true, bool onEntry = false);
    void handleRefresh();
    void toggleExpand();
    void toggleHistory();
    void handleCartDragStart();
    void handleCartDragUpdate(std::optional<double> dy);
    void handleCartDragEnd(std::optional<double> velocity);
    void focusSearchField();
    void clearSearch();
    void clearFilters();
    void openAdvancedFiltersSheet();
    void setAdvancedFilters(PosAdvancedFilters filters);
    // Registers the page's shortcuts again, for instance once the cart has loaded.
    void updateShortcuts();

    bool isWideLayout() const { return wide_; }
    double expandValue() const { return expand_; }
    bool isRefreshing() const { return refreshing_; }
    bool cartExpanded() const { return cartExpanded_; }
    bool expandSettled() const { return expandSettled_; }
    bool historyVisible() const { return historyVisible_; }
    // The flip between cart pane (0) and history (1), before its curve.
    double flipValue() const { return flipValue_; }
    const PosAdvancedFilters& advancedFilters() const { return catalogue_->filters(); }
    PosSearchController& search() { return *search_; }
    PosCatalogueGridModel* gridModel() const { return catalogue_->model(); }
    PosProductGridView* gridView() const { return grid_; }
    PosFloatingHeaderBody* catalogueBody() const { return body_; }
    const PosProductCardDelegate* cardDelegate() const { return delegate_; }
    ShortcutScope* shortcutScope() const { return shortcuts_; }
    bool isSearchHighlighted() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStoreGate();
    void buildPage();
    QWidget* buildCatalogueCard();
    QWidget* buildFloatingBar();
    QPushButton* makeRefreshButton(bool labelled);
    QToolButton* makeFilterButton();
    void activateAfterFirstFrame();
    void handleRouteAction(std::optional<QString> action);
    void relayout();
    void relayoutGrid();
    void animateTo(double target);
    void setExpand(double v);
    void reloadProducts();
    // The catalogue import sheet; whatever it ends with, the catalogue is read again.
    void openImportSheet();
    void reloadCategories();
    void showGridState(PosGridState state, const QString& errorText = {});
    // The actions and the message of a grid state without products.
    void showGridStatus(PosGridState state, const QString& errorText);
    void buildSearch();
    void updateRefreshControls();
    // The header field's hint ends with the binding of the page-search shortcut.
    void updateSearchHint();
    void updateFilterButtons();
    void syncSearchFields();
    void openProductEditor();
    void reportError(std::exception_ptr error);
    // The filter sheet at the window's end edge; what it applies reaches the page once it closes.
    QCoro::Task<void> runAdvancedFilterSheet(std::vector<PosProduct> products,
                                             std::vector<std::string> sources);
    void applyAdvancedFilters(const PosAdvancedFilters& applied);
    std::optional<std::string> storeId() const;
    std::optional<std::string> branchId() const;
    // Reads the whole product of `id` and hands it to `use`; nothing happens when it is gone.
    void withProduct(std::string id, std::function<void(const PosProduct&)> use);

    ProviderContainer* container_;
    QPointer<Router> router_;
    PosPageDependencies deps_;
    std::optional<QString> routeAction_;
    PosRouteActionGate routeGate_;
    PosCartSplit split_;
    std::unique_ptr<PosSearchController> search_;
    std::unique_ptr<PosCatalogueGridController> catalogue_;
    std::vector<PosCategory> categories_;

    bool gated_ = false;
    bool wide_ = true;
    bool refreshing_ = false;
    bool cartExpanded_ = false;
    bool expandSettled_ = true;
    bool historyVisible_ = false;
    double expand_ = 0;
    double flipValue_ = 0;

    QWidget* catalogueCard_ = nullptr;
    QWidget* floatingBar_ = nullptr;
    QStackedWidget* cartHolder_ = nullptr;
    PosSearchField* searchField_ = nullptr;
    std::vector<QPushButton*> refreshButtons_;
    std::vector<QToolButton*> filterButtons_;
    PosCategoryRow* categoryRow_ = nullptr;
    QProgressBar* refreshStrip_ = nullptr;
    QStackedWidget* gridStack_ = nullptr;
    PosFloatingHeaderBody* body_ = nullptr;
    PosProductLoadingGrid* loadingGrid_ = nullptr;
    PaneStatusCard* statusCard_ = nullptr;
    PosProductGridView* grid_ = nullptr;
    PosProductCardDelegate* delegate_ = nullptr;
    PosThumbnailCache* thumbnails_ = nullptr;
    QVariantAnimation* expandAnimation_ = nullptr;
    QVariantAnimation* flipAnimation_ = nullptr;
    PosCardFlipOverlay* flipOverlay_ = nullptr;
    ShortcutScope* shortcuts_ = nullptr;
    PageSearchShortcut* searchShortcut_ = nullptr;
    SearchFocusIndicator* searchIndicator_ = nullptr;
    PosWedgeScannerInput* wedge_ = nullptr;
};

}  // namespace nelvo
