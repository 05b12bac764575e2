/*
 * Converts the tenant snapshot between JSON and its records, for the service's answers and for the
 * cached row alike. Each fromApi reads the keys that the matching writer produces, so a stored row
 * passes through the same decoders as a fresh answer, and a key renamed on one side alone loses
 * its value on the next cache read. TenantIntelligenceState::fromJson and toJson put the parts
 * together, while the functions at the end decode bare lists by the stricter rule for answers.
 * Numbers, lists and maps of a wrong kind throw out of the whole decode rather than being skipped.
 */
#include "features/intelligence/domain/models/intelligence_models.h"

#include "core/json/json_api_read.h"
#include "core/json/json_api_rules.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nelvo {
namespace {

using json_api::date;
using json_api::optionalText;
using json_api::text;
using json_api::strict::number;
using json_api::strict::objectMember;

// Reads a count without going through double when the JSON holds an integer, so values above 2^53
// stay exact. A missing member gives 0, a fraction is truncated (12.9 gives 12), and anything that
// is not a number fails inside number().
std::int64_t whole(const Json& object, const char* key) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return 0;
    }
    if (value->is_number_integer()) {
        // An unsigned value also counts as an integer, and one above the signed range would turn
        // negative if converted directly. It is held at the maximum instead: 18446744073709551615
        // gives 9223372036854775807.
        return value->is_number_unsigned() ? std::int64_t(std::min<std::uint64_t>(
                                                 value->get<std::uint64_t>(),
                                                 std::uint64_t(std::numeric_limits<std::int64_t>::max())))
                                           : value->get<std::int64_t>();
    }
    return clampedWhole(number(object, key));
}

// A missing time is written as null, so the key is in the stored row either way.
Json dateJson(const std::optional<DateTime>& value) {
    return value ? Json(value->toIso8601String()) : Json();
}

// A missing text becomes null and an empty one stays "", which keeps the two apart in the row.
Json optionalJson(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json();
}

// The records of a list member; elements that are not objects are left out.
template <class R>
std::vector<R> records(const Json& object, const char* key) {
    return json_api::strict::recordList(object, key, R::fromApi);
}

// A list answer's "data", read by the rule of every list the service answers: null or anything
// but a list fails, and items that are not objects are left out.
template <class R>
std::vector<R> recordsOfData(const Json& data, const char* path) {
    // The bare list is wrapped in an object again because decodeListAnswer looks for a "data"
    // member. Unlike records(), this fails on null instead of reading it as an empty list.
    return decodeListAnswer(Json{{"data", data}}, path, [](const Json& item) { return R::fromApi(item); });
}

template <class R>
Json recordsJson(const std::vector<R>& items) {
    // Started as an array so that no items are written as [] and not as null.
    Json list = Json::array();
    for (const R& item : items) {
        list.push_back(item.toJson());
    }
    return list;
}

// The caller names the two number keys because the record does not know which list it came from.
// They must be a pair that NamedValueRecord::fromApi looks for, or the figures read back as 0.
Json namedValues(const std::vector<NamedValueRecord>& items, const char* firstKey, const char* secondKey) {
    Json list = Json::array();
    for (const NamedValueRecord& item : items) {
        list.push_back({{"name", item.name}, {firstKey, item.first}, {secondKey, item.second}});
    }
    return list;
}

}  // namespace

