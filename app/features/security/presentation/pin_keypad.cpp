/*
 * Builds a PIN keypad from custom-painted buttons and turns their clicks into digit, backspace and
 * biometric signals; it keeps no typed code itself. The keypad computes its geometry from its
 * width alone: heightForWidth() tells the layout the height, and placeKeys() uses the same gap and
 * key height to position the keys on each resize. Each button keeps a hover and press emphasis
 * between 0 and 1, which animateTo() moves and paintEvent() turns into a glow.
 */
#include "features/security/presentation/pin_keypad.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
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
    // Clicking a key must not take the keyboard focus away from the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    // Without this attribute the widget gets no HoverEnter and HoverLeave events, on which event()
    // depends.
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
    // A key released under the pointer settles at the hover level of 0.5; one released after the
    // pointer has left fades out completely.
    connect(this, &QAbstractButton::released, this, [this] { animateTo(hovered_ ? 0.5 : 0.0); });
}

QSize PinKeyButton::sizeHint() const {
    return {96, PinKeypad::kMinKeyHeight};
}

void PinKeyButton::animateTo(double emphasis) {
    animation_->stop();
    // The run starts from the emphasis reached so far, so a press during the hover fade goes on
    // from, say, 0.3 to 1.0 without a jump.
    animation_->setStartValue(emphasis_);
    animation_->setEndValue(emphasis);
    animation_->start();
}

bool PinKeyButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
            hovered_ = true;
            // A key held down keeps the full emphasis while the pointer crosses its edge; only the
            // release lowers it.
            animateTo(isDown() ? 1.0 : 0.5);
            break;
        case QEvent::HoverLeave:
            hovered_ = false;
            animateTo(isDown() ? 1.0 : 0.0);
            break;
        default:
            break;
    }
    // The base class still has to see the event, since its mouse, key and paint handling is
    // dispatched from here.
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
    // The inset of 3 leaves room for the glow, which grows the box by the same 3 and so ends
    // exactly at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    // A key with neither label nor icon paints nothing, which turns the biometric key into an
    // empty cell while its column stays in place.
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
    // The keys' height follows the width, so the keypad asks its layout for the height of the width
    // it is given and places its keys itself: a grid of fixed-height keys reported the height of the
    // previous width and lost its bottom row whenever the width changed. Not a fixed vertical policy
    // either: a layout caps a fixed item at its size hint, which is the height of another width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int digit = 0; digit <= 9; ++digit) {
        auto* key = new PinKeyButton(QString::number(digit), {}, this);
        key->setObjectName(QStringLiteral("pinKey%1").arg(digit));
        connect(key, &QAbstractButton::clicked, this,
                [this, digit] { emit digitPressed(QString::number(digit)); });
        // The array index is the digit itself, so 0 sits first here although placeKeys() puts it
        // in the bottom row.
        digits_[std::size_t(digit)] = key;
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
    updateKeys();
}

void PinKeypad::setBiometricAvailable(bool available) {
    biometricAvailable_ = available;
    updateKeys();
}

// Needed after a change of availability and after the keypad itself is enabled or disabled. The
// biometric key is disabled explicitly when the keypad is, and Qt does not re-enable such a child
// along with its parent, so this has to run again to bring it back.
void PinKeypad::updateKeys() {
    biometric_->setIcon(biometricAvailable_ ? nelvoIcon(NelvoIconName::fingerprint) : QIcon());
    biometric_->setEnabled(isEnabled() && biometricAvailable_);
    biometric_->setCursor(biometric_->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PinKeypad::placeKeys() {
    const int w = width();
    const int gap = gapFor(w);
    const int keyHeight = keyHeightFor(w);
    // At a width of 320 the gap is 8 and a column (320 - 16) / 3 = 101, so the columns start at 0,
    // 109 and 218 and the last one is 102 wide. Widths below the two gaps would go negative and
    // are held at 0.
    const int columnWidth = std::max(0, (w - 2 * gap) / 3);
    const auto place = [&](PinKeyButton* key, int row, int column) {
        // The last column takes what the division leaves, so the row ends at the edge.
        const int x = column * (columnWidth + gap);
        const int keyWidth = column == 2 ? w - x : columnWidth;
        const QRect cell(x, row * (keyHeight + gap), keyWidth, keyHeight);
        // Cells are computed left to right and then mirrored for a right-to-left layout, which
        // puts the backspace key at the left.
        key->setGeometry(QStyle::visualRect(layoutDirection(), rect(), cell));
    };
    for (int digit = 1; digit <= 9; ++digit) {
        // Digit 5 gives row 4 / 3 = 1 and column 4 % 3 = 1, the middle of the block.
        place(digits_[std::size_t(digit)], (digit - 1) / 3, (digit - 1) % 3);
    }
    place(biometric_, 3, 0);
    place(digits_[0], 3, 1);
    place(backspace_, 3, 2);
}

int PinKeypad::gapFor(int width) {
    return width >= 360 ? 12 : 8;
}

int PinKeypad::keyHeightFor(int width) {
    // Keys are as high as a column is wide, within the limits: a width of 200 gives 184 / 3 = 61,
    // while 320 gives 101 and is cut to 84.
    return std::clamp((width - 2 * gapFor(width)) / 3, kMinKeyHeight, kMaxKeyHeight);
}

int PinKeypad::heightForWidth(int width) const {
    // Must agree with the four rows and three gaps of placeKeys(), or the bottom row is cut off. A
    // width of 320 needs 4 * 84 + 3 * 8 = 360.
    return 4 * keyHeightFor(width) + 3 * gapFor(width);
}

QSize PinKeypad::sizeHint() const {
    return {kNaturalWidth, heightForWidth(kNaturalWidth)};
}

QSize PinKeypad::minimumSizeHint() const {
    // Width 0 falls to the lower key limit, so the minimum is 136 by 4 * 52 + 3 * 8 = 232.
    return {3 * 40 + 2 * gapFor(0), heightForWidth(0)};
}

void PinKeypad::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeKeys();
}

void PinKeypad::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateKeys();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        // A change of direction brings no resize, so the keys have to be mirrored here.
        placeKeys();
    }
}

}  // namespace nelvo
