/*
 * Wraps a text to the widget's width and paints the resulting lines one below the other. One
 * private routine does the line breaking for both measuring and painting, so the height asked for
 * and the lines drawn agree at a given width. Font and colours are read from the current theme at
 * each use and not stored, so a style change only has to trigger a new measurement.
 */
#include "features/account/presentation/multi_line_elided_label.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace nelvo {

MultiLineElidedLabel::MultiLineElidedLabel(const QString& text, NelvoTextStyle style, int maxLines,
                                           bool muted, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), maxLines_(maxLines), muted_(muted) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

// An unchanged text returns early and costs no new layout. Otherwise the accessible name gets the
// full text, even where the drawn lines are cut, and both the geometry and the picture are
// renewed, since the number of lines may differ.
void MultiLineElidedLabel::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QFont MultiLineElidedLabel::font_() const {
    return NelvoTheme::current().textStyle(style_).font();
}

// Returns no lines for an empty text or a width of zero or less. The cap works for maxLines_ of 1
// or more: with 2, the first line is wrapped normally, and the second finds one line stored, which
// equals 2 - 1, and takes everything that is left.
QStringList MultiLineElidedLabel::linesFor(int width) const {
    QStringList lines;
    if (text_.isEmpty() || width <= 0) {
        return lines;
    }
    const QFont font = font_();
    QTextLayout layout(text_, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width must be set before textLength() is read, because it decides how many
        // characters fall on this line.
        line.setLineWidth(width);
        if (lines.size() == maxLines_ - 1) {
            // The last line allowed takes the rest of the text, elided.
            const QString rest = text_.mid(line.textStart());
            lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // A wrapped line still includes the space at which it broke; trimming it keeps
        // right-aligned lines flush with the edge.
        lines << text_.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList MultiLineElidedLabel::shownLines() const {
    return linesFor(width());
}

int MultiLineElidedLabel::heightForWidth(int width) const {
    const QFontMetricsF fm(font_());
    // Counting at least one line keeps an empty label one line high. The total is rounded up: two
    // lines of 18.4 give 36.8, so 37 pixels.
    const qsizetype lines = std::max<qsizetype>(1, linesFor(width).size());
    return static_cast<int>(std::ceil(fm.lineSpacing() * static_cast<double>(lines)));
}

QSize MultiLineElidedLabel::sizeHint() const {
    const QFontMetricsF fm(font_());
    // The preferred width is that of the unwrapped text, capped at 320: a text 210.3 wide asks for
    // 211, one 500 wide asks for 320 and the height its wrapped lines need there.
    const int width = static_cast<int>(std::ceil(std::min(fm.horizontalAdvance(text_), 320.0)));
    return QSize(width, heightForWidth(width));
}

QSize MultiLineElidedLabel::minimumSizeHint() const {
    const QFontMetricsF fm(font_());
    return QSize(40, static_cast<int>(std::ceil(fm.lineSpacing())));
}

void MultiLineElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = font_();
    p.setFont(font);
    p.setPen(toQColor(muted_ ? tokens.textMuted : tokens.textPrimary));
    const QFontMetricsF fm(font);
    double y = 0;
    // Lines sit at the start of the screen's direction, but each runs in its own script's direction
    // so a Latin sentence in an Arabic screen keeps its punctuation at its end.
    const Qt::Alignment align = Qt::AlignAbsolute | Qt::AlignTop |
                                (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    // This sets only the reading direction of the text. AlignAbsolute above stops Qt from swapping
    // left and right because of it.
    p.setLayoutDirection(text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    for (const QString& line : shownLines()) {
        p.drawText(QRectF(0, y, width(), fm.lineSpacing()), static_cast<int>(align), line);
        y += fm.lineSpacing();
    }
}

void MultiLineElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Layouts that do not ask for the height at a width still make room for every line shown.
    const int needed = heightForWidth(width());
    // Setting the minimum height can cause another resize; the comparison ends that cycle once the
    // height for this width is in place.
    if (minimumHeight() != needed) {
        setMinimumHeight(needed);
    }
}

void MultiLineElidedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

}  // namespace nelvo
