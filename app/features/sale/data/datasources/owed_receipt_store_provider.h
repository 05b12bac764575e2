#pragma once

#include "core/state/provider.h"
#include "features/sale/data/datasources/owed_receipt_store.h"
#include "platform/preferences_store_provider.h"

#include <memory>

namespace nelvo {

// The sale whose receipt is owed across a stop of the till, kept in the device's preferences.
inline const Provider<std::shared_ptr<OwedReceiptStore>> owedReceiptStoreProvider{
    "owedReceiptStoreProvider",
    [](Ref& ref) { return std::make_shared<OwedReceiptStore>(ref.read(preferencesStoreProvider)); }};

}  // namespace nelvo
