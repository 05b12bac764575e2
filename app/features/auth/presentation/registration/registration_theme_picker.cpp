/*
 * Offers the theme modes as a row of joined, mutually exclusive buttons under a label, with an
 * error line below. A click goes out as a signal carrying the mode's string, and the owner sets
 * the checked segment from its own value through the same strings. The captions stay empty until
 * the first retranslate.
 */
#include "features/auth/presentation/registration/registration_theme_picker.h"

#include "design_system/display/nelvo_text.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The order is shared: segments_ uses the same positions, and retranslate assigns its captions by
// index.
constexpr std::array<const char*, 3> kModes = {"system", "light", "dark"};

}  // namespace

RegistrationThemePicker::RegistrationThemePicker(QWidget* parent)
    : QWidget(parent),
      label_(NelvoText::label({}, NelvoTextStyle::labelLarge)),
      error_(NelvoText::label({}, NelvoTextStyle::bodySmall)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(label_);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        auto* button = new QPushButton;
        button->setProperty("nelvoRole", QStringLiteral("segment"));
        button->setObjectName(QStringLiteral("registrationTheme_%1").arg(QLatin1String(kModes[i])));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button, static_cast<int>(i));
        row->addWidget(button);
        segments_[i] = button;
        // A click on the segment already checked also emits, so receivers may get the same mode
        // twice.
        connect(button, &QPushButton::clicked, this, [this, i] { emit chosen(kModes[i]); });
    }
    layout->addLayout(row);
    NelvoText::setTone(error_, NelvoTextTone::danger);
    error_->setWordWrap(true);
    // Hidden while there is no message, so it takes no space in the layout.
    error_->hide();
    layout->addWidget(error_);
}

void RegistrationThemePicker::retranslate(const AppLocalizations& texts) {
    label_->setText(texts.themeLabel());
    segments_[0]->setText(texts.systemTheme());
    segments_[1]->setText(texts.lightTheme());
    segments_[2]->setText(texts.darkTheme());
}

void RegistrationThemePicker::setMode(const std::string& mode) {
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        // Sends no chosen signal, as clicked is not fired by setChecked. An exclusive group
        // refuses to uncheck its checked button, so going from "light" to "dark" changes over when
        // "dark" is checked, and an unknown mode leaves the selection as it was.
        segments_[i]->setChecked(mode == kModes[i]);
    }
}

void RegistrationThemePicker::setErrorText(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
}

// Gives null for a string that is not one of the three modes.
QPushButton* RegistrationThemePicker::segment(const std::string& mode) const {
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        if (mode == kModes[i]) {
            return segments_[i];
        }
    }
    return nullptr;
}

}  // namespace nelvo
