#pragma once

#include "core/time/clock.h"
#include "features/notifications/domain/app_notification_entry.h"
#include "features/notifications/domain/notification_ui_preferences.h"

#include <QList>
#include <QObject>

#include <functional>

namespace nelvo {

// The list of visible in-app notifications, oldest first. Every change publishes a whole new list.
class NotificationQueueController final : public QObject {
    Q_OBJECT

public:
    using IdGenerator = std::function<QString()>;

    explicit NotificationQueueController(QObject* parent = nullptr);
    // Tests fix the ids and the clock.
    NotificationQueueController(IdGenerator ids, const Clock& clock, QObject* parent = nullptr);

    const QList<AppNotificationEntry>& entries() const { return entries_; }
    const NotificationUIPreferences& preferences() const { return preferences_; }
    void setPreferences(const NotificationUIPreferences& preferences);

    // Queues a notification when the preferences accept its type and priority; returns its new id,
    // or "" when it was refused (and nothing changed).
    QString show(const QString& title, const QString& message, NotificationType type,
                 NotificationPriority priority, std::function<void()> onTap = {},
                 std::optional<NotificationAction> action = std::nullopt,
                 std::optional<std::chrono::milliseconds> duration = std::nullopt);
    // Removes every entry with this id.
    void dismiss(const QString& id);
    void dismissAll();

signals:
    void entriesChanged();
    void preferencesChanged();

private:
    void publish(QList<AppNotificationEntry> entries);

    IdGenerator ids_;
    const Clock* clock_;
    NotificationUIPreferences preferences_;
    QList<AppNotificationEntry> entries_;
};

}  // namespace nelvo
