/*
 * Drives a notification host over a plain window and checks what its cards show, where they sit
 * and when they leave. Tests post to the queue, and the host turns its entries into cards. A
 * dismissal runs back the other way: the card first plays its exit, and then its entry leaves the
 * queue. Preferences also enter through the queue, so one call changes limits, placement and
 * looks. Countdowns and exits run on hand-driven timers, while fades and the margin glide take
 * real time, which is why some tests step the clock and others wait.
 */
#include "features/notifications/presentation/notification_host.h"
#include "design_system/theme/nelvo_text_style.h"
#include "eventually.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_widget.h"
#include "fixed_clock.h"
#include "ink_middle.h"
#include "manual_timers.h"
#include "platform/window_blending.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

using namespace std::chrono_literals;

// Queue, host and clock share one fixture so that a test can act at one end and look at the other.
// Members are destroyed in reverse order, so the window goes before the queue, timers and clock
// that the host was given.
class NotificationHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1200, 800);
        host = new NotificationHost(&window, &queue, timers.factory(), clock);
        window.show();
    }
    // Moves the clock before the timers, so a callback that asks for the time already sees the new
    // one. Events posted by the callbacks are then handled before the test looks at anything.
    void advance(std::chrono::milliseconds step) {
        clock.advance(step);
        timers.advance(step);
        QCoreApplication::processEvents();
    }
    // Sends the enter or leave event straight to the widget, so the result does not depend on
    // where the real pointer is.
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
    // Incremented before use, so the ids run n1, n2 and so on. It stands before the queue, whose
    // id function reads it.
    int next = 0;
    NotificationQueueController queue{[this] { return QStringLiteral("n%1").arg(++next); }, clock};
    QWidget window;
    NotificationHost* host = nullptr;
};

// At 1200 pixels the default desktop position applies: top right, with the newest card first in
// both the list and the column.
TEST_F(NotificationHostTest, StacksNewestFirstAtTheTopRightOfAWideWindow) {
    EXPECT_FALSE(host->isVisible());
    queue.show("First", "one", NotificationType::success, NotificationPriority::normal);
    queue.show("Second", "two", NotificationType::error, NotificationPriority::high);
    ASSERT_EQ(host->cards().size(), 2);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->cards()[0]->entry().title, "Second");
    EXPECT_LT(host->cards()[0]->y(), host->cards()[1]->y());
    // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge: 1200
    // - 20 = 1180.
    EXPECT_EQ(host->columnRect().right() + 1, 1200 - 20);
    EXPECT_EQ(host->columnRect().y(), 20);
    EXPECT_GE(host->width(), 300);
    EXPECT_LE(host->width(), 420);
    EXPECT_TRUE(host->isWindow()) << "a window of its own above the main one";
    // The column is given in the main window's coordinates, but a top-level host is placed in
    // screen coordinates, hence the mapping.
    EXPECT_EQ(host->geometry().topLeft(), window.mapToGlobal(host->columnRect().topLeft()));
}

// 939 is the widest window that still counts as narrow. The order turns round here, so the newest
// card again lies nearest the window edge, with the column ending at 600 - 20 = 580.
TEST_F(NotificationHostTest, NarrowWindowsShowTheColumnAtTheBottomWithTheNewestLast) {
    window.resize(939, 600);
    queue.show("First", "one", NotificationType::info, NotificationPriority::normal);
    queue.show("Second", "two", NotificationType::info, NotificationPriority::normal);
    ASSERT_EQ(host->cards().size(), 2);
    EXPECT_EQ(host->cards()[1]->entry().title, "Second");
    EXPECT_EQ(host->columnRect().bottom() + 1, 600 - 20);
}

