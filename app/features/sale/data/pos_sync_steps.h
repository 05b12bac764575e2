#pragma once

#include "features/sync/sync.h"

#include <chrono>
#include <functional>
#include <memory>

namespace nelvo {

class PosBarcodeRepository;
class PosRepository;

// The sale push and catalogue refresh of a sync pass. A pass that may refresh in full still takes
// the delta while the stored catalogue is a whole download of this sign-in younger than the full
// interval (the heavy sync interval, 30 minutes when not given): every sale on any till changes the
// live token, and each pass it starts would otherwise download the whole catalogue again.
class PosSalesSyncStep final : public SyncSalesStep {
public:
    explicit PosSalesSyncStep(std::shared_ptr<PosRepository> repository,
                              std::function<std::chrono::minutes()> fullCatalogueInterval = {});
    QCoro::Task<std::int64_t> syncImplementedModules(AppSession session, bool deltaCatalogue) override;

private:
    std::shared_ptr<PosRepository> repository_;
    std::function<std::chrono::minutes()> fullCatalogueInterval_;
};

// The barcode configuration refresh of a sync pass.
class PosBarcodesSyncStep final : public SyncBarcodesStep {
public:
    explicit PosBarcodesSyncStep(std::shared_ptr<PosBarcodeRepository> repository);
    QCoro::Task<void> bootstrapConfiguration(std::string storeId) override;

private:
    std::shared_ptr<PosBarcodeRepository> repository_;
};

}  // namespace nelvo
