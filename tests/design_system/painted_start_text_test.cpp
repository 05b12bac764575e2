/*
 * Paints a text twice into small off-screen images, once through paintTextAtReadingStart and once
 * through drawText with an absolute edge and a forced text direction, and compares the images
 * pixel by pixel. The rows combine the script of the text with the direction of the row. A closing
 * pair of images shows that a plain drawText gives a different picture, so the equality checks are
 * able to fail.
 */
#include "design_system/display/painted_start_text.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace nelvo {
namespace {

QImage painted(Qt::LayoutDirection painterDirection,
               const std::function<void(QPainter&, const QRect&)>& paint) {
    QImage image(240, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(painterDirection);
    painter.setPen(Qt::black);
    paint(painter, image.rect());
    return image;
}

TEST(PaintedStartText, EachTextKeepsItsOwnDirectionAtTheRowsReadingStart) {
    const struct {
        const char* name;
        QString text;
        Qt::LayoutDirection layout;
        int expected;  // where an alone-standing paragraph of the text would sit
    } cases[] = {
        {"Latin in a right-to-left row", QStringLiteral("Send your best price."), Qt::RightToLeft,
         Qt::AlignRight | Qt::TextForceLeftToRight},
        {"Arabic in a left-to-right row", QStringLiteral("\u0634\u0643\u0631\u0627\u064B."), Qt::LeftToRight,
         Qt::AlignLeft | Qt::TextForceRightToLeft},
        {"Latin in a left-to-right row", QStringLiteral("Send your best price."), Qt::LeftToRight,
         Qt::AlignLeft | Qt::TextForceLeftToRight},
    };
    for (const auto& c : cases) {
        const QImage shown = painted(c.layout, [&](QPainter& p, const QRect& r) {
            paintTextAtReadingStart(p, r, Qt::AlignVCenter, c.text, c.layout);
        });
        const QImage own = painted(Qt::LeftToRight, [&](QPainter& p, const QRect& r) {
            // AlignAbsolute keeps left and right physical. Without it the forced right-to-left
            // direction of the Arabic case would turn AlignLeft into the right edge.
            p.drawText(r, Qt::AlignVCenter | Qt::AlignAbsolute | c.expected, c.text);
        });
        EXPECT_EQ(shown, own) << c.name;
    }
    // What the rows did: the painter's own direction for the paragraph put the full stop first.
    const QImage mirrored = painted(Qt::RightToLeft, [](QPainter& p, const QRect& r) {
        // With no AlignAbsolute, AlignLeft under a right-to-left painter means the right edge, so
        // this text sits on the same side as the one below.
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Send your best price."));
    });
    const QImage shown = painted(Qt::RightToLeft, [](QPainter& p, const QRect& r) {
        paintTextAtReadingStart(p, r, Qt::AlignVCenter, QStringLiteral("Send your best price."),
                                Qt::RightToLeft);
    });
    EXPECT_NE(mirrored, shown);
}

}  // namespace
}  // namespace nelvo
