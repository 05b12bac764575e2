/*
 * Wires the sync pass together: one provider builds the list of feature steps from their
 * repositories, the other hands that list and the data sources to the repository. A step added to
 * SyncPassSteps needs an entry here, and a call in the repository's pass, to take effect.
 */
#include "features/sync/data/sync_repository_provider.h"

#include "core/state/state.h"
#include "features/barcodes/barcodes.h"
#include "features/documents/documents.h"
#include "features/marketplace/marketplace.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_sync_step.h"
#include "features/sale/data/pos_sync_steps.h"
#include "features/sale/sale.h"
#include "features/sync/data/sync_providers.h"
#include "settings/presentation/app_settings_controller.h"

namespace nelvo {

// Every feature's part of a sync pass, in one list; a module without a step is skipped.
const Provider<SyncPassSteps> syncPassStepsProvider{
    "syncPassStepsProvider", [](Ref& ref) {
        SyncPassSteps steps;
        // The lambda below runs long after this builder has returned, so it captures the
        // container's address instead of the Ref. The container must therefore outlive the sales
        // step.
        ProviderContainer* container = &ref.container();
        // The interval is passed as a function and looked up at each call, so a changed setting
        // applies without building the step again.
        steps.sales = std::make_shared<PosSalesSyncStep>(ref.read(posRepositoryProvider), [container] {
            return std::chrono::minutes(
                container->notifier(appSettingsControllerProvider)->current().syncHeavyIntervalMinutes);
        });
        steps.documents = std::make_shared<DocumentsSyncStep>(ref.read(documentsRepositoryProvider));
        steps.barcodes = std::make_shared<PosBarcodesSyncStep>(ref.read(posBarcodeRepositoryProvider));
        steps.operations = std::make_shared<OperationsSyncStep>(ref.read(operationsRepositoryProvider));
        steps.marketplace = std::make_shared<MarketplaceSyncStep>(ref.read(marketplaceRepositoryProvider));
        return steps;
    }};

const Provider<std::shared_ptr<SyncRepository>> syncRepositoryProvider{
    "syncRepositoryProvider", [](Ref& ref) {
        // Clock and id generator are left to the constructor's defaults: the shared system clock
        // and random UUIDs.
        return std::make_shared<SyncRepository>(
            ref.read(syncLocalDataSourceProvider), ref.read(syncRemoteDataSourceProvider),
            ref.read(authLocalDataSourceProvider), ref.read(nelvoApiClientProvider),
            ref.read(syncPassStepsProvider));
    }};

}  // namespace nelvo
