/*
 * Formats a diagnostics snapshot as labelled lines in a fixed order, followed by one line per sync
 * cursor. Small helpers turn each optional value into text, with "-" for a missing one, so the
 * fixed lines are present in every report. Nothing is fetched here: the result depends only on the
 * snapshot and the given time.
 */
#include "features/sync/domain/diagnostic_report.h"

#include "core/logging/diagnostic_redaction.h"

#include <QStringList>

namespace nelvo {

namespace {

// Converts to UTC before formatting, so reports from devices in different time zones can be
// compared directly.
QString utc(const std::optional<DateTime>& at) {
    return at ? QString::fromStdString(at->toUtc().toIso8601String()) : QStringLiteral("-");
}

// The "-" for a missing text passes through the redaction unchanged, since none of its patterns
// match it.
QString redacted(const std::optional<std::string>& text) {
    return redactDiagnosticText(text ? QString::fromStdString(*text) : QStringLiteral("-"));
}

// Tells four cases apart: never checked, not reachable, healthy, and answered with an error. A
// healthy check of 120 ms starts "ok in 120 ms", a 503 after 80 ms starts "error HTTP 503 after 80
// ms".
QString serverLine(const std::optional<ApiHealth>& health) {
    if (!health) {
        return QStringLiteral("-");
    }
    const QString checked = QStringLiteral(" (checked ") + utc(health->checkedAt) + QLatin1Char(')');
    // A check without a measured latency is written as 0 ms.
    const QString latency = QString::number(health->latencyMs.value_or(0));
    // Has to come before the status is used, as an unreachable server may have sent none.
    if (!health->reachable) {
        return QStringLiteral("not reachable") + checked;
    }
    if (health->isHealthy()) {
        return QStringLiteral("ok in ") + latency + QStringLiteral(" ms") + checked;
    }
    // The status code is dereferenced unchecked, so a health value that is reachable but not
    // healthy must carry one.
    return QStringLiteral("error HTTP ") + QString::number(*health->statusCode) + QStringLiteral(" after ") +
           latency + QStringLiteral(" ms") + checked;
}

}  // namespace

QString buildDiagnosticReport(const SyncDiagnosticsSnapshot& s, const DateTime& now) {
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    QStringList lines{
        QStringLiteral("Nelvo POS diagnostic report"),
        QStringLiteral("Generated: ") + utc(now),
        QStringLiteral("App version: ") + text(s.appVersion),
        QStringLiteral("Database schema: ") + QString::number(s.schemaVersion),
        QStringLiteral("Device ID: ") + text(s.deviceId),
        QStringLiteral("Business: ") + (s.tenantCode ? text(*s.tenantCode) : QStringLiteral("-")),
        QStringLiteral("Store: ") + redacted(s.storeName),
        QStringLiteral("Branch: ") + redacted(s.branchName),
        QStringLiteral("Sync mode: ") + text(s.syncMode),
        QStringLiteral("Circuit breaker: ") + text(std::string(syncCircuitStateName(s.circuitState))),
        QStringLiteral("Pending: ") + QString::number(s.pendingCount),
        QStringLiteral("Failed: ") + QString::number(s.failedCount),
        QStringLiteral("Oldest pending: ") + utc(s.oldestPendingAt),
        QStringLiteral("Last successful sync: ") + utc(s.lastSuccessAt),
        QStringLiteral("Last failed sync: ") + utc(s.lastFailureAt),
        QStringLiteral("Last error: ") + redacted(s.lastError),
        QStringLiteral("Server: ") + serverLine(s.apiHealth),
        QStringLiteral("Fiscal receipts today: ") +
            (s.fiscal ? QStringLiteral("%1 waiting, %2 rejected, %3 to check with the tax authority")
                            .arg(s.fiscal->pending)
                            .arg(s.fiscal->rejected)
                            .arg(s.fiscal->needsReconciliation)
                      : QStringLiteral("-")),
    };
    // Follows the order of the snapshot's cursors; with no cursors the report ends at the fiscal
    // line.
    for (const auto& [resource, at] : s.cursors) {
        lines << QStringLiteral("Cursor ") + text(resource) + QStringLiteral(": ") + utc(at);
    }
    // The join only puts breaks between lines, so the last one gets its own.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace nelvo
