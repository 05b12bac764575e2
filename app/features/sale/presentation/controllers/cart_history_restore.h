#pragma once

#include "features/products/products.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/domain/restore_line_assessment.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// Where the restore review gets the current catalogue from.
struct RestoreDraftSources {
    // The product from the service (stored locally); throws when the service cannot answer.
    std::function<QCoro::Task<PosProduct>(std::string id)> refreshProduct{};
    // The local copy; none when it is gone. A failure fails the whole load.
    std::function<QCoro::Task<std::optional<PosProduct>>(std::string id)> localProduct{};
    // The branch stock rows; throws when they cannot be read.
    std::function<QCoro::Task<std::vector<InventoryStockRecord>>()> stocks{};
    // The rows at hand when `stocks` failed.
    std::function<std::vector<InventoryStockRecord>()> stocksAtHand{};
    std::optional<std::string> branchId{};
};

// The sources of the application's state container.
RestoreDraftSources restoreDraftSourcesOf(ProviderContainer& container);

// One draft per sold line, in line order, each with its current product (fetched from the service
// at once for every product, else the local copy, merged with its branch stock rows), lines that
// cannot be restored now deselected.
QCoro::Task<std::vector<RestoreLineDraft>> loadRestoreDrafts(RestoreDraftSources sources, PosSaleRecord sale,
                                                             RestoreReviewContext context);

// The context of a review of `sale` now: the active store and branch (else the sale's), the next
// checkout's document type and the cart pricing.
RestoreReviewContext restoreReviewContextOf(ProviderContainer& container, const PosSaleRecord& sale,
                                            const QString& languageCode);

// What a restore put into the fresh cart.
struct CartRestoreOutcome {
    int restored = 0;
    // Product names of the selections the cart refused (no stock left, for instance).
    std::vector<std::string> refused{};
};

// Clears the open cart, selects no line and adds every selection in order.
QCoro::Task<CartRestoreOutcome> restoreSelectionsIntoCart(ProviderContainer& container,
                                                          std::vector<RestoreCartSelection> selections);

}  // namespace nelvo
