#pragma once

#include "features/notifications/presentation/notification_shadow.h"

#include <QPointer>
#include <QWidget>

namespace nelvo {

class NotificationWidget;

// Holds the studio's sample card and draws the shadows its surface casts, as the cards' own layer
// does on screen.
class NotificationSampleStage final : public QWidget {
    Q_OBJECT

public:
    explicit NotificationSampleStage(QWidget* parent = nullptr);

    // A child of this stage (or nullptr).
    void setCard(NotificationWidget* card);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<NotificationWidget> card_;
    NotificationShadowCache cache_;
};

}  // namespace nelvo
