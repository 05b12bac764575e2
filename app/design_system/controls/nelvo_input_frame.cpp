/*
 * Draws a text field's box, floating label, border and helper line around a frameless QLineEdit,
 * which does the editing. Focus changes arrive through an event filter and text changes through a
 * signal; both lead to updateFloating, which moves floatProgress_ between 0 (label resting in the
 * text's place) and 1 (label on the top edge) for paintEvent to read. Child positions come from
 * relayout, which has to run after any change to the label, icon, suffix, density or direction.
 * Changes that can alter the height also call updateGeometry, so that the parent layout asks for
 * the size again.
 */
#include "design_system/controls/nelvo_input_frame.h"

#include "design_system/painting/icon_painting.h"
#include "design_system/theme/color_mix.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVariantAnimation>

namespace nelvo {

namespace {

constexpr int kIconGap = 12;
constexpr int kSuffixGap = 4;
constexpr int kHelperGap = 4;
constexpr int kNotchPadding = 4;

}  // namespace

NelvoInputFrame::NelvoInputFrame(QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(this)), floatAnimation_(new QVariantAnimation(this)) {
    editor_->setProperty("nelvoBare", true);
    editor_->setFrame(false);
    // QLineEdit has no signal for gaining or losing focus, so the frame watches its events.
    editor_->installEventFilter(this);
    // Focusing the frame, in code or by tabbing, puts the cursor in the editor.
    setFocusProxy(editor_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    floatAnimation_->setDuration(150);
    floatAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(floatAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        floatProgress_ = v.toDouble();
        update();
    });
    // textChanged also fires for text set in code, so the label makes way for that too.
    connect(editor_, &QLineEdit::textChanged, this, [this] { updateFloating(); });
    applyAlignment();
    relayout();
}

NelvoInputFrame::~NelvoInputFrame() = default;

void NelvoInputFrame::setLabel(const QString& label) {
    label_ = label;
    updatePlaceholder();
    updateGeometry();
    relayout();
    update();
}

void NelvoInputFrame::setHint(const QString& hint) {
    hint_ = hint;
    updatePlaceholder();
}

void NelvoInputFrame::setPrefixIcon(const QIcon& icon, int size) {
    prefixIcon_ = icon;
    prefixSize_ = size;
    relayout();
    update();
}

// Takes ownership: the previous suffix is deleted, and null just removes it. The check for the
// same widget keeps a repeated call from deleting the very widget it was given.
void NelvoInputFrame::setSuffixWidget(QWidget* widget) {
    if (suffix_ == widget) {
        return;
    }
    delete suffix_;
    suffix_ = widget;
    if (suffix_ != nullptr) {
        suffix_->setParent(this);
        // Changing a widget's parent hides it, so it has to be shown again.
        suffix_->show();
    }
    relayout();
}

void NelvoInputFrame::setSuffixVisible(bool visible) {
    if (suffix_ != nullptr) {
        suffix_->setVisible(visible);
        // A hidden suffix gives its width back to the text.
        relayout();
    }
}

void NelvoInputFrame::setErrorText(const QString& error) {
    if (error_ == error) {
        return;
    }
    error_ = error;
    updateGeometry();
    relayout();
    update();
}

void NelvoInputFrame::setSupportingText(const QString& text) {
    supporting_ = text;
    updateGeometry();
    relayout();
    update();
}

void NelvoInputFrame::setDense(bool dense) {
    dense_ = dense;
    updateGeometry();
    relayout();
    update();
}

void NelvoInputFrame::setTextAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    applyAlignment();
}

// Reads left as the leading edge and right as the trailing edge, then fixes them to absolute sides
// for the current direction. In a right-to-left layout AlignRight therefore ends up on the left.
// It has to run again when the direction changes.
void NelvoInputFrame::applyAlignment() {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    Qt::Alignment absolute;
    if (horizontal & Qt::AlignHCenter) {
        absolute = Qt::AlignHCenter;
    } else if (horizontal & Qt::AlignRight) {
        absolute = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);
    } else {
        absolute = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    }
    editor_->setAlignment(absolute | Qt::AlignVCenter);
}

bool NelvoInputFrame::labelFloats() const {
    return editor_->hasFocus() || !editor_->text().isEmpty();
}

int NelvoInputFrame::topInset() const {
    // Room above the box for the upper half of the label, which floats centred on the top edge.
    return label_.isEmpty() ? 0 : 8;
}

int NelvoInputFrame::boxHeight() const {
    const NelvoTheme& theme = NelvoTheme::current();
    // Each density step changes the height by 4 pixels: at -2 a normal box is 48 - 8 = 40 high.
    return (dense_ ? 40 : 48) + 4 * theme.densityVertical;
}

int NelvoInputFrame::helperHeight() const {
    if (error_.isEmpty() && supporting_.isEmpty()) {
        return 0;
    }
    // Supporting text is drawn with the error style's font too, so one measurement serves both.
    // Rounding up keeps a fractional line height from being cut off.
    return kHelperGap + qCeil(QFontMetricsF(NelvoTheme::current().input.error.font()).height());
}

