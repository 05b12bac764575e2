/*
 * Checks how a tapped notification's link becomes a page, first in the pure functions that parse a
 * link and pick a route, then in the bridge that joins a local notification service to a router. A
 * fake service keeps the tap handler it is given, so a test can call it as the platform would. The
 * bridge sets that service up once, whether initialize() or syncSession() comes first.
 */
#include "features/notifications/push_notification_service/firebase_notification_bridge.h"
#include "features/notifications/push_notification_service/local_notification_service.h"
#include "features/notifications/push_notification_service/utils/deep_link_parser.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "qt_printers.h"

namespace nelvo {
namespace {

using test::runTask;

class FakeLocalNotifications final : public LocalNotificationService {
public:
    void initialize(const LocalNotificationSettings& settings, std::function<void(QString)> onTap) override {
        // Counted before the throw, so failed attempts show up in calls too.
        ++calls;
        seen = settings;
        if (fail) {
            throw std::runtime_error("no notification platform");
        }
        tap = std::move(onTap);
    }
    int calls = 0;
    bool fail = false;
    LocalNotificationSettings seen;
    std::function<void(QString)> tap;
};

TEST(NotificationLinkTest, PayloadsMapToRoutes) {
    const std::vector<std::pair<std::optional<QString>, std::optional<QString>>> cases = {
        {"nelvo://inventory", "/inventory"},
        {"NELVO://Inventory", "/inventory"},
        {"nelvo://exchange-rates", "/exchange-rates"},
        {"nelvo://notification-preferences", "/notification-preferences"},
        {"nelvo://somewhere-else", "/alerts"},
        {"nelvo://pos/sale/12?tab=cart", "/pos"},
        {"nelvo://pos?host=alerts", "/alerts"},
        {"nelvo:///inventory", std::nullopt},
        {"https://inventory", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [payload, route] : cases) {
        SCOPED_TRACE(payload.value_or("(none)").toStdString());
        EXPECT_EQ(resolveFirebaseNotificationRoute(payload), route);
    }
    // A malformed link throws, unlike one that merely has no route.
    EXPECT_THROW(resolveFirebaseNotificationRoute(QStringLiteral("nelvo://bad host[")),
                 std::invalid_argument);
}

TEST(NotificationLinkTest, TheParserKeepsTheLastOfARepeatedKeyAndDecodesAsAForm) {
    // Query entries are written over the link's own parts but keep the place of the first: path
    // turns from "/a b" into "/other" and stays third, and x ends as "3" ahead of y.
    const OrderedMap<QString> link =
        DeepLinkParser::parse("Nelvo://Pos/a%20b?x=1&y=two+words&x=3&path=%2Fother");
    EXPECT_EQ(link.keys(), (QStringList{"scheme", "host", "path", "x", "y"}));
    EXPECT_EQ(link.value("scheme"), "nelvo");
    EXPECT_EQ(link.value("host"), "pos");
    EXPECT_EQ(link.value("path"), "/other");
    EXPECT_EQ(link.value("x"), "3");
    EXPECT_EQ(link.value("y"), "two words");
}

TEST(NotificationBridgeTest, SetsUpOnceAndOpensTappedRoutes) {
    auto local = std::make_shared<FakeLocalNotifications>();
    FirebaseNotificationBridge bridge(local);
    QStringList went;
    bridge.openActionUrl(QStringLiteral("nelvo://pos"));
    EXPECT_TRUE(went.isEmpty()) << "no router attached yet";
    bridge.attachRouter([&](const QString& location) { went << location; });

    runTask(bridge.initialize(std::nullopt));
    runTask(bridge.initialize(std::nullopt));
    EXPECT_EQ(local->calls, 1) << "a second initialize does nothing";
    EXPECT_EQ(local->seen.appName, "Nelvo POS");
    EXPECT_FALSE(local->seen.appUserModelId.isEmpty());
    EXPECT_TRUE(bridge.isLocalReady());
    runTask(bridge.syncSession(AppSession{}, std::nullopt));
    EXPECT_EQ(local->calls, 1) << "signing in after start sets nothing up again";

    ASSERT_TRUE(local->tap);
    local->tap(QStringLiteral("nelvo://Inventory"));
    // The handler gets this tap as well, and the bridge drops it because it has no route.
    local->tap(QStringLiteral("mailto:someone"));
    EXPECT_EQ(went, QStringList{"/inventory"});
}

TEST(NotificationBridgeTest, AFailedSetUpIsNotTriedAgain) {
    auto local = std::make_shared<FakeLocalNotifications>();
    local->fail = true;
    FirebaseNotificationBridge bridge(local);
    // The service's exception does not reach the caller. The bridge counts as initialized but not
    // as locally ready, and that first flag keeps the later calls from trying again.
    runTask(bridge.syncSession(std::nullopt, std::nullopt));
    EXPECT_TRUE(bridge.isInitialized());
    EXPECT_FALSE(bridge.isLocalReady());
    runTask(bridge.initialize(std::nullopt));
    runTask(bridge.syncSession(AppSession{}, std::nullopt));
    EXPECT_EQ(local->calls, 1);
}

}  // namespace
}  // namespace nelvo
