/*
 * Paints a push button by hand and drives its opacity fade and loading spinner. Whether it can be
 * pressed is derived from the callback and the loading flag in updateState, so a setter that
 * changes either has to call it. Hover, press and enabled changes lead to animateOpacity, which
 * takes its target from the same appearance function that gives paintEvent its colours. The size
 * hint and the painting share metrics, font and content rules, which keeps the reserved width and
 * the drawn row in agreement.
 */
#include "design_system/controls/nelvo_button.h"

#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtMath>

namespace nelvo {

NelvoButton::NelvoButton(const QString& label, NelvoButtonVariant variant, NelvoButtonSize size,
                         QWidget* parent)
    : QAbstractButton(parent),
      variant_(variant),
      size_(size),
      opacityAnimation_(new QVariantAnimation(this)),
      spinnerAnimation_(new QVariantAnimation(this)) {
    setText(label);
    // Makes Qt send the HoverEnter and HoverLeave events that event() turns into hovered_.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    opacityAnimation_->setDuration(120);
    connect(opacityAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        opacity_ = v.toDouble();
        update();
    });
    spinnerAnimation_->setStartValue(0.0);
    spinnerAnimation_->setEndValue(360.0);
    spinnerAnimation_->setDuration(900);
    // A loop count of -1 runs until stop is called.
    spinnerAnimation_->setLoopCount(-1);
    connect(spinnerAnimation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so the condition is tested again right before the
        // call.
        if (nelvoButtonEnabled(hasOnPressed(), loading_)) {
            onPressed_();
        }
    });
    // Qt changes isDown before it emits these two signals, so animateOpacity already reads the new
    // state.
    connect(this, &QAbstractButton::pressed, this, &NelvoButton::animateOpacity);
    connect(this, &QAbstractButton::released, this, &NelvoButton::animateOpacity);
    updateState();
}

NelvoButton::~NelvoButton() = default;

// With a null parent the caller owns the returned button.
NelvoButton* NelvoButton::primary(const QString& label, const QIcon& icon, std::function<void()> onPressed,
                                  bool loading, QWidget* parent) {
    auto* button = new NelvoButton(label, NelvoButtonVariant::primary, NelvoButtonSize::md, parent);
    button->setIcon(icon);
    button->setOnPressed(std::move(onPressed));
    button->setLoading(loading);
    return button;
}

void NelvoButton::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    updateState();
}

void NelvoButton::setLoading(bool loading) {
    if (loading_ != loading) {
        loading_ = loading;
        updateState();
        // The spinner can change what the content row holds, and with it the size hint.
        updateGeometry();
    }
}

void NelvoButton::setVariant(NelvoButtonVariant variant) {
    if (variant_ == variant) {
        return;
    }
    variant_ = variant;
    update();
}

void NelvoButton::setButtonSize(NelvoButtonSize size) {
    size_ = size;
    setFixedHeight(NelvoButtonMetrics::of(size_).height);
    updateGeometry();
    update();
}

NelvoButtonContent NelvoButton::content() const {
    return nelvoButtonContent(loading_, !icon().isNull(), !text().isEmpty());
}

void NelvoButton::updateState() {
    const bool enabled = nelvoButtonEnabled(hasOnPressed(), loading_);
    // Set before animateOpacity runs below, which reads isEnabled for its target.
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    setFixedHeight(NelvoButtonMetrics::of(size_).height);
    if (loading_) {
        // Starting an animation that is already running does nothing, so a repeated call while
        // loading does not make the spinner jump back.
        spinnerAnimation_->start();
    } else {
        spinnerAnimation_->stop();
    }
    animateOpacity();
    update();
}

void NelvoButton::animateOpacity() {
    const NelvoButtonAppearance a =
        nelvoButtonAppearance(variant_, isEnabled(), hovered_, isDown(), NelvoTheme::current().tokens);
    if (qFuzzyCompare(a.opacity, opacity_)) {
        return;
    }
    opacityAnimation_->stop();
    // The fade begins at the opacity shown now, so a change halfway through an earlier fade
    // continues from there without a jump.
    opacityAnimation_->setStartValue(opacity_);
    opacityAnimation_->setEndValue(a.opacity);
    opacityAnimation_->start();
}

QFont NelvoButton::labelFont() const {
    return nelvoFont(NelvoButtonMetrics::of(size_).fontSize, 600, 0.2);
}

QSize NelvoButton::sizeHint() const {
    const NelvoButtonMetrics m = NelvoButtonMetrics::of(size_);
    // Rounded up, so a button at its own size never elides its label.
    const int labelWidth = qCeil(QFontMetricsF(labelFont()).horizontalAdvance(text())) + 1;
    return QSize(2 * m.horizontalInset + content().width(labelWidth, m.iconSize), m.height);
}

