/*
 * Connects the diagnostics loader to the application's data sources through small callables and
 * runs it for the page. A reload starts one load, whose answer or error lands in the shared
 * snapshot state and raises the changed signal. The report is formatted on demand from whatever
 * data that state holds at the time.
 */
#include "features/sync/presentation/controllers/sync_diagnostics_controller.h"

#include "build_config.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "features/auth/auth.h"
#include "features/fiscalization/fiscalization.h"
#include "features/sync/data/sync_providers.h"
#include "features/sync/domain/diagnostic_report.h"

namespace nelvo {

// The sources are read from the container once, here, and captured by value, so later loads go on
// using the same handles.
std::shared_ptr<const SyncDiagnosticsLoader> syncDiagnosticsLoader(ProviderContainer& container) {
    auto auth = container.read(authLocalDataSourceProvider);
    auto local = container.read(syncLocalDataSourceProvider);
    auto client = container.read(nelvoApiClientProvider);
    SyncDiagnosticsLoader::Ports ports;
    ports.deviceId = [auth] { return auth->readOrCreateDeviceId(); };
    ports.resourceCursor = [local](std::string resource) {
        return local->bookkeeping().resourceCursor(std::move(resource));
    };
    ports.lastFailureReason = [local] { return local->bookkeeping().lastSyncFailureReason(); };
    // The answer's body is dropped; the loader learns only that the call finished or threw. A
    // session without a tenant sends an empty code.
    ports.probeStatus = [client](AppSession session) -> QCoro::Task<void> {
        const ApiCall call{QString::fromStdString(session.token),
                           QString::fromStdString(session.tenant ? session.tenant->code : std::string())};
        auto probing = client->getJson(QStringLiteral("sync/status"), call);
        co_await std::move(probing);
    };
    auto fiscal = container.read(fiscalizationRepositoryProvider);
    ports.fiscalSummary = [fiscal](std::string storeId) -> QCoro::Task<FiscalDiagnostics> {
        auto fetching = fiscal->fetchSummary(std::move(storeId));
        const FiscalDashboardSummary summary = co_await std::move(fetching);
        co_return FiscalDiagnostics{summary.pending, summary.rejected, summary.needsReconciliation};
    };
    return std::make_shared<const SyncDiagnosticsLoader>(std::move(ports), build::kAppVersion,
                                                         AppDatabase::schemaVersion);
}

SyncDiagnosticsController::SyncDiagnosticsController(std::shared_ptr<const SyncDiagnosticsLoader> loader,
                                                     const Clock& clock, QObject* parent)
    : QObject(parent), loader_(std::move(loader)), clock_(clock) {}

void SyncDiagnosticsController::reload(std::optional<SyncStatusSnapshot> status, AppSettings settings,
                                       std::optional<AppSession> session) {
    // Without a loader the snapshot stays in its loading state and no signal is raised.
    if (!loader_) {
        return;
    }
    // The lambda captures nothing and takes everything as parameters, because a coroutine keeps
    // its parameters in its own frame, while captures would die with this temporary closure at the
    // end of the statement. The shared pointer passed in keeps the loader alive until the load
    // ends.
    snapshot_.start(
        this,
        [](std::shared_ptr<const SyncDiagnosticsLoader> held, std::optional<SyncStatusSnapshot> status,
           AppSettings settings, std::optional<AppSession> session) -> QCoro::Task<SyncDiagnosticsSnapshot> {
            auto loading = held->load(std::move(status), std::move(settings), std::move(session));
            co_return co_await std::move(loading);
        }(loader_, std::move(status), std::move(settings), std::move(session)),
        [this] { emit changed(); });
}

// A failed reload clears the data, so there is no report after one either, until a later load
// succeeds.
std::optional<QString> SyncDiagnosticsController::report() const {
    if (!snapshot_.data) {
        return std::nullopt;
    }
    return buildDiagnosticReport(*snapshot_.data, DateTime::now(clock_));
}

}  // namespace nelvo
