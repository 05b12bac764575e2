#include "features/shortcuts/presentation/search_focus_indicator.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nelvo {

SearchFocusIndicator::SearchFocusIndicator(QWidget* child, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("searchFocusIndicator"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(child);
}

void SearchFocusIndicator::setHighlighted(bool highlighted) {
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        update();
    }
}

void SearchFocusIndicator::paintEvent(QPaintEvent* /*event*/) {
    if (!highlighted_) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    p.setPen(QPen(toQColor(withOpacity(NelvoTheme::current().tokens.brand, 0.72)), 2));
    p.drawPath(path);
}

}  // namespace nelvo
