#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QDBusConnection;

namespace nelvo {

// Reports taps on the desktop's notifications. On Linux the freedesktop notification service
// tells every listener of the session bus which action of which notification the user chose
// (ActionInvoked); the application's notifications carry their link ("nelvo://...") as the key of
// their action, so a tap hands that link on as the payload, while the keys of other programs'
// notifications are not the application's links and are ignored. Elsewhere it reports nothing.
class DesktopNotificationTaps final : public QObject {
    Q_OBJECT

public:
    using OnTap = std::function<void(const QString& payload)>;

    explicit DesktopNotificationTaps(QObject* parent = nullptr);

    // Replaces the receiver of the taps.
    void setOnTap(OnTap onTap) { onTap_ = std::move(onTap); }

#ifdef Q_OS_LINUX
    // Starts listening on `bus` (the session bus in the application); false when the bus is not
    // connected, which leaves the desktop's taps unreported.
    bool listen(QDBusConnection bus);
#endif

public slots:
    // One action chosen on a notification: the payload is the action's key when it is one of the
    // application's links.
    void actionInvoked(uint notificationId, const QString& actionKey);

private:
    OnTap onTap_;
};

}  // namespace nelvo
