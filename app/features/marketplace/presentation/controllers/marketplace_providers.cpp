/*
 * Wires the marketplace's data sources and repository together and ties the repository to the
 * session. The repository gets a callback that looks up the current scope whenever it is called,
 * and a listener on the auth state starts followCurrentScope at each change reported.
 */
#include "features/marketplace/presentation/controllers/marketplace_providers.h"

#include "core/async/start_guarded.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/auth/auth.h"

namespace nelvo {
namespace {

// The repository may call this late, so disposal is checked before the container is read. No value
// in the auth state and a value without a session both give no scope.
std::optional<MarketplaceSnapshotScope> signedInScope(ProviderContainer& container) {
    if (container.isDisposed()) {
        return std::nullopt;
    }
    const auto state = container.read(authControllerProvider);
    const std::optional<AppSession>* session = state.valueOrNull();
    if (!session || !*session) {
        return std::nullopt;
    }
    return MarketplaceRepository::scopeOf(**session);
}

}  // namespace

const Provider<std::shared_ptr<MarketplaceLocalDataSource>> marketplaceLocalDataSourceProvider{
    "marketplaceLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<MarketplaceLocalDataSource>(ref.read(appDatabaseProvider)); }};

const Provider<std::shared_ptr<MarketplaceRemoteDataSource>> marketplaceRemoteDataSourceProvider{
    "marketplaceRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<MarketplaceRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                             ref.read(authLocalDataSourceProvider));
    }};

const Provider<std::shared_ptr<MarketplaceRepository>> marketplaceRepositoryProvider{
    "marketplaceRepositoryProvider", [](Ref& ref) {
        ProviderContainer* container = &ref.container();
        auto repository = std::make_shared<MarketplaceRepository>(
            ref.read(marketplaceLocalDataSourceProvider), ref.read(marketplaceRemoteDataSourceProvider),
            [container] { return signedInScope(*container); });
        // The listener holds the repository weakly, so listening does not keep it alive; once it
        // is gone, an auth change does nothing.
        std::weak_ptr<MarketplaceRepository> weak = repository;
        ref.listen(authControllerProvider, [weak](const AsyncValue<std::optional<AppSession>>&) {
            if (auto held = weak.lock()) {
                startGuarded(nullptr, held->followCurrentScope(), {}, {},
                             "MarketplaceRepository.followCurrentScope");
            }
        });
        return repository;
    }};

}  // namespace nelvo
