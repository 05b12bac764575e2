/*
 * Checks the queue's own rules without any window: which posts are accepted, how many stay, and
 * what each entry keeps from the moment it was posted. A post passes the type and priority filter,
 * gets an id and a time, and may push out older entries. The static service is tested as a thin
 * front that forwards to whichever queue is attached. Display times are worked out by a free
 * function, tested on its own at the end.
 */
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "fixed_clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

class NotificationQueueTest : public ::testing::Test {
protected:
    // Lists ids in queue order, which is oldest first; the host's list on a wide window runs the
    // other way.
    QStringList ids() const {
        QStringList out;
        for (const auto& e : queue.entries()) {
            out << e.id;
        }
        return out;
    }
    // Returns the new id, or an empty string if the queue refuses the post.
    QString post(NotificationType type = NotificationType::success,
                 NotificationPriority priority = NotificationPriority::normal) {
        return queue.show("Title", "Message", type, priority);
    }

    test::FixedClock clock;
    int next = 0;
    NotificationQueueController queue{[this] { return QStringLiteral("n%1").arg(++next); }, clock};
};

// The default limit is four, so the fifth post pushes out n1.
TEST_F(NotificationQueueTest, StacksUpToTheLimitDroppingTheOldest) {
    for (int i = 0; i < 5; ++i) {
        post();
    }
    EXPECT_EQ(ids(), (QStringList{"n2", "n3", "n4", "n5"}));
    EXPECT_EQ(queue.entries().back().createdAt, DateTime::now(clock));

    const struct {
        int stored;
        int used;
    } limits[] = {{0, 1}, {12, 8}, {-3, 1}, {6, 6}};
    // The stored number is kept as it is and brought into the range 1 to 8 when read: 0 and -3
    // give 1, and 12 gives 8.
    for (const auto& l : limits) {
        NotificationUIPreferences prefs;
        prefs.maxStackCount = l.stored;
        EXPECT_EQ(prefs.stackLimit(), l.used) << l.stored;
    }
}

// Without stacking the second post takes the place of the first, so n1 is gone even though the
// stack limit would allow more.
TEST_F(NotificationQueueTest, WithoutStackingANewNotificationReplacesTheShownOne) {
    NotificationUIPreferences prefs;
    prefs.stackNotifications = false;
    queue.setPreferences(prefs);
    post();
    post();
    EXPECT_EQ(ids(), (QStringList{"n2"}));
}

// The motion is copied into the entry when it is posted. The second setPreferences() must
// therefore leave the first entry at "bounce" and 480 ms.
TEST_F(NotificationQueueTest, AnEntryKeepsTheMotionItWasPostedWith) {
    NotificationUIPreferences prefs;
    prefs.entryAnimation = "bounce";
    prefs.animationDurationMs = 480;
    queue.setPreferences(prefs);
    post();
    prefs.entryAnimation = "none";
    prefs.animationDurationMs = 150;
    prefs.animationCurve = "elastic";
    queue.setPreferences(prefs);
    post();
    ASSERT_EQ(queue.entries().size(), 2);
    EXPECT_EQ(queue.entries()[0].motion,
              (NotificationMotionSettings{"bounce", "fade", "scale", 480, "ease"}));
    EXPECT_EQ(queue.entries()[1].motion,
              (NotificationMotionSettings{"none", "fade", "scale", 150, "elastic"}));
}

