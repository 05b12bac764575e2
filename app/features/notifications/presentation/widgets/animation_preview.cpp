/*
 * Lets the user choose the notification motion settings and saves each choice through the patch
 * callback given at construction. A control never writes a record directly: it passes patch_ a
 * function that changes one field of whatever record it receives. In the other direction
 * setPreferences shows a record in the controls, and the constructor ends with it to fill in the
 * first values.
 */
#include "features/notifications/presentation/widgets/animation_preview.h"

#include "features/notifications/presentation/notification_service.h"
#include "features/notifications/presentation/widgets/studio_controls.h"
#include "features/notifications/presentation/widgets/studio_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

namespace {

// Slider positions are whole steps from 0 to 7, standing for 150 + step * 50 milliseconds, so the
// range runs from 150 to 500.
constexpr int kSpeedMin = 150;
constexpr int kSpeedStep = 50;
constexpr int kSpeedSteps = 7;

}  // namespace

AnimationPreview::AnimationPreview(const NotificationUIPreferences& preferences,
                                   NotificationPreferencesPatch patch, QWidget* parent)
    : QWidget(parent), patch_(std::move(patch)) {
    const AppLocalizations& texts = localizationsOf(this);
    auto label = [&texts](const QString& v) { return notificationAnimationOptionLabel(texts, v); };
    // Builds a dropdown callback for one string field, named by a pointer to member. The inner
    // function receives the record at the time of the patch and changes only that field, so a
    // choice made here does not put back old values of the others.
    auto saveInto = [this](QString NotificationUIPreferences::*field) {
        return [this, field](const QString& value) {
            patch_([field, value](NotificationUIPreferences p) {
                p.*field = value;
                return p;
            });
        };
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* form = new QFormLayout;
    entry_ = makeStudioDropdown(this, {"slide", "fade", "scale", "bounce", "none"}, label,
                                saveInto(&NotificationUIPreferences::entryAnimation));
    exit_ = makeStudioDropdown(this, {"slide", "fade", "scale", "none"}, label,
                               saveInto(&NotificationUIPreferences::exitAnimation));
    icon_ = makeStudioDropdown(this, {"bounce", "scale", "rotate", "none"}, label,
                               saveInto(&NotificationUIPreferences::iconAnimation));
    curve_ = makeStudioDropdown(this, {"ease", "elastic", "bounce", "linear"}, label,
                                saveInto(&NotificationUIPreferences::animationCurve));
    form->addRow(texts.notificationsAnimationEntry(), entry_);
    form->addRow(texts.notificationsAnimationExit(), exit_);
    form->addRow(texts.notificationsAnimationIcon(), icon_);
    form->addRow(texts.notificationsAnimationCurve(), curve_);
    column->addLayout(form);
    speedHeading_ = new QLabel(this);
    column->addWidget(speedHeading_);
    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setRange(0, kSpeedSteps);
    // valueChanged fires for changes made in code as well as by the user, which is why
    // setPreferences has to silence the slider. Step 3 saves 150 + 3 * 50 = 300.
    connect(speed_, &QSlider::valueChanged, this, [this](int step) {
        const int ms = kSpeedMin + step * kSpeedStep;
        patch_([ms](NotificationUIPreferences p) {
            p.animationDurationMs = ms;
            return p;
        });
    });
    column->addWidget(speed_);
    test_ = new QPushButton(texts.notificationsAnimationTest(), this);
    test_->setCursor(Qt::PointingHandCursor);
    connect(test_, &QPushButton::clicked, this, [this] {
        const AppLocalizations& t = localizationsOf(this);
        NotificationService::showInfo(t.notificationsAnimationPreviewTitle(),
                                      t.notificationsAnimationPreviewMessage());
    });
    column->addWidget(test_, 0, Qt::AlignLeft);
    // Must come last, since it writes to the dropdowns, heading and slider created above.
    setPreferences(preferences);
}

void AnimationPreview::setPreferences(const NotificationUIPreferences& preferences) {
    showStudioDropdownValue(entry_, preferences.entryAnimation);
    showStudioDropdownValue(exit_, preferences.exitAnimation);
    showStudioDropdownValue(icon_, preferences.iconAnimation);
    showStudioDropdownValue(curve_, preferences.animationCurve);
    // The heading shows the stored duration itself, not the nearest slider step: a stored 320
    // reads as 320 although the handle stands at 300.
    speedHeading_->setText(
        localizationsOf(this).notificationsAnimationSpeedLabel(preferences.animationDurationMs));
    const int clamped =
        std::clamp(preferences.animationDurationMs, kSpeedMin, kSpeedMin + kSpeedSteps * kSpeedStep);
    // Blocks the slider's signals until the end of the function. Otherwise merely showing a record
    // would save the rounded duration over the stored one, turning 320 into 300.
    const QSignalBlocker quiet(speed_);
    // Adding half a step before the integer division rounds to the nearest step: 320 gives 195 /
    // 50 = 3, and 330 gives 205 / 50 = 4. The clamp keeps the result within 0 to 7, so 900 becomes
    // 500 and lands on 7.
    speed_->setValue((clamped - kSpeedMin + kSpeedStep / 2) / kSpeedStep);
}

}  // namespace nelvo
