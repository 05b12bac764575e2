#include "features/barcodes/data/barcode_providers.h"

#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/sale/sale.h"

namespace nelvo {

const Provider<std::shared_ptr<PosBarcodeRepository>> posBarcodeRepositoryProvider{
    "posBarcodeRepositoryProvider", [](Ref& ref) {
        return std::make_shared<PosBarcodeRepository>(ref.read(posLocalDataSourceProvider),
                                                      ref.read(posRemoteDataSourceProvider),
                                                      ref.read(posRepositoryProvider));
    }};

}  // namespace nelvo
