/*
 * Wires the sync data classes into the provider container, each shared through one pointer. The
 * two local ones are built on the app database; the realtime service builds on the remote data
 * source, and both of those take the API client. Only the realtime service needs an explicit
 * shutdown.
 */
#pragma once

#include "core/providers/foundation_providers.h"
#include "core/state/provider.h"
#include "features/auth/auth.h"
#include "features/sync/data/outbox_repository.h"
#include "features/sync/data/sync_local_data_source.h"
#include "features/sync/data/sync_realtime_service.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <memory>

namespace nelvo {

// Both are made once with the database of that moment; a reset of the locked database recreates the
// whole container, and with it these.
inline const Provider<std::shared_ptr<OutboxRepository>> outboxRepositoryProvider{
    "outboxRepositoryProvider",
    [](Ref& ref) { return std::make_shared<OutboxRepository>(ref.read(appDatabaseProvider)); }};

inline const Provider<std::shared_ptr<SyncLocalDataSource>> syncLocalDataSourceProvider{
    "syncLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<SyncLocalDataSource>(ref.read(appDatabaseProvider)); }};

inline const Provider<std::shared_ptr<SyncRemoteDataSource>> syncRemoteDataSourceProvider{
    "syncRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<SyncRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                      ref.read(authLocalDataSourceProvider));
    }};

inline const Provider<std::shared_ptr<SyncRealtimeService>> syncRealtimeServiceProvider{
    "syncRealtimeServiceProvider", [](Ref& ref) {
        auto service = std::make_shared<SyncRealtimeService>(ref.read(syncRemoteDataSourceProvider),
                                                             ref.read(nelvoApiClientProvider));
        // The callback holds its own shared pointer, so the service still exists when the
        // container is disposed. After dispose the service closes its connection, emits no more
        // status changes and ignores later calls to configureForSession, even if someone else
        // still holds it.
        ref.onDispose([service] { service->dispose(); });
        return service;
    }};

}  // namespace nelvo