std::int64_t clampedWhole(double value) {
    // Tested first because every comparison with not-a-number is false, so it would pass both
    // limits and reach the cast, whose result is then undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is the first double past the range; the largest double below it fits.
    constexpr double limit = 9223372036854775807.0;
    // Equality has to be caught too, as 2^63 itself does not fit. For example, 1e19 gives the
    // maximum.
    if (value >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // -2^63 does fit and equals the minimum, so including it here changes nothing for that value.
    if (value <= -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // Only values inside the range get here, which is what makes the cast defined: -2.7 gives -2.
    return std::int64_t(std::trunc(value));
}

TenantTrendPoint TenantTrendPoint::fromApi(const Json& json) {
    return {text(json, "label"), number(json, "value")};
}

// The keys present decide which list the item belongs to, separately for each number. {"name":
// "A", "sales_total": 500, "sale_count": 4} has neither "quantity" nor "revenue", so first is 500
// and second is 4. An item with a quantity but no revenue takes its second number from
// "sale_count", or 0 when that is missing as well.
NamedValueRecord NamedValueRecord::fromApi(const Json& json) {
    NamedValueRecord record;
    record.name = text(json, "name");
    record.first =
        presentJsonMember(json, "quantity") ? number(json, "quantity") : number(json, "sales_total");
    record.second = presentJsonMember(json, "revenue") ? number(json, "revenue") : number(json, "sale_count");
    return record;
}

TenantDashboardSummary TenantDashboardSummary::fromApi(const Json& json) {
    TenantDashboardSummary summary;
    // Without "periods" this is an empty object, and the three sales figures become 0.
    const Json periods = objectMember(json, "periods");
    summary.todaySales = number(periods, "today_sales");
    summary.weekSales = number(periods, "week_sales");
    summary.monthSales = number(periods, "month_sales");
    // Counts go through whole() and money through number(), so a count sent as 3.0 is accepted as
    // 3.
    summary.invoiceCount = whole(json, "invoice_count");
    summary.lowStockCount = whole(json, "low_stock_count");
    summary.criticalStockCount = whole(json, "critical_stock_count");
    summary.pendingCustomerDebt = number(json, "pending_customer_debt");
    summary.purchaseTotal = number(json, "purchase_total");
    summary.salesTrend = records<TenantTrendPoint>(json, "sales_trend");
    summary.topProducts = records<NamedValueRecord>(json, "top_products");
    summary.branchPerformance = records<NamedValueRecord>(json, "branch_performance");
    summary.marketplaceSummary = objectMember(json, "marketplace_summary");
    return summary;
}

// Trend points and named values have no writer of their own, so their objects are built here. The
// two named lists share a record type and differ only in the keys passed along, which lets fromApi
// put each number back into the same field.
Json TenantDashboardSummary::toJson() const {
    Json trend = Json::array();
    for (const TenantTrendPoint& point : salesTrend) {
        trend.push_back({{"label", point.label}, {"value", point.value}});
    }
    return {
        {"periods", {{"today_sales", todaySales}, {"week_sales", weekSales}, {"month_sales", monthSales}}},
        {"invoice_count", invoiceCount},
        {"low_stock_count", lowStockCount},
        {"critical_stock_count", criticalStockCount},
        {"pending_customer_debt", pendingCustomerDebt},
        {"purchase_total", purchaseTotal},
        {"sales_trend", trend},
        {"top_products", namedValues(topProducts, "quantity", "revenue")},
        {"branch_performance", namedValues(branchPerformance, "sales_total", "sale_count")},
        {"marketplace_summary", marketplaceSummary}};
}

// The values fill the members by position, so their order must follow the declaration. Swapping
// two texts would still compile and only mix up the fields. The fallbacks "info" and "active"
// repeat the member defaults, so a decoded record and a default one agree; change them together.
AlertRecord AlertRecord::fromApi(const Json& json) {
    return {text(json, "id"),
            text(json, "title"),
            text(json, "message"),
            text(json, "category"),
            text(json, "severity", "info"),
            text(json, "status", "active"),
            json_api::flagDefaultOff(json, "is_read"),
            optionalText(json, "action_url"),
            date(json, "last_detected_at")};
}

Json AlertRecord::toJson() const {
    return {{"id", id},
            {"title", title},
            {"message", message},
            {"category", category},
            {"severity", severity},
            {"status", status},
            {"is_read", isRead},
            {"action_url", optionalJson(actionUrl)},
            {"last_detected_at", dateJson(lastDetectedAt)}};
}

// Filled by position as well. "normal" and "active" have to match the member defaults in the
// header.
RecommendationRecord RecommendationRecord::fromApi(const Json& json) {
    return {text(json, "id"),
            text(json, "title"),
            text(json, "summary"),
            text(json, "category"),
            text(json, "priority", "normal"),
            text(json, "status", "active"),
            optionalText(json, "rationale"),
            optionalText(json, "action_url")};
}

Json RecommendationRecord::toJson() const {
    return {{"id", id},
            {"title", title},
            {"summary", summary},
            {"category", category},
            {"priority", priority},
            {"status", status},
            {"rationale", optionalJson(rationale)},
            {"action_url", optionalJson(actionUrl)}};
}

// A missing rate becomes 0 and the record is still kept, so code that divides by the rate has to
// check it first. Each currency falls back on its own: an item naming only a quote currency gets
// "SDG" as its base.
ExchangeRateRecord ExchangeRateRecord::fromApi(const Json& json) {
    return {text(json, "id"),
            text(json, "base_currency", "SDG"),
            text(json, "quote_currency", "USD"),
            number(json, "rate"),
            json_api::flagDefaultOff(json, "is_default"),
            date(json, "effective_at"),
            optionalText(json, "source")};
}

Json ExchangeRateRecord::toJson() const {
    return {{"id", id},
            {"base_currency", baseCurrency},
            {"quote_currency", quoteCurrency},
            {"rate", rate},
            {"is_default", isDefault},
            {"effective_at", dateJson(effectiveAt)},
            {"source", optionalJson(source)}};
}

BackupRunRecord BackupRunRecord::fromApi(const Json& json) {
    BackupRunRecord record{text(json, "id"),
                           text(json, "backup_type", "full"),
                           text(json, "status", "completed"),
                           optionalText(json, "reference_name"),
                           date(json, "completed_at"),
                           std::nullopt};
    // whole() gives 0 for a missing member, so presence is tested first. That keeps an unknown
    // size (no value) apart from a backup of 0 bytes.
    if (presentJsonMember(json, "size_bytes")) {
        record.sizeBytes = whole(json, "size_bytes");
    }
    return record;
}

Json BackupRunRecord::toJson() const {
    return {{"id", id},
            {"backup_type", backupType},
            {"status", status},
            {"reference_name", optionalJson(referenceName)},
            {"completed_at", dateJson(completedAt)},
            {"size_bytes", sizeBytes ? Json(*sizeBytes) : Json()}};
}

SettingsDomainRecord SettingsDomainRecord::fromApi(const Json& json) {
    return {text(json, "code"), text(json, "label")};
}

Json SettingsDomainRecord::toJson() const {
    return {{"code", code}, {"label", label}};
}

// IntelligenceRepository::refresh uses this to choose between serving the cache and passing the
// error on, so a part added here changes when a failed refresh is reported. A snapshot with
// today's sales of 100 but no trend and no lists is empty, while one with the settings {"general":
// {}} is not, since a section counts even without values.
bool TenantIntelligenceState::isEmpty() const {
    return alerts.empty() && recommendations.empty() && exchangeRates.empty() && backups.empty() &&
           salesOverview.empty() && inventoryOverview.empty() && customerBalancesOverview.empty() &&
           purchasingOverview.empty() && settings.empty() && dashboard.salesTrend.empty();
}

// The pointer leads into `settings`: it is valid only while this state lives and its settings are
// not changed. Null covers settings that are no object, an unknown name and a section that is no
// object, so callers need one check.
const Json* TenantIntelligenceState::section(const std::string& name) const {
    if (!settings.is_object()) {
        return nullptr;
    }
    const auto found = settings.find(name);
    return found != settings.end() && found->is_object() ? &*found : nullptr;
}

TenantIntelligenceState TenantIntelligenceState::fromJson(const Json& json) {
    TenantIntelligenceState state;
    // A row without a dashboard decodes from an empty object, which gives zero figures and empty
    // lists.
    state.dashboard = TenantDashboardSummary::fromApi(objectMember(json, "dashboard"));
    state.salesOverview = objectMember(json, "sales_overview");
    state.inventoryOverview = objectMember(json, "inventory_overview");
    state.customerBalancesOverview = objectMember(json, "customer_balances_overview");
    state.purchasingOverview = objectMember(json, "purchasing_overview");
    state.marketplaceOverview = objectMember(json, "marketplace_overview");
    state.alerts = records<AlertRecord>(json, "alerts");
    state.recommendations = records<RecommendationRecord>(json, "recommendations");
    state.exchangeRates = records<ExchangeRateRecord>(json, "exchange_rates");
    state.backups = records<BackupRunRecord>(json, "backups");
    state.settings = objectMember(json, "settings");
    state.settingDomains = records<SettingsDomainRecord>(json, "setting_domains");
    state.cachedAt = date(json, "cached_at");
    state.tenantCode = text(json, "tenant_code");
    return state;
}

// The overviews, settings and marketplace data are already JSON and are written as they stand; the
// records go through their own writers. A new field needs a line here and one in fromJson,
// otherwise it is lost when the snapshot is cached.
Json TenantIntelligenceState::toJson() const {
    return {{"dashboard", dashboard.toJson()},
            {"sales_overview", salesOverview},
            {"inventory_overview", inventoryOverview},
            {"customer_balances_overview", customerBalancesOverview},
            {"purchasing_overview", purchasingOverview},
            {"marketplace_overview", marketplaceOverview},
            {"alerts", recordsJson(alerts)},
            {"recommendations", recordsJson(recommendations)},
            {"exchange_rates", recordsJson(exchangeRates)},
            {"backups", recordsJson(backups)},
            {"settings", settings},
            {"setting_domains", recordsJson(settingDomains)},
            {"cached_at", dateJson(cachedAt)},
            {"tenant_code", tenantCode}};
}

// Takes the list itself, not the answer around it. [{"id": "a1"}, 5] gives one alert, as the 5 is
// not an object.
std::vector<AlertRecord> alertRecordsFrom(const Json& data) {
    return recordsOfData<AlertRecord>(data, "alerts");
}
std::vector<RecommendationRecord> recommendationRecordsFrom(const Json& data) {
    return recordsOfData<RecommendationRecord>(data, "recommendations");
}
std::vector<ExchangeRateRecord> exchangeRateRecordsFrom(const Json& data) {
    // Spelled like the service's path, with a hyphen; the key in the cached row is
    // "exchange_rates".
    return recordsOfData<ExchangeRateRecord>(data, "exchange-rates");
}
std::vector<BackupRunRecord> backupRunRecordsFrom(const Json& data) {
    return recordsOfData<BackupRunRecord>(data, "backups");
}
// Reads the "domains" member inside the settings answer, so this list has no path of its own. The
// remote source calls it only when that member is present, and a wrong kind there fails the whole
// fetch, not just the domains.
std::vector<SettingsDomainRecord> settingsDomainRecordsFrom(const Json& data) {
    return recordsOfData<SettingsDomainRecord>(data, "settings/advanced.domains");
}

}  // namespace nelvo
