#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/notifications/domain/notification_motion_settings.h"
#include "features/notifications/domain/notification_position.h"
#include "features/notifications/domain/notification_type.h"
#include "features/notifications/domain/ordered_map.h"

#include <QList>
#include <QRgb>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace nelvo {

struct NotificationUIPreferences;

// A list of 32-bit ARGB colours, alpha in the top byte.
using NotificationColors = QList<QRgb>;

// A named snapshot of a whole set of preferences.
struct NotificationUIProfile {
    QString name;
    std::shared_ptr<const NotificationUIPreferences> preferences;
    DateTime updatedAt;

    Json toJson() const;
    // Throws JsonDecodeError when "preferences" is not an object or does not decode.
    static NotificationUIProfile fromJson(const Json& json);
    NotificationUIProfile copyWith(const QString& newName) const;

    bool operator==(const NotificationUIProfile& other) const;
};

// The user's choices of which notifications show and how they look and move, with named profiles.
// Defaults as a new user has them. One JSON form is used on the device, at the service and in
// export files; the reader is tolerant of odd values and refuses only values of the wrong kind
// where a number, a list or an object is needed.
struct NotificationUIPreferences {
    NotificationUIPreferences();

    NotificationPosition desktopPosition = NotificationPosition::topRight;
    NotificationPosition mobilePosition = NotificationPosition::bottomCenter;
    double offsetX = 0;
    double offsetY = 0;
    // Distance of the card column from the window edges.
    double edgeMargin = 20;
    double titleSize = 16;
    double messageSize = 14;
    double actionSize = 13;
    QString theme = QStringLiteral("system");
    QString backgroundStyle = QStringLiteral("gradient");
    NotificationColors backgroundColors = defaultBackgroundColors();
    OrderedMap<NotificationColors> variantColors = defaultVariantColors();
    double blurIntensity = 12;
    double borderRadius = 16;
    double borderWidth = 1;
    double shadowIntensity = 0.22;
    double glowIntensity = 0.18;
    QString iconStyle = QStringLiteral("filled");
    double iconSize = 20;
    QString iconAnimation = QStringLiteral("scale");
    QString entryAnimation = QStringLiteral("slide");
    QString exitAnimation = QStringLiteral("fade");
    int animationDurationMs = 250;
    QString animationCurve = QStringLiteral("ease");
    int defaultDurationSeconds = 4;
    // Seconds per type name; 0 or less keeps the card until it is dismissed.
    OrderedMap<int> durationByType = {{QStringLiteral("success"), 4}, {QStringLiteral("error"), 6},
                                      {QStringLiteral("warning"), 5}, {QStringLiteral("info"), 4},
                                      {QStringLiteral("loading"), 0}, {QStringLiteral("custom"), 4}};
    bool stackNotifications = true;
    int maxStackCount = 4;  // used clamped to 1..8
    bool showIcon = true;
    bool showTimestamp = false;
    bool pauseOnHover = true;
    bool swipeToDismiss = true;
    bool hapticFeedback = true;
    bool showInQuietHours = true;
    int priorityThreshold = 0;  // used clamped to 0..3
    QStringList enabledTypes = {QStringLiteral("success"), QStringLiteral("error"),
                                QStringLiteral("warning"), QStringLiteral("info"),
                                QStringLiteral("loading"), QStringLiteral("custom")};
    bool respectSystemTextScale = false;
    bool respectReducedMotion = true;
    QString activeProfileName = QStringLiteral("default");
    OrderedMap<NotificationUIProfile> profiles;
    // The newer record wins between the device and the service; the epoch until first saved.
    DateTime updatedAt;

    bool operator==(const NotificationUIPreferences&) const = default;

    static NotificationColors defaultBackgroundColors();
    static OrderedMap<NotificationColors> defaultVariantColors();
    // Every default with no profiles: what the "default" profile holds.
    static const NotificationUIPreferences& defaultsSeed();

    Json toJson() const;
    // Throws JsonDecodeError naming the member that holds a value of the wrong kind.
    static NotificationUIPreferences fromJson(const Json& json);

    // The record stamped with the current time in UTC.
    NotificationUIPreferences touch(const Clock& clock = SystemClock::shared()) const;
    // Saves the current settings as a profile under the trimmed name ("profile" when blank) and
    // makes it the active one.
    NotificationUIPreferences upsertProfile(const QString& name,
                                            const Clock& clock = SystemClock::shared()) const;
    // "default" is never removed (the same record comes back).
    NotificationUIPreferences removeProfile(const QString& name,
                                            const Clock& clock = SystemClock::shared()) const;
    // The named profile's settings with this record's profiles; an unknown name gives this record.
    NotificationUIPreferences applyProfile(const QString& name,
                                           const Clock& clock = SystemClock::shared()) const;

    // The type is enabled and the priority reaches the threshold.
    bool isEnabledFor(NotificationType type, NotificationPriority priority) const;
    // Seconds a card of the type stays (durationByType, else the default).
    int durationFor(NotificationType type) const;
    int stackLimit() const;
    // The type's colours, else the background colours; never empty.
    NotificationColors resolveGradient(NotificationType type) const;
    NotificationMotionSettings motion() const;

private:
    struct SeedTag {};
    explicit NotificationUIPreferences(SeedTag);
};

// How long a card shows: the entry's own duration (none when under one whole second), else the
// type's seconds from the preferences (none when 0 or less). None keeps the card until dismissed.
std::optional<std::chrono::milliseconds> resolvedNotificationDuration(
    const std::optional<std::chrono::milliseconds>& entryDuration, NotificationType type,
    const NotificationUIPreferences& preferences);

}  // namespace nelvo
