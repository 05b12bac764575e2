/*
 * Paints a navigation entry by hand from three flags (active, expanded, hovered) and a scale
 * factor. The setters store their value and ask for a repaint; the two that change the size also
 * call updateGeometry, so a parent layout asks for sizeHint again. Colours are read from the
 * current theme at paint time and are not kept. Clicks come from PressableWidget, while the hover
 * look follows the flag set here from outside.
 */
#include "shell/nav_item.h"

#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace nelvo {

NavItem::NavItem(const QString& featureId, const QIcon& icon, const QString& label, QWidget* parent)
    : PressableWidget(parent), featureId_(featureId), icon_(icon), label_(label) {
    setObjectName(QStringLiteral("navItem_") + featureId);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    refreshTooltip();
}

void NavItem::setActive(bool active) {
    if (active_ != active) {
        active_ = active;
        update();
    }
}

void NavItem::setExpanded(bool expanded) {
    if (expanded_ != expanded) {
        expanded_ = expanded;
        refreshTooltip();
        updateGeometry();
        update();
    }
}

// Separate from the private hovered_ of PressableWidget: the pointer alone does not change the
// look, the owner has to pass entered and left on to this setter.
void NavItem::setHovered(bool hovered) {
    if (hovered_ != hovered) {
        hovered_ = hovered;
        update();
    }
}

void NavItem::setScale(double scale) {
    scale_ = scale;
    updateGeometry();
    update();
}

void NavItem::refreshTooltip() {
    // The label is the only thing that names an entry whose label is hidden.
    setToolTip(expanded_ ? QString() : label_);
}

QSize NavItem::sizeHint() const {
    // Both states give 38 at scale 1 (16 + 22 or 38), so folding changes the width but not the
    // height. At scale 1.25 the height is round(47.5) = 48 and the width 250 or 55.
    const int height = int(std::round((expanded_ ? 16 + 22 : 38) * scale_));
    return {expanded_ ? int(200 * scale_) : int(44 * scale_), height};
}

QSize NavItem::minimumSizeHint() const {
    return {int(38 * scale_), sizeHint().height()};
}

void NavItem::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Zero stands for no card, so an idle entry shows what lies behind it. Active is tested first
    // and wins over hovered.
    QRgb background = 0;
    if (active_) {
        background = withOpacity(t.brand, t.isDark ? 0.16 : 0.09);
    } else if (hovered_) {
        background = withOpacity(t.border, 0.6);
    }
    if (background != 0) {
        paintCard(p, QRectF(rect()), {toQColor(background), Qt::transparent, 12});
    }
    const QRgb labelColor = active_ ? t.brand : (hovered_ ? t.textPrimary : t.textSecondary);
    const QBrush iconBrush = active_ ? QBrush(NelvoGradients::brand()) : QBrush(toQColor(labelColor));
    const double iconSize = 18 * scale_;
    if (!expanded_) {
        const QRectF iconRect((width() - iconSize) / 2, (height() - iconSize) / 2, iconSize, iconSize);
        paintIcon(p, icon_, iconRect, iconBrush);
        if (active_) {
            p.setPen(Qt::NoPen);
            p.setBrush(toQColor(t.brand));
            p.drawEllipse(QRectF(width() / 2.0 - 2, height() - 4 * scale_ - 4, 4, 4));
        }
        return;
    }
    const double inset = 12 * scale_;
    // Positions are worked out left to right, then visualRect mirrors them in a right-to-left
    // layout.
    const QRectF iconLtr(inset, (height() - iconSize) / 2, iconSize, iconSize);
    paintIcon(p, icon_, QStyle::visualRect(layoutDirection(), rect(), iconLtr.toRect()), iconBrush);
    // Keeps room for the dot before the text is cut. At scale 1 and width 200 the text starts at
    // 42 and gets 146, or 134 when active.
    const double dotRoom = active_ ? 8 * scale_ + 4 : 0;
    const double textStart = inset + iconSize + 12 * scale_;
    const QRectF textLtr(textStart, 0, std::max(0.0, width() - textStart - inset - dotRoom), height());
    QFont font = nelvoFont(13 * std::clamp(scale_, 0.96, 1.08), active_ ? 700 : 500);
    p.setFont(font);
    p.setPen(toQColor(labelColor));
    const QRect textRect = QStyle::visualRect(layoutDirection(), rect(), textLtr.toRect());
    const QString shown = p.fontMetrics().elidedText(label_, Qt::ElideRight, textRect.width());
    p.drawText(textRect, int(Qt::AlignVCenter) | int(Qt::AlignLeft), shown);
    if (active_) {
        // The dot follows the text as drawn, after eliding. A text filling its 134 puts the dot at
        // 42 + 134 + 8 = 184, ending at 188, the right inset.
        const double used = std::min<double>(p.fontMetrics().horizontalAdvance(shown), textRect.width());
        const double dotX = textStart + used + 8 * scale_;
        const QRectF dotLtr(dotX, height() / 2.0 - 2, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(t.brand));
        p.drawEllipse(QRectF(QStyle::visualRect(layoutDirection(), rect(), dotLtr.toRect())));
    }
}

}  // namespace nelvo
