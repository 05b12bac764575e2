#pragma once

#include "core/json/json.h"
#include "features/intelligence/domain/models/intelligence_models.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <string>

namespace nelvo {

class AppDatabase;

inline constexpr const char* kTenantIntelligenceCacheKey = "tenant_intelligence_snapshot";

// The tenant code of whoever reads now ("" without a tenant). Asked only when there is a row to
// compare it with.
using CurrentTenantCode = std::function<QCoro::Task<std::string>()>;

// The one feature-cache row of the tenant snapshot. The row records its tenant: read for another
// tenant it is the empty snapshot, so no tenant works with another's settings or currency.
class IntelligenceLocalDataSource {
public:
    explicit IntelligenceLocalDataSource(std::shared_ptr<AppDatabase> database);
    virtual ~IntelligenceLocalDataSource() = default;

    // The cached snapshot of the current tenant; no row, an empty payload or a row of another
    // tenant give the empty snapshot. A payload that is not a JSON object (or does not decode)
    // fails.
    virtual QCoro::Task<TenantIntelligenceState> readSnapshot(CurrentTenantCode currentTenant);
    // Inserts or replaces the row, recording the snapshot's tenant.
    virtual QCoro::Task<void> writeSnapshot(TenantIntelligenceState snapshot);
    // In one write: the tenant's cached snapshot with `values` laid over `section` (a null removes
    // its key, an emptied section goes) and a new cached time, written back and returned.
    virtual QCoro::Task<TenantIntelligenceState> mergeSettingsSection(std::string tenantCode,
                                                                      std::string section, Json values);

private:
    std::shared_ptr<AppDatabase> database_;
};

// The merge alone: `snapshot` with the section changed.
TenantIntelligenceState mergeSettingsSection(TenantIntelligenceState snapshot, const std::string& section,
                                             const Json& values);

}  // namespace nelvo
