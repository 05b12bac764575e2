/*
 * Maps a double in a given range onto the whole steps of a QSlider and back. Slider moves and the
 * reset button both go through display, which brings the read-out, reset button, slider and hint
 * into line, and then report through onChanged; setValue uses display without reporting. value_
 * keeps the exact number, even one that lies between steps or outside the range.
 */
#include "features/notifications/presentation/widgets/text_size_slider.h"

#include "design_system/theme/nelvo_text_style.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nelvo {

namespace {

constexpr double kFixedHintSize = 14;

}  // namespace

TextSizeSlider::TextSizeSlider(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      value_(options_.value),
      readOut_(new QLabel(this)),
      reset_(new QPushButton(localizationsOf(this).commonReset(), this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      hint_(new QLabel(options_.hint, this)) {
    // At least one division, because valueAt divides by it and it is the slider's top step.
    options_.divisions = std::max(1, options_.divisions);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    auto* label = new QLabel(options_.label, this);
    label->setFont(nelvoFont(13, 700));
    head->addWidget(label, 1);
    readOut_->setFont(nelvoFont(13, 600));
    head->addWidget(readOut_);
    reset_->setFlat(true);
    reset_->setCursor(Qt::PointingHandCursor);
    head->addWidget(reset_);
    column->addLayout(head);
    slider_->setRange(0, options_.divisions);
    column->addWidget(slider_);
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    column->addWidget(hint_);

    connect(slider_, &QSlider::valueChanged, this, [this](int step) {
        const double next = valueAt(step);
        display(next);
        if (options_.onChanged) {
            options_.onChanged(next);
        }
    });
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (!options_.resetValue) {
            return;
        }
        display(*options_.resetValue);
        if (options_.onChanged) {
            options_.onChanged(*options_.resetValue);
        }
    });
    display(value_);
}

double TextSizeSlider::valueAt(int step) const {
    // The product is formed first, in double, so no integer division cuts the result: a range of
    // 10 to 30 with 20 divisions puts step 4 at 14.
    return options_.minimum + (options_.maximum - options_.minimum) * step / options_.divisions;
}

void TextSizeSlider::setValue(double value) {
    if (value != value_) {
        display(value);
    }
}

void TextSizeSlider::display(double value) {
    value_ = value;
    const double finite = std::isfinite(value) ? value : options_.minimum;
    // The bounds keep the result of llround well inside qint64.
    const qint64 rounded = static_cast<qint64>(std::llround(std::clamp(finite, -1e12, 1e12)));
    readOut_->setText(localizationsOf(this).commonPixelValue(rounded));
    reset_->setVisible(options_.resetValue && *options_.resetValue != value);
    // The slider shows the nearest step in range: with 10 to 30 and 20 divisions, 14.3 shows as
    // step 4. The maximum must lie above the minimum, since their difference is a divisor below.
    const double clamped = std::clamp(finite, options_.minimum, options_.maximum);
    const int step = static_cast<int>(std::lround(
        (clamped - options_.minimum) / (options_.maximum - options_.minimum) * options_.divisions));
    {
        // Without this, setValue would raise valueChanged, and its handler would replace 14.3 by
        // the step's own 14 and report it.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(step);
    }
    // Only the font size is held to 6 to 96; value_ and the read-out are not.
    const double hintSize = options_.hintAtValue ? std::clamp(finite, 6.0, 96.0) : kFixedHintSize;
    hint_->setFont(nelvoFont(hintSize, 400));
}

}  // namespace nelvo
