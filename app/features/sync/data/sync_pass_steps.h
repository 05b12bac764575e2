#pragma once

#include "core/session/app_session.h"

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// The feature modules a sync pass runs, each behind a port that its own feature fills in.

// The sale push and catalogue refresh; answers how many sales the service acknowledged.
class SyncSalesStep {
public:
    virtual ~SyncSalesStep() = default;
    virtual QCoro::Task<std::int64_t> syncImplementedModules(AppSession session, bool deltaCatalogue) = 0;
};

// The document command push; answers how many commands the service acknowledged.
class SyncDocumentsStep {
public:
    virtual ~SyncDocumentsStep() = default;
    virtual QCoro::Task<std::int64_t> syncPendingCommands(std::optional<std::string> storeId) = 0;
};

// The barcode generation rules and label templates of a store.
class SyncBarcodesStep {
public:
    virtual ~SyncBarcodesStep() = default;
    virtual QCoro::Task<void> bootstrapConfiguration(std::string storeId) = 0;
};

// A module refreshed only on heavy passes (operations, marketplace).
class SyncModuleStep {
public:
    virtual ~SyncModuleStep() = default;
    virtual QCoro::Task<void> syncImplementedModules(AppSession session) = 0;
};

struct SyncPassSteps {
    std::shared_ptr<SyncSalesStep> sales{};
    std::shared_ptr<SyncDocumentsStep> documents{};
    std::shared_ptr<SyncBarcodesStep> barcodes{};
    std::shared_ptr<SyncModuleStep> operations{};
    std::shared_ptr<SyncModuleStep> marketplace{};
};

}  // namespace nelvo
