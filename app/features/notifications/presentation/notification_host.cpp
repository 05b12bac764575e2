/*
 * Turns the queue's entries into card widgets and keeps the window holding them placed over the
 * main one. A queue change runs sync, which matches cards to entries by id, then relayout, which
 * orders and sizes the cards, then place, which turns the current padding into a screen rectangle.
 * Moves and resizes of the main window enter at relayout, frames of the padding motion at place.
 * The shadow window paints through a callback into the host, so order_, the scroll area's geometry
 * and the cards' positions serve layout, shadows and mask alike.
 */
#include "features/notifications/presentation/notification_host.h"

#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_widget.h"
#include "platform/window_blending.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

namespace nelvo {

namespace {

constexpr int kCardGap = 12;
constexpr int kWideWindow = 940;
constexpr int kPaddingMotionMs = 220;
// The shadow window is grown by this on each side and paintShadows shifts its painter by the same
// amount; the two must agree or shadows slip away from their cards.
constexpr int kShadowReach = NotificationShadowCache::kReach;

// Under the cards' window: it draws their shadows and lets every click through to what lies below.
class NotificationShadowLayer final : public QWidget {
public:
    // The callback runs inside paintEvent and may hold a bare pointer to its owner, so the owner
    // has to delete this layer before its own members go.
    explicit NotificationShadowLayer(std::function<void(QPainter&)> paint)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::NoDropShadowWindowHint | Qt::WindowTransparentForInput),
          paint_(std::move(paint)) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("NotificationShadowLayer"));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

// Mixes each side on its own and rounds to whole pixels: from 12 to 24 at t = 0.5 gives 18.
QMargins between(const QMargins& from, const QMargins& to, double t) {
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {mix(from.left(), to.left()), mix(from.top(), to.top()), mix(from.right(), to.right()),
            mix(from.bottom(), to.bottom())};
}

// The remaining positions, left and right among them, keep queue order with the oldest on top, so
// at the bottom the newest card lies nearest the edge.
bool newestFirst(NotificationPosition p) {
    return p == NotificationPosition::topLeft || p == NotificationPosition::topCenter ||
           p == NotificationPosition::topRight || p == NotificationPosition::top;
}

bool isBottom(NotificationPosition p) {
    return p == NotificationPosition::bottomLeft || p == NotificationPosition::bottomCenter ||
           p == NotificationPosition::bottomRight || p == NotificationPosition::bottom;
}

// Stored offsets and margins can be anything; a few screens' worth is more than any layout needs.
int cleanPixels(double value, double limit) {
    // The finite test comes first because clamp lets NaN through and lround has no defined result
    // for it. With a limit of 400, 5000 becomes 400, -3.6 becomes -4 and NaN becomes 0.
    return std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, -limit, limit))) : 0;
}

}  // namespace