// Follows three cards on one time line: success starts to leave at 4000 ms and is gone at 4250,
// error starts at 6000 and is gone at 6250, and loading has no end time.
TEST_F(NotificationHostTest, CardsLeaveAfterTheirDisplayTime) {
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    queue.show("Failed", "no", NotificationType::error, NotificationPriority::high);
    queue.show("Working", "...", NotificationType::loading, NotificationPriority::normal);
    advance(3999ms);
    // The list runs from newest to oldest, so the success card, posted first, is at index 2.
    EXPECT_FALSE(host->cards()[2]->isDismissing());
    advance(1ms);
    EXPECT_TRUE(host->cards()[2]->isDismissing()) << "success starts its exit after 4 s";
    advance(249ms);
    EXPECT_EQ(queue.entries().size(), 3) << "and leaves the queue after its exit animation";
    advance(1ms);
    EXPECT_EQ(queue.entries().size(), 2);
    // This step runs from 4250 to 6250 ms, so it holds both the end of the error card's 6000 ms
    // and its whole 250 ms exit.
    advance(2s);
    ASSERT_EQ(queue.entries().size(), 1) << "error after 6 s";
    EXPECT_EQ(queue.entries()[0].type, NotificationType::loading);
    advance(60s);
    EXPECT_EQ(queue.entries().size(), 1) << "loading stays until dismissed";
}

// One second of the four is used up before the pointer enters, so 3000 ms must be left however
// long the hover lasts. Leaving resumes from that rest and does not start a fresh 4 s.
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
    EXPECT_FALSE(card->isDismissing());
    advance(1ms);
    EXPECT_TRUE(card->isDismissing());
    advance(250ms);
    EXPECT_TRUE(queue.entries().isEmpty());
}

// A card that is leaving is still in the list and its buttons can still be clicked, so repeated
// input during the 250 ms exit must have no further effect. The markup in the texts shows that
// titles and messages are not read as rich text.
TEST_F(NotificationHostTest, CloseAndActionDismissOnceAndTextsArePlain) {
    int retries = 0;
    queue.show("<b>Sync failed</b>", "<i>server</i>", NotificationType::error, NotificationPriority::high, {},
               NotificationAction{"Retry", [&] { ++retries; }});
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    ASSERT_EQ(host->cards().size(), 2);
    // The failed entry was posted first, so it is the second card.
    NotificationWidget* failed = host->cards()[1];
    EXPECT_EQ(failed->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(failed->messageLabel()->textFormat(), Qt::PlainText);
    ASSERT_NE(failed->actionButton(), nullptr);
    failed->actionButton()->click();
    EXPECT_EQ(retries, 1);
    failed->dismissCard();  // a second dismissal does nothing
    // The exit is still running, as no time has been stepped since the first click; the action
    // must not run again.
    failed->actionButton()->click();
    EXPECT_EQ(retries, 1);
    advance(250ms);
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].title, "Saved");
    QCoreApplication::processEvents();
    ASSERT_EQ(host->cards().size(), 1);
    host->cards()[0]->closeButton()->click();
    // The entry stays queued until its exit ends, so index 0 is still the same card for this
    // second click.
    host->cards()[0]->closeButton()->click();
    advance(250ms);
    EXPECT_TRUE(queue.entries().isEmpty());
}

