#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/operations/domain/inventory_adjustment_rules.h"
#include "features/operations/domain/inventory_detail_rows.h"
#include "features/operations/domain/inventory_movement_record.h"
#include "features/operations/domain/inventory_stock_display.h"
#include "features/operations/domain/inventory_stock_edit_drafts.h"

#include <QCoroTask>
#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What the inventory detail sheet shows of one stock row: the live row of its branch for the
// chosen variant and unit, its product, the product's movements and the service's insights, each
// followed from its provider; and the changes sent from the sheet.
class InventoryDetailController final : public QObject {
    Q_OBJECT
public:
    // Without a container nothing is watched and the opening row stays shown.
    InventoryDetailController(ProviderContainer* container, InventoryStockRecord opening,
                              QObject* parent = nullptr);

    // Starts following the providers; the signals fire at once with what they hold.
    void watch();

    const InventoryStockRecord& shown() const { return shown_; }
    const InventoryDetailSelection& selection() const { return selection_; }
    void setSelection(const InventoryDetailSelection& selection);
    // None while it loads or after it failed.
    const std::optional<PosProduct>& product() const { return product_; }
    const AsyncValue<std::vector<InventoryMovementRecord>>& movements() const { return movements_; }
    const AsyncValue<Json>& insights() const { return insights_; }

    // What the sheets and dialogs opened from the detail send, then the lists they change marked
    // stale.
    static QCoro::Task<void> submitAdjustment(ProviderContainer* container, std::string storeId,
                                              InventoryStockRecord row, InventoryAdjustmentDraft draft);
    static QCoro::Task<void> saveThresholds(ProviderContainer* container, InventoryStockRecord row,
                                            InventoryThresholdDraft draft);
    static QCoro::Task<void> savePrice(ProviderContainer* container, InventoryStockRecord row,
                                       PosProduct product, InventoryPriceDraft draft);

signals:
    // The session, the store, the product or the branch's rows changed, or the selection did.
    void changed();
    void movementsChanged();
    void insightsChanged();

private:
    void resolve();
    void followMovements();
    void followInsights();

    ProviderContainer* container_;
    InventoryStockRecord opening_;
    InventoryStockRecord shown_;
    InventoryDetailSelection selection_;
    std::optional<PosProduct> product_;
    AsyncValue<std::optional<PosProduct>> productValue_ = AsyncValue<std::optional<PosProduct>>::loading();
    AsyncValue<InventoryStockRows> rowsValue_ = AsyncValue<InventoryStockRows>::loading();
    AsyncValue<std::vector<InventoryMovementRecord>> movements_ =
        AsyncValue<std::vector<InventoryMovementRecord>>::loading();
    AsyncValue<Json> insights_ = AsyncValue<Json>::loading();
    std::vector<ProviderSubscription> watching_;
    ProviderSubscription movementsWatch_;
    ProviderSubscription insightsWatch_;
    std::optional<std::string> movementsKey_;
    std::optional<std::string> insightsKey_;
};

}  // namespace nelvo