// `clock` is kept by reference and must outlive the host. The window is created without a parent,
// so its lifetime hangs on the destroyed connection below.
NotificationHost::NotificationHost(QWidget* window, NotificationQueueController* queue,
                                   OneShotTimerFactory timers, const Clock& clock)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      window_(window),
      queue_(queue),
      timers_(std::move(timers)),
      clock_(clock),
      scroll_(new QScrollArea(this)),
      content_(new QWidget),
      shadows_(new NotificationShadowLayer([this](QPainter& p) { paintShadows(p); })),
      paddingMotion_(new QVariantAnimation(this)),
      blends_(desktopBlendsTranslucentWindows()) {
    // Without blending the see-through parts would show black: the window stays opaque, casts no
    // shadows and is cut to the cards' outlines instead (cutToCards).
    setAttribute(Qt::WA_TranslucentBackground, blends_);
    // A card that appears must not take the keyboard focus from what the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground, blends_);
    setObjectName(QStringLiteral("NotificationHost"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A tall stack scrolls with the wheel; a bar would take width from the cards.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // relayout sizes content_ itself; a resizable widget would be stretched to the viewport
    // instead.
    scroll_->setWidgetResizable(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
    content_->setAttribute(Qt::WA_TranslucentBackground);
    scroll_->setWidget(content_);
    // The shadows lie in another window and do not scroll with the cards, so they are drawn again
    // at the new scroll position.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, shadows_, qOverload<>(&QWidget::update));
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { cutToCards(); });
    // The animated value is a fraction of the way, not a margin: between() applies it to the four
    // sides of fromPadding_ and targetPadding_.
    paddingMotion_->setStartValue(0.0);
    paddingMotion_->setEndValue(1.0);
    paddingMotion_->setDuration(kPaddingMotionMs);
    paddingMotion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(paddingMotion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shownPadding_ = between(fromPadding_, targetPadding_, value.toDouble());
        place();
    });
    window->installEventFilter(this);
    trackTopLevel();
    // The application-wide filter is what lets eventFilter see other windows come and go. Events
    // of the main window arrive through both filters, so what they trigger must bear being run
    // twice.
    qApp->installEventFilter(this);
    // With no parent widget to free the host, this does. Passing `this` as context drops the
    // connection if the host is destroyed first.
    connect(window, &QObject::destroyed, this, [this] { delete this; });
    connect(queue, &NotificationQueueController::entriesChanged, this, &NotificationHost::sync);
    connect(queue, &NotificationQueueController::preferencesChanged, this,
            &NotificationHost::applyPreferences);
    hide();
    // Entries queued before the host existed get their cards here, since no signal will announce
    // them.
    sync();
}

NotificationHost::~NotificationHost() {
    // The layer has no parent to delete it. Deleting it here, before the members are destroyed,
    // also ensures that its paint callback cannot reach a dead order_ or shadowCache_.
    delete shadows_;
}

QList<NotificationWidget*> NotificationHost::cards() const {
    return order_;
}

// The scale is stored for cards sync makes later, and the layout runs again because text size
// changes the cards' size hints.
void NotificationHost::setTextScale(double scale) {
    textScale_ = scale;
    for (NotificationWidget* card : std::as_const(cards_)) {
        card->setTextScale(scale);
    }
    relayout();
}

void NotificationHost::setPlatformReducedMotion(bool reduced) {
    reducedMotion_ = reduced;
    for (NotificationWidget* card : std::as_const(cards_)) {
        card->setPlatformReducedMotion(reduced);
    }
}

void NotificationHost::setSafeAreaInsets(const QMargins& insets) {
    safeArea_ = insets;
    relayout();
}

// Observes without consuming: the result comes from the base class, so the watched objects still
// get their events.
bool NotificationHost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_ || watched == topLevel_) {
        // Being reparented or shown can put the view in a different frame, so the watched frame is
        // updated before the layout reads positions.
        if (type == QEvent::ParentChange || type == QEvent::Show) {
            trackTopLevel();
        }
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::LayoutDirectionChange ||
            type == QEvent::Show || type == QEvent::WindowStateChange || type == QEvent::ParentChange) {
            relayout();
        } else if (type == QEvent::Hide) {
            // The host is a separate window and would stay on screen without this. placed_ and the
            // cards are kept, so the relayout on the next Show brings the column back.
            hide();
        }
    } else if ((type == QEvent::Show || type == QEvent::Hide) && watched != this && watched != shadows_ &&
               watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && isVisible()) {
        // A dialog or sheet came or went: keep the cards above whatever is now on top.
        if (!followPending_) {
            // The filter runs before the widget has handled its event, so the look at the active
            // modal dialog waits for the next turn of the event loop. The flag folds a burst of
            // events into one pass. The host and its shadow layer are excluded above because
            // followTopWindow hides and shows them itself.
            followPending_ = true;
            QTimer::singleShot(0, this, [this] {
                followPending_ = false;
                followTopWindow();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool NotificationHost::event(QEvent* event) {
    // Qt sends this when a modal window starts blocking the host. Making the host a child of that
    // dialog lifts the block, and the flag is shared with eventFilter so both causes lead to a
    // single pass.
    if (event->type() == QEvent::WindowBlocked && !followPending_) {
        followPending_ = true;
        QTimer::singleShot(0, this, [this] {
            followPending_ = false;
            followTopWindow();
        });
    }
    return QWidget::event(event);
}

void NotificationHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shadows_->setVisible(blends_);
    // Raising the shadows first and the host second leaves the cards above their own shadows; the
    // other places that raise both keep this order.
    shadows_->raise();
    raise();
}

void NotificationHost::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    shadows_->hide();
}

void NotificationHost::paintShadows(QPainter& painter) {
    // The layer's origin lies kShadowReach above and left of the host's, so after this shift host
    // coordinates can be used directly.
    painter.translate(kShadowReach, kShadowReach);
    const QRectF shown = QRectF(scroll_->geometry());
    for (NotificationWidget* card : std::as_const(order_)) {
        if (!card->isVisible()) {
            continue;
        }
        // surfaceRect is relative to the card. mapTo passes through content_, which the scroll
        // area moves, so the scroll offset is already included.
        const QRectF surface = card->surfaceRect().translated(QPointF(card->mapTo(this, QPoint(0, 0))));
        // A card scrolled out of the column casts nothing.
        if (!surface.intersects(shown)) {
            continue;
        }
        paintNotificationShadows(painter, surface, card->surfaceScale(), card->shadowLook(),
                                 card->surfaceOpacity(), shadowCache_);
    }
}

void NotificationHost::trackTopLevel() {
    // The main view may sit inside a frame window that moves while the view itself does not.
    QWidget* top = window_ != nullptr ? window_->window() : nullptr;
    if (top == topLevel_) {
        return;
    }
    // window_ keeps the filter set in the constructor. When the view is its own top-level window,
    // removing the filter here would cut off its resize and hide events.
    if (topLevel_ != nullptr && topLevel_ != window_) {
        topLevel_->removeEventFilter(this);
    }
    topLevel_ = top;
    if (topLevel_ != nullptr && topLevel_ != window_) {
        topLevel_->installEventFilter(this);
    }
}

void NotificationHost::followTopWindow() {
    if (window_ == nullptr || !isVisible()) {
        return;
    }
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || top == this) {
        top = window_;
    }
    QWindow* own = windowHandle();
    // A view nested in a frame usually has no native window of its own, so the handle is taken
    // from its top-level window. It can still be null before that window is created, hence the
    // checks below.
    QWindow* parent = top->window()->windowHandle();
    if (QWindow* layer = shadows_->windowHandle(); layer != nullptr && parent != nullptr) {
        layer->setTransientParent(parent);
    }
    // Skipped when the parent is unchanged, so repeated calls do not make the cards flicker
    // through a hide and show.
    if (own != nullptr && parent != nullptr && own->transientParent() != parent) {
        own->setTransientParent(parent);
        // Showing again makes Qt work out anew whether a modal window blocks this one.
        hide();
        show();
    }
    shadows_->raise();
    raise();
}

// Cards are matched by id alone and existing ones are left untouched, which is why their timers
// run on while the list changes around them.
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
            // The removal may have started in the card's own dismiss callback, with its code still
            // on the stack, so it is hidden now and deleted later. order_ still lists the card
            // until relayout clears it at the end of this method.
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
                    // The lambda copies the guarded pointer, which turns null if the queue is
                    // destroyed before the card calls back.
                    if (queue != nullptr) {
                        queue->dismiss(id);
                    }
                },
                content_);
            connect(card, &NotificationWidget::surfaceChanged, shadows_, qOverload<>(&QWidget::update));
            card->setTextScale(textScale_);
            card->setPlatformReducedMotion(reducedMotion_);
            QPointer<QWidget> window = window_;
            QPointer<NotificationWidget> self = card;
            // `area` is in card coordinates and goes through the screen into the main window's: a
            // global point (500, 120) over a window at (100, 100) becomes (400, 20). The host is
            // not a child of that window, so the grab shows what lies behind the card without the
            // card itself.
            card->setBackdrop([window, self](const QRect& area) {
                if (window == nullptr || self == nullptr) {
                    return QImage();
                }
                const QRect inWindow(window->mapFromGlobal(self->mapToGlobal(area.topLeft())), area.size());
                return window->grab(inWindow).toImage();
            });
            cards_.insert(id, card);
        }
    }
    relayout();
}

