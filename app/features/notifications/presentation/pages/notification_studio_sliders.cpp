/*
 * Describes the studio's sliders as data and translates between a slider's string key and the
 * preference it moves. studioSliders hands out the keys; studioSliderValue and withStudioSlider
 * resolve them through the same three lookups, so a new slider needs an entry in both the list and
 * a lookup. Nothing here keeps changing state: the with... functions take a record by value and
 * return the edited copy, leaving the caller's untouched.
 */
#include "features/notifications/presentation/pages/notification_studio_sliders.h"

#include "features/notifications/presentation/widgets/studio_labels.h"

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

// Used both to build the per-type keys and to take them apart again, so the two directions cannot
// drift. The trailing dot keeps the type name separable.
const QString kDurationPrefix = QStringLiteral("duration.");

// Slider values saved as integers.
int roundedInt(double value) {
    // NaN and infinities become 0 before the clamp, because std::clamp would let NaN through and
    // rounding it gives no defined integer. The clamp then keeps the result well inside int: 7.5
    // gives 8, -2.5 gives -3 and 1e9 gives 1000000.
    return static_cast<int>(std::lround(std::clamp(std::isfinite(value) ? value : 0.0, -1e6, 1e6)));
}

// Returns a pointer to member, so one lookup serves both reading and writing. Null means the key
// is not a fractional setting, and callers go on to the next lookup.
double NotificationUIPreferences::*realField(const QString& key) {
    using Field = double NotificationUIPreferences::*;
    static const std::pair<const char*, Field> fields[] = {
        {"offsetX", &NotificationUIPreferences::offsetX},
        {"offsetY", &NotificationUIPreferences::offsetY},
        {"edgeMargin", &NotificationUIPreferences::edgeMargin},
        {"titleSize", &NotificationUIPreferences::titleSize},
        {"messageSize", &NotificationUIPreferences::messageSize},
        {"actionSize", &NotificationUIPreferences::actionSize},
        {"iconSize", &NotificationUIPreferences::iconSize},
    };
    for (const auto& [name, field] : fields) {
        if (key == QLatin1String(name)) {
            return field;
        }
    }
    return nullptr;
}

int NotificationUIPreferences::*wholeField(const QString& key) {
    if (key == QLatin1String("defaultDuration")) {
        return &NotificationUIPreferences::defaultDurationSeconds;
    }
    if (key == QLatin1String("maxStackCount")) {
        return &NotificationUIPreferences::maxStackCount;
    }
    return nullptr;
}

// Strips the prefix and compares the rest with each type's name. A key with the prefix but an
// unknown name also gives nullopt, so it is treated like any other unknown key.
std::optional<NotificationType> durationType(const QString& key) {
    if (!key.startsWith(kDurationPrefix)) {
        return std::nullopt;
    }
    const QString name = key.mid(kDurationPrefix.size());
    for (NotificationType type : kAllNotificationTypes) {
        if (notificationTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

std::vector<StudioSlider> durationSliders(const AppLocalizations& texts) {
    // The initialisers are positional: key, label, minimum, maximum, divisions, hint, reset value,
    // hintAtValue. Here (10 - 2) / 8 makes each division one whole second, which suits a setting
    // stored as an integer.
    std::vector<StudioSlider> sliders{{"defaultDuration", texts.notificationsDefaultDuration(), 2, 10, 8,
                                       texts.notificationsDefaultDurationPreview(), 4.0, false}};
    for (NotificationType type : kAllNotificationTypes) {
        const QString label = notificationTypeLabel(texts, type);
        // These have no reset value, unlike the default duration above. The range 0 to 12 in 12
        // divisions again gives steps of 1.
        sliders.push_back({kDurationPrefix + notificationTypeName(type),
                           texts.notificationsTypeDurationLabel(label), 0, 12, 12,
                           texts.notificationsPersistentPreview(label), std::nullopt, false});
    }
    return sliders;
}

}  // namespace

std::vector<StudioSlider> studioSliders(const AppLocalizations& texts, StudioSliderGroup group) {
    switch (group) {
        case StudioSliderGroup::placement:
            // Offsets and margins are distances, not text sizes: their hints keep a fixed size.
            return {
                {"offsetX", texts.notificationsHorizontalOffset(), -120, 120, 24,
                 texts.notificationsHorizontalOffsetPreview(), 0.0, false},
                {"offsetY", texts.notificationsVerticalOffset(), -120, 120, 24,
                 texts.notificationsVerticalOffsetPreview(), 0.0, false},
                {"edgeMargin", texts.notificationsEdgeMargin(), 8, 48, 20,
                 texts.notificationsEdgeMarginPreview(), 20.0, false},
            };
        // The last field is left out, so hintAtValue keeps its default of true. Divisions here can
        // be fractional, for example (24 - 10) / 16 = 0.875 for titleSize, which is why these
        // settings are in realField and not in wholeField.
        case StudioSliderGroup::typography:
            return {
                {"titleSize", texts.notificationsTitleSize(), 10, 24, 16,
                 texts.notificationsPreviewOrderCompleted(), 16.0},
                {"messageSize", texts.notificationsMessageSize(), 8, 20, 16,
                 texts.notificationsMessageSizePreview(), 14.0},
                {"actionSize", texts.notificationsActionSize(), 10, 18, 16,
                 texts.notificationsActionSizePreview(), 13.0},
                {"iconSize", texts.notificationsIconSize(), 14, 30, 16, texts.notificationsIconPreview(),
                 20.0},
            };
        case StudioSliderGroup::durations:
            return durationSliders(texts);
        case StudioSliderGroup::stacking:
            return {{"maxStackCount", texts.notificationsMaxStackCount(), 1, 8, 7,
                     texts.notificationsMaxStackCountPreview(), 4.0, false}};
    }
    // Reached only when group holds a value outside the four enumerators. Without a default label,
    // compilers can warn when a new group is not handled.
    return {};
}

double studioSliderValue(const NotificationUIPreferences& preferences, const QString& key) {
    if (const auto field = realField(key)) {
        return preferences.*field;
    }
    if (const auto field = wholeField(key)) {
        return static_cast<double>(preferences.*field);
    }
    if (const std::optional<NotificationType> type = durationType(key)) {
        // Reads through durationFor, while withStudioSlider writes straight into durationByType
        // under the type's name.
        return static_cast<double>(preferences.durationFor(*type));
    }
    return 0;
}

NotificationUIPreferences withStudioSlider(NotificationUIPreferences preferences, const QString& key,
                                           double value) {
    if (const auto field = realField(key)) {
        // Stored as given, fractions included. The minimum and maximum from studioSliders are not
        // applied here, so keeping to the range is up to the caller.
        preferences.*field = value;
    } else if (const auto whole = wholeField(key)) {
        preferences.*whole = roundedInt(value);
    } else if (const std::optional<NotificationType> type = durationType(key)) {
        preferences.durationByType.insert(notificationTypeName(*type), roundedInt(value));
    }
    return preferences;
}

NotificationUIPreferences withEnabledType(NotificationUIPreferences preferences, const QString& name,
                                          bool on) {
    // Turning on a name already listed matches neither branch and leaves the list as it was; a new
    // name goes to the end. Turning off uses removeAll, so repeated entries from a loaded record
    // go as well.
    if (on && !preferences.enabledTypes.contains(name)) {
        preferences.enabledTypes.append(name);
    } else if (!on) {
        preferences.enabledTypes.removeAll(name);
    }
    return preferences;
}

}  // namespace nelvo
