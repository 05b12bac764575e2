#pragma once

#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/stream_provider.h"
#include "features/barcodes/barcodes.h"
#include "features/customers/domain/customer_directory.h"
#include "features/customers/domain/pos_customer.h"
#include "features/products/domain/inventory_stock_record.h"
#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"
#include "features/products/products.h"
#include "features/sale/data/sale_providers.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/pos_sale_record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class InventoryStockIndex;

// A value that screens set directly; it starts as T{} unless a subclass says otherwise.
template <class T>
class PosStateNotifier : public Notifier<T> {
public:
    T build() override { return T{}; }
    void set(T value) { this->setState(std::move(value)); }
};

class CheckoutDocumentTypeNotifier final : public PosStateNotifier<std::string> {
public:
    std::string build() override { return "sale"; }
};

// Rounding of the session store's currency.
extern const Provider<CartPricingService> cartPricingServiceProvider;
extern const StreamProvider<std::vector<InventoryStockRecord>> posInventoryBranchStocksProvider;
// The branch stock rows grouped by product for the stock merges of the sale data, built once per
// change of the rows or of the branch and shared read-only; reading it copies no row. Empty while
// the rows load or after they failed, so the stored stock figures show.
extern const Provider<std::shared_ptr<const InventoryStockIndex>> posInventoryBranchStockIndexProvider;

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
