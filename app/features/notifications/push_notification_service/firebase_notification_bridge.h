#pragma once

#include "core/session/app_session.h"
#include "core/state/provider.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

class LocalNotificationService;

// The route a tapped local notification's payload opens: "nelvo://<host>" with a known host gives
// "/<host>", any other host "/alerts"; an empty payload, another scheme or no host give none.
// Text that is not a URI throws std::invalid_argument.
std::optional<QString> resolveFirebaseNotificationRoute(const std::optional<QString>& payload);

// The bridge to the operating system's notifications: prepares the local notification service
// once at start, follows session changes (there is no push messaging on the desktop) and opens
// the route of a tapped notification. A failed set-up is logged and not tried again.
class FirebaseNotificationBridge {
public:
    using Navigate = std::function<void(const QString& location)>;

    explicit FirebaseNotificationBridge(std::shared_ptr<LocalNotificationService> localNotifications);

    // Replaces the location, like the router's go; absent until the root application attaches it.
    void attachRouter(Navigate navigate) { router_ = std::move(navigate); }

    QCoro::Task<void> initialize(std::optional<AppSession> session);
    QCoro::Task<void> syncSession(std::optional<AppSession> next, std::optional<AppSession> previous);
    void openActionUrl(const std::optional<QString>& payload) const;
    QCoro::Task<void> dispose();

    bool isInitialized() const { return initialized_; }
    bool isLocalReady() const { return localReady_; }

private:
    QCoro::Task<void> initializeInternal();
    void initializeLocalNotifications();

    std::shared_ptr<LocalNotificationService> localNotifications_;
    std::optional<AppSession> session_;
    Navigate router_;
    bool initialized_ = false;
    bool localReady_ = false;
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

// The process-wide local notification service; tests put a fake in its place.
extern const Provider<std::shared_ptr<LocalNotificationService>> localNotificationServiceProvider;
// One bridge per state container.

extern const Provider<std::shared_ptr<FirebaseNotificationBridge>> firebaseNotificationBridgeProvider;

}  // namespace nelvo
