#pragma once

#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/purchase_editor_form.h"
#include "features/operations/domain/supplier_record.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class ProductSearchIndex;
class ProviderContainer;

// What the editor of a new order or entry is opened with.
struct PurchaseEditorSetup {
    PurchaseMode mode = PurchaseMode::order;
    std::string storeId;
    std::optional<std::string> initialBranchId;
    std::vector<SupplierRecord> suppliers;
    std::vector<BranchOption> branches;
    std::shared_ptr<const ProductSearchIndex> products;
};

// Reads what the purchase editor lists and sends what it made, through the repositories.
// Its tasks keep only the container: the controller may go before they end.
class PurchaseEditorController {
public:
    explicit PurchaseEditorController(ProviderContainer* container) : container_(container) {}

    // Every active supplier (whatever the suppliers page is filtered by), the branches and the
    // store's product index; it opens on the purchases page's branch filter, else the active branch.
    QCoro::Task<PurchaseEditorSetup> loadSetup(PurchaseMode mode, std::string storeId) const;
    // Sends the order or entry, the chosen products' units read first; true when the repository
    // kept it as a draft of this device instead.
    QCoro::Task<bool> create(PurchaseEditorInput values, std::string storeCurrency, bool currencyKnown,
                             std::string title) const;
    // Whatever lists purchase orders and entries reads again.
    void invalidateAfterCreate() const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
