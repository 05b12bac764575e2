#include "features/sync/domain/diagnostic_report.h"
#include "features/sync/domain/sync_byte_format.h"
#include "features/sync/domain/sync_queue_summary.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

DateTime utcAt(int hour, int minute, int second, int millisecond = 0, int microsecond = 0) {
    return *DateTime::fromFields(2025, 3, 1, hour, minute, second, millisecond, microsecond, true);
}

TEST(FormatSyncBytes, UsesBinaryUnitsWithOneDecimal) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"},          {1023, "1023 B"},    {1024, "1.0 KB"}, {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"}, {1572864, "1.5 MB"},
    };
    for (auto [bytes, text] : cases) {
        EXPECT_EQ(formatSyncBytes(bytes), QString::fromLatin1(text)) << bytes;
    }
}

TEST(SummarizePendingWork, PutsTheLargestGroupFirstAndKeepsTheGatheredOrderOnTies) {
    const auto sales = [](std::int64_t n) { return std::vector<SyncOutboxDomainCount>{{"sale", n}}; };
    using S = std::vector<SyncQueueDomainSummary>;
    EXPECT_EQ(summarizePendingWork(sales(3), 5), (S{{"document", 5}, {"sale", 3}}));
    EXPECT_EQ(summarizePendingWork(sales(4), 4), (S{{"sale", 4}, {"document", 4}}));
    EXPECT_EQ(summarizePendingWork({}, 2), (S{{"document", 2}}));
    EXPECT_EQ(summarizePendingWork(sales(7), 0), (S{{"sale", 7}}));
    EXPECT_TRUE(summarizePendingWork({}, 0).empty());
}

SyncDiagnosticsSnapshot fullSnapshot() {
    SyncDiagnosticsSnapshot s;
    s.apiHealth = ApiHealth{utcAt(9, 0, 1, 250), true, std::nullopt, 42};
    s.fiscal = FiscalDiagnostics{2, 1, 3};
    s.deviceId = "0a1b2c3d-1234-5678-9012-345678901234";
    s.appVersion = "1.2.7+17";
    s.tenantCode = "ACME 0999123456";
    s.storeName = "Shop of ann@shop.mw";
    s.branchName = "City";
    s.schemaVersion = 14;
    s.syncMode = "manual";
    s.pendingCount = 7;
    s.failedCount = 1;
    s.oldestPendingAt = utcAt(8, 0, 0, 0, 5);
    s.lastSuccessAt = utcAt(7, 30, 0);
    s.lastError = "POST /sync/push?token=abc failed: Bearer xyz";
    s.circuitState = SyncCircuitState::halfOpen;
    s.cursors = {{"products", utcAt(7, 0, 0)}, {"inventory", std::nullopt}};
    return s;
}

TEST(BuildDiagnosticReport, WritesEveryLineInOrderWithUtcTimesAndRedactedFreeTexts) {
    const QString report = buildDiagnosticReport(fullSnapshot(), utcAt(9, 0, 2));
    EXPECT_EQ(report.toStdString(),
              "Nelvo POS diagnostic report\n"
              "Generated: 2025-03-01T09:00:02.000Z\n"
              "App version: 1.2.7+17\n"
              "Database schema: 14\n"
              "Device ID: 0a1b2c3d-1234-5678-9012-345678901234\n"
              "Business: ACME 0999123456\n"
              "Store: Shop of [redacted-email]\n"
              "Branch: City\n"
              "Sync mode: manual\n"
              "Circuit breaker: halfOpen\n"
              "Pending: 7\n"
              "Failed: 1\n"
              "Oldest pending: 2025-03-01T08:00:00.000005Z\n"
              "Last successful sync: 2025-03-01T07:30:00.000Z\n"
              "Last failed sync: -\n"
              "Last error: POST /sync/push?token=[redacted] failed: Bearer [redacted]\n"
              "Server: ok in 42 ms (checked 2025-03-01T09:00:01.250Z)\n"
              "Fiscal receipts today: 2 waiting, 1 rejected, 3 to check with the tax authority\n"
              "Cursor products: 2025-03-01T07:00:00.000Z\n"
              "Cursor inventory: -\n");
}

TEST(BuildDiagnosticReport, ServerAndFiscalLinesForEachHealthOutcome) {
    const DateTime checked = utcAt(9, 0, 1);
    const struct {
        std::optional<ApiHealth> health;
        const char* line;
    } cases[] = {
        {std::nullopt, "Server: -"},
        {ApiHealth{checked, false, std::nullopt, std::nullopt},
         "Server: not reachable (checked 2025-03-01T09:00:01.000Z)"},
        {ApiHealth{checked, true, 401, 12}, "Server: ok in 12 ms (checked 2025-03-01T09:00:01.000Z)"},
        {ApiHealth{checked, true, 503, 30},
         "Server: error HTTP 503 after 30 ms (checked 2025-03-01T09:00:01.000Z)"},
    };
    for (const auto& c : cases) {
        SyncDiagnosticsSnapshot s;
        s.apiHealth = c.health;
        const QString report = buildDiagnosticReport(s, checked);
        EXPECT_TRUE(report.contains(QString::fromLatin1(c.line) + "\n")) << report.toStdString();
        EXPECT_TRUE(report.contains("Fiscal receipts today: -\n"));
        EXPECT_TRUE(report.contains("Business: -\nStore: -\nBranch: -\n"));
        EXPECT_FALSE(report.contains("Cursor "));
    }
}

TEST(BuildDiagnosticReport, PlantedSecretsNeverReachTheReport) {
    SyncDiagnosticsSnapshot s = fullSnapshot();
    s.storeName = "Main password=Sup3rSecret!";
    s.branchName = "api_key=AKIA0000SECRET";
    s.lastError =
        "401 Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sIgNaTuRe token=tok_live_123 "
        "secret=s3cr3t apikey=K-99 call +265 999 123 456 mail ada@acme.test";
    const QString report = buildDiagnosticReport(s, utcAt(9, 0, 0));
    for (const char* planted : {"Sup3rSecret", "AKIA0000SECRET", "eyJhbGciOiJIUzI1NiJ9", "sIgNaTuRe",
                                "tok_live_123", "s3cr3t", "K-99", "999 123 456", "ada@acme.test"}) {
        EXPECT_FALSE(report.contains(QString::fromLatin1(planted))) << planted;
    }
    EXPECT_TRUE(report.contains("Device ID: 0a1b2c3d-1234-5678-9012-345678901234\n"));
}

}  // namespace
}  // namespace nelvo
