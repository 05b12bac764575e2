#include "features/sync/presentation/controllers/sync_history_controller.h"

#include "core/state/state.h"
#include "features/sync/data/sync_providers.h"

namespace nelvo {

SyncHistoryPorts syncHistoryPorts(ProviderContainer& container) {
    // The data source is read at each load, so a load after a sign-in reads the new database.
    SyncHistoryPorts ports;
    ports.sessions = [c = &container]() -> QCoro::Task<std::vector<db::SyncSessionEntry>> {
        auto local = c->read(syncLocalDataSourceProvider);
        auto reading = local->bookkeeping().recentSyncSessions();
        co_return co_await std::move(reading);
    };
    return ports;
}

SyncHistoryController::SyncHistoryController(SyncHistoryPorts ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)) {}

void SyncHistoryController::reload() {
    if (ports_.sessions) {
        sessions_.start(this, ports_.sessions(), [this] { emit changed(); });
    }
}

}  // namespace nelvo
