/*
 * Checks the display widgets and the pure functions behind them: icon colours, sparkline geometry,
 * metric cards, chips, empty states, brand artwork and gradients. Colours and geometry are mostly
 * tested by calling the functions with explicit tokens and sizes, while the widgets are built to
 * check visibility, size hints and repainting. The icon colour test is the exception, since it
 * reads rendered pixels under a theme it installs for the whole process and puts back at the end.
 * Two helpers support this: one measures the grey range of a drawn icon, the other counts paint
 * events.
 */
#include "design_system/display/brand_images.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/sparkline_geometry.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "qt_printers.h"

namespace nelvo {
namespace {

// The darkest and lightest drawn pixel of an icon, as a grey level.
std::pair<int, int> inkRange(const QIcon& icon, QIcon::Mode mode) {
    const QImage image = icon.pixmap(QSize(48, 48), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    // The range starts inverted, so an icon without opaque pixels comes back as {255, 0}. No text
    // grey lies within 8 of both ends, so a blank icon cannot pass the checks below.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Antialiased edge pixels are partly transparent and would distort the range, so
            // nearly opaque ones alone count.
            if (qAlpha(p) > 200) {
                darkest = std::min(darkest, qGray(p));
                lightest = std::max(lightest, qGray(p));
            }
        }
    }
    return {darkest, lightest};
}

// Qt's own buttons paint an icon as it is: it must take the theme's text colour, or a dark theme
// shows black icons on navy.
TEST(NelvoIconTest, IconsTakeTheTextColourOfTheThemeInEffect) {
    // The current theme is shared by the whole process; the copy is put back after the loop for
    // the tests that follow.
    const NelvoTheme before = NelvoTheme::current();
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const NelvoTheme theme = buildNelvoTheme(brightness, QStringLiteral("en"));
        setCurrentNelvoTheme(theme);
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        for (const NelvoIconName name :
             {NelvoIconName::refresh, NelvoIconName::people, NelvoIconName::devices}) {
            const auto [darkest, lightest] = inkRange(nelvoIcon(name), QIcon::Normal);
            const int text = qGray(theme.tokens.textPrimary);
            // Both ends of the range must lie near the text colour. Checking one end would let an
            // icon pass that is partly drawn in another colour.
            EXPECT_LE(std::abs(darkest - text), 8) << int(name);
            EXPECT_LE(std::abs(lightest - text), 8) << int(name);
            EXPECT_GE(std::abs(text - qGray(theme.tokens.background)), 100) << "the icon stands out";
        }
        const int disabled = inkRange(nelvoIcon(NelvoIconName::refresh), QIcon::Disabled).first;
        EXPECT_LE(std::abs(disabled - qGray(theme.tokens.textMuted)), 8);
    }
    setCurrentNelvoTheme(before);
}

TEST(NelvoIconTest, AnIconAskedForNoSizeGivesNoPixmapAndNoWarning) {
    // A message handler is a plain function pointer, so its lambda cannot capture and the counter
    // has to be static. It is zeroed here because a static keeps its count when the test is
    // repeated in one process.
    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString&) { warnings += type == QtWarningMsg; });
    for (const QSize size : {QSize(0, 0), QSize(0, 16), QSize(16, -1)}) {
        EXPECT_TRUE(nelvoIcon(NelvoIconName::refresh).pixmap(size).isNull());
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(warnings, 0);
    // A usable size still gives a picture, which shows that the null results above come from the
    // sizes and not from a broken icon.
    EXPECT_FALSE(nelvoIcon(NelvoIconName::refresh).pixmap(QSize(16, 16)).isNull());
}

TEST(SparklineGeometryTest, NeedsTwoValuesAndCentresAFlatLine) {
    EXPECT_FALSE(SparklineGeometry::shows({}));
    EXPECT_FALSE(SparklineGeometry::shows({5}));
    EXPECT_TRUE(SparklineGeometry::shows({5, 6}));
    EXPECT_TRUE(SparklineGeometry::points({5}, QSizeF(100, 28)).empty());

    // Equal values have no span to scale by, so the range opens by 1 on each side: 3 in 2..4 lies
    // halfway, at y 14 of 28.
    EXPECT_EQ(SparklineGeometry::verticalRange({3, 3, 3}), std::make_pair(2.0, 4.0));
    const std::vector<QPointF> flat = SparklineGeometry::points({3, 3, 3}, QSizeF(100, 28));
    ASSERT_EQ(flat.size(), 3u);
    for (const QPointF& p : flat) {
        EXPECT_DOUBLE_EQ(p.y(), 14.0);
    }
    EXPECT_DOUBLE_EQ(flat[2].x(), 100.0);
    const QRectF bounds = SparklineGeometry::linePath(flat).boundingRect();
    EXPECT_DOUBLE_EQ(bounds.height(), 0.0) << "the smoothed line of equal values stays flat";

    // 0..10 widened by 2 on each side: 0 sits 2/14 of the height above the bottom.
    EXPECT_EQ(SparklineGeometry::verticalRange({0, 10, 5}), std::make_pair(-2.0, 12.0));
    // The same range of -2..12 applies here, and y grows downward: 0 lands at 28 * 12 / 14 = 24
    // and 10 at 28 * 2 / 14 = 4.
    const std::vector<QPointF> rising = SparklineGeometry::points({0, 10}, QSizeF(70, 28));
    EXPECT_DOUBLE_EQ(rising[0].y(), 28.0 * 12.0 / 14.0);
    EXPECT_DOUBLE_EQ(rising[1].y(), 28.0 * 2.0 / 14.0);
}

