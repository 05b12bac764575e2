#pragma once

#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "core/state/pos_state_notifier.h"
#include "core/state/provider.h"
#include "core/state/stream_provider.h"
#include "features/barcodes/barcodes.h"
#include "features/customers/customers.h"
#include "features/products/products.h"
#include "features/sale/data/sale_providers.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/pos_sale_record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class CheckoutDocumentTypeNotifier final : public PosStateNotifier<std::string> {
public:
    std::string build() override { return "sale"; }
};

extern const NotifierProvider<PosStateNotifier<bool>> productIncludeInactiveProvider;
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>> productCategoryFilterProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> productQueryProvider;
extern const FutureProvider<std::vector<PosProduct>> productCatalogProvider;
extern const FutureProvider<std::vector<PosCategory>> productCategoriesProvider;
extern const NotifierProvider<PosStateNotifier<bool>> customerIncludeInactiveProvider;
// The active store's customers by name, inactive ones only while they are asked for, as the
// picker lists and searches them; empty without an active store.
extern const FutureProvider<std::shared_ptr<const CustomerDirectory>> customerDirectoryProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> salesQueryProvider;
extern const FutureProvider<std::vector<PosSaleRecord>> salesHistoryProvider;

extern const NotifierProvider<CheckoutDocumentTypeNotifier> checkoutDocumentTypeProvider;
// The cart line the sale screen has selected; the cart controller leaves it alone, so a removed
// line's id may stay until the screen chooses again.
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>> selectedCartLineIdProvider;

}  // namespace nelvo
