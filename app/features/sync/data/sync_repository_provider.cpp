#include "features/sync/data/sync_repository_provider.h"

#include "core/state/state.h"
#include "features/sync/data/sync_providers.h"

namespace nelvo {

const Provider<SyncPassSteps> syncPassStepsProvider{"syncPassStepsProvider", [](Ref&) {
                                                        SyncPassSteps steps;
                                                        return steps;
                                                    }};

const Provider<std::shared_ptr<SyncRepository>> syncRepositoryProvider{
    "syncRepositoryProvider", [](Ref& ref) {
        return std::make_shared<SyncRepository>(
            ref.read(syncLocalDataSourceProvider), ref.read(syncRemoteDataSourceProvider),
            ref.read(authLocalDataSourceProvider), ref.read(nelvoApiClientProvider),
            ref.read(syncPassStepsProvider));
    }};

}  // namespace nelvo
