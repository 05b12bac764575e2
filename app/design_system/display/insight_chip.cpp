/*
 * Measures and paints a pill-shaped chip with an optional icon and one line of text. The colours
 * come from a pure function of the variant and the theme tokens, called again at each paint, so a
 * repaint picks up the current theme. The size hints and the painting share the same font, insets
 * and icon constants and must change together, or the label would be elided at its preferred
 * width.
 */
#include "design_system/display/insight_chip.h"

#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_text_style.h"

#include "design_system/theme/nelvo_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {

namespace {

constexpr double kInsetH = 12;
constexpr double kInsetV = 4;
constexpr double kIconSize = 11;
constexpr double kIconGap = 4;

QFont chipFont() {
    return nelvoFont(11, 600);
}
// At least 1.3 times the 11-pixel text size, 14.3, but taller when the font's own metrics need
// more, so tall scripts are not squeezed.
double lineHeight() {
    return qMax(11 * 1.3, QFontMetricsF(chipFont()).height());
}

}  // namespace

InsightChipColors insightChipColors(InsightChipVariant variant, const NelvoThemeTokens& t) {
    switch (variant) {
        case InsightChipVariant::subtle:
            return {false, t.brandSoft, t.brand, t.brand};
        case InsightChipVariant::gradient:
            return {true, t.surface, t.textPrimary, t.brand};
        case InsightChipVariant::success:
            return {false, t.successSoft, nelvo_colors::kGreen, nelvo_colors::kGreen};
        case InsightChipVariant::warning:
            return {false, t.warningSoft, nelvo_colors::kAmber, nelvo_colors::kAmber};
        case InsightChipVariant::error:
            break;
    }
    // The error colours are returned after the switch, so a path that matches no case still
    // returns a value.
    return {false, t.dangerSoft, nelvo_colors::kRed, nelvo_colors::kRed};
}

InsightChip::InsightChip(const QString& label, InsightChipVariant variant, const QIcon& icon, QWidget* parent)
    : QWidget(parent), label_(label), variant_(variant), icon_(icon) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void InsightChip::setLabel(const QString& label) {
    label_ = label;
    updateGeometry();
    update();
}

void InsightChip::setVariant(InsightChipVariant variant) {
    // The variant affects the size too: gradient adds a 1-pixel border on each side, so the layout
    // has to be told.
    variant_ = variant;
    updateGeometry();
    update();
}

void InsightChip::setIcon(const QIcon& icon) {
    icon_ = icon;
    updateGeometry();
    update();
}

QSize InsightChip::sizeHint() const {
    const double border = variant_ == InsightChipVariant::gradient ? 1 : 0;
    // With an icon and a label 40 wide the content is 11 + 4 + 40 = 55, so the chip asks for 79,
    // or 81 with the gradient border.
    const double content =
        (icon_.isNull() ? 0 : kIconSize + kIconGap) + QFontMetricsF(chipFont()).horizontalAdvance(label_);
    return QSize(qCeil(content + 2 * (kInsetH + border)), qCeil(lineHeight() + 2 * (kInsetV + border)));
}

QSize InsightChip::minimumSizeHint() const {
    const double border = variant_ == InsightChipVariant::gradient ? 1 : 0;
    // Leaves no room for the label: a layout may squeeze the chip down to its icon and insets, and
    // the text is elided on the way.
    return QSize(qCeil(2 * (kInsetH + border) + (icon_.isNull() ? 0 : kIconSize + kIconGap)),
                 sizeHint().height());
}

void InsightChip::paintEvent(QPaintEvent* /*event*/) {
    const InsightChipColors c = insightChipColors(variant_, NelvoTheme::current().tokens);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box(rect());
    if (c.gradientBorder) {
        QPainterPath outer;
        outer.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(outer, NelvoGradients::brand());
        // Shrinking the box leaves a 1-pixel ring of the gradient visible; the content insets
        // below then count from the inner edge, as sizeHint assumes.
        box.adjust(1, 1, -1, -1);
    }
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(shape, toQColor(c.background));

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF content = box.adjusted(kInsetH, kInsetV, -kInsetH, -kInsetV);
    // Positions are worked out left to right and flipped here for right-to-left layouts: in a chip
    // 100 wide, an icon from 12 to 23 moves to 77 to 88.
    auto mirror = [&](QRectF r) {
        return rtl ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    double x = content.left();
    if (!icon_.isNull()) {
        paintIcon(p, icon_, mirror(QRectF(x, content.center().y() - kIconSize / 2, kIconSize, kIconSize)),
                  toQColor(c.icon));
        x += kIconSize + kIconGap;
    }
    const QFont font = chipFont();
    const QFontMetricsF fm(font);
    // Below the minimum width the space left can be negative; it is held at 0.
    const double textWidth = qMax(0.0, content.right() - x);
    p.setFont(font);
    p.setPen(toQColor(c.text));
    // AlignAbsolute stops Qt from swapping left and right itself in a right-to-left layout, which
    // would undo the side chosen here.
    p.drawText(mirror(QRectF(x, content.top(), textWidth, content.height())),
               Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
               fm.elidedText(label_, Qt::ElideRight, textWidth));
}

}  // namespace nelvo
