/*
 * Subscribes to the desktop's notification signal over D-Bus and passes on the action keys that
 * are the application's own links. After listen() succeeds, the bus calls actionInvoked(), which
 * drops foreign keys and gives the receiver the trimmed link.
 */
#include "platform/notifications/desktop_notification_taps.h"

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#endif

namespace nelvo {

namespace {

bool isApplicationLink(const QString& text) {
    return text.trimmed().startsWith(QLatin1String("nelvo:"), Qt::CaseInsensitive);
}

}  // namespace

DesktopNotificationTaps::DesktopNotificationTaps(QObject* parent) : QObject(parent) {}

#ifdef Q_OS_LINUX
bool DesktopNotificationTaps::listen(QDBusConnection bus) {
    if (!bus.isConnected()) {
        return false;
    }
    // Any sender: the name's owner changes when the desktop's notification service restarts.
    return bus.connect(QString(), QStringLiteral("/org/freedesktop/Notifications"),
                       QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"), this,
                       SLOT(actionInvoked(uint, QString)));
}
#endif

void DesktopNotificationTaps::actionInvoked(uint notificationId, const QString& actionKey) {
    (void)notificationId;
    // Calling an empty std::function would throw, so taps before setOnTap() are dropped.
    if (onTap_ && isApplicationLink(actionKey)) {
        onTap_(actionKey.trimmed());
    }
}

}  // namespace nelvo
