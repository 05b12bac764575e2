/*
 * Shows one notification as a card that enters, counts down its display time, reacts to hover,
 * swipe and clicks, and leaves. Preferences and theme changes run through applyLook(), which
 * restyles the children; animation ticks and drags run through applyMotionFrame() to setFrame(),
 * which moves only the graphics effect. Timeout, close button, action and swipe all meet in
 * dismissCard(), which plays the exit and then calls onDismiss_. The card never removes itself;
 * that is left to the callback. surfaceChanged is emitted whenever the look or the frame changes,
 * since surfaceRect() and shadowLook() may then give new values.
 */
#include "features/notifications/presentation/notification_widget.h"

#include "core/format/date_time_format.h"
#include "design_system/display/start_alignment.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/notifications/presentation/notification_visuals.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace nelvo {

// Fades, slides and scales the card as a whole (its children included) without moving it in the
// layout, so the column does not jump while a card comes and goes.
class NotificationMotionEffect final : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setFrame(double opacity, double dx, double scale) {
        opacity_ = opacity;
        dx_ = dx;
        scale_ = scale;
        update();
    }

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        // The source pixmap holds the card with its children already painted, so a single opacity
        // fades them as one picture and overlapping parts do not show through each other.
        const QPixmap pixmap =
            sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
        painter->save();
        painter->setOpacity(opacity_);
        const QRectF box = boundingRect();
        // Scaling happens about the centre of the box, and dx is added outside the scale, so a
        // slide of 10 pixels stays 10 pixels at any scale.
        painter->translate(box.center() + QPointF(dx_, 0));
        painter->scale(scale_, scale_);
        painter->translate(-box.center());
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    double opacity_ = 1;
    double dx_ = 0;
    double scale_ = 1;
};

namespace {

constexpr int kBadgePadding = 18;
constexpr std::chrono::milliseconds kReducedMotionTime{140};

// Zero, negative and non-finite sizes give the fallback and large ones stop at 200: with a
// fallback of 16, 0 becomes 16 and 500 becomes 200. The text scale is multiplied in afterwards, so
// a scaled font may exceed 200.
double cleanSize(double value, double fallback) {
    return std::isfinite(value) && value > 0 ? std::min(value, 200.0) : fallback;
}

// The icon on a circle of the type's colour; the icon takes part in the card's entry animation.
class IconBadge final : public QWidget {
public:
    explicit IconBadge(QWidget* parent) : QWidget(parent) {}

    void setLook(const NotificationVisuals& visuals, double iconSize, double glowIntensity) {
        visuals_ = visuals;
        iconSize_ = iconSize;
        glowIntensity_ = glowIntensity;
        // The padding is shared by both sides: a 20-pixel icon gives a 38-pixel badge with 9
        // pixels around the icon.
        const int side = static_cast<int>(std::lround(iconSize + kBadgePadding));
        setFixedSize(side, side);
        update();
    }
    void setMotion(const QString& animation, double progress) {
        animation_ = animation;
        progress_ = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The glow fills the whole circle at half the intensity, so 0.6 is drawn at 0.3. The badge
        // lies on top, one pixel smaller, so the glow shows as a rim and through the translucent
        // badge.
        if (glowIntensity_ > 0) {
            p.setBrush(
                toQColor(notificationColorAt(visuals_.glow, std::clamp(glowIntensity_, 0.0, 1.0) * 0.5)));
            p.drawEllipse(QRectF(rect()));
        }
        p.setBrush(toQColor(visuals_.badge));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // OutBack runs past 1 before it settles, so the icon briefly turns or grows beyond its
        // final pose. At progress 0 "rotate" starts at -28.8 degrees and "bounce" at 0.72 of the
        // size; at 1 both reach the resting pose. Any other name leaves the icon still.
        const QEasingCurve back(QEasingCurve::OutBack);
        const double t = back.valueForProgress(std::clamp(progress_, 0.0, 1.0));
        p.translate(QRectF(rect()).center());
        if (animation_ == QLatin1String("rotate")) {
            p.rotate(-0.08 * 360 * (1 - t));
        } else if (animation_ == QLatin1String("bounce")) {
            p.scale(0.72 + 0.28 * t, 0.72 + 0.28 * t);
        } else if (animation_ == QLatin1String("scale")) {
            p.scale(0.9 + 0.1 * t, 0.9 + 0.1 * t);
        }
        const QRectF iconRect(-iconSize_ / 2, -iconSize_ / 2, iconSize_, iconSize_);
        paintIcon(p, nelvoIcon(visuals_.icon), iconRect, Qt::white);
    }

private:
    NotificationVisuals visuals_;
    double iconSize_ = 20;
    double glowIntensity_ = 0;
    QString animation_;
    double progress_ = 1;
};

// An indeterminate bar: a white segment running over the track, 5 pixels high with round ends.
class LoadingBar final : public QWidget {
public:
    explicit LoadingBar(QWidget* parent) : QWidget(parent), sweep_(new QVariantAnimation(this)) {
        setFixedHeight(5);
        sweep_->setStartValue(0.0);
        sweep_->setEndValue(1.0);
        sweep_->setDuration(1400);
        // A loop count of -1 repeats until stopped, so the sweep is tied to the show and hide
        // events and a hidden bar causes no repaints.
        sweep_->setLoopCount(-1);
        connect(sweep_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    void setTrack(QRgb track) {
        track_ = track;
        update();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        sweep_->start();
    }
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        sweep_->stop();
    }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF box = QRectF(rect());
        const double r = box.height() / 2;
        p.setBrush(toQColor(track_));
        p.drawRoundedRect(box, r, r);
        const double t = sweep_->currentValue().toDouble();
        const double segment = box.width() * 0.35;
        // The segment starts just left of the track and ends just right of it: on a 200-pixel bar
        // it is 70 wide and x runs from -70 to 200. The jump back at the end of a loop therefore
        // happens out of sight.
        const double x = -segment + (box.width() + segment) * t;
        p.setClipRect(box);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(x, 0, segment, box.height()), r, r);
    }

private:
    QVariantAnimation* sweep_;
    QRgb track_ = 0x47FFFFFF;
};

