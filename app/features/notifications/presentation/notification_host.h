#pragma once

#include "core/time/clock.h"
#include "core/time/one_shot_timer.h"
#include "features/notifications/domain/notification_position.h"
#include "features/notifications/presentation/notification_shadow.h"

#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QWidget>

class QPainter;
class QScrollArea;
class QVariantAnimation;

namespace nelvo {

class NotificationQueueController;
class NotificationWidget;

// Puts the queued notifications on screen: a frameless, translucent window of its own that
// follows the main window and covers only the column of cards, so pointer input elsewhere reaches
// the application beneath. It stays above the main window's dialogs and sheets and takes clicks
// while a modal dialog is open. The window width picks the position (the desktop one at 940 or
// more), the preferences its margins and offsets; a change of margins moves the column over
// 220 ms. The cards' shadows fall on a second window beneath, which takes no input. A card keeps its
// timer and animation while others come and go.
class NotificationHost final : public QWidget {
    Q_OBJECT

public:
    // Deletes itself with `window`.
    NotificationHost(QWidget* window, NotificationQueueController* queue,
                     OneShotTimerFactory timers = makeQtOneShotTimer,
                     const Clock& clock = SystemClock::shared());
    ~NotificationHost() override;

    // The cards in screen order, top to bottom.
    QList<NotificationWidget*> cards() const;
    // The column in the main window's coordinates.
    QRect columnRect() const { return column_; }
    NotificationPosition position() const { return position_; }
    // The window the cards' shadows are drawn on: the column's window grown by the shadows' reach.
    QWidget* shadowLayer() const { return shadows_; }
    const NotificationShadowCache& shadowCache() const { return shadowCache_; }

    void setTextScale(double scale);
    void setPlatformReducedMotion(bool reduced);
    // Insets of the window that content should keep clear of (none on the desktop).
    void setSafeAreaInsets(const QMargins& insets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    void relayout();
    // Puts the column where the padding now drawn (moving or not) and the offsets place it.
    void place();
    void cutToCards();
    void paintShadows(QPainter& painter);
    void applyPreferences();
    // Makes the host a transient child of the open modal dialog (else of the main window) so the
    // dialog neither hides it nor blocks its clicks.
    void followTopWindow();
    void trackTopLevel();

    QPointer<QWidget> window_;
    QPointer<QWidget> topLevel_;
    QPointer<NotificationQueueController> queue_;
    OneShotTimerFactory timers_;
    const Clock& clock_;
    QScrollArea* scroll_;
    QWidget* content_;
    QHash<QString, NotificationWidget*> cards_;
    QList<NotificationWidget*> order_;
    QRect column_;
    QWidget* shadows_;
    NotificationShadowCache shadowCache_;
    QVariantAnimation* paddingMotion_;
    bool placed_ = false;
    bool blends_ = true;
    QMargins shownPadding_;
    QMargins fromPadding_;
    QMargins targetPadding_;
    int columnWidth_ = 0;
    int contentHeight_ = 0;
    NotificationPosition position_ = NotificationPosition::topRight;
    double textScale_ = 1.0;
    bool reducedMotion_ = false;
    QMargins safeArea_;
    bool followPending_ = false;
};

}  // namespace nelvo
