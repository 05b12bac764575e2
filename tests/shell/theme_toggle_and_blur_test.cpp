/*
 * Pins down two display helpers: which theme mode a toggle moves to, and how gaussianBlurred
 * treats an edge, flat areas and a zero sigma. The blur is measured by sampling grey levels along
 * one row of a black and white image.
 */
#include "shell/gaussian_blur.h"
#include "shell/theme_toggle.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(ThemeToggle, FlipsWhatTheUserSees) {
    struct Case {
        std::string mode;
        Brightness shown;
        std::string next;
    };
    // For "system" the brightness on screen decides, so system shown dark gives "light". The
    // result is an explicit mode in each case.
    const Case cases[] = {
        {"dark", Brightness::dark, "light"},   {"light", Brightness::light, "dark"},
        {"system", Brightness::dark, "light"}, {"system", Brightness::light, "dark"},
        {"dark", Brightness::light, "light"},  // the stored mode decides when it is explicit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toggledThemeMode(c.mode, c.shown), c.next) << c.mode;
    }
}

TEST(GaussianBlur, SpreadsAnEdgeOverAboutSigmaAndKeepsFlatAreas) {
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 200; x < image.width(); ++x) {
            image.setPixelColor(x, y, Qt::white);
        }
    }
    const QImage blurred = gaussianBlurred(image, 18);
    ASSERT_EQ(blurred.size(), image.size());
    // Row 20 is mid-height, and x = 10 lies 190 pixels from the edge, over ten sigmas.
    auto grey = [&](int x) { return qGray(blurred.pixel(x, 20)); };
    EXPECT_LT(grey(10), 8) << "far from the edge stays black";
    EXPECT_GT(grey(390), 247) << "and white";
    EXPECT_NEAR(grey(200), 128, 30) << "the edge sits half way";
    // A Gaussian of sigma 18 has about 16 % and 84 % one sigma either side of the edge.
    EXPECT_NEAR(grey(182), 0.16 * 255, 30);
    // 0.84 * 255 is 214.2, so greys from 185 to 244 pass.
    EXPECT_NEAR(grey(218), 0.84 * 255, 30);
    EXPECT_EQ(gaussianBlurred(image, 0), image);
}

}  // namespace
}  // namespace nelvo
