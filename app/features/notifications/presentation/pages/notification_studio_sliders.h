#pragma once

#include "features/notifications/domain/notification_ui_preferences.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>
#include <vector>

namespace nelvo {

// One slider of the notification studio: which setting it moves (`key`), its range and its hint.
struct StudioSlider {
    QString key;
    QString label;
    double minimum = 0;
    double maximum = 1;
    int divisions = 1;
    QString hint;
    std::optional<double> resetValue;
    // Whether the hint is drawn at the slider's value (text sizes) or at a fixed size (distances
    // and counts).
    bool hintAtValue = true;
};

// The studio's groups of sliders, in the order the page shows them.
enum class StudioSliderGroup { placement, typography, durations, stacking };

std::vector<StudioSlider> studioSliders(const AppLocalizations& texts, StudioSliderGroup group);

// The stored value a slider shows; 0 for a key no slider has.
double studioSliderValue(const NotificationUIPreferences& preferences, const QString& key);
// `preferences` with the slider's setting moved to `value`; whole-second and count settings take
// the nearest integer. An unknown key changes nothing.
NotificationUIPreferences withStudioSlider(NotificationUIPreferences preferences, const QString& key,
                                           double value);
// `preferences` with the notification type `name` shown or hidden; enabling one already shown
// keeps a single entry.
NotificationUIPreferences withEnabledType(NotificationUIPreferences preferences, const QString& name,
                                          bool on);

}  // namespace nelvo
