#pragma once

#include "core/session/app_session.h"
#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/stream_provider.h"
#include "features/operations/domain/inventory_stock_record.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/customers/domain/customer_directory.h"
#include "features/products/domain/pos_category.h"
#include "features/customers/domain/pos_customer.h"
#include "features/products/domain/pos_product.h"
#include "features/sale/domain/pos_sale_record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AppDatabase;
class InventoryStockIndex;
class PosLocalDataSource;
class PosRemoteDataSource;
class PosBarcodeRepository;
class PosRepository;

// A value that screens set directly; it starts as T{} unless a subclass says otherwise.
template <class T>
class PosStateNotifier : public Notifier<T> {
public:
    T build() override { return T{}; }
    void set(T value) { this->setState(std::move(value)); }
};

// The branch the sale data is scoped to: the session's branch after every new session value,
// until the branch selector chooses another (or none, for all branches).
class SelectedBranchNotifier final : public Notifier<std::optional<std::string>> {
public:
    std::optional<std::string> build() override;
    void select(std::optional<std::string> branchId) { setState(std::move(branchId)); }
};

class CheckoutDocumentTypeNotifier final : public PosStateNotifier<std::string> {
public:
    std::string build() override { return "sale"; }
};

// The signed-in session; none while signed out or while the session is being restored.
extern const Provider<std::optional<AppSession>> signedInSessionProvider;
// The session's store id; none while signed out or without a store (an empty id counts as none
// for every list below).
extern const Provider<std::optional<std::string>> activeStoreIdProvider;
extern const NotifierProvider<SelectedBranchNotifier> selectedBranchIdProvider;
extern const Provider<std::optional<std::string>> activeBranchIdProvider;
// Rounding of the session store's currency.
extern const Provider<CartPricingService> cartPricingServiceProvider;
extern const Provider<std::shared_ptr<PosLocalDataSource>> posLocalDataSourceProvider;
extern const Provider<std::shared_ptr<PosRemoteDataSource>> posRemoteDataSourceProvider;
// Built once per container from what it reads; its operations look up the current session.
extern const Provider<std::shared_ptr<PosRepository>> posRepositoryProvider;
extern const StreamProvider<std::vector<InventoryStockRecord>> posInventoryBranchStocksProvider;
// The branch stock rows grouped by product for the stock merges of the sale data, built once per
// change of the rows or of the branch and shared read-only; reading it copies no row. Empty while
// the rows load or after they failed, so the stored stock figures show.
extern const Provider<std::shared_ptr<const InventoryStockIndex>> posInventoryBranchStockIndexProvider;
// Built once per container from the sale data sources and repository, read and not watched.
extern const Provider<std::shared_ptr<PosBarcodeRepository>> posBarcodeRepositoryProvider;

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

// The key of the open cart of this service, tenant, store, branch and user.
extern const Provider<std::string> activeCartStorageIdProvider;
extern const NotifierProvider<CheckoutDocumentTypeNotifier> checkoutDocumentTypeProvider;
// The cart line the sale screen has selected; the cart controller leaves it alone, so a removed
// line's id may stay until the screen chooses again.
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>> selectedCartLineIdProvider;

}  // namespace nelvo
