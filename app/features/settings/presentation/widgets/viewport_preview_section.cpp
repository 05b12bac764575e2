/*
 * Offers window-size presets as chips and shows which one is active, without deciding that itself.
 * A click passes the preset's name to the handler, or no value for the reset, and the display
 * stays as it was until the owner calls setActive(). That call updates the chips, the reset button
 * and the previewing line together, so the three agree.
 */
#include "features/settings/presentation/widgets/viewport_preview_section.h"

#include "design_system/controls/choice_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/viewport_preview_notifier.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

ViewportPreviewSection::ViewportPreviewSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("viewportPreviewSection"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* intro = NelvoText::label(texts.settingsResizeTheWindowToADevicePresetToTest(),
                                   NelvoTextStyle::bodyMedium, this);
    intro->setWordWrap(true);
    keepStartAligned(intro);
    column->addWidget(intro);

    auto* chipArea = new QWidget(this);
    auto* chips = new WrapLayout(chipArea, 8, 8);
    for (const ViewportPreviewPreset& preset : kViewportPreviewPresets) {
        // Copied into a string of its own: the click handler captures it by value and runs long
        // after the loop has ended.
        const std::string name(preset.name);
        QPushButton* chip = makeChoiceChip(presetLabel(name), chipArea);
        chip->setObjectName(QStringLiteral("viewportPreset_%1").arg(QString::fromStdString(name)));
        // The chip shows the active preset; a press reports a choice and waits to be told.
        connect(chip, &QPushButton::clicked, this, [this, chip, name] {
            // Qt toggles a checkable button before it emits clicked, so this turns the chip back.
            // With "mobile" active, a click on "tablet" checks it and this line unchecks it;
            // "mobile" stays marked until setActive("tablet"). setChecked() emits no clicked
            // signal, so the handler doesn't call itself.
            chip->setChecked(!chip->isChecked());
            if (onChosen_) {
                onChosen_(name);
            }
        });
        chips->addWidget(chip);
        chips_.emplace_back(name, chip);
    }
    reset_ = new QPushButton(texts.settingsResetToDesktop(), chipArea);
    reset_->setObjectName(QStringLiteral("viewportPresetReset"));
    reset_->setProperty("nelvoRole", QStringLiteral("outlined"));
    reset_->setCursor(Qt::PointingHandCursor);
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (onChosen_) {
            onChosen_(std::nullopt);
        }
    });
    chips->addWidget(reset_);
    column->addWidget(chipArea);

    previewing_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, this);
    previewing_->setObjectName(QStringLiteral("viewportPreviewing"));
    NelvoText::setTone(previewing_, NelvoTextTone::brand);
    previewing_->setWordWrap(true);
    keepStartAligned(previewing_);
    column->addWidget(previewing_);
    // Starts with no preset active. It comes last because it uses the chips, reset_ and
    // previewing_.
    setActive(std::nullopt);
}

QString ViewportPreviewSection::presetLabel(const std::string& preset) const {
    const AppLocalizations& texts = localizationsOf(this);
    if (preset == "mobile") {
        return texts.settingsMobile390x844();
    }
    if (preset == "tablet") {
        return texts.settingsTablet768x1024();
    }
    if (preset == "compact") {
        return texts.settingsCompact1024x768();
    }
    // A preset without a wording of its own shows its raw name, so a new entry in the preset list
    // still gets a labelled chip.
    return QString::fromStdString(preset);
}

void ViewportPreviewSection::setActive(const std::optional<std::string>& preset) {
    for (const auto& [name, chip] : chips_) {
        // Without a preset each chip is unchecked. So it is for a name that matches none of them,
        // but the reset button and the line still appear then, with the text presetLabel() gives
        // for that name.
        chip->setChecked(preset && *preset == name);
    }
    reset_->setVisible(preset.has_value());
    previewing_->setVisible(preset.has_value());
    // With no preset the old text stays in the label, which is hidden by then.
    if (preset) {
        previewing_->setText(localizationsOf(this).settingsPreviewingValueResizeFreelyOrPickAnotherPreset(
            presetLabel(*preset)));
    }
}

// Gives null for a name that has no chip, so callers have to check before using the result.
QPushButton* ViewportPreviewSection::chip(const std::string& preset) const {
    for (const auto& [name, chip] : chips_) {
        if (name == preset) {
            return chip;
        }
    }
    return nullptr;
}

}  // namespace nelvo
