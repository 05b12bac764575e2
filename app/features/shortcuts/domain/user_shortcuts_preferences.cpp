/*
 * Copies, stamps and converts one user's shortcut preferences to and from JSON. Changes are made
 * on copies, so the object a method is called on stays as it was. Reading is strict about the
 * shape of the overrides, where a failure carries the path of the entry, and falls back to
 * defaults for the other members. Writing uses the same member names, so what toJson produces can
 * be read back by fromJson.
 */
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"

namespace nelvo {

namespace {

// For switches that start on: a missing key, null, or a value of another type such as 0 or "false"
// reads as true; only a JSON false turns the switch off.
bool trueUnlessFalse(const Json& json, const char* key) {
    const auto it = json.find(key);
    return !(it != json.end() && it->is_boolean() && !it->get<bool>());
}

// The mirror image for a flag that starts off: anything but a JSON true reads as false.
bool onlyTrue(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

UserShortcutsPreferences UserShortcutsPreferences::copyWith(const Changes& changes) const {
    UserShortcutsPreferences next = *this;
    // Replaces the whole map and merges nothing. A caller changing one binding must pass the full
    // set, and an empty map that is set removes every override.
    if (changes.overrides) {
        next.overrides = *changes.overrides;
    }
    if (changes.showShortcutsBar) {
        next.showShortcutsBar = *changes.showShortcutsBar;
    }
    if (changes.showFloatingHelpButton) {
        next.showFloatingHelpButton = *changes.showFloatingHelpButton;
    }
    if (changes.showShortcutHints) {
        next.showShortcutHints = *changes.showShortcutHints;
    }
    if (changes.tutorialCompleted) {
        next.tutorialCompleted = *changes.tutorialCompleted;
    }
    if (changes.updatedAt) {
        next.updatedAt = *changes.updatedAt;
    }
    return next;
}

UserShortcutsPreferences UserShortcutsPreferences::touch(const Clock& clock) const {
    // Leaves the other members of the change set unset, so only the time differs from the
    // original.
    return copyWith({.updatedAt = DateTime::fromTimePoint(clock.now(), true)});
}

UserShortcutsPreferences UserShortcutsPreferences::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw JsonDecodeError("", "must be an object");
    }
    UserShortcutsPreferences prefs;
    // A missing or null "overrides" means no custom bindings; any other non-object is refused.
    if (const auto it = json.find("overrides"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) {
            throw JsonDecodeError("overrides", "must be an object");
        }
        for (const auto& [actionId, value] : it->items()) {
            if (!value.is_object()) {
                throw JsonDecodeError("overrides." + actionId, "must be an object");
            }
            try {
                prefs.overrides[actionId] = ShortcutBinding::fromJson(value);
            } catch (const JsonDecodeError& e) {
                // The binding's own error knows nothing of the action it belongs to, so the path
                // is put in front before it travels on.
                throw e.within("overrides." + actionId);
            }
        }
    }
    prefs.showShortcutsBar = trueUnlessFalse(json, "show_shortcuts_bar");
    prefs.showFloatingHelpButton = trueUnlessFalse(json, "show_floating_help_button");
    prefs.showShortcutHints = trueUnlessFalse(json, "show_shortcut_hints");
    prefs.tutorialCompleted = onlyTrue(json, "tutorial_completed");
    if (const auto it = json.find("profile_name"); it != json.end() && !it->is_null()) {
        prefs.profileName = jsonValueText(*it);
    }
    if (const auto it = json.find("updated_at"); it != json.end() && !it->is_null()) {
        // A time that cannot be parsed is ignored and leaves the epoch default, so such
        // preferences count as very old.
        if (auto parsed = DateTime::tryParse(jsonValueText(*it))) {
            prefs.updatedAt = *parsed;
        }
    }
    return prefs;
}

Json UserShortcutsPreferences::toJson() const {
    Json bindings = Json::object();
    for (const auto& [actionId, binding] : overrides) {
        bindings[actionId] = binding.toJson();
    }
    return Json{{"overrides", std::move(bindings)},
                {"show_shortcuts_bar", showShortcutsBar},
                {"show_floating_help_button", showFloatingHelpButton},
                {"show_shortcut_hints", showShortcutHints},
                {"tutorial_completed", tutorialCompleted},
                {"profile_name", profileName},
                {"updated_at", updatedAt.toIso8601String()}};
}

}  // namespace nelvo