// Each case sets both positions, so the result shows which of the two the width selected: 939
// takes the mobile one and 940 the desktop one. Positive offsets push the column inwards from the
// edge it is attached to.
TEST_F(NotificationHostTest, PositionFollowsTheWidthAndTheOffsets) {
    struct Case {
        const char* name;
        int width;
        NotificationPosition desktop;
        NotificationPosition mobile;
        double offsetX;
        double offsetY;
        std::function<void(const QRect&)> check;
    };
    // A const int with a constant initialiser can be used in the lambdas below without a capture,
    // as long as they need just its value.
    const int h = 800;
    const std::vector<Case> cases = {
        {"939 uses the compact position", 939, NotificationPosition::bottomRight,
         NotificationPosition::topLeft, 0, 0, [](const QRect& r) { EXPECT_EQ(r.topLeft(), QPoint(20, 20)); }},
        {"940 uses the desktop position", 940, NotificationPosition::bottomRight,
         NotificationPosition::topLeft, 0, 0,
         [](const QRect& r) { EXPECT_EQ(r.bottomRight() + QPoint(1, 1), QPoint(940 - 20, h - 20)); }},
        {"offsetY moves a top column down", 1200, NotificationPosition::topCenter,
         NotificationPosition::topLeft, 0, 10,
         [](const QRect& r) {
             // The margin and the offset add up: 20 + 10 = 30.
             EXPECT_EQ(r.y(), 30);
             // One pixel of tolerance, because an odd column width cannot be centred exactly.
             EXPECT_NEAR(r.center().x(), 600, 1);
         }},
        {"offsetY moves a bottom column up", 1200, NotificationPosition::bottomLeft,
         NotificationPosition::topLeft, 5, 10,
         [](const QRect& r) {
             // Measured from the bottom, the offset is taken away: 800 - 20 - 10 = 770.
             EXPECT_EQ(r.bottom() + 1, h - 20 - 10);
             EXPECT_EQ(r.x(), 25);
         }},
        {"left ignores offsetY", 1200, NotificationPosition::left, NotificationPosition::topLeft, 10, 40,
         [](const QRect& r) {
             EXPECT_EQ(r.x(), 30);
             // A column at the left is centred vertically, and the offsetY of 40 has no part in
             // it.
             EXPECT_EQ(r.y(), (h - r.height()) / 2);
         }},
        {"right moves left for a positive offsetX", 1200, NotificationPosition::right,
         NotificationPosition::topLeft, 10, 40,
         [](const QRect& r) { EXPECT_EQ(r.right() + 1, 1200 - 20 - 10); }},
    };
    // One card serves all cases. No time is stepped here, so its countdown does not end.
    queue.show("One", "first", NotificationType::info, NotificationPriority::normal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationUIPreferences prefs;
        prefs.desktopPosition = c.desktop;
        prefs.mobilePosition = c.mobile;
        prefs.offsetX = c.offsetX;
        prefs.offsetY = c.offsetY;
        queue.setPreferences(prefs);
        // The last four cases share one size, so from the second of them on this changes nothing
        // and the move has to come from the preferences alone.
        window.resize(c.width, h);
        QCoreApplication::processEvents();
        c.check(host->columnRect());
        EXPECT_EQ(host->geometry().size(), host->columnRect().size());
    }
}

// The height is limited to the window less a 20 pixel margin at both ends, but has a floor of 120.
// The eight cards need more room than that, so the limits decide and not the content.
TEST_F(NotificationHostTest, TheColumnIsCappedByTheWindowHeightButNotBelow120) {
    NotificationUIPreferences prefs;
    prefs.maxStackCount = 8;
    queue.setPreferences(prefs);
    for (int i = 0; i < 8; ++i) {
        queue.show("Saved", "A line long enough to take some room in the card", NotificationType::info,
                   NotificationPriority::normal);
    }
    window.resize(1200, 400);
    QCoreApplication::processEvents();
    // 400 - 2 * 20 = 360.
    EXPECT_EQ(host->columnRect().height(), 360);
    window.resize(1200, 100);
    QCoreApplication::processEvents();
    // 100 - 2 * 20 would leave 60, so the floor applies and the column is taller than the window.
    EXPECT_EQ(host->columnRect().height(), 120);
}

