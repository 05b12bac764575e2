#pragma once

#include "features/sync/data/sync_pass_steps.h"

#include <memory>

namespace nelvo {

class PosBarcodeRepository;
class PosRepository;

// The sale push and catalogue refresh of a sync pass.
class PosSalesSyncStep final : public SyncSalesStep {
public:
    explicit PosSalesSyncStep(std::shared_ptr<PosRepository> repository);
    QCoro::Task<std::int64_t> syncImplementedModules(AppSession session, bool deltaCatalogue) override;

private:
    std::shared_ptr<PosRepository> repository_;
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