TEST(MetricCardTest, SparklineAndTrendBadge) {
    MetricCard card("Pending", "12", nelvoIcon(NelvoIconName::sync), 0xFF3B82F6);
    card.resize(240, 200);
    // A child reports itself visible only when its parents are shown too, so the card is shown
    // before the badge and sparkline are checked.
    card.show();
    EXPECT_FALSE(card.trendBadge()->isVisible());
    card.setSparkline({7});
    EXPECT_FALSE(card.sparkline()->isVisible()) << "one value draws no sparkline";
    card.setSparkline({3, 3, 3});
    EXPECT_TRUE(card.sparkline()->isVisible());
    EXPECT_EQ(card.sparkline()->height(), 28);

    card.setTrend(MetricTrend{"12%", false});
    EXPECT_TRUE(card.trendBadge()->isVisible());
    EXPECT_EQ(card.trendBadge()->accessibleName(), QString::fromUtf8("↓ 12%"));
    const NelvoThemeTokens t = NelvoThemeTokens::resolve(Brightness::light);
    const TrendBadgeStyle down = trendBadgeStyle({"12%", false}, t);
    EXPECT_EQ(down.foreground, nelvo_colors::kRed);
    EXPECT_EQ(down.background, t.dangerSoft);
    EXPECT_EQ(trendBadgeStyle({"3%", true}, t),
              (TrendBadgeStyle{QString::fromUtf8("↑ 3%"), nelvo_colors::kGreen, t.successSoft}));
    EXPECT_EQ(sparklineColor(MetricTrend{"12%", false}, 0xFF3B82F6), nelvo_colors::kRed)
        << "red whatever the icon colour";
    EXPECT_EQ(sparklineColor(MetricTrend{"1%", true}, 0xFF3B82F6), nelvo_colors::kGreen);
    // The trend decides the line colour when there is one; without it the icon colour is used
    // unchanged.
    EXPECT_EQ(sparklineColor(std::nullopt, 0xFF3B82F6), 0xFF3B82F6u);
}

// Counts the paints of a widget and of everything inside it.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& root) {
        root.installEventFilter(this);
        // The filter reaches the children that exist at this moment. Widgets added to the tree
        // later are not counted.
        for (QWidget* child : root.findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
    }
    // Reads the count and resets it in one step, so a call can also serve to discard earlier
    // paints.
    int taken() { return std::exchange(paints_, 0); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints_ += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false lets the event go on to its widget, so counting does not stop the
        // painting.
        return false;
    }

private:
    int paints_ = 0;
};

// A page fills its cards again on every redraw (the documents page on each keystroke): figures
// that did not change must not repaint the card.
TEST(MetricCardTest, OnlyAChangedFigureRepaintsTheCard) {
    MetricCard card("Invoices", "12", nelvoIcon(NelvoIconName::sync), 0xFF3B82F6);
    card.resize(240, 200);
    const auto fill = [&card] {
        card.setValue("12");
        card.setCaption(QString("3 paid"));
        card.setTrend(MetricTrend{"12%", true});
        card.setSparkline({1, 4, 2});
    };
    fill();
    card.show();
    QCoreApplication::processEvents();
    // Attached after the first fill and the first paint, so that children made by the setters are
    // watched and the initial drawing is not counted.
    PaintCounter counter(card);
    counter.taken();

    fill();
    // A repaint request is queued until events are processed; reading the count earlier would miss
    // it.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.taken(), 0) << "the same figures again";

    // Each entry differs from the filled state in one figure. The trend changes its direction but
    // not its text, and the sparkline changes its last value alone, so a comparison that skips
    // either part is caught.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"value", [&card] { card.setValue("13"); }},
        {"caption", [&card] { card.setCaption(QString("4 paid")); }},
        {"trend",
         [&card] {
             card.setTrend(MetricTrend{"12%", false});
         }},
        {"sparkline",
         [&card] {
             card.setSparkline({1, 4, 3});
         }},
    };
    for (const auto& [name, change] : changes) {
        // Filling again undoes the previous entry's change, and the paints this causes are thrown
        // away before the next change is measured.
        fill();
        QCoreApplication::processEvents();
        counter.taken();
        change();
        QCoreApplication::processEvents();
        EXPECT_GT(counter.taken(), 0) << name;
    }
}