QRect NelvoInputFrame::boxRect() const {
    return QRect(0, topInset(), width(), boxHeight());
}

// Finds the space left between the prefix icon and the suffix. For example, with a padding of 16,
// no density shift and a 20-pixel icon, the text starts at 16 + 20 + 12 = 48. In a 240-wide box a
// 24-pixel suffix ends it at 240 - 8 - 24 - 4 = 204, so the editor is 156 wide.
QRect NelvoInputFrame::editorRect() const {
    const NelvoInputTheme& in = NelvoTheme::current().input;
    const QRect box = boxRect();
    int left = in.paddingHorizontal + 4 * NelvoTheme::current().densityHorizontal / 2;
    if (!prefixIcon_.isNull()) {
        left += prefixSize_ + kIconGap;
    }
    int right = box.width() - in.paddingHorizontal;
    // isHidden tells whether the suffix itself was hidden. isVisible would also be false until the
    // frame is shown, and the text would then be laid out under the suffix.
    if (suffix_ != nullptr && !suffix_->isHidden()) {
        right = box.width() - 8 - suffix_->sizeHint().width() - kSuffixGap;
    }
    const int h = qMax(editor_->sizeHint().height(), 20);
    // Laid out left to right here; mirrored for right-to-left text.
    const QRect ltr(left, box.top() + (box.height() - h) / 2, qMax(10, right - left), h);
    return QStyle::visualRect(layoutDirection(), rect(), ltr);
}

void NelvoInputFrame::relayout() {
    editor_->setGeometry(editorRect());
    // The suffix is placed even while hidden, keeping the same 8 pixels from the edge that
    // editorRect allows for.
    if (suffix_ != nullptr) {
        const QRect box = boxRect();
        const QSize s = suffix_->sizeHint();
        const QRect ltr(box.width() - 8 - s.width(), box.top() + (box.height() - s.height()) / 2, s.width(),
                        s.height());
        suffix_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), ltr));
    }
}

void NelvoInputFrame::updateFloating() {
    const double target = labelFloats() ? 1.0 : 0.0;
    // A run already heading for this target is left alone; otherwise each character typed during
    // it would start the 150 ms over. The end value is invalid until the first run.
    if (floatAnimation_->endValue().isValid() && floatAnimation_->endValue().toDouble() == target &&
        floatAnimation_->state() == QAbstractAnimation::Running) {
        return;
    }
    floatAnimation_->stop();
    // With nobody watching, the label jumps, so a field filled before it is shown appears with its
    // label already floating.
    if (!isVisible()) {
        floatProgress_ = target;
        update();
        return;
    }
    // Starting from the current position lets a label that is turned around midway go back without
    // a jump.
    floatAnimation_->setStartValue(floatProgress_);
    floatAnimation_->setEndValue(target);
    floatAnimation_->start();
}

void NelvoInputFrame::updatePlaceholder() {
    // The hint shows once the label has moved out of the way (or when there is no label).
    editor_->setPlaceholderText(label_.isEmpty() || editor_->hasFocus() ? hint_ : QString());
}

QSize NelvoInputFrame::sizeHint() const {
    return QSize(240, topInset() + boxHeight() + helperHeight());
}

QSize NelvoInputFrame::minimumSizeHint() const {
    return QSize(80, topInset() + boxHeight() + helperHeight());
}

void NelvoInputFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void NelvoInputFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::LayoutDirectionChange:
            // Alignment comes first, then the fall-through mirrors the child positions as well.
            applyAlignment();
            [[fallthrough]];
        case QEvent::StyleChange:
        case QEvent::FontChange:
            relayout();
            updateGeometry();
            update();
            break;
        case QEvent::EnabledChange:
        case QEvent::PaletteChange:
            update();
            break;
        default:
            break;
    }
}

void NelvoInputFrame::mousePressEvent(QMouseEvent* event) {
    // Covers the padding and the prefix icon, which lie outside the editor. Presses on the helper
    // line below the box go to the base class.
    if (event->button() == Qt::LeftButton && boxRect().contains(event->position().toPoint())) {
        editor_->setFocus(Qt::MouseFocusReason);
        emit boxPressed();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool NelvoInputFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                updateFloating();
                updatePlaceholder();
                update();
                break;
            case QEvent::MouseButtonPress:
                // A press on the editor's own area does not reach the frame's mousePressEvent as a
                // box press, so it is reported here. This is done only for a read-only editor,
                // where a press can serve to open something; in an editable one it just places the
                // cursor.
                if (editor_->isReadOnly() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    emit boxPressed();
                }
                break;
            default:
                break;
        }
    }
    // The events are only observed: the editor still handles them itself.
    return QWidget::eventFilter(watched, event);
}

