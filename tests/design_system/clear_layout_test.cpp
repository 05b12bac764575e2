/*
 * Checks that clearing a layout, nested ones included, takes its widgets out of reach at once but
 * frees them later. Cleared widgets must no longer be found under the host, while the objects
 * themselves wait for their deferred deletion, which the tests deliver by hand. A QPointer shows
 * the second moment, as it turns null when its object is destroyed.
 */
#include "design_system/display/clear_layout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The null receiver means every object. Deferred deletes are asked for by type because
// processEvents may leave them queued when no event loop runs.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ClearLayoutTest, EmptiesNestedLayoutsAndLeavesNoStaleWidgetToFind) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* top = new QLabel(QStringLiteral("top"));
    top->setObjectName(QStringLiteral("row"));
    column->addWidget(top);
    auto* nested = new QHBoxLayout;
    column->addLayout(nested);
    auto* inner = new QLabel(QStringLiteral("inner"));
    inner->setObjectName(QStringLiteral("innerRow"));
    nested->addWidget(inner);
    const QPointer<QLabel> topSeen(top);
    const QPointer<QLabel> innerSeen(inner);

    clearLayout(column);
    EXPECT_EQ(column->count(), 0);
    EXPECT_EQ(host.findChild<QLabel*>(QStringLiteral("row")), nullptr);
    EXPECT_EQ(host.findChild<QLabel*>(QStringLiteral("innerRow")), nullptr)
        << "a widget of a nested layout is cleared too";
    flushDeletes();
    EXPECT_TRUE(topSeen.isNull());
    EXPECT_TRUE(innerSeen.isNull());

    // The emptied layout must still take new rows, and the reused name must find the new label.
    auto* again = new QLabel(QStringLiteral("again"));
    again->setObjectName(QStringLiteral("row"));
    column->addWidget(again);
    EXPECT_EQ(host.findChild<QLabel*>(QStringLiteral("row")), again);
}

// A row's own button rebuilding the section it sits in must finish its click first.
TEST(ClearLayoutTest, ARowMayClearItsOwnSectionFromItsClick) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* remove = new QPushButton(QStringLiteral("remove"));
    column->addWidget(remove);
    const QPointer<QPushButton> seen(remove);
    int clicks = 0;
    QObject::connect(remove, &QPushButton::clicked, [&] {
        ++clicks;
        clearLayout(column);
    });
    // click() runs the handler before it returns, so the button is cleared while its own signal is
    // being emitted.
    remove->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(seen.isNull()) << "deleted under its own click";
    flushDeletes();
    EXPECT_TRUE(seen.isNull());
    // A null layout must be accepted too.
    clearLayout(nullptr);
}

}  // namespace
}  // namespace nelvo
