#pragma once

#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/stock_transfer_record.h"
#include "features/operations/domain/transfer_forms.h"

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class ProductSearchIndex;
class ProviderContainer;

// What the editor of a new transfer request lists.
struct TransferEditorSetup {
    std::vector<BranchOption> branches;
    std::shared_ptr<const ProductSearchIndex> products;
};

// Reads what the transfer editor lists and sends requests and stock moves, through the repositories.
// Its tasks keep only the container: the controller may go before they end.
class TransferEditorController {
public:
    explicit TransferEditorController(ProviderContainer* container) : container_(container) {}

    // The branches and the store's product index.
    QCoro::Task<TransferEditorSetup> loadSetup(std::string storeId) const;
    // Sends the request, the product's base unit read first; true when the repository kept it as
    // a draft of this device instead.
    QCoro::Task<bool> create(TransferEditorInput values, std::string title) const;
    // Dispatches the transfer from its source branch or receives it at its destination; what
    // shows the stock that moved reads again.
    QCoro::Task<void> move(StockTransferRecord transfer, bool dispatch, std::string storeId) const;
    // The transfers and drafts lists read again.
    void invalidateAfterCreate() const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
