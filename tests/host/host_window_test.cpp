/*
 * Tests a top-level window as it is created hidden, shown through the event loop, filled with a
 * child view and activated. What settles only as events run, such as visibility, layout and the
 * end of a replaced view, is awaited with the ASSERT_EVENTUALLY macros; the rest is read at once.
 */
#include "host_window.h"

#include "eventually.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace nelvo::host {
namespace {

TEST(HostWindow, CreatedHiddenAtTheRequestedLogicalGeometry) {
    HostWindow window;
    ASSERT_TRUE(window.createScaledWindow("nelvo_pos", QPoint(10, 10), QSize(1280, 720)));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "nelvo_pos");
    EXPECT_EQ(window.geometry().size(), QSize(1280, 720));
}

TEST(HostWindow, ShowsOnlyAfterTheEventLoopTurnsAndThenInTheNormalState) {
    HostWindow window;
    ASSERT_TRUE(window.createScaledWindow("nelvo_pos", QPoint(10, 10), QSize(1280, 720)));
    window.showAfterFirstFrame();
    // Read before any event is processed, so a window shown directly by the call would fail here.
    EXPECT_FALSE(window.isVisible());
    ASSERT_EVENTUALLY(window.isVisible());
    EXPECT_FALSE(window.isMaximized());
    EXPECT_FALSE(window.isMinimized());
}

TEST(HostWindow, ChildViewCoversTheClientAreaAndIsReplaced) {
    HostWindow window;
    ASSERT_TRUE(window.createScaledWindow("nelvo_pos", QPoint(10, 10), QSize(1280, 720)));
    // The test never deletes the view: once attached, its lifetime is the window's business.
    auto* first = new QLabel("first");
    window.attachChildView(first);
    window.show();
    ASSERT_EVENTUALLY_EQ(first->size(), window.size());
    window.resize(900, 600);
    ASSERT_EVENTUALLY_EQ(first->size(), QSize(900, 600));

    // The guard turns null when the label is destroyed, so its end can be seen without touching a
    // dangling pointer.
    QPointer<QLabel> firstGuard(first);
    auto* second = new QLabel("second");
    window.attachChildView(second);
    EXPECT_EQ(window.childView(), second);
    ASSERT_EVENTUALLY(firstGuard.isNull());
}

TEST(HostWindow, ActivationGivesTheViewTheFocusAndKeepsAFocusedFieldsFocus) {
    HostWindow window;
    ASSERT_TRUE(window.createScaledWindow("nelvo_pos", QPoint(10, 10), QSize(1280, 720)));
    auto* view = new QWidget;
    view->setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit(view);
    window.attachChildView(view);
    window.show();
    const auto activate = [&] {
        // Sending the event by hand makes the test independent of whether the platform really
        // activates the window.
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activation);
    };
    // Focus starts on the window itself, so the view can get it only through the activation.
    window.setFocus();
    activate();
    EXPECT_EQ(window.focusWidget(), view);

    // The field lies inside the view, so activation must not pull the focus back up to the view.
    field->setFocus();
    activate();
    EXPECT_EQ(window.focusWidget(), field);
}

TEST(HostWindow, CountsLiveWindows) {
    // The count is static and shared by all windows of the process, so it is compared with a
    // starting value, not with zero.
    const int before = HostWindow::liveWindowCount();
    {
        HostWindow a;
        HostWindow b;
        EXPECT_EQ(HostWindow::liveWindowCount(), before + 2);
    }
    EXPECT_EQ(HostWindow::liveWindowCount(), before);
}

}  // namespace
}  // namespace nelvo::host
