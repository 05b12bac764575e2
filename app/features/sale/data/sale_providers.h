#pragma once

#include "core/session/app_session.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/stream_provider.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_pricing_service.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class CartLocalStore;
class InventoryStockIndex;
class PosRemoteDataSource;
class PosRepository;
class SaleLocalStore;

// The session an auth state holds; none while it loads, after it failed and while signed out.
std::optional<AppSession> sessionOfAuthState(const AsyncValue<std::optional<AppSession>>& auth);

// The branch the sale data is scoped to: the session's branch after every new session value,
// until the branch selector chooses another (or none, for all branches).
class SelectedBranchNotifier final : public Notifier<std::optional<std::string>> {
public:
    std::optional<std::string> build() override;
    void select(std::optional<std::string> branchId) { setState(std::move(branchId)); }
};

// The signed-in session; none while signed out or while the session is being restored.
extern const Provider<std::optional<AppSession>> signedInSessionProvider;
// The session's store id; none while signed out or without a store (an empty id counts as none
// for every list read by it).
extern const Provider<std::optional<std::string>> activeStoreIdProvider;
extern const NotifierProvider<SelectedBranchNotifier> selectedBranchIdProvider;
extern const Provider<std::optional<std::string>> activeBranchIdProvider;
// The key of the open cart of this service, tenant, store, branch and user.
extern const Provider<std::string> activeCartStorageIdProvider;

// The stored sales and their outbox state, and the stored open carts, of the device's database.
extern const Provider<std::shared_ptr<SaleLocalStore>> saleLocalStoreProvider;
extern const Provider<std::shared_ptr<CartLocalStore>> cartLocalStoreProvider;
extern const Provider<std::shared_ptr<PosRemoteDataSource>> posRemoteDataSourceProvider;
// Built once per container from what it reads; its operations look up the current session. It is
// wired in pos_providers.cpp, beside the screens' providers, because it reads the printing
// settings that are kept there.
extern const Provider<std::shared_ptr<PosRepository>> posRepositoryProvider;
// Rounding of the session store's currency.
extern const Provider<CartPricingService> cartPricingServiceProvider;
extern const StreamProvider<std::vector<InventoryStockRecord>> posInventoryBranchStocksProvider;
// The branch stock rows grouped by product for the stock merges of the sale data, built once per
// change of the rows or of the branch and shared read-only; reading it copies no row. Empty while
// the rows load or after they failed, so the stored stock figures show.
extern const Provider<std::shared_ptr<const InventoryStockIndex>> posInventoryBranchStockIndexProvider;

}  // namespace nelvo
