/*
 * Draws the password strength as a row of coloured segments above a label. The meter turns a
 * strength and its look into one target colour per segment and passes them to the inner bar, which
 * animates from the colours on screen or jumps to them. The bar keeps the shown and the target
 * colours apart, so a change in the middle of an animation carries on from what the user sees.
 */
#include "features/auth/presentation/change_password_strength_meter.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace nelvo {

namespace {

constexpr int kBarHeight = 4;
constexpr int kSegmentGap = 6;

// Read from the current theme at each call, so setting the strength again after a theme change
// picks up the new divider colour.
QColor unfilledColor() {
    return toQColor(withOpacity(NelvoTheme::current().divider, 0.30));
}

}  // namespace

// The row of segments; each segment animates from the colour it shows to its new one.
class ChangePasswordStrengthMeter::Bar final : public QWidget {
public:
    explicit Bar(QWidget* parent) : QWidget(parent) {
        setFixedHeight(kBarHeight);
        for (std::size_t i = 0; i < kStrengthMeterSegments; ++i) {
            // Both start out equal, so the first call of setTargets changes just the segments that
            // are to be filled.
            shown_[i] = target_[i] = unfilledColor();
            auto* animation = new QVariantAnimation(this);
            animation->setDuration(kColorAnimationMs);
            // The index is captured by value since the loop variable is gone when the animation
            // runs. The bar owns the animations as their parent.
            connect(animation, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& value) {
                shown_[i] = value.value<QColor>();
                update();
            });
            animations_[i] = animation;
        }
    }

    void setTargets(const std::array<QColor, kStrengthMeterSegments>& targets, bool animate) {
        for (std::size_t i = 0; i < kStrengthMeterSegments; ++i) {
            // Compared with the target, not the shown colour: a segment already on its way there
            // is not restarted by each typed character.
            if (targets[i] == target_[i]) {
                continue;
            }
            target_[i] = targets[i];
            QVariantAnimation* animation = animations_[i];
            animation->stop();
            if (animate) {
                // Starts from the colour now on screen, which may lie between two targets, so the
                // segment does not jump.
                animation->setStartValue(shown_[i]);
                animation->setEndValue(targets[i]);
                animation->start();
            } else {
                shown_[i] = targets[i];
            }
        }
        update();
    }
    const std::array<QColor, kStrengthMeterSegments>& targets() const { return target_; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The gaps are taken off before dividing. At a width of 218 the three gaps use 18, leaving
        // four segments of 50 at 0, 56, 112 and 168.
        const double segment =
            (width() - kSegmentGap * (kStrengthMeterSegments - 1)) / double(kStrengthMeterSegments);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (std::size_t i = 0; i < kStrengthMeterSegments; ++i) {
            const double offset = double(i) * (segment + kSegmentGap);
            // Right to left, the first segment sits at the right edge: with a width of 218 it is
            // at 218 - 0 - 50 = 168.
            const double x = rtl ? width() - offset - segment : offset;
            p.setBrush(shown_[i]);
            p.drawRoundedRect(QRectF(x, 0, segment, kBarHeight), kBarHeight / 2.0, kBarHeight / 2.0);
        }
    }

private:
    std::array<QColor, kStrengthMeterSegments> shown_;
    std::array<QColor, kStrengthMeterSegments> target_;
    std::array<QVariantAnimation*, kStrengthMeterSegments> animations_{};
};

ChangePasswordStrengthMeter::ChangePasswordStrengthMeter(QWidget* parent)
    : QWidget(parent), bar_(new Bar(this)), label_(new QLabel(this)) {
    setObjectName(QStringLiteral("changePasswordStrengthMeter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(6);
    column->addWidget(bar_);
    NelvoText::apply(label_, NelvoTextStyle::labelSmall);
    QFont font = label_->font();
    font.setWeight(QFont::DemiBold);
    label_->setFont(font);
    label_->setObjectName(QStringLiteral("changePasswordStrengthLabel"));
    column->addWidget(label_);
    // Hidden until a strength other than empty is set.
    setVisible(false);
}

std::array<QColor, kStrengthMeterSegments> ChangePasswordStrengthMeter::targetColors() const {
    return bar_->targets();
}

QString ChangePasswordStrengthMeter::labelText() const {
    return label_->text();
}

void ChangePasswordStrengthMeter::setStrength(PasswordStrength strength, const StrengthMeterLook& look) {
    // Must be read before strength_ is overwritten. A meter that was hidden gets its colours at
    // once; one already in use animates to them.
    const bool wasShown = strength_ != PasswordStrength::empty;
    strength_ = strength;
    look_ = look;
    std::array<QColor, kStrengthMeterSegments> targets;
    for (int i = 0; i < kStrengthMeterSegments; ++i) {
        // With two filled segments, indexes 0 and 1 take the look's colour and 2 and 3 the
        // unfilled one.
        targets[static_cast<std::size_t>(i)] =
            i < look.filledSegments ? toQColor(look.color) : unfilledColor();
    }
    bar_->setTargets(targets, wasShown);
    label_->setText(look.label);
    label_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(look.color)));
    setVisible(strength != PasswordStrength::empty);
}

void ChangePasswordStrengthMeter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        // Replays the stored strength and look, which recomputes the unfilled colour for the new
        // theme.
        setStrength(strength_, look_);
    }
}

}  // namespace nelvo
