#pragma once

#include "features/notifications/domain/notification_ui_preferences.h"

#include <functional>

namespace nelvo {

// How an editor reports a change: a function from the current record to the changed one, which
// the page applies to the stored record and saves.
using NotificationPreferencesChange = std::function<NotificationUIPreferences(NotificationUIPreferences)>;
using NotificationPreferencesPatch = std::function<void(NotificationPreferencesChange)>;

}  // namespace nelvo
