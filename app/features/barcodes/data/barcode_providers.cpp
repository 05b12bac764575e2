/*
 * Builds the local barcode store and the repository on top of it, taking their parts from the
 * provider container when they are first needed.
 */
#include "features/barcodes/data/barcode_providers.h"

#include "core/providers/foundation_providers.h"
#include "features/barcodes/data/barcode_local_store.h"
#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/products/products.h"
#include "features/sale/sale.h"

namespace nelvo {

// No clock is passed, so the store takes its time from the shared system clock.
const Provider<std::shared_ptr<BarcodeLocalStore>> barcodeLocalStoreProvider{
    "barcodeLocalStoreProvider",
    [](Ref& ref) { return std::make_shared<BarcodeLocalStore>(ref.read(appDatabaseProvider)); }};

const Provider<std::shared_ptr<PosBarcodeRepository>> posBarcodeRepositoryProvider{
    "posBarcodeRepositoryProvider", [](Ref& ref) {
        return std::make_shared<PosBarcodeRepository>(
            ref.read(catalogueLocalStoreProvider), ref.read(barcodeLocalStoreProvider),
            ref.read(posRemoteDataSourceProvider), ref.read(posRepositoryProvider));
    }};

}  // namespace nelvo
