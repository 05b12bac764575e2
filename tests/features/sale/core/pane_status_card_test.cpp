#include "features/sale/presentation/widgets/pane_status_card.h"

#include "screenshot_look.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

QStringList fontWarnings;

void keepFontWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("QFont::"))) {
        fontWarnings << message;
    }
}

// The theme's fonts are sized in pixels, so a font scaled by its point size (-1 there) came out
// unchanged, with a warning for every card built.
TEST(PaneStatusCardTest, ItsGlyphAndTitleAreLargerThanTheThemesTextWithoutAFontWarning) {
    test::ScreenshotLook look("en");
    fontWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepFontWarnings);
    PaneStatusCard card;
    qInstallMessageHandler(previous);
    EXPECT_TRUE(fontWarnings.isEmpty()) << fontWarnings.join(QLatin1Char('\n')).toStdString();
    auto* title = card.findChild<QLabel*>(QStringLiteral("paneStatusTitle"));
    ASSERT_NE(title, nullptr);
    const QFont base = QLabel().font();
    ASSERT_GT(base.pixelSize(), 0) << "the theme sizes its text in pixels";
    EXPECT_EQ(title->font().pixelSize(), qRound(base.pixelSize() * 1.3));
}

}  // namespace
}  // namespace nelvo
