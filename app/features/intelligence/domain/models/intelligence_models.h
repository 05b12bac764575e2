#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The cached copy of what the service knows about the tenant as a whole. Each record reads the
// service's form and writes back the same keys in the same order, so the stored row and the answers
// share one decoder. Decoding: texts take the text form of whatever stands at the key; numbers
// accept a number (null or absence give the default) and fail on anything else; dates parse the
// text form (unparsable: none); lists and maps accept their own kind (null or absence: empty) and
// fail on another. Failures are JsonDecodeError.

struct TenantTrendPoint {
    std::string label{};
    double value = 0;
    static TenantTrendPoint fromApi(const Json& json);
    bool operator==(const TenantTrendPoint&) const = default;
};

// One record type for two lists: top products (quantity, revenue) and branch performance
// (sales total, sale count).
struct NamedValueRecord {
    std::string name{};
    double first = 0;
    double second = 0;
    static NamedValueRecord fromApi(const Json& json);
    bool operator==(const NamedValueRecord&) const = default;
};

struct TenantDashboardSummary {
    double todaySales = 0;
    double weekSales = 0;
    double monthSales = 0;
    std::int64_t invoiceCount = 0;
    std::int64_t lowStockCount = 0;
    std::int64_t criticalStockCount = 0;
    double pendingCustomerDebt = 0;
    double purchaseTotal = 0;
    std::vector<TenantTrendPoint> salesTrend{};
    std::vector<NamedValueRecord> topProducts{};
    std::vector<NamedValueRecord> branchPerformance{};
    Json marketplaceSummary = Json::object();

    static TenantDashboardSummary fromApi(const Json& json);
    Json toJson() const;
    bool operator==(const TenantDashboardSummary&) const = default;
};

struct AlertRecord {
    std::string id{};
    std::string title{};
    std::string message{};
    std::string category{};
    std::string severity = "info";
    std::string status = "active";
    bool isRead = false;
    std::optional<std::string> actionUrl{};
    std::optional<DateTime> lastDetectedAt{};
    static AlertRecord fromApi(const Json& json);
    Json toJson() const;
    bool operator==(const AlertRecord&) const = default;
};

struct RecommendationRecord {
    std::string id{};
    std::string title{};
    std::string summary{};
    std::string category{};
    std::string priority = "normal";
    std::string status = "active";
    std::optional<std::string> rationale{};
    std::optional<std::string> actionUrl{};
    static RecommendationRecord fromApi(const Json& json);
    Json toJson() const;
    bool operator==(const RecommendationRecord&) const = default;
};

struct ExchangeRateRecord {
    std::string id{};
    std::string baseCurrency = "SDG";
    std::string quoteCurrency = "USD";
    double rate = 0;
    bool isDefault = false;
    std::optional<DateTime> effectiveAt{};
    std::optional<std::string> source{};
    static ExchangeRateRecord fromApi(const Json& json);
    Json toJson() const;
    bool operator==(const ExchangeRateRecord&) const = default;
};

struct BackupRunRecord {
    std::string id{};
    std::string backupType = "full";
    std::string status = "completed";
    std::optional<std::string> referenceName{};
    std::optional<DateTime> completedAt{};
    std::optional<std::int64_t> sizeBytes{};
    static BackupRunRecord fromApi(const Json& json);
    Json toJson() const;
    bool operator==(const BackupRunRecord&) const = default;
};

struct SettingsDomainRecord {
    std::string code{};
    std::string label{};
    static SettingsDomainRecord fromApi(const Json& json);
    Json toJson() const;
    bool operator==(const SettingsDomainRecord&) const = default;
};

struct TenantIntelligenceState {
    TenantDashboardSummary dashboard{};
    Json salesOverview = Json::object();
    Json inventoryOverview = Json::object();
    Json customerBalancesOverview = Json::object();
    Json purchasingOverview = Json::object();
    Json marketplaceOverview = Json::object();
    std::vector<AlertRecord> alerts{};
    std::vector<RecommendationRecord> recommendations{};
    std::vector<ExchangeRateRecord> exchangeRates{};
    std::vector<BackupRunRecord> backups{};
    // Section name -> object of values.
    Json settings = Json::object();
    std::vector<SettingsDomainRecord> settingDomains{};
    std::optional<DateTime> cachedAt{};
    // The tenant the snapshot belongs to; a reader of another tenant treats the row as empty.
    std::string tenantCode{};

    // Marketplace overview, setting domains and the dashboard's figures other than its trend do
    // not count.
    bool isEmpty() const;
    // A section of `settings` when it is an object.
    const Json* section(const std::string& name) const;

    static TenantIntelligenceState fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const TenantIntelligenceState&) const = default;
};

// A whole number from a cached or answered number: truncated toward zero and held inside the range
// of 64-bit integers (not-a-number gives 0), so a huge or broken figure cannot overflow.
std::int64_t clampedWhole(double value);

// The records of a "data" list of an answer (null or another kind fails).
std::vector<AlertRecord> alertRecordsFrom(const Json& data);
std::vector<RecommendationRecord> recommendationRecordsFrom(const Json& data);
std::vector<ExchangeRateRecord> exchangeRateRecordsFrom(const Json& data);
std::vector<BackupRunRecord> backupRunRecordsFrom(const Json& data);
std::vector<SettingsDomainRecord> settingsDomainRecordsFrom(const Json& data);

}  // namespace nelvo
