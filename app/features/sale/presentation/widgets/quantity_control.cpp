/*
 * Turns presses, held presses and typed text into proposed quantities for the owner. Mouse and
 * Space events on the two step buttons pass through eventFilter into press, tick, release or
 * cancelPress, which share held_, repeating_ and one timer. Typing goes through startEditing and
 * commitEdit, which swap the two pages of valueArea_. Both paths end in onChanged_ without
 * touching value_, so the owner has to answer with setValue for the display and the next step to
 * move on.
 */
#include "features/sale/presentation/widgets/quantity_control.h"

#include "core/format/typed_number.h"
#include "design_system/controls/edit_validators.h"
#include "design_system/controls/number_field_rules.h"

#include "features/sale/presentation/controllers/quantity_control_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace nelvo {
namespace {

// Strong focus lets a button be reached by Tab and then worked with Space, which eventFilter
// handles like a mouse press.
QToolButton* stepButton(const QString& glyph, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setMinimumSize(32, 32);
    return button;
}

}  // namespace

QuantityControl::QuantityControl(QWidget* parent, OneShotTimerFactory timers)
    : QWidget(parent),
      minus_(stepButton(QStringLiteral("\u2212"), QStringLiteral("quantityMinus"), this)),
      plus_(stepButton(QStringLiteral("+"), QStringLiteral("quantityPlus"), this)),
      valueButton_(new QToolButton(this)),
      field_(new QLineEdit(this)),
      valueArea_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("quantityControl"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    valueButton_->setObjectName(QStringLiteral("quantityValue"));
    valueButton_->setAutoRaise(true);
    valueButton_->setFocusPolicy(Qt::StrongFocus);
    valueButton_->setMinimumWidth(40);
    valueButton_->setStyleSheet(QStringLiteral("QToolButton{padding:8px 12px;}"));
    field_->setObjectName(QStringLiteral("quantityField"));
    field_->setFixedWidth(64);
    field_->setAlignment(Qt::AlignCenter);
    field_->setTextMargins(4, 0, 4, 0);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Typed as every number of the screens is, with the language's marks.
    auto* filter = new NumberInputFilter(3, field_);
    filter->setSeparators(numberMarksOf(this));
    field_->setValidator(filter);
    valueArea_->addWidget(valueButton_);
    valueArea_->addWidget(field_);
    valueArea_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A fixed width keeps minus and plus in place when the value button and the field change
    // places.
    valueArea_->setFixedWidth(72);
    row->addWidget(minus_);
    row->addWidget(valueArea_);
    row->addWidget(plus_);
    // Keeps minus on the left and plus on the right in right-to-left languages too, where the row
    // would otherwise be mirrored.
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    holdTimer_ = timers ? timers() : makeQtOneShotTimer();
    // The buttons' own press handling would count a pointer dragged off the button as a release.
    minus_->installEventFilter(this);
    plus_->installEventFilter(this);
    connect(valueButton_, &QToolButton::clicked, this, &QuantityControl::startEditing);
    connect(field_, &QLineEdit::returnPressed, this, &QuantityControl::commitEdit);
    // Enter can raise both signals, and losing focus raises this one alone. The first commit
    // leaves the editing page, so a second call returns at once.
    connect(field_, &QLineEdit::editingFinished, this, &QuantityControl::commitEdit);
    refresh();
}

void QuantityControl::setValue(double value) {
    value_ = value;
    refresh();
}

// Leaves value_ as it is even when it lies above the new maximum; only the look of plus is brought
// up to date.
void QuantityControl::setMaximum(std::optional<double> max) {
    max_ = max;
    refresh();
}

bool QuantityControl::isEditing() const {
    return valueArea_->currentWidget() == field_;
}

void QuantityControl::refresh() {
    valueButton_->setText(QuantityControlRules::formatDisplayValue(value_));
    // Still pressable: a press at the limit tells the cashier why nothing happens.
    const bool looksDisabled = !QuantityControlRules::canIncrease(value_, max_);
    plus_->setProperty("looksDisabled", looksDisabled);
    plus_->setStyleSheet(looksDisabled ? QStringLiteral("QToolButton{color:palette(mid);}") : QString());
}

void QuantityControl::reachedMax() {
    if (onMaxReached_) {
        onMaxReached_();
    }
}

