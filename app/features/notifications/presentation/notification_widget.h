#pragma once

#include "core/time/clock.h"
#include "core/time/one_shot_timer.h"
#include "features/notifications/domain/app_notification_entry.h"
#include "features/notifications/domain/notification_ui_preferences.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace nelvo {

// The card of one queued notification: type icon, title, message, optional action and a close
// button. It counts down its display time (paused while the pointer is over it) and then asks to
// be dismissed; the close and action buttons dismiss it at once. Dismissal happens once.
class NotificationWidget final : public QWidget {
    Q_OBJECT

public:
    NotificationWidget(AppNotificationEntry entry, const NotificationUIPreferences& preferences,
                       const OneShotTimerFactory& timers, const Clock& clock, std::function<void()> onDismiss,
                       QWidget* parent = nullptr);
    ~NotificationWidget() override;

    const AppNotificationEntry& entry() const { return entry_; }
    // The display time still to run; none when the card stays until dismissed.
    std::optional<std::chrono::milliseconds> remaining() const { return remaining_; }
    bool isDismissing() const { return dismissing_; }

    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    QPushButton* actionButton() const { return actionButton_; }
    QToolButton* closeButton() const { return closeButton_; }

    void dismissCard();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startTimer();
    void pause();
    void resume();
    void applyColors();

    AppNotificationEntry entry_;
    bool pauseOnHover_;
    const Clock& clock_;
    std::function<void()> onDismiss_;
    std::optional<std::chrono::milliseconds> remaining_;
    Clock::TimePoint startedAt_;
    std::unique_ptr<OneShotTimer> timer_;
    bool hovering_ = false;
    bool dismissing_ = false;
    QLabel* title_;
    QLabel* message_;
    QPushButton* actionButton_ = nullptr;
    QToolButton* closeButton_;
};

}  // namespace nelvo
