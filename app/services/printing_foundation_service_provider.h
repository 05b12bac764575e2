#pragma once

#include "core/providers/printing_foundation_hooks.h"
#include "core/state/provider.h"
#include "services/printing_foundation_service.h"

#include <memory>

namespace nelvo {

class AppDatabase;
class AuthLocalDataSource;

// The cached tenant insights' settings sections of the stored session's tenant; null when there
// is no row, it holds no settings or it belongs to another tenant.
class FeatureCacheTenantSettingsReader final : public TenantSettingsSnapshotReader {
public:
    FeatureCacheTenantSettingsReader(std::shared_ptr<AppDatabase> database,
                                     std::shared_ptr<AuthLocalDataSource> auth);
    QCoro::Task<Json> readSettings() override;

private:
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

// The one printing service: the currency from the cached store settings, the first-receipt report
// after each print.
extern const Provider<std::shared_ptr<PrintingFoundationService>> printingFoundationServiceProvider;

}  // namespace nelvo
