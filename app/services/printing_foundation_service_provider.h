#pragma once

#include "core/providers/printing_foundation_hooks.h"
#include "core/state/provider.h"
#include "services/printing_foundation_service.h"

#include <memory>

namespace nelvo {

class AppDatabase;

// The cached tenant insights' settings sections from the feature cache row
// "tenant_intelligence_snapshot"; null when there is no row or it holds no settings.
class FeatureCacheTenantSettingsReader final : public TenantSettingsSnapshotReader {
public:
    explicit FeatureCacheTenantSettingsReader(std::shared_ptr<AppDatabase> database);
    QCoro::Task<Json> readSettings() override;

private:
    std::shared_ptr<AppDatabase> database_;
};

// The one printing service: the currency from the cached store settings, the first-receipt report
// after each print.
extern const Provider<std::shared_ptr<PrintingFoundationService>> printingFoundationServiceProvider;

}  // namespace nelvo