// A post passes if its priority reaches the threshold: normal passes up to 1 and high up to 2.
// Thresholds outside the range need no special care, as -1 lets both through and 7 blocks both.
TEST_F(NotificationQueueTest, ThresholdAndTypesRefuseWithoutChangingTheQueue) {
    const struct {
        int threshold;
        bool successShown;
        bool errorShown;
    } cases[] = {{-1, true, true}, {0, true, true},   {1, true, true},
                 {2, false, true}, {3, false, false}, {7, false, false}};
    for (const auto& c : cases) {
        NotificationUIPreferences prefs;
        prefs.priorityThreshold = c.threshold;
        EXPECT_EQ(prefs.isEnabledFor(NotificationType::success, NotificationPriority::normal), c.successShown)
            << c.threshold;
        EXPECT_EQ(prefs.isEnabledFor(NotificationType::error, NotificationPriority::high), c.errorShown)
            << c.threshold;
    }
    NotificationUIPreferences none;
    none.enabledTypes.clear();
    queue.setPreferences(none);
    // The spy is created after setPreferences(), so it counts just what the refused post might
    // emit.
    QSignalSpy changed(&queue, &NotificationQueueController::entriesChanged);
    EXPECT_EQ(post(NotificationType::error, NotificationPriority::high), QString());
    EXPECT_TRUE(queue.entries().isEmpty());
    EXPECT_EQ(changed.count(), 0);
}

// An unknown id is ignored, and clearing a queue that is already empty must be harmless too.
TEST_F(NotificationQueueTest, DismissRemovesOnlyThatEntry) {
    const QString a = post();
    const QString b = post();
    queue.dismiss("missing");
    EXPECT_EQ(ids(), (QStringList{a, b}));
    queue.dismiss(a);
    EXPECT_EQ(ids(), (QStringList{b}));
    queue.dismissAll();
    EXPECT_TRUE(queue.entries().isEmpty());
    queue.dismissAll();
}

TEST_F(NotificationQueueTest, ServiceForwardsToTheAttachedQueueOnly) {
    // Holds as long as no earlier test in the same process leaves a queue attached.
    EXPECT_EQ(NotificationService::showSuccess("t", "m"), QString()) << "nothing attached yet";
    NotificationService::attach(&queue);
    const QString id =
        NotificationService::showSuccess("Saved", "Done", std::nullopt, std::chrono::seconds(2));
    EXPECT_FALSE(id.isEmpty());
    ASSERT_EQ(queue.entries().size(), 1);
    // The service takes any chrono duration that converts to milliseconds, so 2 s arrives as 2000.
    EXPECT_EQ(queue.entries()[0].duration, std::chrono::milliseconds(2000));
    NotificationService::showError("Sync failed", "Retry later", NotificationAction{"Retry", [] {}});
    EXPECT_EQ(queue.entries()[1].type, NotificationType::error);
    EXPECT_TRUE(queue.entries()[1].action.has_value());
    NotificationService::dismiss(id);
    EXPECT_EQ(queue.entries().size(), 1);
    NotificationService::dismissAll();
    EXPECT_TRUE(queue.entries().isEmpty());
    // The service is static and outlives this fixture, so it must let go of the queue before the
    // queue is destroyed.
    NotificationService::attach(nullptr);
    EXPECT_EQ(NotificationService::showInfo("t", "m"), QString());
}

// A time given with the entry comes before the one for its type, so 2000 ms beats the 6000 of an
// error. No value means that the card does not leave by itself.
TEST(NotificationDurationTest, EntryTimeFirstThenTheTypesSeconds) {
    const NotificationUIPreferences prefs;
    using std::chrono::milliseconds;
    EXPECT_EQ(resolvedNotificationDuration(std::nullopt, NotificationType::success, prefs),
              milliseconds(4000));
    EXPECT_EQ(resolvedNotificationDuration(std::nullopt, NotificationType::error, prefs), milliseconds(6000));
    EXPECT_EQ(resolvedNotificationDuration(std::nullopt, NotificationType::loading, prefs), std::nullopt);
    // 500 ms is too short to count as a display time. The result is no time limit, not the 4000 ms
    // of the type.
    EXPECT_EQ(resolvedNotificationDuration(milliseconds(500), NotificationType::success, prefs),
              std::nullopt);
    EXPECT_EQ(resolvedNotificationDuration(milliseconds(2000), NotificationType::error, prefs),
              milliseconds(2000));
}

}  // namespace
}  // namespace nelvo
