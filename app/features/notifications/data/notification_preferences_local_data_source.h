#pragma once

#include "core/session/app_session.h"
#include "features/notifications/domain/notification_ui_preferences.h"

#include <QString>

#include <memory>
#include <optional>

namespace nelvo {

class PreferencesStore;

// The device copy of a user's notification preferences, as the JSON text of the record under
// "nelvo_pos.notifications.<scope key>".
class NotificationPreferencesLocalDataSource {
public:
    explicit NotificationPreferencesLocalDataSource(std::shared_ptr<PreferencesStore> store);

    // The default record when nothing (or "") is stored. Stored text that is not a JSON object,
    // or nests deeper than a record can, throws std::runtime_error; a member of the wrong kind
    // throws JsonDecodeError.
    NotificationUIPreferences read(const QString& scopeKey) const;
    // Throws PreferencesWriteError when the store refuses it.
    void write(const QString& scopeKey, const NotificationUIPreferences& preferences) const;

    static QString prefsKey(const QString& scopeKey);

private:
    std::shared_ptr<PreferencesStore> store_;
};

}  // namespace nelvo
