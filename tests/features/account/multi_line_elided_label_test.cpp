/*
 * Checks how the label breaks a text at a given width, when it ends in an ellipsis and how much
 * height it asks for. One long sentence is tried at several widths, so width alone decides between
 * one line and two.
 */
#include "features/account/presentation/multi_line_elided_label.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(MultiLineElidedLabelTest, WrapsToAtMostItsLinesAndElidesTheLast) {
    const QString longText = QStringLiteral(
        "Manage local unlock, trusted devices, sessions, and passkey-ready access for the whole workspace "
        "today.");
    struct Case {
        QString text;
        int width;
        int lines;
        bool elided;
    };
    const Case cases[] = {
        {QStringLiteral("Ada Owner"), 300, 1, false},
        {longText, 2000, 1, false},
        {longText, 260, 2, true},
        {longText, 120, 2, true},
        {QString(), 200, 0, false},
    };
    for (const Case& c : cases) {
        MultiLineElidedLabel label(c.text, NelvoTextStyle::bodySmall, 2);
        label.resize(c.width, 100);
        const QStringList lines = label.shownLines();
        EXPECT_EQ(lines.size(), c.lines) << c.width;
        if (!lines.isEmpty()) {
            // U+2026 is the single ellipsis character, which three dots would not match.
            EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.elided) << lines.last().toStdString();
            EXPECT_TRUE(c.text.startsWith(lines.first())) << lines.first().toStdString();
        }
        // It asks for the height of the lines it shows.
        EXPECT_EQ(label.heightForWidth(c.width) > label.heightForWidth(2000), c.lines == 2) << c.width;
    }
}

}  // namespace
}  // namespace nelvo
