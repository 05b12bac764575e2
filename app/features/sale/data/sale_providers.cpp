/*
 * Derives the session, store, branch and open cart key from the sign-in state, and creates the
 * local stores and the remote data source. A new auth value reaches the ids and then the cart key
 * through the providers that watch it. The branch passes through a notifier of its own, so a
 * selection can replace the session's branch without touching the session.
 */
#include "features/sale/data/sale_providers.h"

#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/foundation_providers.h"
#include "features/auth/auth.h"
#include "features/sale/data/datasources/cart_local_store.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/datasources/sale_local_store.h"
#include "features/sale/domain/pos_cart_storage_id.h"

#include <QByteArray>

namespace nelvo {

std::optional<AppSession> sessionOfAuthState(const AsyncValue<std::optional<AppSession>>& auth) {
    // There are two layers to unwrap: the pointer is null when the state has no value, and the
    // optional it points to is empty when there is no session. Both end as none.
    const auto* value = auth.valueOrNull();
    return value ? *value : std::nullopt;
}

std::optional<std::string> SelectedBranchNotifier::build() {
    // Watching makes build run again for a new auth value, and its result then replaces a branch
    // set through select().
    const auto session = sessionOfAuthState(ref().watch(authControllerProvider));
    return session && session->branch ? std::optional<std::string>(session->branch->id) : std::nullopt;
}

const Provider<std::optional<AppSession>> signedInSessionProvider{
    "signedInSessionProvider",
    [](Ref& ref) { return sessionOfAuthState(ref.watch(authControllerProvider)); }};

const Provider<std::optional<std::string>> activeStoreIdProvider{
    "activeStoreIdProvider", [](Ref& ref) -> std::optional<std::string> {
        const auto session = sessionOfAuthState(ref.watch(authControllerProvider));
        return session && session->store ? std::optional<std::string>(session->store->id) : std::nullopt;
    }};

const NotifierProvider<SelectedBranchNotifier> selectedBranchIdProvider{"selectedBranchIdProvider"};

const Provider<std::optional<std::string>> activeBranchIdProvider{
    "activeBranchIdProvider", [](Ref& ref) { return ref.watch(selectedBranchIdProvider); }};

const Provider<std::string> activeCartStorageIdProvider{
    "activeCartStorageIdProvider", [](Ref& ref) {
        const QByteArray baseUrl = ref.watch(apiBaseUrlProvider).toString().toUtf8();
        const auto session = sessionOfAuthState(ref.watch(authControllerProvider));
        const auto storeId = ref.watch(activeStoreIdProvider);
        const auto branchId = ref.watch(activeBranchIdProvider);
        PosCartStorageIdInput input;
        // The input only borrows: this view points into baseUrl and the session pointer at the
        // local copy. Both locals must outlive the call to buildPosCartStorageId, so do not
        // replace them with temporaries.
        input.baseUrl = std::string_view(baseUrl.constData(), std::size_t(baseUrl.size()));
        input.session = session ? &*session : nullptr;
        // Without a branch or a store, the input keeps its own default for that field.
        if (branchId) {
            input.branchId = *branchId;
        }
        if (storeId) {
            input.storeId = *storeId;
        }
        return buildPosCartStorageId(input);
    }};

// Uses read rather than watch, so the store does not subscribe to the database provider.
const Provider<std::shared_ptr<SaleLocalStore>> saleLocalStoreProvider{
    "saleLocalStoreProvider",
    [](Ref& ref) { return std::make_shared<SaleLocalStore>(ref.read(appDatabaseProvider)); }};

const Provider<std::shared_ptr<CartLocalStore>> cartLocalStoreProvider{
    "cartLocalStoreProvider",
    [](Ref& ref) { return std::make_shared<CartLocalStore>(ref.read(appDatabaseProvider)); }};

const Provider<std::shared_ptr<PosRemoteDataSource>> posRemoteDataSourceProvider{
    "posRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<PosRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                     ref.read(authLocalDataSourceProvider));
    }};

}  // namespace nelvo
