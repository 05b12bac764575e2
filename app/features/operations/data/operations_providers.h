/*
 * Wires up the operations feature's data layer: a local data source over the app database, a
 * remote one over the API client, and the repository that joins them. What the repository needs
 * from the point-of-sale, outbox, sync and home-widget features is handed to it as members of
 * OperationsRefreshSources. The lambdas among them capture a shared_ptr by value, so the object
 * behind each one lives as long as the lambda does.
 */
#pragma once

#include "core/providers/foundation_providers.h"
#include "core/state/provider.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/auth/auth.h"
#include "features/home_widgets/home_widgets.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/sale.h"
#include "features/sync/sync.h"

#include <memory>

namespace nelvo {

inline const Provider<std::shared_ptr<OperationsLocalDataSource>> operationsLocalDataSourceProvider{
    "operationsLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<OperationsLocalDataSource>(ref.read(appDatabaseProvider)); }};

inline const Provider<std::shared_ptr<OperationsRemoteDataSource>> operationsRemoteDataSourceProvider{
    "operationsRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<OperationsRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                            ref.read(authLocalDataSourceProvider));
    }};

inline const Provider<std::shared_ptr<OperationsRepository>> operationsRepositoryProvider{
    "operationsRepositoryProvider", [](Ref& ref) {
        OperationsRefreshSources refresh;
        refresh.remote = ref.read(operationsRemoteDataSourceProvider);
        std::shared_ptr<PosRepository> pos = ref.read(posRepositoryProvider);
        refresh.catalogueProducts = [pos](std::vector<std::string> productIds) {
            return pos->productsByIds(std::move(productIds));
        };
        // This lambda is itself a coroutine and reads pos from its closure, so the closure has to
        // stay alive until the returned task finishes. The id is taken by value and belongs to the
        // task.
        refresh.refreshProduct = [pos](std::string productId) -> QCoro::Task<void> {
            co_await pos->refreshProduct(std::move(productId));
        };
        std::shared_ptr<OutboxRepository> outbox = ref.read(outboxRepositoryProvider);
        refresh.pendingSaleProductIds = [outbox] { return outbox->pendingSaleProductIds(); };
        refresh.pull = [sync = ref.read(syncRemoteDataSourceProvider)](SyncPullRequest request) {
            return sync->pull(std::move(request));
        };
        // The sync cursors are kept through the same appDatabaseProvider that the local data
        // source reads.
        refresh.cursors = std::make_shared<SyncBookkeeping>(ref.read(appDatabaseProvider));
        refresh.inventoryChanged = ref.read(homeWidgetRefreshProvider);
        return std::make_shared<OperationsRepository>(ref.read(operationsLocalDataSourceProvider),
                                                      std::move(refresh));
    }};

}  // namespace nelvo
