#pragma once

#include "core/time/clock.h"
#include "core/time/one_shot_timer.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace nelvo {

class NotificationQueueController;
class NotificationWidget;

// Puts the queued notifications on screen: one card per entry in a column laid over the window,
// at the top right of wide windows (940 or more) with the newest on top, and at the bottom centre
// of narrow ones with the newest at the bottom. Only the column takes pointer input. A card keeps
// its timer while others come and go.
class NotificationHost final : public QWidget {
    Q_OBJECT

public:
    NotificationHost(QWidget* window, NotificationQueueController* queue,
                     OneShotTimerFactory timers = makeQtOneShotTimer,
                     const Clock& clock = SystemClock::shared());
    ~NotificationHost() override;

    // The cards in screen order, top to bottom.
    QList<NotificationWidget*> cards() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void relayout();

    QPointer<NotificationQueueController> queue_;
    OneShotTimerFactory timers_;
    const Clock& clock_;
    QHash<QString, NotificationWidget*> cards_;
    QList<NotificationWidget*> order_;
};

}  // namespace nelvo
