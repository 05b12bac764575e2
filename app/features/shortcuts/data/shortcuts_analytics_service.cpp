/*
 * Keeps usage counts as one JSON object per user key in the preferences store. increment loads the
 * whole map through read, raises one count and writes everything back, so a failed read ends it
 * before the stored text is touched. Nothing is cached between calls.
 */
#include "features/shortcuts/data/shortcuts_analytics_service.h"

#include "core/json/json.h"
#include "core/json/json_depth.h"
#include "core/session/user_preference_key.h"
#include "features/shortcuts/domain/shortcuts_json_depth.h"
#include "platform/preferences_store.h"

#include <cmath>
#include <stdexcept>

namespace nelvo {

ShortcutsAnalyticsService::ShortcutsAnalyticsService(std::shared_ptr<PreferencesStore> store)
    : store_(std::move(store)) {}

QString ShortcutsAnalyticsService::prefsKey(const std::optional<AppSession>& session) {
    return QString::fromLatin1(kKeyPrefix) + userPreferenceKey(session);
}

std::map<std::string, std::int64_t> ShortcutsAnalyticsService::read(
    const std::optional<AppSession>& session) const {
    std::map<std::string, std::int64_t> counts;
    const std::optional<QString> text = store_->getString(prefsKey(session));
    // No stored text means no action has been counted yet, which is not an error.
    if (!text || text->isEmpty()) {
        return counts;
    }
    const std::optional<Json> json = tryParseJsonWithin(text->toStdString(), kShortcutsJsonMaxDepth);
    if (!json || !json->is_object()) {
        throw std::runtime_error("shortcut usage counts are not a JSON object");
    }
    for (const auto& [actionId, value] : json->items()) {
        if (value.is_null()) {
            counts[actionId] = 0;
        } else if (value.is_number_integer()) {
            counts[actionId] = value.get<std::int64_t>();
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::abs(value.get<double>()) < 9.2e18) {
            // The limit keeps the value inside int64, which ends near 9.223e18; converting a
            // larger double would be undefined behaviour. A stored 3.7 is read as 3.
            counts[actionId] = static_cast<std::int64_t>(std::trunc(value.get<double>()));
        } else {
            // One bad entry, such as a string or a boolean, fails the whole read, so no partial
            // map can be written back.
            throw std::runtime_error("shortcut usage count of " + actionId + " is not a number");
        }
    }
    return counts;
}

void ShortcutsAnalyticsService::increment(const std::optional<AppSession>& session,
                                          const std::string& actionId) const {
    std::map<std::string, std::int64_t> counts = read(session);
    // An action with no entry starts from 0, so its first use stores 1.
    ++counts[actionId];
    Json json = Json::object();
    for (const auto& [id, count] : counts) {
        json[id] = count;
    }
    store_->setString(prefsKey(session), QString::fromStdString(json.dump()));
}

}  // namespace nelvo
