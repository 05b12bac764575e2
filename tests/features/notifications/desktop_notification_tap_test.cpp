// A tap on one of the application's desktop notifications opens its page: the desktop's
// notification service reports it on the session bus, and the bridge navigates to the route.
#include "features/notifications/push_notification_service/firebase_notification_bridge.h"
#include "features/notifications/push_notification_service/local_notification_service.h"
#include "platform/notifications/desktop_notification_taps.h"

#include "eventually.h"
#include "run_task.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(DesktopNotificationTapsTest, OnlyTheApplicationsLinksAreReported) {
    DesktopNotificationTaps taps;
    QStringList payloads;
    taps.setOnTap([&](const QString& payload) { payloads << payload; });
    taps.actionInvoked(7, QStringLiteral("nelvo://inventory"));
    taps.actionInvoked(8, QStringLiteral("NELVO://pos?tab=cart"));
    // Keys of other programs' notifications.
    taps.actionInvoked(9, QStringLiteral("default"));
    taps.actionInvoked(10, QStringLiteral("https://example.org"));
    taps.actionInvoked(11, QString());
    EXPECT_EQ(payloads, (QStringList{"nelvo://inventory", "NELVO://pos?tab=cart"}));
}

// A session bus of the test's own, so the test touches no desktop.
class PrivateBus {
public:
    // Every way of failing, be it no daemon found, no start or no output within five seconds,
    // leaves the address empty, and the test reads that as a reason to skip.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        // With --nofork the daemon stays the very process that process_ holds, so the destructor
        // can end it. --print-address=1 sends the address to standard output, where it is read as
        // the first line.
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) {
            return;
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        process_.kill();
        // Waiting after the kill lets the process end before its QProcess is destroyed.
        process_.waitForFinished(5000);
    }
    const QString& address() const { return address_; }

private:
    QProcess process_;
    QString address_;
};

TEST(DesktopNotificationTapsTest, ATapOnTheBusOpensTheNotificationsPage) {
    PrivateBus bus;
    if (bus.address().isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon to start a bus with";
    }
    // The platform's service listens on the session bus; this test binary has used none before.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    // Qt connects the session bus on first use and keeps that connection, so the address has to be
    // in the environment before this call.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());

    FirebaseNotificationBridge bridge(LocalNotificationService::platform());
    QStringList went;
    bridge.attachRouter([&](const QString& location) { went << location; });
    // Listening starts here, so it must come before the first signal is sent.
    test::runTask(bridge.initialize(std::nullopt));
    ASSERT_TRUE(bridge.isLocalReady());

    // The desktop's notification service, on a connection of its own.
    QDBusConnection desktop = QDBusConnection::connectToBus(bus.address(), QStringLiteral("desktop"));
    ASSERT_TRUE(desktop.isConnected());
    auto invoked = [&](uint id, const QString& key) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        // The types matter as well as the values: an unsigned id followed by a string is the form
        // in which the signal is declared.
        signal << id << key;
        ASSERT_TRUE(desktop.send(signal));
    };
    // Signals from one connection arrive in order. Once the second has navigated, the first has
    // already been handled, so a single entry in went shows that "default" was ignored.
    invoked(3, QStringLiteral("default"));
    invoked(4, QStringLiteral("nelvo://Inventory"));
    EXPECT_EVENTUALLY_EQ(went, QStringList{"/inventory"});
    // Qt keeps a named connection until it is disconnected by name.
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
}

TEST(NotificationBridgeLifetimeTest, ATapAfterTheBridgeIsGoneReachesNothing) {
    // Stands in for a platform service that outlives the bridge and still holds its tap handler.
    struct KeepsTheHandler final : LocalNotificationService {
        void initialize(const LocalNotificationSettings&, std::function<void(QString)> onTap) override {
            tap = std::move(onTap);
        }
        std::function<void(QString)> tap;
    };
    auto local = std::make_shared<KeepsTheHandler>();
    int navigations = 0;
    {
        FirebaseNotificationBridge bridge(local);
        bridge.attachRouter([&](const QString&) { ++navigations; });
        test::runTask(bridge.initialize(std::nullopt));
        local->tap(QStringLiteral("nelvo://pos"));
    }
    // The handler itself is still there, so the next call really runs it after the bridge is
    // destroyed. The count must stay at the 1 from the tap made inside the block.
    ASSERT_TRUE(local->tap);
    local->tap(QStringLiteral("nelvo://pos"));
    EXPECT_EQ(navigations, 1);
}

}  // namespace
}  // namespace nelvo
