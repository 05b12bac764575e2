#pragma once

#include "core/time/clock.h"
#include "core/time/one_shot_timer.h"
#include "features/notifications/domain/app_notification_entry.h"
#include "features/notifications/domain/notification_ui_preferences.h"
#include "features/notifications/presentation/notification_shadow.h"

#include <QEasingCurve>
#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace nelvo {

class NotificationMotionEffect;

// The card of one notification: type icon, title, message, optional time stamp, loading bar and
// action, and a close button. It animates in with the motion it was posted with, counts down its
// display time (paused under the pointer when the preferences say so), can be swiped away, and
// after its exit animation asks to be dismissed. Dismissal happens once. A preview card (the
// studio's sample) has no display time. Its look follows the live preferences.
class NotificationWidget final : public QWidget {
    Q_OBJECT

public:
    // A drag further than this either way dismisses the card; shorter drags snap back.
    static constexpr double kSwipeDismissDistance = 96;

    NotificationWidget(AppNotificationEntry entry, const NotificationUIPreferences& preferences,
                       const OneShotTimerFactory& timers, const Clock& clock, std::function<void()> onDismiss,
                       QWidget* parent = nullptr, bool preview = false);
    ~NotificationWidget() override;

    const AppNotificationEntry& entry() const { return entry_; }
    // The display time still to run; none when the card stays until dismissed.
    std::optional<std::chrono::milliseconds> remaining() const { return remaining_; }
    bool isDismissing() const { return dismissing_; }

    // Appearance changes apply at once; the motion and the running display time stay.
    void setPreferences(const NotificationUIPreferences& preferences);
    // The view's text scale, used when the preferences respect it.
    void setTextScale(double scale);
    // The platform asks for less motion (only obeyed when the preferences respect it).
    void setPlatformReducedMotion(bool reduced);
    // What lies behind the card, in the card's own coordinates, for the "blur" and "material"
    // surfaces; without one they draw a frosted fill.
    void setBackdrop(std::function<QImage(const QRect& area)> backdrop);

    // The animation time in force: 140 ms under reduced motion, else the motion's clamped to 120..600.
    std::chrono::milliseconds motionDuration() const;
    bool reducedMotion() const;
    QEasingCurve::Type curveType() const;
    double dragOffset() const { return dragOffset_; }
    // The blur radius the surface draws with; 0 for other styles.
    double blurSigma() const;
    // The border width the surface draws with.
    double borderWidth() const;
    // The shadows its surface casts; drawn by whatever lies behind the card.
    NotificationShadowLook shadowLook() const;
    // Where the surface is drawn now within the card's own rectangle: moved by the running
    // animation or a drag, scaled about its centre by surfaceScale, at surfaceOpacity.
    QRectF surfaceRect() const;
    // The rounded outline the surface fills, in the card's own coordinates.
    QPainterPath outline() const;
    double surfaceScale() const { return frameScale_; }
    double surfaceOpacity() const { return frameOpacity_; }

    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    QLabel* timestampLabel() const { return timestamp_; }
    QWidget* iconBadge() const { return badge_; }
    QWidget* loadingBar() const { return loadingBar_; }
    QPushButton* actionButton() const { return actionButton_; }
    QToolButton* closeButton() const { return closeButton_; }

    void dismissCard();

signals:
    // The surface moved, faded or changed its look: its shadows need drawing again.
    void surfaceChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void startTimer();
    void pause();
    void resume();
    void applyLook();
    void applyMotionFrame(double progress);
    void setFrame(double opacity, double dx, double scale);
    bool appIsDark() const;

    AppNotificationEntry entry_;
    NotificationUIPreferences preferences_;
    OneShotTimerFactory timers_;
    const Clock& clock_;
    std::function<void()> onDismiss_;
    bool preview_;
    double textScale_ = 1.0;
    bool platformReducedMotion_ = false;
    std::function<QImage(const QRect&)> backdrop_;
    std::optional<std::chrono::milliseconds> remaining_;
    Clock::TimePoint startedAt_;
    std::unique_ptr<OneShotTimer> timer_;
    std::unique_ptr<OneShotTimer> exitTimer_;
    bool entered_ = false;
    bool hovering_ = false;
    bool dismissing_ = false;
    bool exiting_ = false;
    bool pressed_ = false;
    bool dragged_ = false;
    double pressX_ = 0;
    double dragOffset_ = 0;
    double frameOpacity_ = 1;
    double frameDx_ = 0;
    double frameScale_ = 1;
    QVariantAnimation* animation_;
    NotificationMotionEffect* effect_;
    QWidget* badge_;
    QLabel* title_;
    QLabel* message_;
    QLabel* timestamp_ = nullptr;
    QWidget* loadingBar_ = nullptr;
    QPushButton* actionButton_ = nullptr;
    QToolButton* closeButton_;
};

}  // namespace nelvo
