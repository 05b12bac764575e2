#pragma once

#include "core/json/json.h"
#include "features/operations/domain/purchase_records.h"

#include <QCoroTask>

#include <string>

namespace nelvo {

class ProviderContainer;

// Sends the receipt of a purchase entry's goods or a return of them, through the repository.
// Its tasks keep only the container: the controller may go before they end.
class PurchaseEntryController {
public:
    explicit PurchaseEntryController(ProviderContainer* container) : container_(container) {}

    // What shows the entry, its stock or its returns reads again once the service took it.
    QCoro::Task<void> receive(PurchaseEntryRecord entry, Json body, std::string storeId) const;
    QCoro::Task<void> returnGoods(PurchaseEntryRecord entry, Json body) const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
