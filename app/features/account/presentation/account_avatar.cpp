/*
 * Paints a circular avatar with centred initials and, when asked, a presence dot. The setters
 * store the value and request a repaint; paintEvent() then reads the current theme afresh, so no
 * theme colour is cached in the widget. The dot painter is a free function that other painting
 * code can call too.
 */
#include "features/account/presentation/account_avatar.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>

namespace nelvo {

namespace {

constexpr QRgb kInitialsColour = 0xFF2F5BFF;
constexpr QRgb kPresenceColour = 0xFF22C55E;

}  // namespace

void paintPresenceDot(QPainter& painter, QPointF centre) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Saving and restoring keeps the pen, brush and render hint set here from leaking into the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2-wide pen is centred on the outline, so half of the ring lies inside the radius of 6
    // and half outside.
    painter.setPen(QPen(toQColor(tokens.surface), 2));
    painter.setBrush(toQColor(kPresenceColour));
    painter.drawEllipse(centre, 6, 6);
    painter.restore();
}

AccountAvatar::AccountAvatar(int radius, double fontSize, int fontWeight, bool presenceDot, QWidget* parent)
    : QWidget(parent),
      radius_(radius),
      fontSize_(fontSize),
      fontWeight_(fontWeight),
      presenceDot_(presenceDot) {
    setFixedSize(2 * radius, 2 * radius);
}

void AccountAvatar::setInitials(const QString& initials) {
    initials_ = initials;
    setAccessibleName(initials);
    update();
}

void AccountAvatar::setRadius(int radius) {
    radius_ = radius;
    // The widget's size must follow the radius, because painting derives the circle from the
    // radius, not from the widget's size.
    setFixedSize(2 * radius, 2 * radius);
    update();
}

void AccountAvatar::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, 2.0 * radius_, 2.0 * radius_);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(withOpacity(kInitialsColour, tokens.isDark ? 0.22 : 0.12)));
    p.drawEllipse(circle);
    p.setPen(toQColor(kInitialsColour));
    p.setFont(nelvoFont(fontSize_, fontWeight_));
    p.drawText(circle, Qt::AlignCenter, initials_);
    if (presenceDot_) {
        // The bottom end corner: right in left-to-right layouts, left in right-to-left ones.
        const double inset = radius_ * 0.29;
        // An inset of 0.29 radius puts the dot's centre almost on the circle's edge at 45 degrees,
        // as 1 - cos 45° is about 0.293. With radius 20 the inset is 5.8, so x is 34.2, or 5.8 in
        // right-to-left layouts.
        const double x = layoutDirection() == Qt::RightToLeft ? inset : circle.right() - inset;
        paintPresenceDot(p, QPointF(x, circle.bottom() - inset));
    }
}

}  // namespace nelvo
