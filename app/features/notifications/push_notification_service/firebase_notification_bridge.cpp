/*
 * Connects taps on desktop notifications to the application's navigation. Set-up runs once:
 * initialize hands the local service a tap callback and then prepares the channels. The payload of
 * a tap goes through resolveFirebaseNotificationRoute, and the resulting route goes to the
 * attached router. Standard exceptions from the local set-up or from a tap are logged here and go
 * no further. Once set-up has run, session calls only replace the kept session.
 */
#include "features/notifications/push_notification_service/firebase_notification_bridge.h"

#include "core/logging/nelvo_logger.h"
#include "features/notifications/push_notification_service/local_notification_service.h"
#include "features/notifications/push_notification_service/utils/deep_link_parser.h"
#include "features/notifications/push_notification_service/utils/notification_channel_manager.h"

#include <QSet>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger log("FirebaseNotificationBridge");
    return log;
}

// An entry is also the route's path without the slash, so a host added here must name a location
// the router knows.
const QSet<QString>& knownHosts() {
    static const QSet<QString> hosts{"dashboard",
                                     "pos",
                                     "inventory",
                                     "products",
                                     "customers",
                                     "invoices",
                                     "suppliers",
                                     "purchases",
                                     "transfers",
                                     "market",
                                     "reports",
                                     "exchange-rates",
                                     "alerts",
                                     "sync",
                                     "printing",
                                     "settings",
                                     "notification-preferences"};
    return hosts;
}

// The fixed identity the notification platform knows the application by, the same on every start.
const LocalNotificationSettings& windowsSettings() {
    static const LocalNotificationSettings settings{QStringLiteral("Nelvo POS"),
                                                    QStringLiteral("com.nelvo.pos.desktop"),
                                                    QStringLiteral("6f1c3a52-8e0b-4d7e-9a41-2c5b7e9d0f13")};
    return settings;
}

}  // namespace

const Provider<std::shared_ptr<LocalNotificationService>> localNotificationServiceProvider{
    "localNotificationServiceProvider", [](Ref&) { return LocalNotificationService::platform(); }};

// The service comes from the other provider, so replacing that one also changes what the bridge
// uses.
const Provider<std::shared_ptr<FirebaseNotificationBridge>> firebaseNotificationBridgeProvider{
    "firebaseNotificationBridgeProvider", [](Ref& ref) {
        return std::make_shared<FirebaseNotificationBridge>(ref.read(localNotificationServiceProvider));
    }};

std::optional<QString> resolveFirebaseNotificationRoute(const std::optional<QString>& payload) {
    if (!payload || payload->isEmpty()) {
        return std::nullopt;
    }
    const OrderedMap<QString> link = DeepLinkParser::parse(*payload);
    if (link.value(QStringLiteral("scheme")) != QLatin1String("nelvo")) {
        return std::nullopt;
    }
    const QString host = link.value(QStringLiteral("host")).trimmed();
    if (host.isEmpty()) {
        return std::nullopt;
    }
    // Only the scheme and host decide the route, so nothing else in the link is carried over. An
    // unlisted host such as "refunds" opens /alerts.
    return knownHosts().contains(host) ? QStringLiteral("/") + host : QStringLiteral("/alerts");
}

FirebaseNotificationBridge::FirebaseNotificationBridge(
    std::shared_ptr<LocalNotificationService> localNotifications)
    : localNotifications_(std::move(localNotifications)) {}

QCoro::Task<void> FirebaseNotificationBridge::initialize(std::optional<AppSession> session) {
    // Stored before the check, so a repeated call still updates the session.
    session_ = std::move(session);
    if (initialized_) {
        co_return;
    }
    auto running = initializeInternal();
    co_await std::move(running);
}

QCoro::Task<void> FirebaseNotificationBridge::initializeInternal() {
    // Set before anything else, so a second call while this one runs returns at once.
    initialized_ = true;
    // A standard exception in here is logged and not passed on, so initialized_ means that set-up
    // was attempted; localReady_ tells whether it worked.
    initializeLocalNotifications();
    logger().info("push.unsupported_platform", Json{{"platform", "windows"}});
    co_return;
}

void FirebaseNotificationBridge::initializeLocalNotifications() {
    if (localReady_) {
        return;
    }
    try {
        // The service outlives the bridge (a reset of the locked database makes a new one): a tap
        // after this bridge is gone reaches nothing.
        localNotifications_->initialize(
            windowsSettings(), [this, alive = std::weak_ptr<void>(alive_)](const QString& payload) {
                // The captured this dangles once alive has expired, so the test must come before
                // any member is used.
                if (alive.expired()) {
                    return;
                }
                // A payload that is not a URI makes openActionUrl throw; caught here, the
                // exception does not travel into the code that delivered the tap.
                try {
                    openActionUrl(payload);
                } catch (const std::exception& e) {
                    logger().warning("push.open_action_failed", Json{{"platform", "windows"}}, e.what());
                }
            });
        NotificationChannelManager::ensureDefaultChannels(*localNotifications_);
        // Reached only when both the service and its channels were set up without an exception.
        localReady_ = true;
    } catch (const std::exception& e) {
        logger().warning("push.local_notifications_unavailable", Json{{"platform", "windows"}}, e.what());
    }
}

QCoro::Task<void> FirebaseNotificationBridge::syncSession(std::optional<AppSession> next,
                                                          std::optional<AppSession> previous) {
    // A session change that comes before start-up does the start-up itself, with the new session.
    if (!initialized_) {
        auto initializing = initialize(std::move(next));
        co_await std::move(initializing);
        co_return;
    }
    // Registering a push token has nothing to do on the desktop; only the session is kept.
    (void)previous;
    session_ = std::move(next);
}

void FirebaseNotificationBridge::openActionUrl(const std::optional<QString>& payload) const {
    const std::optional<QString> route = resolveFirebaseNotificationRoute(payload);
    // A tap that comes before attachRouter is dropped, not kept for later.
    if (route && router_) {
        router_(*route);
    }
}

QCoro::Task<void> FirebaseNotificationBridge::dispose() {
    // Makes this a coroutine that completes without doing work; the tap callback is cut off by the
    // bridge's destruction, not here.
    co_return;
}

}  // namespace nelvo
