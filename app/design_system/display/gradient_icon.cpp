/*
 * Paints an icon through a gradient in a fixed square; swapping the icon or the gradient later
 * just repaints, because the side is set once in the constructor.
 */
#include "design_system/display/gradient_icon.h"

#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_gradients.h"

#include <QPainter>

namespace nelvo {

GradientIcon::GradientIcon(const QIcon& icon, int size, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), gradient_(NelvoGradients::brand()) {
    setFixedSize(size, size);
}

void GradientIcon::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void GradientIcon::setGradient(const QLinearGradient& gradient) {
    gradient_ = gradient;
    update();
}

void GradientIcon::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    paintIcon(p, icon_, QRectF(0, 0, size_, size_), gradient_);
}

}  // namespace nelvo