// A cheap Gaussian look-alike: scaled down by the radius and back up smoothly, twice.
QImage blurred(const QImage& source, double sigma) {
    if (sigma <= 0.5 || source.isNull()) {
        return source;
    }
    const double factor = std::max(1.0, sigma / 2);
    QImage out = source;
    for (int pass = 0; pass < 2; ++pass) {
        // At least one pixel is kept each way, because scaling to an empty size yields a null
        // image. With sigma 12 the factor is 6, so a 360-pixel width shrinks to 60 and is
        // stretched back.
        const QSize small(std::max(1, static_cast<int>(out.width() / factor)),
                          std::max(1, static_cast<int>(out.height() / factor)));
        out = out.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return out;
}

// The #AARRGGBB form keeps the alpha, which the translucent message and action colours need in the
// style sheets.
QString colorCss(QRgb color) {
    return toQColor(color).name(QColor::HexArgb);
}

}  // namespace

NotificationWidget::NotificationWidget(AppNotificationEntry entry,
                                       const NotificationUIPreferences& preferences,
                                       const OneShotTimerFactory& timers, const Clock& clock,
                                       std::function<void()> onDismiss, QWidget* parent, bool preview)
    : QWidget(parent),
      entry_(std::move(entry)),
      preferences_(preferences),
      timers_(timers),
      clock_(clock),
      onDismiss_(std::move(onDismiss)),
      preview_(preview),
      timer_(timers()),
      animation_(new QVariantAnimation(this)),
      effect_(new NotificationMotionEffect(this)),
      badge_(new IconBadge(this)),
      closeButton_(new QToolButton(this)) {
    setAttribute(Qt::WA_Hover);
    setGraphicsEffect(effect_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 16, 16, 14);
    row->setSpacing(0);
    row->addWidget(badge_, 0, Qt::AlignTop);
    row->addSpacing(14);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // Titles and messages come from anywhere (server texts, product names): plain text only.
    title_ = new QLabel(entry_.title, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    // A Latin title in a right-to-left screen starts beside the icon like the Arabic text would.
    keepStartAligned(title_);
    column->addWidget(title_);
    column->addSpacing(6);
    message_ = new QLabel(entry_.message, this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    keepStartAligned(message_);
    column->addWidget(message_);
    timestamp_ = new QLabel(this);
    timestamp_->setTextFormat(Qt::PlainText);
    keepStartAligned(timestamp_);
    column->addSpacing(8);
    column->addWidget(timestamp_);
    if (entry_.type == NotificationType::loading) {
        column->addSpacing(12);
        auto* bar = new LoadingBar(this);
        loadingBar_ = bar;
        column->addWidget(bar);
    }
    if (entry_.action) {
        column->addSpacing(12);
        actionButton_ = new QPushButton(entry_.action->label, this);
        actionButton_->setCursor(Qt::PointingHandCursor);
        connect(actionButton_, &QPushButton::clicked, this, [this] {
            // During the exit animation the button is still visible, so a late click must not run
            // the action again.
            if (dismissing_) {
                return;
            }
            // The callback may destroy this card, so the pointer is checked before any member is
            // touched again.
            QPointer<NotificationWidget> self(this);
            if (entry_.action->onPressed) {
                entry_.action->onPressed();
            }
            if (self != nullptr) {
                dismissCard();
            }
        });
        column->addWidget(actionButton_, 0, Qt::AlignLeft);
    }
    row->addLayout(column, 1);
    row->addSpacing(8);
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->setIconSize(QSize(18, 18));
    connect(closeButton_, &QToolButton::clicked, this, &NotificationWidget::dismissCard);
    row->addWidget(closeButton_, 0, Qt::AlignTop);

    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyMotionFrame(value.toDouble()); });
    // The first frame is set before the card is shown: an animated card starts at opacity 0 and
    // does not flash before showEvent() starts the animation, while "none" is fully visible from
    // the start.
    applyMotionFrame(entry_.motion.entryAnimation == QLatin1String("none") ? 1.0 : 0.0);
    applyLook();
    // The countdown begins at construction, not when the card is first shown.
    startTimer();
}

