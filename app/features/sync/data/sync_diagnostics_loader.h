#pragma once

#include "core/session/app_session.h"
#include "core/sync_status/sync_status_snapshot.h"
#include "core/time/clock.h"
#include "features/sync/domain/sync_diagnostics_snapshot.h"
#include "settings/domain/app_settings.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

// Gathers the diagnostics snapshot: the device, the stored bookkeeping, and for a tenant session a
// probe of the service and today's fiscal counts. A failed read of the device id, a cursor or the
// last failure fails the whole load; the probe and the fiscal counts never do.
class SyncDiagnosticsLoader {
public:
    struct Ports {
        std::function<QCoro::Task<std::string>()> deviceId;
        std::function<QCoro::Task<std::optional<DateTime>>(std::string resource)> resourceCursor;
        std::function<QCoro::Task<std::optional<std::string>>()> lastFailureReason;
        // GET "sync/status" as the session; its answer is not read.
        std::function<QCoro::Task<void>(AppSession session)> probeStatus;
        // The store's fiscal summary; unset while this build has no fiscal service.
        std::function<QCoro::Task<FiscalDiagnostics>(std::string storeId)> fiscalSummary;
    };

    static constexpr const char* kCursorResources[] = {"products", "customers", "categories", "inventory"};

    SyncDiagnosticsLoader(Ports ports, std::string appVersion, int schemaVersion,
                          const Clock& clock = SystemClock::shared());

    QCoro::Task<SyncDiagnosticsSnapshot> load(std::optional<SyncStatusSnapshot> status,
                                              std::optional<AppSettings> settings,
                                              std::optional<AppSession> session) const;

private:
    Ports ports_;
    std::string appVersion_;
    int schemaVersion_;
    const Clock& clock_;
};

}  // namespace nelvo
