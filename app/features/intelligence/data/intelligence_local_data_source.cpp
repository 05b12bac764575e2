/*
 * Keeps the tenant intelligence state as JSON in one row of the feature cache table. The same key
 * serves every tenant, so the tenant code inside the payload decides whether a row counts, and a
 * row of another tenant reads as an empty state. Reads and writes go through the database's own
 * tasks, and a settings merge reads, changes and writes back in a single write callback.
 */
#include "features/intelligence/data/intelligence_local_data_source.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"
#include "database/core/app_database.h"

namespace nelvo {
namespace {

// A missing row, an empty payload and another tenant's row all give a default state. Text that is
// not a JSON object throws instead, so a damaged row is not mistaken for an empty cache.
TenantIntelligenceState decodeRow(const std::optional<db::FeatureCacheEntry>& row,
                                  const std::string& tenantCode) {
    if (!row || row->payloadJson.empty()) {
        return {};
    }
    const std::optional<Json> payload = tryParseJson(row->payloadJson);
    if (!payload || !payload->is_object()) {
        throw JsonDecodeError(kTenantIntelligenceCacheKey, "must be a JSON object");
    }
    TenantIntelligenceState state = TenantIntelligenceState::fromJson(*payload);
    if (state.tenantCode != tenantCode) {
        return {};
    }
    return state;
}

void writeRow(AppDatabase& database, SqlConnection& connection, const TenantIntelligenceState& snapshot) {
    database.featureCacheEntries().upsert(
        connection, db::FeatureCacheEntriesCompanion{.key = std::string(kTenantIntelligenceCacheKey),
                                                     .payloadJson = storedJsonText(snapshot.toJson()),
                                                     .updatedAt = DateTime::now()});
}

}  // namespace

// Lays `values` over one settings section and leaves the other sections alone. A null removes its
// key: {"a":1,"b":2} merged with {"a":null,"c":3} gives {"b":2,"c":3}. Settings or a section that
// are not objects count as empty.
TenantIntelligenceState mergeSettingsSection(TenantIntelligenceState snapshot, const std::string& section,
                                             const Json& values) {
    Json settings = snapshot.settings.is_object() ? snapshot.settings : Json::object();
    const auto found = settings.find(section);
    Json merged = found != settings.end() && found->is_object() ? *found : Json::object();
    if (values.is_object()) {
        for (const auto& [key, value] : values.items()) {
            if (value.is_null()) {
                merged.erase(key);
            } else {
                merged[key] = value;
            }
        }
    }
    // A section left without keys is removed rather than stored as an empty object.
    if (merged.empty()) {
        settings.erase(section);
    } else {
        settings[section] = std::move(merged);
    }
    snapshot.settings = std::move(settings);
    snapshot.cachedAt = DateTime::now();
    return snapshot;
}

IntelligenceLocalDataSource::IntelligenceLocalDataSource(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

QCoro::Task<TenantIntelligenceState> IntelligenceLocalDataSource::readSnapshot(
    CurrentTenantCode currentTenant) {
    auto database = database_;
    QCoro::Task<std::optional<db::FeatureCacheEntry>> reading = database->read([database](SqlConnection& c) {
        return database->featureCacheEntries().findByKey(c, kTenantIntelligenceCacheKey);
    });
    const auto row = co_await std::move(reading);
    // Returns early so that the tenant is asked for only when there is a payload to compare it
    // with.
    if (!row || row->payloadJson.empty()) {
        co_return TenantIntelligenceState{};
    }
    QCoro::Task<std::string> asking = currentTenant();
    const std::string tenantCode = co_await std::move(asking);
    co_return decodeRow(row, tenantCode);
}

// Replaces the stored row whole, whichever tenant it belonged to.
QCoro::Task<void> IntelligenceLocalDataSource::writeSnapshot(TenantIntelligenceState snapshot) {
    auto database = database_;
    QCoro::Task<void> writing = database->serializedWrite(
        [database, snapshot = std::move(snapshot)](SqlConnection& c) { writeRow(*database, c, snapshot); });
    co_await std::move(writing);
}

QCoro::Task<TenantIntelligenceState> IntelligenceLocalDataSource::mergeSettingsSection(std::string tenantCode,
                                                                                       std::string section,
                                                                                       Json values) {
    auto database = database_;
    // Nothing is awaited between reading the row and writing it, so the merge works on the state
    // it replaces. A row that fails to decode throws before anything is written.
    QCoro::Task<TenantIntelligenceState> writing =
        database->serializedWrite([database, tenantCode = std::move(tenantCode), section = std::move(section),
                                   values = std::move(values)](SqlConnection& c) {
            TenantIntelligenceState cached = decodeRow(
                database->featureCacheEntries().findByKey(c, kTenantIntelligenceCacheKey), tenantCode);
            // A row of another tenant read as empty: the merged row now belongs to this one.
            cached.tenantCode = tenantCode;
            // The qualifier is needed because the member function of the same name hides the free
            // one here.
            TenantIntelligenceState merged = nelvo::mergeSettingsSection(std::move(cached), section, values);
            writeRow(*database, c, merged);
            return merged;
        });
    co_return co_await std::move(writing);
}

}  // namespace nelvo
