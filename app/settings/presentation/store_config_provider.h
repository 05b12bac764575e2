#pragma once

#include "core/json/json.h"
#include "core/state/provider.h"
#include "features/auth/presentation/auth_controller.h"
#include "settings/domain/active_store_scope.h"
#include "settings/domain/store_config_snapshot.h"

#include <optional>

namespace nelvo {

// The tenant's settings sections ("settings" of the tenant intelligence state: section name to
// section), or none while that state is loading, failed or absent. Until the tenant intelligence
// feature provides its state, nothing is known here and the store configuration comes from the
// session alone; that feature overrides this provider with one that watches its controller.
inline const Provider<std::optional<Json>> tenantSettingsSectionsProvider{
    "tenantSettingsSectionsProvider", [](Ref&) -> std::optional<Json> { return std::nullopt; }};

// The store's country and currency, the currency falling back to the signed-in store's. Never
// waits; recomputed when the settings sections or the session change, and equal values do not
// notify readers.
inline const Provider<StoreConfigSnapshot> storeConfigProvider{
    "storeConfigProvider", [](Ref& ref) {
        const std::optional<Json> sections = ref.watch(tenantSettingsSectionsProvider);
        const auto session = ref.watch(authControllerProvider);
        const std::optional<AppSession>* current = session.valueOrNull();
        return StoreConfigSnapshot::resolve(sections, current ? *current : std::nullopt);
    }};

// The currency, country and clock the signed-in pages format amounts and times with.
inline const Provider<NelvoStoreScope> activeStoreScopeProvider{
    "activeStoreScopeProvider", [](Ref& ref) {
        const StoreConfigSnapshot config = ref.watch(storeConfigProvider);
        const auto session = ref.watch(authControllerProvider);
        const std::optional<AppSession>* current = session.valueOrNull();
        return activeStoreScope(config, current ? *current : std::nullopt);
    }};

}  // namespace nelvo
