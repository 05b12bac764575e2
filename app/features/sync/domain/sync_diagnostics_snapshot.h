#pragma once

#include "core/time/date_time.h"
#include "features/sync/domain/sync_circuit_breaker.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvo {

// The outcome of one probe of the service.
struct ApiHealth {
    DateTime checkedAt{};
    bool reachable = false;
    // The HTTP status of an error answer.
    std::optional<int> statusCode{};
    std::optional<std::int64_t> latencyMs{};

    bool isHealthy() const { return reachable && (!statusCode || *statusCode < 500); }
    bool operator==(const ApiHealth&) const = default;
};

// Today's fiscal receipts of the store that still need the tax authority.
struct FiscalDiagnostics {
    std::int64_t pending = 0;
    std::int64_t rejected = 0;
    std::int64_t needsReconciliation = 0;
    bool operator==(const FiscalDiagnostics&) const = default;
};

// The technical facts of this device's sync, as the diagnostics page and its report show them.
struct SyncDiagnosticsSnapshot {
    // None without a tenant session.
    std::optional<ApiHealth> apiHealth{};
    std::optional<FiscalDiagnostics> fiscal{};
    std::string deviceId{};
    std::string appVersion{};
    std::optional<std::string> tenantCode{};
    std::optional<std::string> storeName{};
    std::optional<std::string> branchName{};
    int schemaVersion = 0;
    std::string syncMode = "adaptive";
    std::int64_t pendingCount = 0;
    std::int64_t failedCount = 0;
    std::optional<DateTime> oldestPendingAt{};
    std::optional<DateTime> lastSuccessAt{};
    std::optional<DateTime> lastFailureAt{};
    std::optional<std::string> lastError{};
    SyncCircuitState circuitState = SyncCircuitState::closed;
    // Resource name and cursor time, in the order "products", "customers", "categories", "inventory".
    std::vector<std::pair<std::string, std::optional<DateTime>>> cursors{};
};

// The breaker state of that name; closed for any other text.
SyncCircuitState syncCircuitStateNamed(const std::string& name);

}  // namespace nelvo