// The host must attach itself to the open dialog and return to the main window when that closes.
// Otherwise the modal dialog would keep input from the cards.
TEST_F(NotificationHostTest, ACardStaysAboveAnOpenModalDialogAndTakesItsClicks) {
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.resize(600, 400);
    dialog.show();
    QCoreApplication::processEvents();
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    // Several rounds, because handling one event can post another.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(host->cards().size(), 1);
    ASSERT_NE(host->windowHandle(), nullptr);
    // Qt does not count a window as blocked by a modal window that is among its transient parents.
    EXPECT_EQ(host->windowHandle()->transientParent(), dialog.windowHandle());
    NotificationWidget* card = host->cards()[0];
    QTest::mouseClick(card->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(card->isDismissing()) << "the click reached the card, not the dialog";
    dialog.close();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(host->windowHandle()->transientParent(), window.windowHandle());
}

// The limit itself does not dismiss: 96 snaps back and 97 leaves, and the sign of the distance
// makes no difference.
TEST_F(NotificationHostTest, ADragFurtherThan96EitherWayDismisses) {
    const struct {
        double distance;
        bool dismissed;
    } cases[] = {{96, false}, {97, true}, {-96, false}, {-97, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // Clears what the previous case left behind, since a card at exactly 96 pixels is still in
        // the queue.
        queue.dismissAll();
        queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
        NotificationWidget* card = host->cards().value(0);
        ASSERT_NE(card, nullptr);
        const QPointF start(200, 40);
        const QPointF end = start + QPointF(c.distance, 0);
        QMouseEvent press(QEvent::MouseButtonPress, start, card->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card, &press);
        // A move is not caused by a button, so the button is NoButton while the held buttons still
        // include the left one. The release below is the reverse: the left button caused it and
        // none is held afterwards.
        QMouseEvent move(QEvent::MouseMove, end, card->mapToGlobal(start) + QPointF(c.distance, 0),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card, &move);
        EXPECT_EQ(card->dragOffset(), c.distance);
        QMouseEvent release(QEvent::MouseButtonRelease, end,
                            card->mapToGlobal(start) + QPointF(c.distance, 0), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(card, &release);
        EXPECT_EQ(card->isDismissing(), c.dismissed);
        if (!c.dismissed) {
            EXPECT_EQ(card->dragOffset(), 0) << "snaps back";
        }
    }
}

// The counterpart of the hover test: with the preference off, the full 4 s run on under the
// pointer.
TEST_F(NotificationHostTest, WithPauseOnHoverOffAHoveredCardStillLeavesOnTime) {
    NotificationUIPreferences prefs;
    prefs.pauseOnHover = false;
    queue.setPreferences(prefs);
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    NotificationWidget* card = host->cards().value(0);
    ASSERT_NE(card, nullptr);
    hover(card, true);
    advance(4s);
    EXPECT_TRUE(card->isDismissing());
}

// The posted duration is kept within 120 to 600 ms, so 50 becomes 120 and 5000 becomes 600.
// Reduced motion turns 300 into 140 ms and the curve into a linear one.
TEST_F(NotificationHostTest, MotionTimeAndCurveComeFromThePostedMotion) {
    const struct {
        int durationMs;
        bool reduced;
        std::chrono::milliseconds used;
        QEasingCurve::Type curve;
    } cases[] = {
        {50, false, 120ms, QEasingCurve::OutCubic},
        {5000, false, 600ms, QEasingCurve::OutCubic},
        {300, true, 140ms, QEasingCurve::Linear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.durationMs);
        queue.dismissAll();
        host->setPlatformReducedMotion(c.reduced);
        NotificationUIPreferences prefs;
        prefs.animationDurationMs = c.durationMs;
        queue.setPreferences(prefs);
        queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
        NotificationWidget* card = host->cards().value(0);
        ASSERT_NE(card, nullptr);
        // Going back to the defaults after posting would give a 250 ms exit if the card read the
        // live preferences.
        queue.setPreferences(NotificationUIPreferences());
        EXPECT_EQ(card->motionDuration(), c.used) << "a later change of the preferences keeps the motion";
        EXPECT_EQ(card->curveType(), c.curve);
        card->closeButton()->click();
        // Stops one millisecond short, so that the pair of checks pins the exit to exactly the
        // expected time.
        advance(c.used - 1ms);
        EXPECT_EQ(queue.entries().size(), 1);
        advance(1ms);
        EXPECT_TRUE(queue.entries().isEmpty());
    }
    host->setPlatformReducedMotion(false);
}

// Unlike the motion, looks are not fixed at posting: a card already on screen takes each new
// setting at once.
TEST_F(NotificationHostTest, AppearanceFollowsTheLivePreferences) {
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    NotificationWidget* card = host->cards().value(0);
    ASSERT_NE(card, nullptr);
    // isVisibleTo() asks whether the label would show if the card did, so the result does not hang
    // on the state of the window.
    EXPECT_FALSE(card->timestampLabel()->isVisibleTo(card));
    EXPECT_EQ(card->blurSigma(), 0);
    NotificationUIPreferences prefs;
    prefs.showIcon = false;
    prefs.showTimestamp = true;
    prefs.backgroundStyle = "blur";
    prefs.blurIntensity = 50;
    prefs.borderWidth = 0;
    prefs.titleSize = 22;
    queue.setPreferences(prefs);
    // An intensity of 50 gives a blur sigma of 20.
    EXPECT_EQ(card->blurSigma(), 20);
    // A stored width of 0 still leaves a hairline of half a pixel.
    EXPECT_EQ(card->borderWidth(), 0.5);
    // Compared with the font helper's result, because the stored 22 need not equal the size in
    // points.
    EXPECT_EQ(card->titleLabel()->font().pointSizeF(), nelvoFont(22, 700).pointSizeF());
    EXPECT_FALSE(card->iconBadge()->isVisibleTo(card));
    // Hiding the icon only marks the layout as outdated. Activating it places the labels now,
    // without waiting for an event.
    card->layout()->activate();
    EXPECT_EQ(card->titleLabel()->x(), 18 + 14) << "the gap stays when the icon goes";
    ASSERT_TRUE(card->timestampLabel()->isVisibleTo(card));
    // The clock stands still, so the card and this line cannot fall into different minutes.
    EXPECT_EQ(card->timestampLabel()->text(), DateTime::now(clock).toQDateTime().toString("HH:mm"));
}

// The card's direction, not the script of its text, must decide the side on which a line starts.
// Latin text in an Arabic layout is the case that tells the two apart.
TEST_F(NotificationHostTest, LatinTextsStartAtTheReadingStartOfARightToLeftCard) {
    for (const char* language : {"en", "ar"}) {
        test::ScreenshotLook look(language);
        queue.show("Saved", "Order 1284 was synced.", NotificationType::success,
                   NotificationPriority::normal);
        ASSERT_FALSE(host->cards().isEmpty());
        NotificationWidget* card = host->cards().back();
        // The fade runs in real time, and the ink can be measured reliably once the card is fully
        // opaque. The countdown does not move during this wait.
        ASSERT_EVENTUALLY(card->surfaceOpacity() == 1.0);
        const bool rightToLeft = QString::fromLatin1(language) == "ar";
        ASSERT_EQ(card->isRightToLeft(), rightToLeft) << language;
        for (QLabel* label : {card->titleLabel(), card->messageLabel()}) {
            // A middle above 0.5 means that the ink lies in the right half of the label.
            const double middle = test::inkMiddle(label);
            EXPECT_EQ(middle > 0.5, rightToLeft)
                << language << " " << label->text().toStdString() << " at " << middle;
        }
        // The next language looks at the last card in the list, which is the new one just because
        // the old card is gone by then.
        queue.dismissAll();
        advance(1s);
    }
}

TEST_F(NotificationHostTest, WhereNothingBlendsTheCardsWindowIsCutToTheCardsAndCastsNoShadow) {
    // An X11 desktop without a compositor shows see-through window parts black.
    const ScopedWindowBlending noBlending(false);
    // SetUp built its host before blending was switched off, so a new one is made while the
    // override is in force.
    delete host;
    host = new NotificationHost(&window, &queue, timers.factory(), clock);
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    queue.show("Synced", "ok", NotificationType::success, NotificationPriority::normal);
    ASSERT_EQ(host->cards().size(), 2);
    ASSERT_EVENTUALLY(host->cards()[0]->surfaceOpacity() == 1.0 && host->cards()[1]->surfaceOpacity() == 1.0);
    EXPECT_TRUE(host->isVisible());
    EXPECT_FALSE(host->shadowLayer()->isVisible());
    EXPECT_FALSE(host->testAttribute(Qt::WA_TranslucentBackground));
    const QRegion mask = host->mask();
    for (NotificationWidget* card : host->cards()) {
        // The mask is in the host's coordinates, so the card's rectangle has to be mapped there
        // first.
        const QRect inHost(card->mapTo(host, QPoint(0, 0)), card->size());
        EXPECT_TRUE(mask.contains(inHost.center()));
        EXPECT_FALSE(mask.contains(inHost.topLeft())) << "the rounded corner is cut away";
    }
    const QRect first(host->cards()[0]->mapTo(host, QPoint(0, 0)), host->cards()[0]->size());
    const QRect second(host->cards()[1]->mapTo(host, QPoint(0, 0)), host->cards()[1]->size());
    // Spans from the bottom of the upper card to the top of the lower one, whichever of them comes
    // first. The edge rows belong to the cards, so just the centre is tested.
    const QRect gap = first.y() < second.y() ? QRect(first.bottomLeft(), second.topRight())
                                             : QRect(second.bottomLeft(), first.topRight());
    EXPECT_FALSE(mask.contains(QPoint(gap.center().x(), gap.center().y())))
        << "nor is the gap between cards shown";
}

// Samples the painted layer above and below a card. A shadow alone shows below, a glow shows on
// both sides, and with neither the layer is still there but empty.
TEST_F(NotificationHostTest, CardsCastTheirShadowsOnALayerBeneathThatTakesNoInput) {
    const struct {
        const char* name;
        double shadow;
        double glow;
        bool below;
        bool above;
    } cases[] = {{"the dark shadow falls below", 0.6, 0, true, false},
                 {"the glow lies all round", 0, 1, true, true},
                 {"neither", 0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationUIPreferences prefs;
        prefs.shadowIntensity = c.shadow;
        prefs.glowIntensity = c.glow;
        queue.setPreferences(prefs);
        queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
        ASSERT_EQ(host->cards().size(), 1);
        NotificationWidget* card = host->cards()[0];
        ASSERT_EVENTUALLY(card->surfaceOpacity() == 1.0);
        QWidget* layer = host->shadowLayer();
        ASSERT_TRUE(layer->isVisible());
        EXPECT_TRUE(layer->windowFlags().testFlag(Qt::WindowTransparentForInput));
        // The layer is larger than the host by this much on every side, which leaves room for
        // shadows outside the column.
        const int reach = NotificationShadowCache::kReach;
        EXPECT_EQ(layer->geometry(), host->geometry().adjusted(-reach, -reach, reach, reach));
        EXPECT_EQ(host->geometry().size(), host->columnRect().size()) << "the cards' window stays the column";
        const QImage shadows = layer->grab().toImage();
        // Host coordinates become layer coordinates by adding the reach: a card at (0, 0) in the
        // host is at (reach, reach) in the layer.
        const QRect inLayer = QRect(card->mapTo(host, QPoint(0, 0)), card->size()).translated(reach, reach);
        const int x = inLayer.center().x();
        const int below = qAlpha(shadows.pixel(x, inLayer.bottom() + 14));
        const int above = qAlpha(shadows.pixel(x, inLayer.top() - 20));
        // An alpha of up to 8 out of 255 counts as no shadow, so faint traces do not decide the
        // result.
        EXPECT_EQ(below > 8, c.below) << below;
        EXPECT_EQ(above > 8, c.above) << above;
        EXPECT_EQ(qAlpha(shadows.pixel(0, 0)), 0) << "nothing reaches the layer's corner";
        card->dismissCard();
        // Well past the end of the exit, so the next case starts with an empty queue and finds
        // exactly one card.
        advance(1s);
        ASSERT_TRUE(queue.entries().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_FALSE(layer->isVisible()) << "the layer goes with the last card";
    }
}

// Painting the layer must reuse stored pixmaps, because it is repainted for each frame of an
// animation. The test compares render counts between grabs and does not rely on a fixed total.
TEST_F(NotificationHostTest, ShadowsAreRenderedOncePerCardSize) {
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    queue.show("Also saved", "ok", NotificationType::success, NotificationPriority::normal);
    ASSERT_EQ(host->cards().size(), 2);
    ASSERT_EQ(host->cards()[0]->size(), host->cards()[1]->size());
    // Shadows fade in with their cards.
    ASSERT_EVENTUALLY(host->cards()[0]->surfaceOpacity() == 1.0 && host->cards()[1]->surfaceOpacity() == 1.0);
    // The first grab paints both cards and so fills the cache for their common size.
    host->shadowLayer()->grab();
    // Earlier layouts may have rendered other sizes; from here on nothing is rendered again.
    const int settled = host->shadowCache().renderCount();
    EXPECT_GE(settled, 2) << "the dark shadow and the glow";
    for (int frame = 0; frame < 5; ++frame) {
        host->shadowLayer()->grab();
    }
    EXPECT_EQ(host->shadowCache().renderCount(), settled) << "frames of the animation copy the kept pixmaps";
    // The longer text makes a card of another size, which may add renders once. The newest card is
    // at index 0, so that is the one waited for below.
    queue.show("Synced", "A message long enough to need a second line in the card, and then a third one",
               NotificationType::success, NotificationPriority::normal);
    ASSERT_EQ(host->cards().size(), 3);
    ASSERT_EVENTUALLY(host->cards()[0]->surfaceOpacity() == 1.0);
    host->shadowLayer()->grab();
    const int withTaller = host->shadowCache().renderCount();
    host->shadowLayer()->grab();
    EXPECT_EQ(host->shadowCache().renderCount(), withTaller) << "nor for a taller card once it has its own";
}

// A visible column moves to a new margin over time, while a column that was empty appears at its
// place directly.
TEST_F(NotificationHostTest, AChangeOfMarginGlidesTheColumnThere) {
    queue.show("Saved", "ok", NotificationType::success, NotificationPriority::normal);
    ASSERT_EQ(host->columnRect().y(), 20);
    NotificationUIPreferences prefs;
    prefs.edgeMargin = 60;
    // This local hides the fixture's clock and measures real time, in which the glide runs.
    // advance() still moves the fixture's own clock.
    QElapsedTimer clock;
    clock.start();
    queue.setPreferences(prefs);
    EXPECT_LT(host->columnRect().y(), 60) << "no jump";
    ASSERT_EVENTUALLY(host->columnRect().y() == 60);
    EXPECT_GE(clock.elapsed(), 150) << "it took its time";
    // The margin counts on both edges: 1200 - 60 = 1140.
    EXPECT_EQ(host->columnRect().right() + 1, 1200 - 60);
    EXPECT_EQ(host->geometry().topLeft(), window.mapToGlobal(host->columnRect().topLeft()));

    // A column that comes back starts where it belongs.
    host->cards()[0]->dismissCard();
    advance(1s);
    ASSERT_TRUE(queue.entries().isEmpty());
    // Changed while no card is shown, so there is nothing to glide and the next column must start
    // at 30.
    prefs.edgeMargin = 30;
    queue.setPreferences(prefs);
    queue.show("Saved", "again", NotificationType::success, NotificationPriority::normal);
    EXPECT_EQ(host->columnRect().y(), 30);
}

}  // namespace
}  // namespace nelvo
