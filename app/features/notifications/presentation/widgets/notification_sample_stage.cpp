/*
 * Paints the sample card's shadows on the parent widget, beneath the card, and repaints when the
 * card reports a changed surface.
 */
#include "features/notifications/presentation/widgets/notification_sample_stage.h"

#include "features/notifications/presentation/notification_widget.h"

#include <QPainter>

namespace nelvo {

NotificationSampleStage::NotificationSampleStage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationSampleStage"));
}

void NotificationSampleStage::setCard(NotificationWidget* card) {
    card_ = card;
    if (card != nullptr) {
        connect(card, &NotificationWidget::surfaceChanged, this, qOverload<>(&QWidget::update));
    }
    update();
}

void NotificationSampleStage::paintEvent(QPaintEvent* /*event*/) {
    if (card_ == nullptr || !card_->isVisible()) {
        return;
    }
    QPainter p(this);
    // Shifts the rectangle from card to stage coordinates; pos() is relative to the parent, so the
    // card must be a direct child. A surface at (10, 10) in a card at (40, 20) lands at (50, 30).
    const QRectF surface = card_->surfaceRect().translated(QPointF(card_->pos()));
    paintNotificationShadows(p, surface, card_->surfaceScale(), card_->shadowLook(), card_->surfaceOpacity(),
                             cache_);
}

}  // namespace nelvo
