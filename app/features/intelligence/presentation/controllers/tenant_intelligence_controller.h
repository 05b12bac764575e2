#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/intelligence/data/intelligence_local_data_source.h"
#include "features/intelligence/data/intelligence_remote_data_source.h"
#include "features/intelligence/data/intelligence_repository.h"
#include "features/intelligence/domain/models/intelligence_models.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class AuthLocalDataSource;
class AppDatabase;

// The cached tenant snapshot: served from the cache at once when there is one (and refreshed in
// the background), else fetched first.
class TenantIntelligenceController final : public AsyncNotifier<TenantIntelligenceState>,
                                           public std::enable_shared_from_this<TenantIntelligenceController> {
public:
    QCoro::Task<TenantIntelligenceState> build() override;
    // Loading only while nothing is shown yet; the new snapshot, or the failure as the state.
    QCoro::Task<TenantIntelligenceState> refresh();
    // Never fails towards the caller: a failed save becomes the state's error.
    QCoro::Task<void> saveSettingsSection(std::string section, Json values);

private:
    std::shared_ptr<IntelligenceRepository> repository() const;
};

extern const Provider<std::shared_ptr<IntelligenceLocalDataSource>> intelligenceLocalDataSourceProvider;
extern const Provider<std::shared_ptr<IntelligenceRemoteDataSource>> intelligenceRemoteDataSourceProvider;
extern const Provider<std::shared_ptr<IntelligenceRepository>> intelligenceRepositoryProvider;
extern const AsyncNotifierProvider<TenantIntelligenceController> tenantIntelligenceControllerProvider;

// Makes the store configuration of `container` follow the controller's settings sections.
void attachTenantIntelligence(ProviderContainer& container);

// The readers of the cached store currency ("store_config" -> "currency_code", trimmed; empty
// counts as none) for the stored session's tenant.
QCoro::Task<std::optional<std::string>> readCachedStoreCurrency(std::shared_ptr<AppDatabase> database,
                                                                std::shared_ptr<AuthLocalDataSource> auth);
// The cached settings sections of the stored session's tenant; null when there are none.
QCoro::Task<Json> readCachedSettingsSections(std::shared_ptr<AppDatabase> database,
                                             std::shared_ptr<AuthLocalDataSource> auth);

}  // namespace nelvo
