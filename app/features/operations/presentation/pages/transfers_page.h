#pragma once

#include "core/state/state.h"
#include "design_system/display/nelvo_empty_state.h"
#include "features/operations/domain/operation_draft_record.h"
#include "features/operations/domain/stock_transfer_record.h"
#include "features/operations/presentation/components/operations_list_state.h"

#include <QCoroTask>
#include <QWidget>

#include <set>
#include <string>

class QLabel;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
class NelvoInputFrame;
class OperationsListPageFrame;
class OperationsTabPane;

// The pill text of a transfer or document status.
QString transferStatusText(const AppLocalizations& texts, const std::string& status);
QColor transferStatusColor(const std::string& status);

// The store's transfers between its branches from the local table and the requests kept on this
// device as drafts; for those who manage transfers the editor of a new request, and Dispatch or
// Receive on a card whose status allows it.
class TransfersPage final : public QWidget {
    Q_OBJECT
public:
    enum Tab { transfersTab = 0, draftsTab = 1 };

    explicit TransfersPage(ProviderContainer* container, QWidget* parent = nullptr);
    ~TransfersPage() override;

    int tab() const;
    void setTab(int tab);
    OperationsTabPane* pane(Tab tab) const;
    bool gated() const;
    QLabel* gateText() const;
    NelvoInputFrame* searchField() const;
    NelvoButton* refreshButton() const { return refresh_; }
    NelvoButton* newTransferButton() const { return newTransfer_; }
    bool headerLabelled() const { return labelled_; }
    bool isBusy(const std::string& transferId) const { return busy_.count(transferId) > 0; }
    const std::vector<OperationDraftRecord>* drafts() const { return drafts_.rows.get(); }

    QCoro::Task<void> openTransferEditor();
    // Dispatches or receives the transfer of a row, as its card's action does; a second press
    // while the first runs does nothing.
    void runCardAction(int row);
    void deleteDraft(int row);
    void clearSearch();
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
    void renderTabs();
    void renderTransfers(bool manage);
    void renderDrafts(bool manage);
    // "New transfer" of an empty state.
    NelvoEmptyStateAction createAction();
    QCoro::Task<void> moveTransfer(StockTransferRecord transfer, bool dispatch);

    ProviderContainer* container_;
    OperationsListPageFrame* frame_ = nullptr;
    bool labelled_ = true;
    bool opening_ = false;
    std::set<std::string> busy_;
    OperationsListState<StockTransferRecord> transfers_;
    OperationsListState<OperationDraftRecord> drafts_;

    NelvoButton* refresh_ = nullptr;
    NelvoButton* newTransfer_ = nullptr;
    std::vector<ProviderSubscription> watching_;
    std::vector<ProviderSubscription> listing_;
};

}  // namespace nelvo