bool QuantityControl::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button != minus_ && button != plus_) {
        return QWidget::eventFilter(watched, event);
    }
    const double delta = button == plus_ ? 1 : -1;
    switch (event->type()) {
        // The second press of a quick double tap arrives as a double click. Without this case two
        // fast taps would give one step.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                held_ = button;
                press(delta);
            }
            break;
        // Dragging off the button drops the press for good: held_ is cleared, so neither coming
        // back nor letting go makes a step.
        case QEvent::MouseMove:
            if (held_ == button &&
                !button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                cancelPress();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (held_ == button && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                release(delta);
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keyboard's own repeats are left out, since each would restart the hold delay;
            // repeating comes from holdTimer_ alone.
            if (key->key() != Qt::Key_Space || key->isAutoRepeat()) {
                break;
            }
            if (event->type() == QEvent::KeyPress) {
                held_ = button;
                press(delta);
            } else if (held_ == button) {
                release(delta);
            }
            break;
        }
        // The release may never reach a button that lost focus or was hidden, and the timer would
        // go on stepping.
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (held_ == button) {
                cancelPress();
            }
            break;
        default:
            break;
    }
    // The event still reaches the button, which draws its pressed look. Its clicked signal is not
    // connected, so nothing steps twice.
    return false;
}

// Makes no step itself: a short press steps in release, a long one in tick.
void QuantityControl::press(double delta) {
    holdTimer_->cancel();
    if (delta > 0 && !QuantityControlRules::canIncrease(value_, max_)) {
        reachedMax();
        return;
    }
    repeating_ = false;
    holdDelta_ = delta;
    holdTimer_->start(std::chrono::milliseconds(kHoldDelayMs), [this] { tick(); });
}

// Held for one second, the button steps at 400 ms and then every 80 ms up to 960 ms, eight steps
// in all. Setting repeating_ keeps release from adding a ninth.
void QuantityControl::tick() {
    repeating_ = true;
    // Armed before the step: the owner may hand a new value back from inside it.
    holdTimer_->start(std::chrono::milliseconds(kRepeatIntervalMs), [this] { tick(); });
    applyDelta(holdDelta_);
}

void QuantityControl::release(double delta) {
    held_ = nullptr;
    holdTimer_->cancel();
    if (!repeating_) {
        applyDelta(delta);
    }
}

void QuantityControl::cancelPress() {
    held_ = nullptr;
    holdTimer_->cancel();
}

// Works from the value_ last set by the owner. With 2 shown, plus proposes 3, but 2 stays until
// setValue(3) comes back.
void QuantityControl::applyDelta(double delta) {
    const QuantityControlRules::Step step = QuantityControlRules::applyDelta(value_, delta, max_);
    if (step.maxReached) {
        reachedMax();
    }
    if (step.changedTo && onChanged_) {
        onChanged_(*step.changedTo);
    }
}

void QuantityControl::startEditing() {
    field_->setText(typedNumberText(QuantityControlRules::formatValue(value_), numberMarksOf(this)));
    field_->selectAll();
    valueArea_->setCurrentWidget(field_);
    // Focus is taken on the next turn of the event loop, after the click has been dealt with;
    // using field_ as context drops the call if the field is gone by then.
    QTimer::singleShot(0, field_, [this] { field_->setFocus(Qt::OtherFocusReason); });
}

void QuantityControl::commitEdit() {
    // Moving the focus below can make the field report editingFinished and call this again, so
    // committing_ stops the nested call.
    if (!isEditing() || committing_) {
        return;
    }
    committing_ = true;
    const std::optional<double> typed =
        QuantityControlRules::parseTyped(numberFieldRawText(field_->text(), numberMarksOf(this)));
    valueArea_->setCurrentWidget(valueButton_);
    valueButton_->setFocus(Qt::OtherFocusReason);
    committing_ = false;
    // Text that gives no number ends the editing without a callback, and the button still shows
    // the old quantity.
    if (!typed) {
        return;
    }
    const QuantityControlRules::Normalized next = QuantityControlRules::normalizeForCommit(*typed, max_);
    if (next.cutToMaximum) {
        reachedMax();
    }
    if (onChanged_) {
        onChanged_(next.value);
    }
}

}  // namespace nelvo
