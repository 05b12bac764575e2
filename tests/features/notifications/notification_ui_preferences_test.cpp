#include "features/notifications/domain/notification_ui_preferences.h"
#include "core/json/json_decode_error.h"
#include "fixed_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "qt_printers.h"

namespace nelvo {
namespace {

NotificationUIPreferences read(const char* text) {
    return NotificationUIPreferences::fromJson(Json::parse(text));
}

// The field-by-field comparison of two records, leaving the profiles out (a saved profile holds
// no profiles and reads back holding "default").
void expectSameSettings(const NotificationUIPreferences& a, const NotificationUIPreferences& b) {
    NotificationUIPreferences left = a;
    NotificationUIPreferences right = b;
    left.profiles.clear();
    right.profiles.clear();
    EXPECT_EQ(left.toJson().dump(), right.toJson().dump());
}

TEST(NotificationUIPreferencesReadTest, TolerantValuesAndTheirFallbacks) {
    struct Case {
        const char* json;
        std::function<void(const NotificationUIPreferences&)> check;
    };
    const std::vector<Case> cases = {
        {R"({"edge_margin":"14"})", [](const auto& p) { EXPECT_EQ(p.edgeMargin, 14); }},
        {R"({"offset_x":"12.5","offset_y":"left"})",
         [](const auto& p) {
             EXPECT_EQ(p.offsetX, 12.5);
             EXPECT_EQ(p.offsetY, 0);
         }},
        {R"({"pause_on_hover":"no","stack_notifications":"false"})",
         [](const auto& p) {
             EXPECT_TRUE(p.pauseOnHover);
             EXPECT_TRUE(p.stackNotifications);
         }},
        {R"({"show_timestamp":1,"respect_system_text_scale":true,"show_icon":false})",
         [](const auto& p) {
             EXPECT_FALSE(p.showTimestamp);
             EXPECT_TRUE(p.respectSystemTextScale);
             EXPECT_FALSE(p.showIcon);
         }},
        {R"({"mobile_position":"Bottom-Center"})",
         [](const auto& p) { EXPECT_EQ(p.mobilePosition, NotificationPosition::topRight); }},
        {R"({"desktop_position":"left"})",
         [](const auto& p) {
             EXPECT_EQ(p.desktopPosition, NotificationPosition::left);
             EXPECT_EQ(p.mobilePosition, NotificationPosition::bottomCenter);
         }},
        {R"({"max_stack_count":5.9,"priority_threshold":-2.7})",
         [](const auto& p) {
             EXPECT_EQ(p.maxStackCount, 5);
             EXPECT_EQ(p.priorityThreshold, -2);
         }},
        {R"({"max_stack_count":1e300,"default_duration_seconds":-1e300})",
         [](const auto& p) {
             EXPECT_EQ(p.maxStackCount, std::numeric_limits<int>::max());
             EXPECT_EQ(p.stackLimit(), 8);
             EXPECT_EQ(p.defaultDurationSeconds, std::numeric_limits<int>::min());
         }},
        {R"({"theme":5,"entry_animation":null})",
         [](const auto& p) {
             EXPECT_EQ(p.theme, "5");
             EXPECT_EQ(p.entryAnimation, "slide");
         }},
        {R"({"background_colors":[]})",
         [](const auto& p) {
             EXPECT_EQ(p.backgroundColors, NotificationUIPreferences::defaultBackgroundColors());
         }},
        {R"({"background_colors":[4294967295, 8589934591, -1, 12.9]})",
         [](const auto& p) {
             EXPECT_EQ(p.backgroundColors, NotificationColors({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 12}));
         }},
        {R"({"variant_colors":{"success":[]}})",
         [](const auto& p) {
             EXPECT_EQ(p.variantColors.size(), 1);
             EXPECT_EQ(p.resolveGradient(NotificationType::success),
                       NotificationUIPreferences::defaultBackgroundColors());
             EXPECT_FALSE(p.variantColors.contains("error"));
         }},
        {R"({"enabled_types":[]})",
         [](const auto& p) {
             EXPECT_TRUE(p.enabledTypes.isEmpty());
             EXPECT_FALSE(p.isEnabledFor(NotificationType::error, NotificationPriority::critical));
         }},
        {R"({"updated_at":"yesterday"})", [](const auto& p) { EXPECT_EQ(p.updatedAt, DateTime()); }},
        {R"({"updated_at":"2026-03-01T09:30:00.125Z"})",
         [](const auto& p) { EXPECT_EQ(p.updatedAt.toIso8601String(), "2026-03-01T09:30:00.125Z"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(read(c.json));
    }
}

TEST(NotificationUIPreferencesReadTest, AnEmptyObjectGivesEveryDefaultWithAnEmptyDurationMap) {
    const NotificationUIPreferences p = read("{}");
    NotificationUIPreferences expected;
    expected.durationByType.clear();
    EXPECT_EQ(p, expected);
    EXPECT_TRUE(p.durationByType.isEmpty());
    EXPECT_EQ(p.durationFor(NotificationType::loading), 4) << "loading falls back to the default seconds";
    EXPECT_EQ(p.variantColors, NotificationUIPreferences::defaultsSeed().variantColors);
    EXPECT_EQ(p.profiles.keys(), QStringList{"default"});
    EXPECT_EQ(p.updatedAt.toIso8601String(), "1970-01-01T00:00:00.000");
}

TEST(NotificationUIPreferencesReadTest, ValuesOfTheWrongKindFailNamingTheMember) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {R"({"max_stack_count":"5"})", "max_stack_count"},
        {R"({"animation_duration_ms":true})", "animation_duration_ms"},
        {R"({"background_colors":"red"})", "background_colors"},
        {R"({"background_colors":[1,"2"]})", "background_colors[1]"},
        {R"({"variant_colors":[]})", "variant_colors"},
        {R"({"variant_colors":{"info":[1,{}]}})", "variant_colors.info[1]"},
        {R"({"duration_by_type":{"error":"6"}})", "duration_by_type.error"},
        {R"({"profiles":{"floor":3}})", "profiles.floor"},
        {R"({"profiles":{"floor":{"preferences":[]}}})", "profiles.floor.preferences"},
        {R"({"profiles":{"floor":{"preferences":{"max_stack_count":"x"}}}})",
         "profiles.floor.preferences.max_stack_count"},
    };
    for (const auto& [json, path] : cases) {
        SCOPED_TRACE(json);
        try {
            read(json);
            ADD_FAILURE() << "no error";
        } catch (const JsonDecodeError& e) {
            EXPECT_EQ(e.path(), path);
        }
    }
}

TEST(NotificationUIPreferencesWriteTest, WritesThePartsOrderRealsAsRealsAndRoundTrips) {
    test::FixedClock clock;
    NotificationUIPreferences p;
    p.desktopPosition = NotificationPosition::bottomLeft;
    p.offsetX = -30;
    p.titleSize = 10.875;
    p.backgroundColors = {0xFF059669, 0x00000001};
    p.variantColors.insert("error", {0x80FF0000});
    p.durationByType.insert("loading", 9);
    p.enabledTypes = {"error", "info"};
    p.showTimestamp = true;
    p = p.upsertProfile("Floor", clock);

    const Json json = p.toJson();
    const std::vector<std::string> keys = [&] {
        std::vector<std::string> out;
        for (const auto& [key, value] : json.items()) {
            out.push_back(key);
        }
        return out;
    }();
    ASSERT_EQ(keys.size(), 41u);
    EXPECT_EQ(keys.front(), "desktop_position");
    EXPECT_EQ(keys[11], "variant_colors");
    EXPECT_EQ(keys[25], "duration_by_type");
    EXPECT_EQ(keys.back(), "updated_at");
    const std::string text = json.dump();
    EXPECT_NE(text.find(R"("edge_margin":20.0)"), std::string::npos);
    EXPECT_NE(text.find(R"("max_stack_count":4,)"), std::string::npos);
    EXPECT_NE(text.find(R"("background_colors":[4278556265,1])"), std::string::npos);
    EXPECT_EQ(json["desktop_position"], "bottom-left");

    const NotificationUIPreferences back = NotificationUIPreferences::fromJson(Json::parse(text));
    expectSameSettings(back, p);
    EXPECT_EQ(back.profiles.keys(), (QStringList{"default", "Floor"}));
    expectSameSettings(*back.profiles.get("Floor")->preferences, *p.profiles.get("Floor")->preferences);
    EXPECT_EQ(back.profiles.get("Floor")->updatedAt, p.profiles.get("Floor")->updatedAt);
}

TEST(NotificationUIPreferencesProfileTest, UpsertRemoveAndApply) {
    test::FixedClock clock;
    const NotificationUIPreferences base;
    EXPECT_EQ(base.removeProfile("default", clock), base) << "default is never removed";
    EXPECT_EQ(base.applyProfile("missing", clock), base);

    NotificationUIPreferences blank = base.upsertProfile("  ", clock);
    EXPECT_EQ(blank.profiles.keys(), (QStringList{"default", "profile"}));
    EXPECT_EQ(blank.activeProfileName, "profile");
    EXPECT_TRUE(blank.updatedAt.isUtc());

    NotificationUIPreferences floor = base;
    floor.titleSize = 22;
    floor = floor.upsertProfile(" Floor ", clock);
    EXPECT_EQ(floor.profiles.get("Floor")->preferences->titleSize, 22);
    EXPECT_TRUE(floor.profiles.get("Floor")->preferences->profiles.isEmpty());
    EXPECT_EQ(floor.profiles.get("Floor")->preferences->activeProfileName, "Floor");
    floor = floor.upsertProfile("Back", clock);
    floor.titleSize = 12;
    floor = floor.upsertProfile("Floor", clock);
    EXPECT_EQ(floor.profiles.keys(), (QStringList{"default", "Floor", "Back"})) << "replaced in place";
    EXPECT_EQ(floor.profiles.get("Floor")->preferences->titleSize, 12);

    const NotificationUIPreferences applied = floor.applyProfile("default", clock);
    EXPECT_EQ(applied.titleSize, 16);
    EXPECT_EQ(applied.profiles, floor.profiles);
    EXPECT_EQ(applied.activeProfileName, "default");

    const NotificationUIPreferences removed = floor.removeProfile("Floor", clock);
    EXPECT_EQ(removed.activeProfileName, "default");
    EXPECT_EQ(removed.profiles.keys(), (QStringList{"default", "Back"}));
    EXPECT_EQ(floor.removeProfile("Other", clock).activeProfileName, "Floor");
}

TEST(NotificationUIPreferencesQueryTest, GradientThresholdAndMotion) {
    NotificationUIPreferences p;
    p.variantColors.remove("error");
    p.backgroundColors = {1, 2, 3};
    struct Case {
        NotificationType type;
        NotificationColors colors;
    };
    const std::vector<Case> cases = {
        {NotificationType::success, {0xFF059669, 0xFF10B981}},
        {NotificationType::error, {1, 2, 3}},
        {NotificationType::custom, {0xFF0F766E, 0xFF1D4ED8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.resolveGradient(c.type), c.colors) << notificationTypeName(c.type).toStdString();
    }
    p.priorityThreshold = -2;
    EXPECT_TRUE(p.isEnabledFor(NotificationType::info, NotificationPriority::low));
    p.priorityThreshold = 9;
    EXPECT_TRUE(p.isEnabledFor(NotificationType::info, NotificationPriority::critical));
    EXPECT_FALSE(p.isEnabledFor(NotificationType::info, NotificationPriority::high));

    p.entryAnimation = "bounce";
    p.animationDurationMs = 400;
    p.animationCurve = "linear";
    EXPECT_EQ(p.motion(), (NotificationMotionSettings{"bounce", "fade", "scale", 400, "linear"}));
}

TEST(NotificationUIPreferencesQueryTest, HugeStoredSecondsStillGiveATimer) {
    NotificationUIPreferences p;
    p.durationByType.insert("info", std::numeric_limits<int>::max());
    const auto duration = resolvedNotificationDuration(std::nullopt, NotificationType::info, p);
    ASSERT_TRUE(duration);
    EXPECT_EQ(*duration, std::chrono::hours(24));
}

}  // namespace
}  // namespace nelvo
