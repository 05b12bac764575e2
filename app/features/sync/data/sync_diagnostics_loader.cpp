/*
 * Builds one diagnostics snapshot by awaiting its sources one after another, then copying in what
 * the caller already knows from status, settings and session. Local reads come first, followed for
 * a tenant session by the API probe, whose result decides whether the fiscal summary is fetched.
 * Absent inputs leave their part of the snapshot at its defaults.
 */
#include "features/sync/data/sync_diagnostics_loader.h"

#include "core/logging/nelvo_logger.h"
#include "features/sync/domain/sync_api_health.h"

namespace nelvo {

// The clock is held by reference and must outlive the loader and any load still waiting, since
// load copies the ports but not the clock.
SyncDiagnosticsLoader::SyncDiagnosticsLoader(Ports ports, std::string appVersion, int schemaVersion,
                                             const Clock& clock)
    : ports_(std::move(ports)),
      appVersion_(std::move(appVersion)),
      schemaVersion_(schemaVersion),
      clock_(clock) {}

QCoro::Task<SyncDiagnosticsSnapshot> SyncDiagnosticsLoader::load(std::optional<SyncStatusSnapshot> status,
                                                                 std::optional<AppSettings> settings,
                                                                 std::optional<AppSession> session) const {
    // Copies: the loader may go away while the load waits.
    const Ports ports = ports_;
    const Clock& clock = clock_;
    SyncDiagnosticsSnapshot snapshot;
    // The last reads of members come before the first co_await. Code added further down must use
    // the local copies, as this object may be gone by then.
    snapshot.appVersion = appVersion_;
    snapshot.schemaVersion = schemaVersion_;
    auto readingDevice = ports.deviceId();
    snapshot.deviceId = co_await std::move(readingDevice);
    for (const char* resource : kCursorResources) {
        auto readingCursor = ports.resourceCursor(resource);
        // A resource without a stored time gets no entry, so the list can be shorter than
        // kCursorResources but keeps its order.
        if (auto at = co_await std::move(readingCursor)) {
            snapshot.cursors.emplace_back(resource, *at);
        }
    }
    // The scope alone is not enough: a session that says tenant but carries none is not probed,
    // and apiHealth stays unset.
    const bool tenantSession = session && session->scope == "tenant" && session->tenant;
    if (tenantSession) {
        // Named, not temporaries of the co_await: GCC destroys such temporaries twice.
        std::function<QCoro::Task<void>()> probe = [status = ports.probeStatus, probed = *session] {
            return status(probed);
        };
        auto checking = checkApiHealth(std::move(probe), clock);
        snapshot.apiHealth = co_await std::move(checking);
        const std::string storeId = session->store ? session->store->id : std::string();
        // The fiscal summary needs a healthy probe, a store id and a port that is set; if one is
        // missing, no request is made and no warning is logged.
        if (snapshot.apiHealth->isHealthy() && !storeId.empty() && ports.fiscalSummary) {
            try {
                auto fetching = ports.fiscalSummary(storeId);
                snapshot.fiscal = co_await std::move(fetching);
            } catch (...) {
                // Fiscal counts are a nicety of the page; their absence reads as a dash.
                static const NelvoLogger logger("SyncDiagnostics");
                logger.warning("diagnostics.fiscal_unread", nullptr, errorText(std::current_exception()));
                snapshot.fiscal.reset();
            }
        }
    }
    auto readingReason = ports.lastFailureReason();
    snapshot.lastError = co_await std::move(readingReason);
    // These names are filled for any session, including one that was not probed above.
    if (session) {
        if (session->tenant) {
            snapshot.tenantCode = session->tenant->code;
        }
        if (session->store) {
            snapshot.storeName = session->store->name;
        }
        if (session->branch) {
            snapshot.branchName = session->branch->name;
        }
    }
    if (settings) {
        snapshot.syncMode = settings->syncMode;
    }
    if (status) {
        snapshot.pendingCount = status->pendingJobs;
        snapshot.failedCount = status->failedJobs;
        snapshot.oldestPendingAt = status->oldestPendingCreatedAt;
        snapshot.lastSuccessAt = status->lastSuccessfulSyncAt;
        snapshot.lastFailureAt = status->lastFailedSyncAt;
        snapshot.circuitState = syncCircuitStateNamed(status->circuitBreakerState);
    }
    co_return snapshot;
}

}  // namespace nelvo
