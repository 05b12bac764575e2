/*
 * Draws a themed card behind a column layout and turns a left click into the caller's action, if
 * one is set. Radius and fill matter only to painting, the inset only to the layout.
 */
#include "features/sync/presentation/widgets/sync_card.h"

#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace nelvo {

// Creating the layout with this widget as parent installs it and makes the widget its owner, so
// column() hands out a borrowed pointer.
SyncCard::SyncCard(int radius, int inset, Fill fill, QWidget* parent)
    : QWidget(parent), radius_(radius), fill_(fill), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(inset, inset, inset, inset);
    column_->setSpacing(0);
}

// An empty function takes the action away again and restores the arrow cursor.
void SyncCard::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    setCursor(onPressed_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SyncCard::paintEvent(QPaintEvent*) {
    // Read at each paint, so a repaint is enough to pick up a new theme.
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    CardLook look;
    look.fill = QColor::fromRgba(fill_ == Fill::highest ? scheme.surfaceContainerHighest : scheme.surface);
    look.border = QColor::fromRgba(scheme.outlineVariant);
    look.radius = radius_;
    paintCard(painter, rect(), look);
}

void SyncCard::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the card does not count, so dragging off it cancels the click.
    if (onPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The action may navigate away and delete this card; nothing of it is touched afterwards.
        auto action = onPressed_;
        // Runs the local copy: onPressed_ would die with the card, along with captures the running
        // function may still use.
        action();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace nelvo