void NelvoInputFrame::paintEvent(QPaintEvent* /*event*/) {
    const NelvoTheme& theme = NelvoTheme::current();
    const NelvoInputTheme& in = theme.input;
    const bool focused = editor_->hasFocus();
    const bool hasError = !error_.isEmpty();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        p.setOpacity(0.6);
    }

    // An error decides the pair of borders, and focus picks one of the two.
    const NelvoBorderSide side = hasError ? (focused ? in.focusedErrorBorder : in.errorBorder)
                                          : (focused ? in.focusedBorder : in.enabledBorder);
    const QRectF box =
        QRectF(boxRect()).adjusted(side.width / 2, side.width / 2, -side.width / 2, -side.width / 2);
    QPainterPath outline;
    outline.addRoundedRect(box, in.radius, in.radius);
    p.fillPath(outline, toQColor(in.fill));

    // Label geometry: from resting in the text's place to sitting on the top edge.
    QFont labelFont = in.label.font();
    const TextStyleSpec& floating = in.floatingLabel;
    // From 14 resting to 12 floating, for instance, the halfway size is 13. It is kept at 1 or
    // more below because Qt rejects a pixel size of zero.
    const double size = in.label.size + (floating.size - in.label.size) * floatProgress_;
    labelFont.setPixelSize(qMax(1, qRound(size)));
    labelFont.setWeight(floatProgress_ > 0.5 ? static_cast<QFont::Weight>(floating.weight)
                                             : static_cast<QFont::Weight>(in.label.weight));
    const QFontMetricsF fm(labelFont);
    // editorRect is already mirrored for right-to-left, and mirroring it again within the same
    // rectangle undoes that. The label is worked out left to right and flipped just once, when
    // drawn.
    const QRect editorBox = QStyle::visualRect(layoutDirection(), rect(), editorRect());
    const double restingX = editorBox.left();
    const double floatingX = 12;
    // With an editor starting at 48, the halfway position is 48 + (12 - 48) * 0.5 = 30.
    const double labelX = restingX + (floatingX - restingX) * floatProgress_;
    const double restingCenterY = boxRect().center().y() + 0.5;
    const double floatingCenterY = box.top();
    const double centerY = restingCenterY + (floatingCenterY - restingCenterY) * floatProgress_;
    const double labelWidth = qMin(fm.horizontalAdvance(label_), box.width() - labelX - in.paddingHorizontal);
    QRectF labelRect(labelX, centerY - fm.height() / 2, qMax(0.0, labelWidth), fm.height());
    auto mirrored = [&](const QRectF& r) {
        return rtl ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
    };

    // The border, with a gap where the floating label crosses it.
    p.save();
    if (!label_.isEmpty() && floatProgress_ > 0) {
        // The gap opens from the label's leading side as it rises: a 60-pixel label needs 60 + 2 *
        // 4 = 68 pixels, of which 34 are open halfway.
        const QRectF notch =
            mirrored(QRectF(labelRect.left() - kNotchPadding, box.top() - side.width - 1,
                            (labelRect.width() + 2 * kNotchPadding) * floatProgress_, side.width + 2));
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath hole;
        hole.addRect(notch);
        // The gap is clipped out instead of painted over, so what lies behind the border there
        // stays visible. The save and restore around it keep the clip off the icon and texts drawn
        // later.
        p.setClipPath(clip.subtracted(hole));
    }
    p.setPen(QPen(toQColor(side.color), side.width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();

    if (!prefixIcon_.isNull()) {
        const QRectF ltr(in.paddingHorizontal, boxRect().center().y() + 0.5 - prefixSize_ / 2.0, prefixSize_,
                         prefixSize_);
        paintIcon(p, prefixIcon_, mirrored(ltr),
                  toQColor(focused ? theme.tokens.brand : theme.tokens.textSecondary));
    }

    if (!label_.isEmpty()) {
        const QRgb floatRgb = hasError ? in.error.color : floating.color;
        // The error colour comes in with the movement, so a label at rest keeps its normal colour
        // even when there is an error.
        p.setPen(mixColors(in.label.color, floatRgb, floatProgress_));
        p.setFont(labelFont);
        // The extra pixel keeps rounding from shortening a label that just fits.
        const QString text = fm.elidedText(label_, Qt::ElideRight, labelRect.width() + 1);
        p.drawText(mirrored(labelRect),
                   Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft), text);
    }

    const QString helper = hasError ? error_ : supporting_;
    if (!helper.isEmpty()) {
        const TextStyleSpec style = hasError ? in.error : in.error.withColor(theme.tokens.textSecondary);
        const QFont font = style.font();
        const QFontMetricsF hm(font);
        // QRect's bottom() is the last row inside the box, so 1 is added to reach its edge: a box
        // at 8 that is 48 high has bottom 55, and the helper starts at 56 + 4 = 60.
        const QRectF ltr(in.paddingHorizontal, boxRect().bottom() + 1 + kHelperGap,
                         width() - 2 * in.paddingHorizontal, hm.height());
        p.setFont(font);
        p.setPen(toQColor(style.color));
        p.drawText(mirrored(ltr),
                   Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                   hm.elidedText(helper, Qt::ElideRight, ltr.width()));
    }
}

}  // namespace nelvo
