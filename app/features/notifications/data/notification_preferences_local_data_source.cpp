/*
 * Keeps one JSON text per scope key in the preferences store. Reading and writing both build their
 * key with prefsKey, so a record is found again only under the scope it was saved with.
 */
#include "features/notifications/data/notification_preferences_local_data_source.h"

#include "core/json/json_depth.h"
#include "core/json/json_text.h"
#include "features/notifications/domain/notification_preferences_json_depth.h"
#include "platform/preferences_store.h"

#include <stdexcept>

namespace nelvo {

NotificationPreferencesLocalDataSource::NotificationPreferencesLocalDataSource(
    std::shared_ptr<PreferencesStore> store)
    : store_(std::move(store)) {}

// Changing the prefix would orphan the records already stored, and read would then return defaults
// for them.
QString NotificationPreferencesLocalDataSource::prefsKey(const QString& scopeKey) {
    return QStringLiteral("nelvo_pos.notifications.") + scopeKey;
}

NotificationUIPreferences NotificationPreferencesLocalDataSource::read(const QString& scopeKey) const {
    const std::optional<QString> stored = store_->getString(prefsKey(scopeKey));
    if (!stored || stored->isEmpty()) {
        return {};
    }
    // Parsing gives no value for malformed or too deeply nested text. Text such as "[]" parses but
    // is no object, so it reaches the same throw.
    const std::optional<Json> json =
        tryParseJsonWithin(stored->toStdString(), kNotificationPreferencesMaxDepth);
    if (!json || !json->is_object()) {
        throw std::runtime_error("The stored notification preferences are not a JSON object.");
    }
    return NotificationUIPreferences::fromJson(*json);
}

void NotificationPreferencesLocalDataSource::write(const QString& scopeKey,
                                                   const NotificationUIPreferences& preferences) const {
    store_->setString(prefsKey(scopeKey), QString::fromStdString(storedJsonText(preferences.toJson())));
}

}  // namespace nelvo
