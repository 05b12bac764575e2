#pragma once

#include "features/pos_core/domain/pos_barcode_resolution.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class PosLocalDataSource;
class PosRemoteDataSource;
class PosRepository;

// One scanned or typed code, and who asks.
struct BarcodeResolutionRequest {
    std::string barcode{};
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::string purpose = "sale";
    std::string scanContext{};
    std::string sourceChannel{};
    bool allowRemoteFallback = false;
    bool log = false;
};

// Barcodes of the sale data: codes resolved on the device first and at the service only when the
// device has no single answer, and the store's barcode configuration kept as the service has it.
class PosBarcodeRepository {
public:
    PosBarcodeRepository(std::shared_ptr<PosLocalDataSource> local,
                         std::shared_ptr<PosRemoteDataSource> remote,
                         std::shared_ptr<PosRepository> repository);

    // A local match answers at once. Otherwise, when allowed, the service's answer, whose product
    // is stored on the way; whatever goes wrong there, the local answer. A failed local lookup
    // reaches the caller.
    QCoro::Task<PosBarcodeResolution> resolveBarcode(BarcodeResolutionRequest request);
    // The store's generation rules and label templates from the service, each replacing the local
    // copy. Nothing is deleted unless both answers were read.
    QCoro::Task<void> bootstrapConfiguration(std::string storeId);

private:
    std::shared_ptr<PosLocalDataSource> local_;
    std::shared_ptr<PosRemoteDataSource> remote_;
    std::shared_ptr<PosRepository> repository_;
};

}  // namespace nelvo
