/*
 * Wires the shortcuts data layer together. The preferences store feeds the local data source and
 * the usage counts, the API client feeds the remote data source, and the repository is built from
 * both sources.
 */
#pragma once

#include "core/network/nelvo_api_client_provider.h"
#include "core/state/provider.h"
#include "features/shortcuts/data/shortcuts_analytics_service.h"
#include "features/shortcuts/data/shortcuts_local_data_source.h"
#include "features/shortcuts/data/shortcuts_remote_data_source.h"
#include "features/shortcuts/data/shortcuts_repository.h"
#include "platform/preferences_store_provider.h"

#include <memory>

namespace nelvo {

// Being inline, each provider is one object shared by all sources that include this header; a
// plain const would give each its own copy.
inline const Provider<std::shared_ptr<ShortcutsLocalDataSource>> shortcutsLocalDataSourceProvider{
    "shortcutsLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<ShortcutsLocalDataSource>(ref.read(preferencesStoreProvider)); }};

inline const Provider<std::shared_ptr<ShortcutsRemoteDataSource>> shortcutsRemoteDataSourceProvider{
    "shortcutsRemoteDataSourceProvider",
    [](Ref& ref) { return std::make_shared<ShortcutsRemoteDataSource>(ref.read(nelvoApiClientProvider)); }};

inline const Provider<std::shared_ptr<ShortcutsRepository>> shortcutsRepositoryProvider{
    "shortcutsRepositoryProvider", [](Ref& ref) {
        return std::make_shared<ShortcutsRepository>(ref.read(shortcutsLocalDataSourceProvider),
                                                     ref.read(shortcutsRemoteDataSourceProvider));
    }};

// Uses the same store provider as the local data source. Its key prefix begins with that source's
// prefix, so a search of keys by the shorter one would also find the counts.
inline const Provider<std::shared_ptr<ShortcutsAnalyticsService>> shortcutsAnalyticsServiceProvider{
    "shortcutsAnalyticsServiceProvider",
    [](Ref& ref) { return std::make_shared<ShortcutsAnalyticsService>(ref.read(preferencesStoreProvider)); }};

}  // namespace nelvo
