#pragma once

#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/operation_draft_record.h"
#include "features/operations/domain/purchase_editor_form.h"
#include "features/operations/domain/purchase_records.h"
#include "features/operations/presentation/components/operations_list_state.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;

namespace nelvo {

class NelvoButton;
class NelvoInputFrame;
class OperationsListPageFrame;
class OperationsTabPane;
struct PurchasesTabContext;

// The store's purchase orders, entries (goods received) and returns from the local tables, and
// the orders and entries kept on this device as drafts; searched, narrowed by branch, opened in
// detail, and for those who manage purchases the editor of a new order or entry.
class PurchasesPage final : public QWidget {
    Q_OBJECT
public:
    enum Tab { ordersTab = 0, entriesTab = 1, returnsTab = 2, draftsTab = 3 };

    explicit PurchasesPage(ProviderContainer* container, QWidget* parent = nullptr);
    ~PurchasesPage() override;

    int tab() const;
    void setTab(int tab);
    OperationsTabPane* pane(Tab tab) const;
    // The drafts the drafts tab lists: orders and entries only.
    const std::vector<OperationDraftRecord>& drafts() const { return drafts_; }
    bool gated() const;
    QLabel* gateText() const;
    NelvoInputFrame* searchField() const;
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
    void buildHeaderButtons();
    void buildBranchPicker();
    void watch();
    // The lists are watched only while the page may show them.
    void watchLists();
    void releaseLists();
    void render();
    void renderHeader();
    void renderBranches();
    void renderTabs();
    void renderOrders(const PurchasesTabContext& context);
    void renderEntries(const PurchasesTabContext& context);
    void renderReturns(const PurchasesTabContext& context);
    void renderDrafts(const PurchasesTabContext& context);
    void startEditor(PurchaseMode mode);

    ProviderContainer* container_;
    OperationsListPageFrame* frame_ = nullptr;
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

    NelvoButton* refresh_ = nullptr;
    NelvoButton* newOrder_ = nullptr;
    NelvoButton* newEntry_ = nullptr;
    QWidget* branchSlot_ = nullptr;
    QComboBox* branchPicker_ = nullptr;
    std::vector<ProviderSubscription> watching_;
    std::vector<ProviderSubscription> listing_;
};

}  // namespace nelvo
