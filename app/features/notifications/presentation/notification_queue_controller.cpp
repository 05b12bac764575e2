/*
 * Keeps the notifications on display as a list, oldest first, and signals when it changes. show,
 * dismiss and dismissAll work out a new list and hand it to publish, which stores and announces
 * it. Preferences are applied when a notification is shown.
 */
#include "features/notifications/presentation/notification_queue_controller.h"

#include <QUuid>

namespace nelvo {

NotificationQueueController::NotificationQueueController(QObject* parent)
    : NotificationQueueController([] { return QUuid::createUuid().toString(QUuid::WithoutBraces); },
                                  SystemClock::shared(), parent) {}

// Stores the clock's address, so the clock must outlive the queue.
NotificationQueueController::NotificationQueueController(IdGenerator ids, const Clock& clock, QObject* parent)
    : QObject(parent), ids_(std::move(ids)), clock_(&clock) {}

// Entries already queued stay as they are; a lower stack limit takes effect at the next show.
void NotificationQueueController::setPreferences(const NotificationUIPreferences& preferences) {
    preferences_ = preferences;
    emit preferencesChanged();
}

QString NotificationQueueController::show(const QString& title, const QString& message, NotificationType type,
                                          NotificationPriority priority, std::function<void()> onTap,
                                          std::optional<NotificationAction> action,
                                          std::optional<std::chrono::milliseconds> duration) {
    // An empty id tells the caller that the preferences suppressed the notification.
    if (!preferences_.isEnabledFor(type, priority)) {
        return {};
    }
    AppNotificationEntry entry;
    entry.id = ids_();
    entry.type = type;
    entry.title = title;
    entry.message = message;
    entry.createdAt = DateTime::now(*clock_);
    entry.motion = preferences_.motion();
    entry.action = std::move(action);
    entry.duration = duration;
    entry.onTap = std::move(onTap);
    // Copied now because the entry is moved into the list below.
    const QString id = entry.id;

    QList<AppNotificationEntry> next;
    if (preferences_.stackNotifications) {
        next = entries_;
        next.append(std::move(entry));
        const int limit = preferences_.stackLimit();
        if (next.size() > limit) {
            // Drops the oldest entries: with a limit of 3 and six in the list, mid(3) keeps the
            // last three.
            next = next.mid(next.size() - limit);
        }
    } else {
        next.append(std::move(entry));
    }
    publish(std::move(next));
    return id;
}

void NotificationQueueController::dismiss(const QString& id) {
    QList<AppNotificationEntry> next;
    for (const AppNotificationEntry& e : entries_) {
        if (e.id != id) {
            next.append(e);
        }
    }
    // An id that is no longer queued changes nothing and emits no signal.
    if (next.size() != entries_.size()) {
        publish(std::move(next));
    }
}

void NotificationQueueController::dismissAll() {
    if (!entries_.isEmpty()) {
        publish({});
    }
}

void NotificationQueueController::publish(QList<AppNotificationEntry> entries) {
    // Stored before the signal, since listeners read the list in their slots.
    entries_ = std::move(entries);
    emit entriesChanged();
}

}  // namespace nelvo