NotificationWidget::~NotificationWidget() = default;

void NotificationWidget::setPreferences(const NotificationUIPreferences& preferences) {
    // Compared before preferences_ is overwritten. When pausing is switched off under the pointer,
    // the countdown must resume here, because leaveEvent() resumes only while the preference is
    // on. A countdown already running keeps the duration resolved at construction.
    const bool hoverRuleChanged = preferences.pauseOnHover != preferences_.pauseOnHover;
    preferences_ = preferences;
    applyLook();
    if (hoverRuleChanged && !preferences_.pauseOnHover && hovering_) {
        resume();
    }
}

void NotificationWidget::setTextScale(double scale) {
    textScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    applyLook();
}

void NotificationWidget::setPlatformReducedMotion(bool reduced) {
    platformReducedMotion_ = reduced;
    animation_->setDuration(static_cast<int>(motionDuration().count()));
    animation_->setEasingCurve(curveType());
}

void NotificationWidget::setBackdrop(std::function<QImage(const QRect&)> backdrop) {
    backdrop_ = std::move(backdrop);
    update();
}

// The platform's wish counts only while the preferences respect it. It then shortens the
// animation, makes it linear and drops the sideways slide.
bool NotificationWidget::reducedMotion() const {
    return preferences_.respectReducedMotion && platformReducedMotion_;
}

std::chrono::milliseconds NotificationWidget::motionDuration() const {
    if (reducedMotion()) {
        return kReducedMotionTime;
    }
    // The entry's time is held within 120 to 600 ms: 50 becomes 120 and 900 becomes 600.
    return std::chrono::milliseconds(std::clamp(entry_.motion.durationMs, 120, 600));
}

QEasingCurve::Type NotificationWidget::curveType() const {
    if (reducedMotion()) {
        return QEasingCurve::Linear;
    }
    const QString& curve = entry_.motion.curve;
    if (curve == QLatin1String("elastic")) {
        return QEasingCurve::OutElastic;
    }
    if (curve == QLatin1String("bounce")) {
        return QEasingCurve::OutBounce;
    }
    if (curve == QLatin1String("linear")) {
        return QEasingCurve::Linear;
    }
    // An unknown curve name ends here as well.
    return QEasingCurve::OutCubic;
}

double NotificationWidget::blurSigma() const {
    const QString& style = preferences_.backgroundStyle;
    // Other styles report 0, which sends an unknown style in paintEvent() to the plain surface
    // fill.
    if (style != QLatin1String("blur") && style != QLatin1String("material")) {
        return 0;
    }
    return std::isfinite(preferences_.blurIntensity) ? std::clamp(preferences_.blurIntensity, 0.0, 20.0)
                                                     : 0.0;
}

