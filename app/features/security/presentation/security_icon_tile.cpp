#include "features/security/presentation/security_icon_tile.h"

#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace nelvo {

SecurityIconTile::SecurityIconTile(const QIcon& icon, int size, int iconSize, double radius, QWidget* parent)
    : QWidget(parent), icon_(icon), iconSize_(iconSize), radius_(radius) {
    setFixedSize(size, size);
}

void SecurityIconTile::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    p.fillPath(shape, toQColor(withOpacity(tokens.brand, tokens.isDark ? 0.18 : 0.10)));
    const double inset = (width() - iconSize_) / 2.0;
    paintIcon(p, icon_, QRectF(inset, inset, iconSize_, iconSize_), toQColor(tokens.brand));
}

}  // namespace nelvo
