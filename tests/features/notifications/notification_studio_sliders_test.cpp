#include "features/notifications/presentation/pages/notification_studio_sliders.h"
#include "l10n/localizations_of.h"

#include <gtest/gtest.h>

#include <limits>

namespace nelvo {
namespace {

const AppLocalizations& en() {
    return localizationsOf(nullptr);
}

std::vector<StudioSlider> allSliders() {
    std::vector<StudioSlider> all;
    for (StudioSliderGroup group : {StudioSliderGroup::placement, StudioSliderGroup::typography,
                                    StudioSliderGroup::durations, StudioSliderGroup::stacking}) {
        for (StudioSlider& slider : studioSliders(en(), group)) {
            all.push_back(std::move(slider));
        }
    }
    return all;
}

TEST(NotificationStudioSliders, EverySliderMovesItsOwnSettingAndReadsItBack) {
    const NotificationUIPreferences defaults;
    const std::vector<StudioSlider> sliders = allSliders();
    ASSERT_EQ(sliders.size(), 15u);
    for (const StudioSlider& slider : sliders) {
        const double moved = slider.minimum + 1;
        const NotificationUIPreferences changed = withStudioSlider(defaults, slider.key, moved);
        EXPECT_EQ(studioSliderValue(changed, slider.key), moved) << slider.key.toStdString();
        // No other slider's setting moved with it.
        for (const StudioSlider& other : sliders) {
            if (other.key != slider.key) {
                EXPECT_EQ(studioSliderValue(changed, other.key), studioSliderValue(defaults, other.key))
                    << slider.key.toStdString() << " moved " << other.key.toStdString();
            }
        }
    }
}

TEST(NotificationStudioSliders, SecondsAndCountsAreSavedWholeAndAnUnknownKeyChangesNothing) {
    const NotificationUIPreferences defaults;
    struct Case {
        const char* key;
        double value;
        double stored;
    };
    const Case cases[] = {
        {"defaultDuration", 6.6, 7}, {"maxStackCount", 2.4, 2},
        {"duration.error", 0.5, 1},  {"duration.error", std::numeric_limits<double>::quiet_NaN(), 0},
        {"offsetX", -12.5, -12.5},
    };
    for (const Case& c : cases) {
        const NotificationUIPreferences changed =
            withStudioSlider(defaults, QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(studioSliderValue(changed, QString::fromLatin1(c.key)), c.stored)
            << c.key << ' ' << c.value;
    }
    const NotificationUIPreferences duration =
        withStudioSlider(defaults, QStringLiteral("duration.error"), 9);
    EXPECT_EQ(duration.durationFor(NotificationType::error), 9);
    EXPECT_EQ(duration.defaultDurationSeconds, defaults.defaultDurationSeconds);

    for (const char* unknown : {"duration.nope", "duration.", "volume"}) {
        const NotificationUIPreferences same = withStudioSlider(defaults, QString::fromLatin1(unknown), 5);
        EXPECT_EQ(same.durationByType, defaults.durationByType) << unknown;
        EXPECT_EQ(studioSliderValue(same, QString::fromLatin1(unknown)), 0) << unknown;
    }
}

TEST(NotificationStudioSliders, EnablingATypeTwiceKeepsOneEntryAndDisablingRemovesIt) {
    NotificationUIPreferences preferences;
    preferences.enabledTypes = {QStringLiteral("success")};
    preferences = withEnabledType(preferences, QStringLiteral("error"), true);
    preferences = withEnabledType(preferences, QStringLiteral("error"), true);
    EXPECT_EQ(preferences.enabledTypes, (QStringList{QStringLiteral("success"), QStringLiteral("error")}));
    preferences = withEnabledType(preferences, QStringLiteral("success"), false);
    preferences = withEnabledType(preferences, QStringLiteral("info"), false);
    EXPECT_EQ(preferences.enabledTypes, QStringList{QStringLiteral("error")});
}

}  // namespace
}  // namespace nelvo