void NotificationHost::applyPreferences() {
    if (queue_ == nullptr) {
        return;
    }
    for (NotificationWidget* card : std::as_const(cards_)) {
        card->setPreferences(queue_->preferences());
    }
    relayout();
}

void NotificationHost::relayout() {
    order_.clear();
    if (window_ == nullptr || queue_ == nullptr || cards_.isEmpty() || !window_->isVisible()) {
        // With nothing to show, the placement is forgotten, so the next column appears at its
        // position instead of gliding from the old one.
        column_ = {};
        placed_ = false;
        paddingMotion_->stop();
        hide();
        return;
    }
    const auto& prefs = queue_->preferences();
    const QSize size = window_->size();
    position_ = size.width() >= kWideWindow ? prefs.desktopPosition : prefs.mobilePosition;
    for (const AppNotificationEntry& e : queue_->entries()) {
        if (NotificationWidget* card = cards_.value(e.id)) {
            order_.append(card);
        }
    }
    if (newestFirst(position_)) {
        std::reverse(order_.begin(), order_.end());
    }

    // Negative margins become 0 and large ones stop at 400.
    const int margin = std::max(0, cleanPixels(prefs.edgeMargin, 400));
    using P = NotificationPosition;
    const P p = position_;
    const bool touchesLeft = p == P::topLeft || p == P::left || p == P::bottomLeft;
    const bool touchesTop = p == P::top || p == P::topLeft || p == P::topCenter || p == P::topRight;
    const bool touchesRight = p == P::topRight || p == P::right || p == P::bottomRight;
    const bool touchesBottom = isBottom(p);
    // An inset counts only on the edges the position touches. With topRight, a margin of 16 and a
    // top inset of 24, the top padding is 40 while the left stays 16.
    const QMargins padding(
        margin + (touchesLeft ? safeArea_.left() : 0), margin + (touchesTop ? safeArea_.top() : 0),
        margin + (touchesRight ? safeArea_.right() : 0), margin + (touchesBottom ? safeArea_.bottom() : 0));

    // A window 400 wide allows columns of 300 to 368; one 300 wide leaves exactly 268. Between
    // those bounds the widest size hint decides, so the cards share one width.
    const int maxWidth = std::min(420, size.width() - 32);
    const int minWidth = std::min(300, maxWidth);
    int columnWidth = minWidth;
    for (NotificationWidget* card : std::as_const(order_)) {
        columnWidth = std::max(columnWidth, std::min(maxWidth, card->sizeHint().width()));
    }
    // A window of 32 pixels or less would give a zero or negative width.
    columnWidth = std::max(1, columnWidth);
    int y = 0;
    for (NotificationWidget* card : std::as_const(order_)) {
        const int h =
            card->hasHeightForWidth() ? card->heightForWidth(columnWidth) : card->sizeHint().height();
        card->setGeometry(0, y, columnWidth, std::max(h, card->minimumSizeHint().height()));
        card->show();
        y += card->height() + kCardGap;
    }
    columnWidth_ = columnWidth;
    // Takes off the gap after the last card: three cards of 80 leave y at 276 and a height of 264.
    contentHeight_ = std::max(0, y - kCardGap);
    content_->resize(columnWidth, contentHeight_);

    // A column already on screen glides to its new padding; a new one starts where it belongs.
    if (!placed_) {
        placed_ = true;
        paddingMotion_->stop();
        shownPadding_ = padding;
        targetPadding_ = padding;
    } else if (padding != targetPadding_) {
        // Starting from the padding drawn now lets a change in mid-motion carry on from there
        // without a jump.
        fromPadding_ = shownPadding_;
        targetPadding_ = padding;
        // start() does nothing on a running animation, so it has to be stopped first to begin
        // again at 0.
        paddingMotion_->stop();
        paddingMotion_->start();
    }
    // New sizes and offsets take effect at once, even while the padding is still moving.
    place();
}

