/*
 * Pins the JSON form of the shortcut preferences: what is written, which odd values are read with
 * a fallback, and which are refused with a JsonDecodeError.
 */
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(UserShortcutsPreferences, RoundTripsThroughItsJsonForm) {
    UserShortcutsPreferences prefs;
    prefs.overrides["help.open"] = makeBinding('h', {.primary = true, .shift = true});
    // An override for an action id the application may not know must survive the round trip, so
    // that it is not lost on the next save.
    prefs.overrides["retired.action"] = makeBinding('q', {.alt = true});
    prefs.showShortcutHints = false;
    prefs.tutorialCompleted = true;
    prefs.profileName = "till";
    prefs.updatedAt = *DateTime::tryParse("2026-03-01T09:30:00.000Z");
    const Json json = prefs.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    // The comparison covers order as well as names, so moving a field in toJson fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"overrides", "show_shortcuts_bar", "show_floating_help_button",
                                              "show_shortcut_hints", "tutorial_completed", "profile_name",
                                              "updated_at"}));
    EXPECT_EQ(json["updated_at"], "2026-03-01T09:30:00.000Z");
    EXPECT_EQ(UserShortcutsPreferences::fromJson(json), prefs);
}

TEST(UserShortcutsPreferences, ReadsLenientlyWhereTheShapeAllows) {
    const UserShortcutsPreferences prefs = UserShortcutsPreferences::fromJson(Json::parse(
        R"({"show_shortcuts_bar":"no","show_shortcut_hints":false,"tutorial_completed":"true",
            "profile_name":7,"updated_at":"not a time","overrides":{"pos.checkout":{"shift":true}}})"));
    // A boolean given as text is ignored: "no" leaves the bar on, and "true" does not complete the
    // tutorial. The number 7 becomes the text "7", an unreadable time becomes the epoch, and a
    // binding without a key gets key 0.
    EXPECT_TRUE(prefs.showShortcutsBar);
    EXPECT_FALSE(prefs.showShortcutHints);
    EXPECT_FALSE(prefs.tutorialCompleted);
    EXPECT_EQ(prefs.profileName, "7");
    EXPECT_EQ(prefs.updatedAt.microsecondsSinceEpoch(), 0);
    EXPECT_EQ(prefs.overrides.at("pos.checkout"), makeBinding(0, {.shift = true}));
    EXPECT_EQ(UserShortcutsPreferences::fromJson(Json::object()), UserShortcutsPreferences{});
}

TEST(UserShortcutsPreferences, RefusesOverridesOfTheWrongShape) {
    // The three levels at which overrides are strict: the container must be an object, each entry
    // must be an object, and the key id must not be text.
    for (const char* text : {R"({"overrides":[]})", R"({"overrides":{"help.open":5}})",
                             R"({"overrides":{"help.open":{"logical_key_id":"h"}}})"}) {
        EXPECT_THROW(UserShortcutsPreferences::fromJson(Json::parse(text)), JsonDecodeError) << text;
    }
}

}  // namespace
}  // namespace nelvo