// Room for the insets and an icon only. A layout may squeeze the button this far, and the label is
// then elided when painted.
QSize NelvoButton::minimumSizeHint() const {
    const NelvoButtonMetrics m = NelvoButtonMetrics::of(size_);
    return QSize(2 * m.horizontalInset + m.iconSize, m.height);
}

bool NelvoButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
            hovered_ = true;
            animateOpacity();
            update();
            break;
        case QEvent::HoverLeave:
            hovered_ = false;
            animateOpacity();
            update();
            break;
        default:
            break;
    }
    // Hover is only noted above; the base class still has to handle the event.
    return QAbstractButton::event(event);
}

void NelvoButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // Qt also sends this when a parent is enabled or disabled, which does not pass through
    // updateState.
    if (event->type() == QEvent::EnabledChange) {
        animateOpacity();
    }
}

void NelvoButton::paintEvent(QPaintEvent* /*event*/) {
    const NelvoTheme& theme = NelvoTheme::current();
    const NelvoButtonMetrics m = NelvoButtonMetrics::of(size_);
    const NelvoButtonAppearance a =
        nelvoButtonAppearance(variant_, isEnabled(), hovered_, isDown(), theme.tokens);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The animated value counts only while enabled; a disabled button is painted at full opacity
    // in the colours its appearance gives.
    p.setOpacity(isEnabled() ? opacity_ : 1.0);

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kNelvoButtonRadius, kNelvoButtonRadius);
    // A gradient takes precedence over a flat background, and a colour of 0 means there is nothing
    // to draw. The overlay comes after the fill so that it tints it, and the border after both so
    // that it stays untinted.
    if (a.gradient) {
        p.fillPath(shape, a.fill);
    } else if (a.background != 0) {
        p.fillPath(shape, toQColor(a.background));
    }
    if (a.overlay != 0) {
        p.fillPath(shape, toQColor(a.overlay));
    }
    if (a.border != 0) {
        p.setPen(QPen(toQColor(a.border), 1));
        p.drawPath(shape);
    }
    if (hasFocus() && isEnabled()) {
        p.setPen(QPen(toQColor(withOpacity(theme.tokens.brand, 0.6)), 2));
        // The focus ring sits one pixel inside the box, and its radius is one smaller so that its
        // corners run parallel to the border.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), kNelvoButtonRadius - 1, kNelvoButtonRadius - 1);
    }

    // The content row, centred; mirrored for right-to-left text.
    const NelvoButtonContent c = content();
    const QFont font = labelFont();
    const QFontMetrics fm(font);
    const int available = width() - 2 * m.horizontalInset;
    // The width taken before the label. The gap counts only when the content has one, so an icon
    // alone stays centred.
    const int leading = c.spinner || c.icon ? m.iconSize + (c.gap ? kNelvoButtonGap : 0) : 0;
    const QString label = fm.elidedText(text(), Qt::ElideRight, qMax(0, available - leading));
    // Measured from the elided label, so a shortened row is still centred.
    const int rowWidth = c.width(fm.horizontalAdvance(label), m.iconSize);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double x = (width() - rowWidth) / 2.0;
    const QColor fg = toQColor(a.foreground);
    // x counts from the side where reading starts. In a right-to-left button 200 wide, a 16-pixel
    // slot at 60 is placed at 200 - 60 - 16 = 124.
    auto place = [&](double left, double w) {
        return rtl ? QRectF(width() - left - w, 0, w, height()) : QRectF(left, 0, w, height());
    };
    if (c.spinner || c.icon) {
        const QRectF slot = place(x, m.iconSize);
        const QRectF square(slot.left(), (height() - m.iconSize) / 2.0, m.iconSize, m.iconSize);
        if (c.spinner) {
            const double angle = spinnerAnimation_->currentValue().toDouble();
            p.setPen(QPen(toQColor(nelvoButtonSpinnerColor(variant_, theme.tokens)), 2, Qt::SolidLine,
                          Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt measures arcs in sixteenths of a degree, counter-clockwise, so the negated angle
            // turns the spinner clockwise: 90 degrees becomes a start of -1440. The span of 270
            // degrees leaves a quarter open, and the one-pixel inset keeps the two-pixel pen
            // inside the square.
            p.drawArc(square.adjusted(1, 1, -1, -1), qRound(-angle * 16), 270 * 16);
        } else if (iconFollowsReadingDirection_) {
            paintReadingDirectionIcon(p, icon(), square, fg, layoutDirection());
        } else {
            paintIcon(p, icon(), square, fg);
        }
        x += m.iconSize + (c.gap ? kNelvoButtonGap : 0);
    }
    if (c.label) {
        p.setFont(font);
        p.setPen(fg);
        // The extra pixel matches the one in sizeHint and leaves slack for rounding in the text
        // width.
        const QRectF slot = place(x, fm.horizontalAdvance(label) + 1);
        p.drawText(slot, Qt::AlignCenter, label);
    }
}

}  // namespace nelvo