// Runs for each frame of the padding motion, so it uses the column size stored by relayout and
// does not measure the cards again.
void NotificationHost::place() {
    if (window_ == nullptr || queue_ == nullptr || !placed_) {
        return;
    }
    const auto& prefs = queue_->preferences();
    const QSize size = window_->size();
    const QMargins& padding = shownPadding_;
    const QRect area = QRect(QPoint(0, 0), size).marginsRemoved(padding);
    using P = NotificationPosition;
    const P p = position_;
    const bool touchesLeft = p == P::topLeft || p == P::left || p == P::bottomLeft;
    const bool touchesTop = p == P::top || p == P::topLeft || p == P::topCenter || p == P::topRight;
    const bool touchesRight = p == P::topRight || p == P::right || p == P::bottomRight;
    const bool touchesBottom = isBottom(p);
    const int columnWidth = columnWidth_;
    // With a window 600 high and 16 of padding above and below, 568 remain: content of 264 keeps
    // its height, content of 700 is cut to 568 and scrolls. In a very low window the limit stays
    // at 120.
    const int maxHeight = std::max(120, size.height() - padding.top() - padding.bottom());
    const int height = std::min(contentHeight_, maxHeight);

    int x = area.left() + (area.width() - columnWidth) / 2;
    if (touchesLeft) {
        x = area.left();
    } else if (touchesRight) {
        // QRect::right() is the last pixel inside, hence the + 1. In a window 1000 wide with 16 of
        // padding it is 983, so a column of 360 starts at 624.
        x = area.right() + 1 - columnWidth;
    }
    int top = area.top() + (area.height() - height) / 2;
    if (touchesTop) {
        top = area.top();
    } else if (touchesBottom) {
        top = area.bottom() + 1 - height;
    }
    const int dx = cleanPixels(prefs.offsetX, 4000);
    const int dy = cleanPixels(prefs.offsetY, 4000);
    // At left and right a positive offsetX pushes the column inward and offsetY is not used.
    // Elsewhere a positive offsetX moves it right, and offsetY moves it away from the bottom edge
    // at bottom positions and down at the others.
    if (p == P::left) {
        x += dx;
    } else if (p == P::right) {
        x -= dx;
    } else if (touchesBottom) {
        x += dx;
        top -= dy;
    } else {
        x += dx;
        top += dy;
    }
    column_ = QRect(x, top, columnWidth, height);
    scroll_->setGeometry(0, 0, columnWidth, height);
    // The newest card is last here, so the column is scrolled to its end. This follows setGeometry
    // because the maximum depends on the viewport's height.
    if (touchesBottom) {
        scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum());
    }
    const QRect onScreen(window_->mapToGlobal(column_.topLeft()), column_.size());
    setGeometry(onScreen);
    shadows_->setGeometry(onScreen.adjusted(-kShadowReach, -kShadowReach, kShadowReach, kShadowReach));
    shadows_->update();
    cutToCards();
    // followTopWindow returns early for a hidden host, so it has to come after show().
    if (!isVisible()) {
        show();
        followTopWindow();
    }
    shadows_->raise();
    raise();
}

void NotificationHost::cutToCards() {
    if (blends_) {
        return;
    }
    QRegion shape;
    for (NotificationWidget* card : std::as_const(order_)) {
        // Not isVisible: the first cut comes before the window itself is shown.
        if (!card->isHidden()) {
            const QPoint at = card->mapTo(this, QPoint(0, 0));
            shape += QRegion(card->outline().toFillPolygon().toPolygon()).translated(at);
        }
    }
    // Cuts away the parts of cards that are scrolled out of the column.
    shape &= QRegion(scroll_->geometry());
    // An empty mask would show the whole window; a column with nothing in view shows nothing.
    setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
}

}  // namespace nelvo
