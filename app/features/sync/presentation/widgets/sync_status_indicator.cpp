/*
 * Shows the current sync state as a small pill and asks for the sync centre when pressed. A change
 * of the sync feed or the settings leads to refresh(), which reads both and passes them to
 * showStatus(). That method derives the state, count, tooltip and spinner, and sizeHint() and
 * paintEvent() then work from these stored results. Size and painting must agree on fonts and
 * gaps, since painting centres its content by the width sizeHint() reports.
 */
#include "features/sync/presentation/widgets/sync_status_indicator.h"

#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sync/presentation/sync_status_presentation.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/app_settings_controller.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace nelvo {

namespace {

constexpr int kInsetX = 10;
constexpr int kInsetY = 6;
constexpr int kIconSize = 14;
constexpr int kSpinnerSize = 13;
constexpr int kCountGap = 5;

// Used for measuring and for drawing; a different font in one of them would clip or shift the
// count.
QFont countFont() {
    return nelvoFont(11, 700);
}

}  // namespace

SyncStatusIndicator::SyncStatusIndicator(ProviderContainer* container, QWidget* parent, const Clock& clock)
    : PressableWidget(parent), container_(container), clock_(clock), spinner_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("syncStatusIndicator"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The value is an angle in degrees: one full turn in 900 ms, repeated without end by the loop
    // count of -1.
    spinner_->setStartValue(0.0);
    spinner_->setEndValue(360.0);
    spinner_->setDuration(900);
    spinner_->setLoopCount(-1);
    connect(spinner_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &PressableWidget::clicked, this,
            [this] { emit navigate(QString::fromLatin1(kSyncCentreLocation)); });
    if (container_) {
        // Both listeners ignore the value they get and let refresh() read both sources, so it does
        // not matter which of them changes first.
        container_->listen(syncStatusFeedProvider, this, [this](const SyncFeedState&) { refresh(); });
        container_->listen(appSettingsControllerProvider, this,
                           [this](const AsyncValue<AppSettings>&) { refresh(); });
    }
    // Sets the first state, also when there is no container and so no listener.
    refresh();
}

void SyncStatusIndicator::refresh() {
    if (!container_ || container_->isDisposed()) {
        // Without a usable container the last shown values are resolved again, now against the
        // current time.
        showStatus(snapshot_, settings_);
        return;
    }
    const SyncFeedState feed = container_->read(syncStatusFeedProvider);
    const auto settings = container_->read(appSettingsControllerProvider);
    const AppSettings* loaded = settings.valueOrNull();
    // Defaults stand in until the feed has a status and the settings have a value, so there is
    // always something to draw.
    showStatus(feed.status.value_or(SyncStatusSnapshot{}), loaded ? *loaded : AppSettings{});
}

void SyncStatusIndicator::showStatus(const SyncStatusSnapshot& snapshot, const AppSettings& settings) {
    snapshot_ = snapshot;
    settings_ = settings;
    // The state depends on the time as well, and is resolved only here. Time passing alone does
    // not change the pill until the next call.
    state_ = resolveSyncDisplayState(snapshot, settings, DateTime::now(clock_));
    // An empty text means "no count"; sizeHint() and paintEvent() both test for that.
    count_ = syncDisplayShowsPendingCount(state_) ? QString::number(snapshot.pendingJobs) : QString();
    setToolTip(syncStatusPresentation(localizationsOf(this), state_).label);
    if (state_ == SyncDisplayState::syncing) {
        // New snapshots during a running sync leave the turn alone, so the arc does not jump back
        // to its start.
        if (spinner_->state() != QAbstractAnimation::Running) {
            spinner_->start();
        }
    } else {
        spinner_->stop();
    }
    // The count changes the width, so layouts have to ask for the size again. The repaint is
    // needed as well, since a new state may keep the same size.
    updateGeometry();
    update();
}

// Without a count the width is 10 + 14 + 10 = 34; a count 7 wide adds 5 + 7 and makes it 46.
QSize SyncStatusIndicator::sizeHint() const {
    int width = kInsetX * 2 + kIconSize;
    if (!count_.isEmpty()) {
        width += kCountGap + QFontMetrics(countFont()).horizontalAdvance(count_);
    }
    // The font height counts even without a count, so the pill does not change height when the
    // number comes and goes.
    const int height = kInsetY * 2 + std::max(kIconSize, QFontMetrics(countFont()).height());
    return {width, height};
}

QSize SyncStatusIndicator::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void SyncStatusIndicator::changeEvent(QEvent* event) {
    PressableWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The tooltip is the only translated text kept between paints, so it has to be set again
        // here.
        setToolTip(syncStatusPresentation(localizationsOf(this), state_).label);
    }
}

void SyncStatusIndicator::paintEvent(QPaintEvent*) {
    const SyncStatusPresentation look = syncStatusPresentation(localizationsOf(this), state_);
    const QColor color = toQColor(look.colorFor(NelvoTheme::current().colorScheme));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QColor fill = color;
    fill.setAlphaF(0.10);
    // The half-pixel inset keeps the smoothed edge inside the widget; a radius of half the height
    // makes the ends fully round.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    p.fillPath(shape, fill);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int contentWidth = sizeHint().width() - kInsetX * 2;
    // Centres icon and count as one block. With a width of 60 and a content of 26, start is 17:
    // the icon begins at 17, or from right to left at 60 - 17 - 14 = 29. In a widget narrower than
    // its content start is negative, and both sides are cut equally.
    const double start = (width() - contentWidth) / 2.0;
    const double iconLeft = rtl ? width() - start - kIconSize : start;
    const QRectF iconBox(iconLeft, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    if (state_ == SyncDisplayState::syncing) {
        const QRectF spinnerBox(iconBox.center().x() - kSpinnerSize / 2.0,
                                iconBox.center().y() - kSpinnerSize / 2.0, kSpinnerSize, kSpinnerSize);
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const double angle = spinner_->currentValue().toDouble();
        // drawArc counts in sixteenths of a degree, counterclockwise, so the minus sign makes it
        // turn clockwise: 90 degrees become -1440. The span of 270 degrees leaves a quarter open,
        // and the inset of 1 is half the pen width, which keeps the stroke inside the box.
        p.drawArc(spinnerBox.adjusted(1, 1, -1, -1), qRound(-angle * 16), 270 * 16);
    } else {
        paintIcon(p, look.icon, iconBox, color);
    }
    if (!count_.isEmpty()) {
        p.setFont(countFont());
        p.setPen(color);
        const int textWidth = QFontMetrics(countFont()).horizontalAdvance(count_);
        // Mirrors the gap as well: the count ends 5 before the icon from right to left, and begins
        // 5 after it otherwise.
        const double textLeft = rtl ? iconBox.left() - kCountGap - textWidth : iconBox.right() + kCountGap;
        p.drawText(QRectF(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, count_);
    }
}

}  // namespace nelvo