double NotificationWidget::borderWidth() const {
    return std::isfinite(preferences_.borderWidth) ? std::clamp(preferences_.borderWidth, 0.5, 3.0) : 1.0;
}

bool NotificationWidget::appIsDark() const {
    return NelvoTheme::current().tokens.isDark;
}

void NotificationWidget::applyLook() {
    const NotificationVisuals v = NotificationVisuals::resolve(preferences_, entry_.type, appIsDark());
    // Font sizes are cleaned before they are scaled, so a bad preference falls back first and the
    // user's scale still applies.
    const double scale = preferences_.respectSystemTextScale ? textScale_ : 1.0;
    title_->setFont(nelvoFont(cleanSize(preferences_.titleSize, 16) * scale, 700));
    message_->setFont(nelvoFont(cleanSize(preferences_.messageSize, 14) * scale, 400));
    title_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colorCss(v.titleColor)));
    message_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(colorCss(v.messageColor)));
    static_cast<IconBadge*>(badge_)->setLook(v, cleanSize(preferences_.iconSize, 20),
                                             preferences_.glowIntensity);
    // Without the icon the text keeps its 14-pixel gap from the padding edge.
    badge_->setVisible(preferences_.showIcon);
    timestamp_->setVisible(preferences_.showTimestamp);
    if (preferences_.showTimestamp) {
        FormatContext format;
        format.locale = NelvoLocale::parse(localizationsOf(this).localeName.toStdString());
        timestamp_->setText(formatHourMinute(format, entry_.createdAt.toLocal()));
        // The timestamp never goes below size 8: a scale of 0.5 would give 5.5 and is raised to 8.
        timestamp_->setFont(nelvoFont(std::max(8.0, 11 * scale), 600, 0.2));
        timestamp_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                      .arg(colorCss(notificationColorAt(v.messageColor, 0.72))));
    }
    if (loadingBar_ != nullptr) {
        static_cast<LoadingBar*>(loadingBar_)->setTrack(v.progressTrack);
    }
    closeButton_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::close),
                                     toQColor(notificationColorAt(v.messageColor, 0.75)), QSize(18, 18)));
    closeButton_->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; padding: 4px; }"));
    if (actionButton_ != nullptr) {
        actionButton_->setFont(nelvoFont(cleanSize(preferences_.actionSize, 13) * scale, 700, 0.1));
        actionButton_->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                           "border-radius: 10px; padding: 10px 14px; min-height: 0px; }")
                .arg(colorCss(v.actionBackground), colorCss(v.actionForeground)));
    }
    animation_->setDuration(static_cast<int>(motionDuration().count()));
    animation_->setEasingCurve(curveType());
    // New fonts and hidden parts change the size the card asks for, so the layout is told as well
    // as the painter.
    updateGeometry();
    update();
    emit surfaceChanged();
}

void NotificationWidget::applyMotionFrame(double progress) {
    // The exit runs the same animation backward, so progress falls from 1 to 0 and the formulas
    // below serve both directions.
    const QString& style = exiting_ ? entry_.motion.exitAnimation : entry_.motion.entryAnimation;
    static_cast<IconBadge*>(badge_)->setMotion(entry_.motion.iconAnimation, progress);
    if (style == QLatin1String("none")) {
        // With "none" the card stays fully visible through the whole exit and vanishes only when
        // progress reaches 0.
        setFrame(exiting_ && progress <= 0 ? 0.0 : 1.0, dragOffset_, 1.0);
        return;
    }
    // Elastic curves deliver values above 1, which would push opacity and scale out of range, so
    // the card uses the clamped value. At 0.25 a 400-pixel card sliding in stands 36 pixels to the
    // side, and at 0.5 "bounce" gives a scale of 0.93. A style not named below only fades.
    const double t = std::clamp(progress, 0.0, 1.0);
    double dx = 0;
    double scale = 1;
    if (style == QLatin1String("slide") && !reducedMotion()) {
        dx = (1 - t) * 0.12 * width();
    } else if (style == QLatin1String("scale")) {
        scale = 0.94 + 0.06 * t;
    } else if (style == QLatin1String("bounce")) {
        scale = 0.86 + 0.14 * t;
    }
    setFrame(t, dx + dragOffset_, scale);
}

