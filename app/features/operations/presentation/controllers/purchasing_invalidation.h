#pragma once

#include "features/operations/domain/purchase_records.h"
#include "features/operations/domain/stock_transfer_record.h"

namespace nelvo {

class ProviderContainer;

// What the purchasing and transfer screens mark stale once the service took a write, so every
// list, stock view and sale screen reads fresh figures.
void invalidateAfterEntryReceipt(ProviderContainer& container, const PurchaseEntryRecord& entry);
void invalidateAfterPurchaseReturn(ProviderContainer& container, const PurchaseEntryRecord& entry);
void invalidateAfterTransferMove(ProviderContainer& container, const StockTransferRecord& transfer);

}  // namespace nelvo
