#pragma once

#include "core/search/search_query_debouncer.h"
#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/operation_draft_record.h"
#include "features/operations/domain/purchase_editor_form.h"
#include "features/operations/domain/purchase_records.h"
#include "features/operations/presentation/components/operations_list_state.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace nelvo {

class NelvoButton;
class NelvoInputFrame;
class OperationsTabPane;
class PageSearchShortcut;
class SearchFocusIndicator;
class ShortcutScope;

// The store's purchase orders, entries (goods received) and returns from the local tables, and
// the orders and entries kept on this device as drafts; searched, narrowed by branch, opened in
// detail, and for those who manage purchases the editor of a new order or entry.
class PurchasesPage final : public QWidget {
    Q_OBJECT
public:
    enum Tab { ordersTab = 0, entriesTab = 1, returnsTab = 2, draftsTab = 3 };

    explicit PurchasesPage(ProviderContainer* container, QWidget* parent = nullptr);
    ~PurchasesPage() override;

    int tab() const { return tab_; }
    void setTab(int tab);
    OperationsTabPane* pane(Tab tab) const { return panes_[std::size_t(tab)]; }
    // The drafts the drafts tab lists: orders and entries only.
    const std::vector<OperationDraftRecord>& drafts() const { return drafts_; }
    bool gated() const;
    QLabel* gateText() const { return gateText_; }
    NelvoInputFrame* searchField() const { return search_; }
    QWidget* branchSlot() const { return branchSlot_; }
    QComboBox* branchPicker() const { return branchPicker_; }
    NelvoButton* refreshButton() const { return refresh_; }
    NelvoButton* newOrderButton() const { return newOrder_; }
    NelvoButton* newEntryButton() const { return newEntry_; }
    bool headerLabelled() const { return labelled_; }
    bool filterActive() const;

    // Loads what the editor lists, then opens it; ends when it has opened (or could not).
    QCoro::Task<void> openPurchaseEditor(PurchaseMode mode);
    void openOrder(int row);
    void openEntry(int row);
    void openReturn(int row);
    // Asks, then deletes the draft of the drafts tab's row.
    void deleteDraft(int row);
    void clearSearch();
    void clearFilters();
    void focusSearchField();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void watch();
    // The lists are watched only while the page may show them.
    void watchLists();
    void releaseLists();
    void render();
    void renderHeader();
    void renderBranches();
    void renderTabs();
    void syncSearchField();
    void startEditor(PurchaseMode mode);

    ProviderContainer* container_;
    SearchQueryDebouncer debouncer_;
    PageSearchShortcut* searchShortcut_;
    int tab_ = ordersTab;
    bool labelled_ = true;
    bool opening_ = false;
    OperationsSearchState<PurchaseOrderRecord> orders_;
    OperationsSearchState<PurchaseEntryRecord> entries_;
    OperationsSearchState<PurchaseReturnRecord> returns_;
    OperationsListState<OperationDraftRecord> draftsValue_;
    OperationsListState<BranchOption> branches_;
    std::vector<OperationDraftRecord> drafts_;
    std::shared_ptr<const std::vector<OperationDraftRecord>> keptDrafts_;
    const void* draftsSource_ = nullptr;
    // The rows each pane's cards were last made from.
    std::array<const void*, 4> shownRows_{};

    QStackedWidget* gate_ = nullptr;
    QLabel* gateText_ = nullptr;
    NelvoButton* refresh_ = nullptr;
    NelvoButton* newOrder_ = nullptr;
    NelvoButton* newEntry_ = nullptr;
    NelvoInputFrame* search_ = nullptr;
    SearchFocusIndicator* searchIndicator_ = nullptr;
    QWidget* branchSlot_ = nullptr;
    QComboBox* branchPicker_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* tabBody_ = nullptr;
    std::array<OperationsTabPane*, 4> panes_{};
    ShortcutScope* scope_ = nullptr;
    std::vector<ProviderSubscription> watching_;
    std::vector<ProviderSubscription> listing_;
};

}  // namespace nelvo