void NotificationWidget::setFrame(double opacity, double dx, double scale) {
    frameOpacity_ = opacity;
    frameDx_ = dx;
    frameScale_ = scale;
    // The effect only changes how the card is drawn; the widget's geometry stays, which is why
    // surfaceRect() adds frameDx_ itself.
    effect_->setFrame(opacity, dx, scale);
    emit surfaceChanged();
}

NotificationShadowLook NotificationWidget::shadowLook() const {
    const NotificationVisuals v = NotificationVisuals::resolve(preferences_, entry_.type, appIsDark());
    NotificationShadowLook look;
    // This must stay the same rule as in outline(), or the shadow's corners no longer match the
    // card's.
    look.radius =
        std::isfinite(preferences_.borderRadius) ? std::clamp(preferences_.borderRadius, 0.0, 64.0) : 16;
    look.shadowOpacity =
        std::isfinite(preferences_.shadowIntensity) ? std::clamp(preferences_.shadowIntensity, 0.0, 1.0) : 0;
    look.glow = v.glow;
    look.glowOpacity =
        std::isfinite(preferences_.glowIntensity) ? std::clamp(preferences_.glowIntensity, 0.0, 1.0) : 0;
    return look;
}

QPainterPath NotificationWidget::outline() const {
    const double border = borderWidth();
    // A pen is centred on its path, so the shape is inset by half the border: a border of 2 moves
    // it in by 1 pixel and the stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const double radius =
        std::isfinite(preferences_.borderRadius) ? std::clamp(preferences_.borderRadius, 0.0, 64.0) : 16;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    return shape;
}

QRectF NotificationWidget::surfaceRect() const {
    return QRectF(rect()).translated(frameDx_, 0);
}

void NotificationWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The entry plays once; hiding and showing the card again does not repeat it.
    if (!entered_) {
        entered_ = true;
        animation_->setDuration(static_cast<int>(motionDuration().count()));
        animation_->setEasingCurve(curveType());
        animation_->setDirection(QAbstractAnimation::Forward);
        animation_->start();
    }
}

void NotificationWidget::startTimer() {
    timer_->cancel();
    // An empty value means the card stays until someone dismisses it, as in a preview. pause() and
    // resume() then do nothing.
    remaining_ =
        preview_ ? std::nullopt : resolvedNotificationDuration(entry_.duration, entry_.type, preferences_);
    if (!remaining_) {
        return;
    }
    startedAt_ = clock_.now();
    timer_->start(*remaining_, [this] { dismissCard(); });
}

void NotificationWidget::pause() {
    // The check for an active timer keeps the elapsed time from being subtracted twice.
    if (!preferences_.pauseOnHover || !remaining_ || !timer_->isActive()) {
        return;
    }
    timer_->cancel();
    // A 4000 ms countdown paused after 1500 ms keeps 2500 ms for resume().
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - startedAt_);
    remaining_ = std::max(std::chrono::milliseconds(0), *remaining_ - elapsed);
}

void NotificationWidget::resume() {
    if (!remaining_ || *remaining_ <= std::chrono::milliseconds(0) || dismissing_ || timer_->isActive()) {
        return;
    }
    // The start is moved to now, so a second pause subtracts only the time since this resume.
    startedAt_ = clock_.now();
    timer_->start(*remaining_, [this] { dismissCard(); });
}

void NotificationWidget::dismissCard() {
    // Several triggers can come close together, such as a timeout during a click; only the first
    // starts the exit, so onDismiss_ is called at most once.
    if (dismissing_) {
        return;
    }
    dismissing_ = true;
    // Set before the animation starts, so that its first frame already uses the exit style.
    exiting_ = true;
    timer_->cancel();
    animation_->stop();
    animation_->setDuration(static_cast<int>(motionDuration().count()));
    // A stopped animation that starts backward begins at its end value, so a card dismissed
    // halfway through its entry leaves from the full frame.
    animation_->setDirection(QAbstractAnimation::Backward);
    animation_->start();
    // The queue hears of it when the exit animation is over; the timer keeps that testable.
    exitTimer_ = timers_();
    // The card may be deleted before the exit time is over, for example with its parent; the
    // callback then finds a null pointer and does nothing.
    QPointer<NotificationWidget> self(this);
    exitTimer_->start(motionDuration(), [self] {
        if (self != nullptr && self->onDismiss_) {
            self->onDismiss_();
        }
    });
}

void NotificationWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!hovering_) {
        hovering_ = true;
        pause();
    }
}

void NotificationWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovering_ = false;
    // With the preference off the countdown was not paused on entry, or setPreferences() has
    // already resumed it.
    if (preferences_.pauseOnHover) {
        resume();
    }
}

void NotificationWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        dragged_ = false;
        // Global coordinates keep the distance right even when the layout moves the card during
        // the drag.
        pressX_ = event->globalPosition().x();
    }
    QWidget::mousePressEvent(event);
}

void NotificationWidget::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ && preferences_.swipeToDismiss && !dismissing_) {
        dragOffset_ = event->globalPosition().x() - pressX_;
        // Once the pointer has moved more than 3 pixels the press stays a drag, even if it returns
        // to its start, so the release is not taken for a tap. With swiping switched off this is
        // never set and any release counts as a tap.
        dragged_ = dragged_ || std::abs(dragOffset_) > 3;
        applyMotionFrame(1.0);
    }
    QWidget::mouseMoveEvent(event);
}

void NotificationWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (dragged_) {
            // Either direction counts. A shorter drag snaps back, while a dismissed card keeps its
            // offset and fades out where it was let go.
            const bool away = std::abs(dragOffset_) > kSwipeDismissDistance;
            if (!away) {
                dragOffset_ = 0;
                applyMotionFrame(1.0);
            } else {
                dismissCard();
            }
        } else if (entry_.onTap) {
            entry_.onTap();
        }
        dragged_ = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void NotificationWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The theme's brightness is read afresh in applyLook(), so a palette change is enough to
    // recolour a card on screen.
    if (event->type() == QEvent::PaletteChange) {
        applyLook();
    }
}

void NotificationWidget::paintEvent(QPaintEvent* /*event*/) {
    const NotificationVisuals v = NotificationVisuals::resolve(preferences_, entry_.type, appIsDark());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = outline();
    const QString& style = preferences_.backgroundStyle;
    const QRgb first = v.gradient.first();
    if (style == QLatin1String("gradient")) {
        QLinearGradient fill(0, 0, 1, 1);
        // In this mode the coordinates are fractions of the shape, so the gradient runs from the
        // top left to the bottom right at any card size.
        fill.setCoordinateMode(QGradient::ObjectBoundingMode);
        // A single colour gets both stops here, because the loop below divides by the size minus
        // one. Three colours land at 0, 0.5 and 1.
        if (v.gradient.size() == 1) {
            fill.setColorAt(0, toQColor(first));
            fill.setColorAt(1, toQColor(first));
        }
        for (int i = 0; i < v.gradient.size() && v.gradient.size() > 1; ++i) {
            fill.setColorAt(static_cast<double>(i) / (v.gradient.size() - 1), toQColor(v.gradient[i]));
        }
        p.fillPath(shape, fill);
    } else if (style == QLatin1String("solid")) {
        p.fillPath(shape, toQColor(first));
    } else if (style == QLatin1String("transparent")) {
        p.fillPath(shape, toQColor(notificationColorAt(first, 0.18)));
    } else if (style == QLatin1String("outline")) {
        // The border alone.
    } else {
        const double sigma = blurSigma();
        if (sigma > 0) {
            p.save();
            // The backdrop is a plain rectangle, so the clip cuts it to the rounded corners.
            p.setClipPath(shape);
            const QImage behind = backdrop_ ? backdrop_(rect()) : QImage();
            if (!behind.isNull()) {
                p.drawImage(rect(), blurred(behind, sigma));
                // The surface alpha is capped at 0.72 so that the blurred backdrop still shows: an
                // opaque surface is laid on at alpha 184.
                p.fillPath(shape, toQColor(notificationColorAt(v.surface,
                                                               std::min(qAlpha(v.surface) / 255.0, 0.72))));
            } else {
                // Nothing to blur: a frosted fill stands in.
                p.fillPath(shape, toQColor(v.surface));
                p.fillPath(shape, QColor(255, 255, 255, v.dark ? 14 : 40));
            }
            p.restore();
        } else {
            p.fillPath(shape, toQColor(v.surface));
        }
    }
    // The border comes last, so no fill covers its inner half.
    p.setPen(QPen(toQColor(v.border), borderWidth()));
    p.drawPath(shape);
}

}  // namespace nelvo
