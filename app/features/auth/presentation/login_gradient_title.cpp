/*
 * Paints a single line of text as a shape filled with the brand gradient instead of drawing it as
 * plain text. The font comes from the current theme on each call, so size hints and painting agree
 * without a cached copy.
 */
#include "features/auth/presentation/login_gradient_title.h"

#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {

LoginGradientTitle::LoginGradientTitle(const QString& text, NelvoTextStyle style, QWidget* parent)
    : QWidget(parent), text_(text), style_(style) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

// The size hint depends on the text, so the layout is told as well as the painter; a repaint alone
// would keep the old width.
void LoginGradientTitle::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QFont LoginGradientTitle::titleFont() const {
    QFont font = NelvoTheme::current().textStyle(style_).font();
    font.setWeight(QFont::ExtraBold);
    return font;
}

QSize LoginGradientTitle::sizeHint() const {
    const QFontMetrics metrics(titleFont());
    return QSize(metrics.horizontalAdvance(text_) + 2, metrics.height() + 4);
}

// Zero width lets a layout squeeze the heading below its text; paintEvent then elides it.
QSize LoginGradientTitle::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void LoginGradientTitle::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = titleFont();
    const QFontMetrics metrics(font);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainterPath path;
    path.addText(0, 0, font, metrics.elidedText(text_, Qt::ElideRight, width()));
    const QRectF bounds = path.boundingRect();
    const double left = rtl ? width() - bounds.width() : 0;
    // Puts the baseline in place: in a height of 40 with font height 30 and ascent 24, it lands at
    // 5 + 24 = 29.
    path.translate(left - bounds.left(), (height() - metrics.height()) / 2.0 + metrics.ascent());
    // Laid over the text's own bounds, so a short heading still shows every stop.
    QLinearGradient gradient = NelvoGradients::brand();
    // Mirrored so that the first colour stays where reading starts.
    if (rtl) {
        gradient.setStart(1, 0);
        gradient.setFinalStop(0, 0);
    }
    p.fillPath(path, QBrush(gradient));
}

void LoginGradientTitle::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}

}  // namespace nelvo
