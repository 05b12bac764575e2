/*
 * Maps a text scale to a stepped slider and reports the value the user settles on. A slider move
 * sets local_, refreshes the label and Reset, and saves unless the thumb is being held, in which
 * case the release does the saving. Values from outside go through setStoredScale(), which moves
 * the slider with its signals blocked, so they are not saved back. stored_ changes only there: it
 * remembers what the owner last handed in, not what was last saved.
 */
#include "features/settings/presentation/widgets/text_scale_row.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "features/settings/domain/text_scale_steps.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace nelvo {

TextScaleRow::TextScaleRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("textScaleRow"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(shellIcon(QStringLiteral("description")).pixmap(20, 20));
    header->addWidget(icon);
    auto* title = NelvoText::label(texts.settingsTextSize(), NelvoTextStyle::titleSmall, this);
    keepStartAligned(title);
    header->addWidget(title, 1);
    value_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, this);
    value_->setObjectName(QStringLiteral("textScaleValue"));
    NelvoText::setTone(value_, NelvoTextTone::secondary);
    header->addWidget(value_);
    reset_ = new QPushButton(texts.commonReset(), this);
    reset_->setObjectName(QStringLiteral("textScaleReset"));
    reset_->setProperty("nelvoRole", QStringLiteral("text"));
    reset_->setCursor(Qt::PointingHandCursor);
    header->addWidget(reset_);
    column->addLayout(header);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("textScaleSlider"));
    slider_->setRange(0, kTextScaleSteps);
    slider_->setPageStep(1);
    // Set before the signals are connected, so the start value runs no handler.
    slider_->setValue(textScaleStep(1.0));
    column->addWidget(slider_);

    auto* footer = new QHBoxLayout;
    auto* small = new QLabel(texts.settingsA(), this);
    QFont smallFont = small->font();
    smallFont.setPixelSize(10);
    small->setFont(smallFont);
    footer->addWidget(small);
    footer->addStretch(1);
    auto* preview = NelvoText::label(texts.settingsPreview(), NelvoTextStyle::bodySmall, this);
    NelvoText::setTone(preview, NelvoTextTone::muted);
    footer->addWidget(preview);
    footer->addStretch(1);
    auto* large = new QLabel(texts.settingsA(), this);
    QFont largeFont = large->font();
    largeFont.setPixelSize(17);
    large->setFont(largeFont);
    footer->addWidget(large);
    column->addLayout(footer);

    connect(slider_, &QSlider::valueChanged, this, [this](int step) {
        local_ = textScaleAtStep(step);
        showLocal();
        // A drag across three steps updates the label three times and saves none of them here;
        // sliderReleased then saves the last one. Keys and track clicks don't hold the thumb, so
        // they save at once.
        if (!slider_->isSliderDown()) {
            save();
        }
    });
    connect(slider_, &QSlider::sliderReleased, this, [this] { save(); });
    connect(reset_, &QPushButton::clicked, this, [this] {
        local_ = 1.0;
        {
            // Unblocked, valueChanged would save as well, making two saves for one click. It would
            // also replace local_ with the value worked out from the step, while showLocal() needs
            // exactly 1.0 to hide Reset.
            const QSignalBlocker quiet(slider_);
            slider_->setValue(textScaleStep(1.0));
        }
        showLocal();
        save();
    });
    showLocal();
}

void TextScaleRow::setStoredScale(double scale) {
    // Compares with the last value handed in, not with the one shown. If that was 1.0 and the user
    // has since moved the slider, another call with 1.0 changes nothing.
    if (scale == stored_) {
        return;
    }
    stored_ = scale;
    local_ = scale;
    {
        // Keeps the handler from saving the value that has just come in. A scale between two steps
        // also stays exact in local_, while the thumb can only stand on a step.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(textScaleStep(scale));
    }
    showLocal();
}

void TextScaleRow::showLocal() {
    const AppLocalizations& texts = localizationsOf(this);
    const int percent = textScalePercent(local_);
    // The band is chosen from the same whole percentage that is shown, so the wording and the
    // number can't disagree.
    switch (textScaleBand(percent)) {
        case TextScaleBand::smaller:
            value_->setText(texts.settingsSmallerValue(percent));
            break;
        case TextScaleBand::larger:
            value_->setText(texts.settingsLargerValue(percent));
            break;
        case TextScaleBand::normal:
            value_->setText(texts.settingsDefaultValue(percent));
            break;
    }
    reset_->setVisible(local_ != 1.0);
}

void TextScaleRow::save() {
    if (onSave_) {
        onSave_(local_);
    }
}

}  // namespace nelvo
