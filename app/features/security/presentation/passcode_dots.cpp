/*
 * Draws a row of dots whose fill eases towards the number of digits typed. setFilled() stores the
 * new count and restarts one shared animation; its ticks move every entry of fill_ towards 0 or 1
 * and ask for a repaint, and paintEvent() takes size and colour from those values. setLength()
 * skips the animation and keeps fill_ exactly length_ entries long, which the painting loop relies
 * on when it indexes it.
 */
#include "features/security/presentation/passcode_dots.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace nelvo {

namespace {

constexpr int kGap = 14;
constexpr int kAnimationMs = 180;

}  // namespace

PasscodeDots::PasscodeDots(int length, QWidget* parent)
    : QWidget(parent), length_(std::max(0, length)), fill_(std::size_t(length_), 0.0) {
    setObjectName(QStringLiteral("passcodeDots"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kAnimationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double step = value.toDouble();
        for (std::size_t i = 0; i < fill_.size(); ++i) {
            const double target = int(i) < filled_ ? 1.0 : 0.0;
            // Each tick covers the fraction `step` of the distance still left, so a dot caught
            // halfway by a new count carries on from where it stands. Starting at 0 with target 1,
            // steps of 0.2 and 0.5 give 0.2 and then 0.6.
            fill_[i] += (target - fill_[i]) * step;
        }
        update();
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        for (std::size_t i = 0; i < fill_.size(); ++i) {
            fill_[i] = int(i) < filled_ ? 1.0 : 0.0;
        }
        update();
    });
}

void PasscodeDots::setLength(int length) {
    length = std::max(0, length);
    if (length == length_) {
        return;
    }
    length_ = length;
    filled_ = std::min(filled_, length_);
    fill_.assign(std::size_t(length_), 0.0);
    for (int i = 0; i < filled_; ++i) {
        fill_[std::size_t(i)] = 1.0;
    }
    updateGeometry();
    update();
}

void PasscodeDots::setFilled(int filled) {
    filled = std::clamp(filled, 0, length_);
    if (filled == filled_) {
        return;
    }
    filled_ = filled;
    // start() does nothing on an animation already running, so it is stopped first to give quick
    // typing a full run per digit.
    animation_->stop();
    animation_->start();
}

QSize PasscodeDots::sizeHint() const {
    // Four dots ask for 4 * 16 + 3 * 14 + 16 = 122 by 32 pixels. The extra 16 leaves 8 on each
    // side, enough for the glow, which reaches 4 beyond a full dot.
    return {length_ * kFilledSize + std::max(0, length_ - 1) * kGap + 16, kFilledSize + 16};
}

void PasscodeDots::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int rowWidth = length_ * kFilledSize + std::max(0, length_ - 1) * kGap;
    double x = (width() - rowWidth) / 2.0;
    const double cy = height() / 2.0;
    const QColor accent = toQColor(tokens.brand);
    for (int i = 0; i < length_; ++i, x += kFilledSize + kGap) {
        const double f = fill_[std::size_t(i)];
        const double size = kEmptySize + (kFilledSize - kEmptySize) * f;
        const QPointF centre(x + kFilledSize / 2.0, cy);
        if (f > 0.01) {
            // The glow of a filled dot.
            QColor glow = accent;
            glow.setAlphaF(0.22 * f);
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(centre, size / 2.0 + 4, size / 2.0 + 4);
        }
        QColor fill = accent;
        fill.setAlphaF(f);
        p.setBrush(fill);
        p.setPen(QPen(f > 0.5 ? accent : toQColor(tokens.borderStrong), 1.5));
        p.drawEllipse(centre, size / 2.0, size / 2.0);
    }
}

}  // namespace nelvo
