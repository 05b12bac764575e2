/*
 * Declares the barcode manager page, a widget that keeps its own copy of what it shows, and the
 * provider through which a product's label sheet is opened. The page holds each catalogue twice:
 * as an AsyncValue with its loading or error state, and as a plain list that outlasts a reload.
 * Both are written on the way to a redraw and read by the render methods. The tab, the chips, the
 * lists and their messages are tied together by the order of the Tab enum.
 */
#pragma once

#include "core/state/state.h"
#include "features/barcodes/domain/barcode_manager_catalog.h"
#include "features/barcodes/domain/barcode_sheet_forms.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/presentation/controllers/barcode_manager_controller.h"
#include "features/products/products.h"

#include <QCoroTask>
#include <QPointer>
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
class QVBoxLayout;

namespace nelvo {

// Forward declarations are enough, because this header uses these types through pointers and
// references alone. Holding one by value would need its full header here.
class BarcodeCardListView;
struct BarcodeFilterGroup;
class NelvoButton;
class NelvoInputFrame;
class PageSearchShortcut;
class Router;
class ShortcutScope;

// Opens the product label print sheet for a product; the printing screens provide it.
using ProductLabelSheetOpener = std::function<void(QWidget* context, const PosProduct& product)>;
extern const Provider<ProductLabelSheetOpener> productLabelSheetOpenerProvider;

// The store's barcodes, generation rules and label templates, and the changes a user who may
// manage products makes to them. Every change goes through the sale data layer; the catalogues are
// read again after each one.
class BarcodeManagerPage final : public QWidget {
    Q_OBJECT
public:
    // The values serve as indexes into tabChips_, lists_, listMessages_ and the pages of tabs_, so
    // they must start at 0 without gaps. A new tab needs those arrays enlarged and a place in the
    // same order in the build methods.
    enum class Tab { barcodes, rules, templates };
    enum class BarcodeAction { add, generate, primary, deactivate, archive };

    BarcodeManagerPage(ProviderContainer* container, Router* router, QWidget* parent = nullptr);
    ~BarcodeManagerPage() override;

    Tab currentTab() const { return tab_; }
    void setTab(Tab tab);
    bool isBusy() const { return busy_; }
    bool canManage() const { return canManage_; }
    NelvoInputFrame* searchField() const { return search_; }
    // The result is owned by the page; the tab is used as an array index without a check.
    BarcodeCardListView* list(Tab tab) const { return lists_[std::size_t(tab)]; }
    const BarcodeManagerRows& rows() const { return rows_; }
    // The header's counts: barcodes, active, archived, products, rules, templates.
    std::array<QString, 6> metricTexts() const;
    // The entries of a row's actions menu, enabled or not.
    struct MenuEntry {
        BarcodeAction action;
        QString label;
        bool enabled;
    };
    std::vector<MenuEntry> menuEntries(std::size_t row) const;

    // The row actions and the page's changes, as the controls start them.
    void runBarcodeAction(BarcodeAction action, std::size_t row);
    void printLabel(std::size_t row);
    void bulkGenerate();
    void refreshConfig();
    void refreshCatalog();
    // nullopt starts a new rule and a value edits that rule. It is taken by value, so the caller's
    // list may change meanwhile. editTemplate follows the same convention.
    void editRule(std::optional<PosBarcodeGenerationRule> rule);
    void editTemplate(std::optional<PosBarcodeLabelTemplate> labelTemplate);
    void focusSearchField();

private:
    void build();
    QWidget* buildHeader(QWidget* content);
    QWidget* buildTabChips(QWidget* content);
    QWidget* buildFilters();
    QWidget* buildFilterChips(QWidget* filters, const BarcodeFilterGroup& group);
    void buildLists(const std::array<QVBoxLayout*, 3>& tabColumns, const std::array<QWidget*, 3>& tabPages);
    void storeChanged();
    void startWatching();
    void render();
    void renderHeader();
    void renderBarcodes();
    void renderRules();
    void renderTemplates();
    void invalidate();
    void run(std::function<QCoro::Task<void>()> action, std::optional<QString> successText);
    void handleError(std::exception_ptr error);
    // The coroutines take their arguments by value on purpose. A coroutine copies such parameters
    // into its own frame, whereas a reference into rows_ could dangle after a suspension in which
    // the list was replaced.
    QCoro::Task<void> barcodeAction(BarcodeAction action, BarcodeManagerItem row);
    QCoro::Task<void> makePrimary(BarcodeManagerItem row);
    QCoro::Task<void> saveRule(std::optional<PosBarcodeGenerationRule> rule);
    QCoro::Task<void> saveTemplate(std::optional<PosBarcodeLabelTemplate> labelTemplate);
    std::string storeId() const;

    // May be null, as may router_. The page does not own either of them.
    ProviderContainer* container_;
    BarcodeManagerController controller_;
    Router* router_;
    Tab tab_ = Tab::barcodes;
    // While true, the renderers disable the refresh, bulk, new, edit and actions buttons, but not
    // printing or the scan tester. Setting it changes nothing on screen until the next render.
    bool busy_ = false;
    bool ready_ = false;
    bool canManage_ = false;
    // Never holds an empty string once storeChanged has run, so a test for a value is enough to
    // know that there is a store.
    std::optional<std::string> storeId_;

    // The three AsyncValues start as loading, which makes the first render show blank messages and
    // not "nothing found".
    AsyncValue<BarcodeManagerRows> rowsValue_ = AsyncValue<BarcodeManagerRows>::loading();
    AsyncValue<std::vector<PosBarcodeGenerationRule>> rulesValue_ =
        AsyncValue<std::vector<PosBarcodeGenerationRule>>::loading();
    AsyncValue<std::vector<PosBarcodeLabelTemplate>> templatesValue_ =
        AsyncValue<std::vector<PosBarcodeLabelTemplate>>::loading();
    // The last values that were read successfully. They survive a reload or an error, so check the
    // matching AsyncValue before treating them as current.
    BarcodeManagerRows rows_;
    std::vector<PosBarcodeGenerationRule> rules_;
    std::vector<PosBarcodeLabelTemplate> templates_;

    QStackedWidget* root_ = nullptr;
    QLabel* noStore_ = nullptr;
    std::array<QLabel*, 6> metrics_{};
    NelvoButton* refreshCatalog_ = nullptr;
    NelvoButton* refreshConfig_ = nullptr;
    NelvoButton* scanTester_ = nullptr;
    std::array<QPushButton*, 3> tabChips_{};
    QStackedWidget* tabs_ = nullptr;
    NelvoInputFrame* search_ = nullptr;
    QPushButton* clearSearch_ = nullptr;
    // Each pair holds the filter's wire value and its chip. The widgets belong to their row, and
    // the vectors merely point to them.
    std::vector<std::pair<std::string, QPushButton*>> statusChips_, contextChips_, purposeChips_;
    NelvoButton* bulk_ = nullptr;
    NelvoButton* newRule_ = nullptr;
    NelvoButton* newTemplate_ = nullptr;
    std::array<BarcodeCardListView*, 3> lists_{};
    std::array<QLabel*, 3> listMessages_{};
    PageSearchShortcut* searchShortcut_ = nullptr;
    // Not null exactly while storeId_ has a value. storeChanged creates and deletes it; the page
    // as its parent covers the case where the page goes first.
    ShortcutScope* scope_ = nullptr;
    // Empty until the deferred start after construction, then holds the catalogue and filter
    // subscriptions for the life of the page.
    std::vector<ProviderSubscription> watching_;
};

}  // namespace nelvo
