#include "design_system/display/start_alignment.h"
#include "design_system/display/field_start_alignment.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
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

// A field always has children of its own (its line control, here a validator too): the direction
// watcher must be found among them and not mistaken for one of them.
TEST(StartAlignmentTest, AFieldWithChildrenOfItsOwnFollowsTheScreenDirection) {
    QWidget screen;
    auto* field = new QLineEdit(&screen);
    field->setValidator(new QIntValidator(field));
    keepStartAligned(field);
    keepStartAligned(field);
    screen.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignAbsolute | Qt::AlignRight);
    screen.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignAbsolute | Qt::AlignLeft);
}

}  // namespace
}  // namespace nelvo
