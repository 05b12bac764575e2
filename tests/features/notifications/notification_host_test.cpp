#include "features/notifications/presentation/notification_host.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_widget.h"
#include "fixed_clock.h"
#include "manual_timers.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

using namespace std::chrono_literals;

class NotificationHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1200, 800);
        host = new NotificationHost(&window, &queue, timers.factory(), clock);
        window.show();
    }
    void advance(std::chrono::milliseconds step) {
        clock.advance(step);
        timers.advance(step);
        QCoreApplication::processEvents();
    }
    void hover(QWidget* w, bool enter) {
        if (enter) {
            QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(w, &event);
        } else {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(w, &event);
        }
    }

    test::FixedClock clock;
    test::ManualTimers timers;
    int next = 0;
    NotificationQueueController queue{[this] { return QStringLiteral("n%1").arg(++next); }, clock};
    QWidget window;
    NotificationHost* host = nullptr;
};

TEST_F(NotificationHostTest, StacksNewestFirstAtTheTopRightOfAWideWindow) {
    EXPECT_FALSE(host->isVisible());
    queue.show("First", "one", NotificationType::success, NotificationPriority::normal);
    queue.show("Second", "two", NotificationType::error, NotificationPriority::high);
    ASSERT_EQ(host->cards().size(), 2);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->cards()[0]->entry().title, "Second");
    EXPECT_LT(host->cards()[0]->y(), host->cards()[1]->y());
    EXPECT_EQ(host->geometry().right() + 1, 1200 - 20);
    EXPECT_EQ(host->y(), 20);
    EXPECT_GE(host->width(), 300);
    EXPECT_LE(host->width(), 420);
}

TEST_F(NotificationHostTest, NarrowWindowsShowTheColumnAtTheBottomWithTheNewestLast) {
    window.resize(939, 600);
    queue.show("First", "one", NotificationType::info, NotificationPriority::normal);
    queue.show("Second", "two", NotificationType::info, NotificationPriority::normal);
    ASSERT_EQ(host->cards().size(), 2);
    EXPECT_EQ(host->cards()[1]->entry().title, "Second");
    EXPECT_EQ(host->geometry().bottom() + 1, 600 - 20);
}

TEST_F(NotificationHostTest, CardsLeaveAfterTheirDisplayTime) {
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    queue.show("Failed", "no", NotificationType::error, NotificationPriority::high);
    queue.show("Working", "...", NotificationType::loading, NotificationPriority::normal);
    advance(3999ms);
    EXPECT_EQ(queue.entries().size(), 3);
    advance(1ms);
    EXPECT_EQ(queue.entries().size(), 2) << "success after 4 s";
    advance(2s);
    ASSERT_EQ(queue.entries().size(), 1) << "error after 6 s";
    EXPECT_EQ(queue.entries()[0].type, NotificationType::loading);
    advance(60s);
    EXPECT_EQ(queue.entries().size(), 1) << "loading stays until dismissed";
}

TEST_F(NotificationHostTest, HoverPausesTheCountdown) {
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    NotificationWidget* card = host->cards().value(0);
    ASSERT_NE(card, nullptr);
    advance(1s);
    hover(card, true);
    advance(10s);
    EXPECT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(card->remaining(), std::chrono::milliseconds(3000));
    hover(card, false);
    advance(2999ms);
    EXPECT_EQ(queue.entries().size(), 1);
    advance(1ms);
    EXPECT_TRUE(queue.entries().isEmpty());
}

TEST_F(NotificationHostTest, CloseAndActionDismissOnceAndTextsArePlain) {
    int retries = 0;
    queue.show("<b>Sync failed</b>", "<i>server</i>", NotificationType::error, NotificationPriority::high, {},
               NotificationAction{"Retry", [&] { ++retries; }});
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    ASSERT_EQ(host->cards().size(), 2);
    NotificationWidget* failed = host->cards()[1];
    EXPECT_EQ(failed->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(failed->messageLabel()->textFormat(), Qt::PlainText);
    ASSERT_NE(failed->actionButton(), nullptr);
    failed->actionButton()->click();
    EXPECT_EQ(retries, 1);
    failed->dismissCard();  // a second dismissal does nothing
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].title, "Saved");
    QCoreApplication::processEvents();
    ASSERT_EQ(host->cards().size(), 1);
    host->cards()[0]->closeButton()->click();
    EXPECT_TRUE(queue.entries().isEmpty());
}

}  // namespace
}  // namespace nelvo
