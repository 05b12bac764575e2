#include "features/notifications/presentation/notification_host.h"

#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_widget.h"

#include <QEvent>
#include <QSet>

#include <algorithm>

namespace nelvo {

namespace {

constexpr int kCardGap = 12;
constexpr int kWideWindow = 940;

}  // namespace

NotificationHost::NotificationHost(QWidget* window, NotificationQueueController* queue,
                                   OneShotTimerFactory timers, const Clock& clock)
    : QWidget(window), queue_(queue), timers_(std::move(timers)), clock_(clock) {
    window->installEventFilter(this);
    connect(queue, &NotificationQueueController::entriesChanged, this, &NotificationHost::sync);
    hide();
    sync();
}

NotificationHost::~NotificationHost() = default;

QList<NotificationWidget*> NotificationHost::cards() const {
    return order_;
}

bool NotificationHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)) {
        relayout();
    }
    return QWidget::eventFilter(watched, event);
}

void NotificationHost::sync() {
    if (queue_ == nullptr) {
        return;
    }
    const QList<AppNotificationEntry>& entries = queue_->entries();
    // Entries that left the queue lose their cards at once.
    QSet<QString> live;
    for (const AppNotificationEntry& e : entries) {
        live.insert(e.id);
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (!live.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }
    for (const AppNotificationEntry& e : entries) {
        if (!cards_.contains(e.id)) {
            const QString id = e.id;
            auto* card = new NotificationWidget(
                e, queue_->preferences(), timers_, clock_,
                [queue = queue_, id] {
                    if (queue != nullptr) {
                        queue->dismiss(id);
                    }
                },
                this);
            cards_.insert(id, card);
            card->show();
        }
    }
    relayout();
}

void NotificationHost::relayout() {
    QWidget* window = parentWidget();
    order_.clear();
    if (queue_ == nullptr || cards_.isEmpty()) {
        hide();
        return;
    }
    const bool wide = window->width() >= kWideWindow;
    const QList<AppNotificationEntry>& entries = queue_->entries();
    for (const AppNotificationEntry& e : entries) {
        if (NotificationWidget* card = cards_.value(e.id)) {
            order_.append(card);
        }
    }
    if (wide) {
        std::reverse(order_.begin(), order_.end());  // newest on top
    }
    const int margin = qRound(queue_->preferences().edgeMargin);
    const int maxWidth = std::min(420, window->width() - 32);
    const int minWidth = std::min(300, maxWidth);
    int columnWidth = minWidth;
    for (NotificationWidget* card : order_) {
        columnWidth = std::max(columnWidth, std::min(maxWidth, card->sizeHint().width()));
    }
    int y = 0;
    for (NotificationWidget* card : order_) {
        const int h = card->heightForWidth(columnWidth) > 0 ? card->heightForWidth(columnWidth)
                                                            : card->sizeHint().height();
        card->setGeometry(0, y, columnWidth, h);
        y += h + kCardGap;
    }
    const int columnHeight = std::max(0, y - kCardGap);
    const int maxHeight = std::max(120, window->height() - 2 * margin);
    const int height = std::min(columnHeight, maxHeight);
    const int x = wide ? window->width() - margin - columnWidth : (window->width() - columnWidth) / 2;
    const int top = wide ? margin : window->height() - margin - height;
    setGeometry(x, top, columnWidth, height);
    show();
    raise();
}

}  // namespace nelvo
