/*
 * Paints one line of text that is cut with an ellipsis, or shrunk on request, when the widget is
 * too narrow. Measuring and painting both go through spec(), which puts the overrides on top of
 * the current theme's style, so they agree on the font. Setters that can alter the size hint also
 * call updateGeometry; the others only repaint.
 */
#include "design_system/display/elided_label.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace nelvo {

ElidedLabel::ElidedLabel(const QString& text, NelvoTextStyle style, QWidget* parent)
    : QWidget(parent), text_(text), style_(style) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    updateGeometry();
    update();
}

void ElidedLabel::setStyleOverride(std::optional<double> size, std::optional<int> weight) {
    size_ = size;
    weight_ = weight;
    updateGeometry();
    update();
}

void ElidedLabel::setColorRole(ColorRole role) {
    color_ = std::move(role);
    update();
}

void ElidedLabel::setScaleDownToFit(bool scaleDown) {
    scaleDown_ = scaleDown;
    update();
}

TextStyleSpec ElidedLabel::spec() const {
    TextStyleSpec s = NelvoTheme::current().textStyle(style_);
    if (size_) {
        s.size = *size_;
    }
    if (weight_) {
        s.weight = *weight_;
    }
    if (color_) {
        // The role is called on each use rather than stored as a colour, so a repaint picks up its
        // present value.
        s.color = color_();
    }
    return s;
}

double ElidedLabel::fitScale() const {
    if (!scaleDown_) {
        return 1.0;
    }
    const double natural = QFontMetricsF(spec().font()).horizontalAdvance(text_);
    // Text 200 wide in a width of 150 gives 0.75; text that fits is never enlarged.
    return natural > width() && natural > 0 ? width() / natural : 1.0;
}

QString ElidedLabel::shownText() const {
    if (scaleDown_) {
        return text_;
    }
    return QFontMetricsF(spec().font()).elidedText(text_, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const {
    const TextStyleSpec s = spec();
    const QFontMetricsF fm(s.font());
    return QSize(qCeil(fm.horizontalAdvance(text_)), qCeil(qMax(fm.height(), s.size * s.height)));
}

QSize ElidedLabel::minimumSizeHint() const {
    // A minimum width of 0 lets a layout squeeze the label below its text, which is when eliding
    // or scaling starts.
    return QSize(0, sizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    const TextStyleSpec s = spec();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(toQColor(s.color));
    // The side is already chosen from the layout direction; AlignAbsolute stops Qt from mirroring
    // it a second time.
    const Qt::Alignment align = Qt::AlignVCenter | Qt::AlignAbsolute |
                                (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    const double scale = fitScale();
    if (scale < 1.0) {
        QFont font = s.font();
        // Rounding down keeps the text from outgrowing the width, and the floor of 1 is there
        // because QFont refuses a pixel size of 0.
        font.setPixelSize(qMax(1, qFloor(s.size * scale)));
        p.setFont(font);
        p.drawText(QRectF(rect()), align, text_);
        return;
    }
    p.setFont(s.font());
    p.drawText(QRectF(rect()), align, shownText());
}

}  // namespace nelvo
