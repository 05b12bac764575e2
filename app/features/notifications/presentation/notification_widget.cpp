#include "features/notifications/presentation/notification_widget.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace nelvo {

namespace {

constexpr double kRadius = 16;
constexpr int kIconSize = 20;

// The two colours of each type's card.
std::array<QRgb, 2> typeColors(NotificationType type) {
    switch (type) {
        case NotificationType::success:
            return {0xFF059669, 0xFF10B981};
        case NotificationType::error:
            return {0xFFDC2626, 0xFFB91C1C};
        case NotificationType::warning:
            return {0xFFF59E0B, 0xFFD97706};
        case NotificationType::info:
            return {0xFF2563EB, 0xFF4F46E5};
        case NotificationType::loading:
            return {0xFF475569, 0xFF334155};
        case NotificationType::custom:
            break;
    }
    return {0xFF0F766E, 0xFF1D4ED8};
}

NelvoIconName typeIcon(NotificationType type) {
    switch (type) {
        case NotificationType::success:
            return NelvoIconName::checkCircle;
        case NotificationType::error:
            return NelvoIconName::error;
        case NotificationType::warning:
            return NelvoIconName::warning;
        case NotificationType::loading:
            return NelvoIconName::sync;
        case NotificationType::info:
        case NotificationType::custom:
            break;
    }
    return NelvoIconName::info;
}

QRgb titleColor() {
    return NelvoTheme::current().tokens.isDark ? nelvo_colors::kWhite : 0xFF0F172A;
}

// The icon on a circle of the type's colour.
class IconBadge final : public QWidget {
public:
    IconBadge(NotificationType type, QWidget* parent) : QWidget(parent), type_(type) {
        setFixedSize(kIconSize + 18, kIconSize + 18);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(withOpacity(typeColors(type_)[0], 0.36)));
        p.drawEllipse(QRectF(rect()));
        paintIcon(p, nelvoIcon(typeIcon(type_)), QRectF(9, 9, kIconSize, kIconSize), Qt::white);
    }

private:
    NotificationType type_;
};

}  // namespace

NotificationWidget::NotificationWidget(AppNotificationEntry entry,
                                       const NotificationUIPreferences& preferences,
                                       const OneShotTimerFactory& timers, const Clock& clock,
                                       std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent),
      entry_(std::move(entry)),
      pauseOnHover_(preferences.pauseOnHover),
      clock_(clock),
      onDismiss_(std::move(onDismiss)),
      remaining_(resolvedNotificationDuration(entry_.duration, entry_.type, preferences)),
      timer_(timers()),
      closeButton_(new QToolButton(this)) {
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 16, 16, 14);
    row->setSpacing(0);
    row->addWidget(new IconBadge(entry_.type, this), 0, Qt::AlignTop);
    row->addSpacing(14);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // Titles and messages come from anywhere (server texts, product names): plain text only.
    title_ = new QLabel(entry_.title, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    title_->setFont(nelvoFont(16, 700));
    column->addWidget(title_);
    column->addSpacing(6);
    message_ = new QLabel(entry_.message, this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setFont(nelvoFont(14, 400));
    column->addWidget(message_);
    if (entry_.action) {
        column->addSpacing(12);
        actionButton_ = new QPushButton(entry_.action->label, this);
        actionButton_->setFont(nelvoFont(13, 700, 0.1));
        actionButton_->setCursor(Qt::PointingHandCursor);
        connect(actionButton_, &QPushButton::clicked, this, [this] {
            if (dismissing_) {
                return;
            }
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
    applyColors();
    startTimer();
}

NotificationWidget::~NotificationWidget() = default;

void NotificationWidget::applyColors() {
    const QRgb title = titleColor();
    const QRgb message = withOpacity(title, 0.88);
    const bool dark = NelvoTheme::current().tokens.isDark;
    title_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(toQColor(title).name(QColor::HexArgb)));
    message_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(toQColor(message).name(QColor::HexArgb)));
    closeButton_->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::close), toQColor(withOpacity(message, 0.75)), QSize(18, 18)));
    closeButton_->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; padding: 4px; }"));
    if (actionButton_ != nullptr) {
        actionButton_->setStyleSheet(
            QStringLiteral(
                "QPushButton { background-color: %1; color: %2; border: none; border-radius: 10px; "
                "padding: 10px 14px; min-height: 0px; }")
                .arg(toQColor(withOpacity(nelvo_colors::kWhite, dark ? 0.14 : 0.28)).name(QColor::HexArgb),
                     toQColor(title).name(QColor::HexArgb)));
    }
}

void NotificationWidget::startTimer() {
    timer_->cancel();
    if (!remaining_) {
        return;
    }
    startedAt_ = clock_.now();
    timer_->start(*remaining_, [this] { dismissCard(); });
}

void NotificationWidget::pause() {
    if (!pauseOnHover_ || !remaining_ || !timer_->isActive()) {
        return;
    }
    timer_->cancel();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - startedAt_);
    remaining_ = std::max(std::chrono::milliseconds(0), *remaining_ - elapsed);
}

void NotificationWidget::resume() {
    if (!pauseOnHover_ || !remaining_ || *remaining_ <= std::chrono::milliseconds(0) || dismissing_) {
        return;
    }
    startedAt_ = clock_.now();
    timer_->start(*remaining_, [this] { dismissCard(); });
}

void NotificationWidget::dismissCard() {
    if (dismissing_) {
        return;
    }
    dismissing_ = true;
    timer_->cancel();
    if (onDismiss_) {
        onDismiss_();
    }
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
    resume();
}

void NotificationWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && entry_.onTap) {
        entry_.onTap();
    }
    QWidget::mouseReleaseEvent(event);
}

void NotificationWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void NotificationWidget::paintEvent(QPaintEvent* /*event*/) {
    const std::array<QRgb, 2> colors = typeColors(entry_.type);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    QLinearGradient fill(0, 0, 1, 1);
    fill.setCoordinateMode(QGradient::ObjectBoundingMode);
    fill.setColorAt(0, toQColor(colors[0]));
    fill.setColorAt(1, toQColor(colors[1]));
    p.fillPath(shape, fill);
    p.setPen(QPen(toQColor(withOpacity(colors[0], 0.75)), 1));
    p.drawPath(shape);
}

}  // namespace nelvo
