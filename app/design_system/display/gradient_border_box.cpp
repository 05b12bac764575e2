/*
 * Draws an outline by filling two nested rounded shapes, the brand gradient first and the surface
 * colour over it, so the strip of gradient left visible is the border. The layout margins hold
 * both the border and the inner inset, which keeps the child off the outline.
 */
#include "design_system/display/gradient_border_box.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {

GradientBorderBox::GradientBorderBox(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(child_);
    applyMargins();
}

void GradientBorderBox::setBorderWidth(double width) {
    borderWidth_ = width;
    applyMargins();
    update();
}

void GradientBorderBox::setCornerRadius(double radius) {
    radius_ = radius;
    update();
}

void GradientBorderBox::setInnerInset(const QMargins& inset) {
    inset_ = inset;
    applyMargins();
}

void GradientBorderBox::applyMargins() {
    // Margins are whole pixels, so the width is rounded up: a 1.5 border reserves 2, making the
    // left margin 14 with the default inset.
    const int b = qCeil(borderWidth_);
    layout()->setContentsMargins(inset_ + QMargins(b, b, b, b));
}

void GradientBorderBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(rect());
    const double r = qMin(radius_, outer.height() / 2);
    QPainterPath outerPath;
    outerPath.addRoundedRect(outer, r, r);
    p.fillPath(outerPath, NelvoGradients::brand());
    const QRectF inner = outer.adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    // Smaller by the border width so the ring stays even round the corners, and never below 0. In
    // a box 30 high with the defaults, r is 15 and ri is min(998, 14) = 14.
    const double ri = qMax(0.0, qMin(radius_ - borderWidth_, inner.height() / 2));
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, ri, ri);
    p.fillPath(innerPath, toQColor(NelvoTheme::current().tokens.surface));
}

}  // namespace nelvo
