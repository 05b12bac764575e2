#include "features/security/presentation/pin_keypad.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace nelvo {

namespace {

constexpr int kAnimationMs = 160;
constexpr double kKeyRadius = 18;
constexpr int kNaturalWidth = 320;

QIcon backspaceIcon() {
    // A left-pointing chevron reads as "back" on the keypad; mirrored with the layout.
    return nelvoIcon(NelvoIconName::chevronLeft);
}

}  // namespace

PinKeyButton::PinKeyButton(const QString& label, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent) {
    setText(label);
    setIcon(icon);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kAnimationMs);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        emphasis_ = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { animateTo(1.0); });
    connect(this, &QAbstractButton::released, this, [this] { animateTo(hovered_ ? 0.5 : 0.0); });
}

QSize PinKeyButton::sizeHint() const {
    return {96, PinKeypad::kMinKeyHeight};
}

void PinKeyButton::animateTo(double emphasis) {
    animation_->stop();
    animation_->setStartValue(emphasis_);
    animation_->setEndValue(emphasis);
    animation_->start();
}

bool PinKeyButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
            hovered_ = true;
            animateTo(isDown() ? 1.0 : 0.5);
            break;
        case QEvent::HoverLeave:
            hovered_ = false;
            animateTo(isDown() ? 1.0 : 0.0);
            break;
        default:
            break;
    }
    return QAbstractButton::event(event);
}

void PinKeyButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void PinKeyButton::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    const bool inert = text().isEmpty() && icon().isNull();
    if (!inert) {
        const QColor accent = toQColor(tokens.brand);
        if (emphasis_ > 0.01 && isEnabled()) {
            QColor glow = accent;
            glow.setAlphaF(0.14 * emphasis_);
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawRoundedRect(box.adjusted(-3, -3, 3, 3), kKeyRadius + 3, kKeyRadius + 3);
        }
        QColor fill = toQColor(tokens.surfaceAlt);
        if (isDown()) {
            fill = toQColor(tokens.brandSoft);
        } else if (hovered_ && isEnabled()) {
            fill = toQColor(tokens.surfaceMuted);
        }
        QColor edge = toQColor(tokens.border);
        if ((hovered_ || isDown()) && isEnabled()) {
            edge = accent;
        }
        p.setBrush(fill);
        p.setPen(QPen(edge, 1));
        p.drawRoundedRect(box, kKeyRadius, kKeyRadius);
    }
    const QColor ink = toQColor(tokens.textPrimary);
    if (!text().isEmpty()) {
        QFont f = font();
        f.setPixelSize(24);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, text());
    } else if (!icon().isNull()) {
        const QRectF glyph(box.center().x() - 12, box.center().y() - 12, 24, 24);
        paintIcon(p, icon(), glyph, ink);
    }
}

PinKeypad::PinKeypad(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pinKeypad"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    for (int digit = 0; digit <= 9; ++digit) {
        auto* key = new PinKeyButton(QString::number(digit), {}, this);
        key->setObjectName(QStringLiteral("pinKey%1").arg(digit));
        connect(key, &QAbstractButton::clicked, this,
                [this, digit] { emit digitPressed(QString::number(digit)); });
        digits_[std::size_t(digit)] = key;
        if (digit > 0) {
            grid_->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
        }
    }
    biometric_ = new PinKeyButton({}, {}, this);
    biometric_->setObjectName(QStringLiteral("pinKeyBiometric"));
    connect(biometric_, &QAbstractButton::clicked, this, [this] {
        if (biometricAvailable_) {
            emit biometricPressed();
        }
    });
    backspace_ = new PinKeyButton({}, backspaceIcon(), this);
    backspace_->setObjectName(QStringLiteral("pinKeyBackspace"));
    connect(backspace_, &QAbstractButton::clicked, this, [this] { emit backspacePressed(); });
    grid_->addWidget(biometric_, 3, 0);
    grid_->addWidget(digits_[0], 3, 1);
    grid_->addWidget(backspace_, 3, 2);
    updateKeys();
}

void PinKeypad::setBiometricAvailable(bool available) {
    biometricAvailable_ = available;
    updateKeys();
}

void PinKeypad::updateKeys() {
    biometric_->setIcon(biometricAvailable_ ? nelvoIcon(NelvoIconName::fingerprint) : QIcon());
    biometric_->setEnabled(isEnabled() && biometricAvailable_);
    biometric_->setCursor(biometric_->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const int gap = gapFor(width() > 0 ? width() : kNaturalWidth);
    const int keyHeight = keyHeightFor(width() > 0 ? width() : kNaturalWidth);
    grid_->setHorizontalSpacing(gap);
    grid_->setVerticalSpacing(gap);
    for (PinKeyButton* key : digits_) {
        key->setFixedHeight(keyHeight);
    }
    backspace_->setFixedHeight(keyHeight);
    biometric_->setFixedHeight(keyHeight);
    // The grid takes its natural height: the keys never shrink below it.
    setMinimumHeight(4 * keyHeight + 3 * gap);
    updateGeometry();
}

int PinKeypad::gapFor(int width) {
    return width >= 360 ? 12 : 8;
}

int PinKeypad::keyHeightFor(int width) {
    return std::clamp((width - 2 * gapFor(width)) / 3, kMinKeyHeight, kMaxKeyHeight);
}

int PinKeypad::heightForWidth(int width) const {
    return 4 * keyHeightFor(width) + 3 * gapFor(width);
}

QSize PinKeypad::sizeHint() const {
    // Scroll areas do not ask for a height for the width; the height for the width it has stands.
    return {kNaturalWidth, heightForWidth(width() > 0 ? width() : kNaturalWidth)};
}

void PinKeypad::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateKeys();
}

void PinKeypad::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateKeys();
    }
}

}  // namespace nelvo
