#pragma once

#include "features/notifications/domain/notification_type.h"

#include <QHash>
#include <QStringList>

#include <chrono>
#include <optional>

namespace nelvo {

// The user's choices of which notifications show and for how long: the part of the appearance
// preferences the queue and the host act on. Defaults as a new user has them.
struct NotificationUIPreferences {
    int defaultDurationSeconds = 4;
    // Seconds per type name; 0 or less keeps the card until it is dismissed.
    QHash<QString, int> durationByType = {{QStringLiteral("success"), 4}, {QStringLiteral("error"), 6},
                                          {QStringLiteral("warning"), 5}, {QStringLiteral("info"), 4},
                                          {QStringLiteral("loading"), 0}, {QStringLiteral("custom"), 4}};
    bool stackNotifications = true;
    int maxStackCount = 4;  // used clamped to 1..8
    bool pauseOnHover = true;
    int priorityThreshold = 0;  // used clamped to 0..3
    QStringList enabledTypes = {QStringLiteral("success"), QStringLiteral("error"),
                                QStringLiteral("warning"), QStringLiteral("info"),
                                QStringLiteral("loading"), QStringLiteral("custom")};
    // Distance of the card column from the window edges.
    double edgeMargin = 20;

    // The type is enabled and the priority reaches the threshold.
    bool isEnabledFor(NotificationType type, NotificationPriority priority) const;
    // Seconds a card of the type stays (durationByType, else the default).
    int durationFor(NotificationType type) const;
    int stackLimit() const;
};

// How long a card shows: the entry's own duration (none when under one whole second), else the
// type's seconds from the preferences (none when 0 or less). None keeps the card until dismissed.
std::optional<std::chrono::milliseconds> resolvedNotificationDuration(
    const std::optional<std::chrono::milliseconds>& entryDuration, NotificationType type,
    const NotificationUIPreferences& preferences);

}  // namespace nelvo
