#include "design_system/display/start_alignment.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(StartAlignmentTest, LatinTextFollowsTheScreenDirection) {
    QWidget screen;
    screen.setLayoutDirection(Qt::RightToLeft);
    auto* label = new QLabel(QStringLiteral("Ada Owner"), &screen);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keepStartAligned(label);
    EXPECT_EQ(label->alignment(), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
    screen.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(label->alignment(), Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace
}  // namespace nelvo
