/*
 * Stores and loads a user's shortcut preferences as JSON text. read gives default preferences when
 * nothing is stored, but logs and rethrows when the text cannot be used, so callers must be ready
 * for an exception.
 */
#include "features/shortcuts/data/shortcuts_local_data_source.h"

#include "core/json/json_depth.h"
#include "core/logging/nelvo_logger.h"
#include "features/shortcuts/domain/shortcuts_json_depth.h"
#include "platform/preferences_store.h"

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    // Built on the first call and kept for the rest of the run.
    static const NelvoLogger log("ShortcutsRepository");
    return log;
}

}  // namespace

ShortcutsLocalDataSource::ShortcutsLocalDataSource(std::shared_ptr<PreferencesStore> store)
    : store_(std::move(store)) {}

UserShortcutsPreferences ShortcutsLocalDataSource::read(const QString& userKey) const {
    const std::optional<QString> text = store_->getString(storageKey(userKey));
    if (!text || text->isEmpty()) {
        return {};
    }
    const std::optional<Json> json = tryParseJsonWithin(text->toStdString(), kShortcutsJsonMaxDepth);
    try {
        if (!json) {
            // Thrown inside the try so that text that does not parse takes the same logged path as
            // JSON that fromJson rejects.
            throw std::runtime_error("the stored text is not JSON");
        }
        return UserShortcutsPreferences::fromJson(*json);
    } catch (const std::exception& e) {
        // The load fails rather than start from the defaults: saving those would overwrite the
        // user's own bindings on this device and on the service.
        logger().warning("shortcuts.local_preferences_unreadable", Json{{"user_key", userKey.toStdString()}},
                         errorText(e));
        throw;
    }
}

void ShortcutsLocalDataSource::write(const QString& userKey, const UserShortcutsPreferences& prefs) const {
    // Replaces the whole record; nothing is merged with the text stored before.
    store_->setString(storageKey(userKey), QString::fromStdString(prefs.toJson().dump()));
}

}  // namespace nelvo