TEST(InsightChipTest, VariantColours) {
    const NelvoThemeTokens t = NelvoThemeTokens::resolve(Brightness::dark);
    EXPECT_EQ(insightChipColors(InsightChipVariant::subtle, t),
              (InsightChipColors{false, t.brandSoft, t.brand, t.brand}));
    EXPECT_EQ(insightChipColors(InsightChipVariant::gradient, t),
              (InsightChipColors{true, t.surface, t.textPrimary, t.brand}));
    EXPECT_EQ(insightChipColors(InsightChipVariant::success, t).background, 0xFF052E16u);
    EXPECT_EQ(insightChipColors(InsightChipVariant::warning, t).text, nelvo_colors::kAmber);
    EXPECT_EQ(insightChipColors(InsightChipVariant::error, t).background, 0xFF3D0A0Au);
    InsightChip plain("Offline", InsightChipVariant::error);
    InsightChip withIcon("Offline", InsightChipVariant::error, nelvoIcon(NelvoIconName::warning));
    EXPECT_EQ(withIcon.sizeHint().width() - plain.sizeHint().width(), 15) << "11 icon + 4 gap";
}

TEST(NelvoEmptyStateTest, ActionsShowOnlyWithLabelAndCallback) {
    // The first action has a label but no callback, the second a callback but no label. Each half
    // alone must leave its button out, which the accessors report as null.
    NelvoEmptyState labelOnly(nelvoIcon(NelvoIconName::inbox), "Nothing pending", "All caught up",
                              {"Add", nullptr, {}}, {{}, [] {}, {}});
    EXPECT_EQ(labelOnly.primaryButton(), nullptr);
    EXPECT_EQ(labelOnly.secondaryButton(), nullptr);
    int pressed = 0;
    // The title contains markup on purpose: with plain text format the tags appear as typed and
    // are not interpreted.
    NelvoEmptyState both(nelvoIcon(NelvoIconName::inbox), "<b>Nothing</b>", "",
                         {"Add", [&] { ++pressed; }, {}}, {"Refresh", [] {}, {}});
    ASSERT_NE(both.primaryButton(), nullptr);
    ASSERT_NE(both.secondaryButton(), nullptr);
    EXPECT_EQ(both.messageLabel(), nullptr) << "an empty message leaves no gap";
    EXPECT_EQ(both.titleLabel()->textFormat(), Qt::PlainText);
    both.primaryButton()->click();
    EXPECT_EQ(pressed, 1);
}

TEST(BrandImagesTest, ArabicArtworkOnlyForAr) {
    EXPECT_EQ(brandWordmarkAsset("ar"), ":/assets/branding/wordmarks/wordmark-ar.png");
    // The code must match "ar" exactly; a regional code such as "ar-EG" and an empty code both get
    // the English artwork.
    for (const char* code : {"en", "fr", "pt", "ny", "ar-EG", ""}) {
        EXPECT_EQ(brandWordmarkAsset(QString::fromLatin1(code)),
                  ":/assets/branding/wordmarks/wordmark-en.png")
            << code;
    }
    // Loading the images proves that the resource paths exist in the binary and can be decoded,
    // which comparing strings cannot show.
    EXPECT_FALSE(QImage(brandWordmarkAsset("ar")).isNull());
    EXPECT_FALSE(QImage(brandWordmarkAsset("en")).isNull());
    EXPECT_FALSE(QImage(brandMarkAsset()).isNull());
    BrandWordmark wordmark("en", 32);
    // The given number is the height; the width comes out larger, as the wordmark is wider than it
    // is tall.
    EXPECT_EQ(wordmark.sizeHint().height(), 32);
    EXPECT_GT(wordmark.sizeHint().width(), 32);
}

TEST(NelvoGradientsTest, BrandAndWashStops) {
    const QGradientStops brand = NelvoGradients::brand().stops();
    ASSERT_EQ(brand.size(), 3);
    EXPECT_EQ(brand[1].second.rgba(), 0xFF6B4EFFu);
    EXPECT_EQ(NelvoGradients::brand().finalStop(), QPointF(1, 0)) << "left to right";
    EXPECT_EQ(NelvoGradients::primaryWash(true).stops()[0].second.rgba(),
              withOpacity(nelvo_colors::kBrand, 0.15));
    EXPECT_EQ(NelvoGradients::primaryWash(false).stops()[1].second.rgba(),
              withOpacity(nelvo_colors::kAccent, 0.04));
}

}  // namespace
}  // namespace nelvo
