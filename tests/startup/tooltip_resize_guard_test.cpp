/*
 * Shows a real tooltip over a window and checks that resizing the window closes it.
 */
#include "core/startup/tooltip_resize_guard.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Several passes are made because handling one event can post others.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

TEST(TooltipResizeGuard, ResizingAWindowClosesTheOpenTooltip) {
    TooltipResizeGuard::instance().ensureRegistered();
    // Registering twice is deliberate: a repeated call must do no harm.
    TooltipResizeGuard::instance().ensureRegistered();
    EXPECT_TRUE(TooltipResizeGuard::instance().isRegistered());

    QWidget window;
    window.resize(400, 300);
    window.show();
    settle();
    QToolTip::showText(window.mapToGlobal(QPoint(20, 20)), QStringLiteral("Stock level"), &window);
    settle();
    ASSERT_TRUE(QToolTip::isVisible());

    window.resize(600, 400);
    settle();
    EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
}  // namespace nelvo
