/*
 * Turns the lock record into its stored text and back, and derives changed copies of it. Decoding
 * runs from text to JSON to the record, handing the passcode and preferences members to their own
 * types; encoding takes the same path in reverse. Both fromJson and copyWith fill the trusted list
 * through isTrustedLocally, which keeps it free of duplicates. Nothing here changes an existing
 * record in place.
 */
#include "features/security/domain/security_local_state.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_local_read.h"
#include "core/json/json_text.h"

#include <algorithm>

namespace nelvo {

const SecurityLocalState& SecurityLocalState::defaults() {
    // Built once, at the first call, and alive until the program ends, so callers may keep the
    // reference.
    static const SecurityLocalState value{};
    return value;
}

// An empty field in the changes means "keep", so this can move the two times but not clear them.
// Passcode, preferences and aliases are replaced whole, not merged.
SecurityLocalState SecurityLocalState::copyWith(const Changes& c) const {
    SecurityLocalState next = *this;
    if (c.passcode) {
        next.passcode = *c.passcode;
    }
    if (c.preferences) {
        next.preferences = *c.preferences;
    }
    if (c.lastSuccessfulUnlockAt) {
        next.lastSuccessfulUnlockAt = c.lastSuccessfulUnlockAt;
    }
    if (c.lastReminderPromptAt) {
        next.lastReminderPromptAt = c.lastReminderPromptAt;
    }
    if (c.deviceAliases) {
        next.deviceAliases = *c.deviceAliases;
    }
    if (c.trustedDeviceUuids) {
        next.trustedDeviceUuids.clear();
        for (const std::string& uuid : *c.trustedDeviceUuids) {
            // The check looks at the list being rebuilt, not at the old one, so the first of equal
            // entries stays in its place: a, b, a gives a, b.
            if (!next.isTrustedLocally(uuid)) {
                next.trustedDeviceUuids.push_back(uuid);
            }
        }
    }
    return next;
}

bool SecurityLocalState::isTrustedLocally(std::string_view deviceUuid) const {
    return std::find(trustedDeviceUuids.begin(), trustedDeviceUuids.end(), deviceUuid) !=
           trustedDeviceUuids.end();
}

namespace {

// Adds the outer member's name to an error from a nested reader, which knows only its own keys:
// "max_attempts" becomes "passcode.max_attempts".
template <class Read>
auto nested(std::string_view key, Read&& read) {
    try {
        return read();
    } catch (const JsonDecodeError& e) {
        throw e.within(key);
    }
}

}  // namespace

SecurityLocalState SecurityLocalState::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw JsonDecodeError("", std::string("must be an object, found ") + json.type_name());
    }
    SecurityLocalState state;
    const Json passcode = json_local::valueMap(json, "passcode");
    state.passcode = nested("passcode", [&] { return SecurityPasscodeConfig::fromJson(passcode); });
    const Json preferences = json_local::valueMap(json, "preferences");
    state.preferences = nested("preferences", [&] { return SecurityPreferences::fromJson(preferences); });
    state.lastSuccessfulUnlockAt = json_local::lenientDateTime(json, "last_successful_unlock_at");
    state.lastReminderPromptAt = json_local::lenientDateTime(json, "last_reminder_prompt_at");
    const Json aliases = json_local::valueMap(json, "device_aliases");
    for (auto it = aliases.begin(); it != aliases.end(); ++it) {
        state.deviceAliases[it.key()] = jsonValueText(it.value());
    }
    const auto trusted = json.find("trusted_device_uuids");
    // A missing or null list leaves the record with no trusted devices; any other kind that is not
    // a list is an error.
    if (trusted != json.end() && !trusted->is_null()) {
        if (!trusted->is_array()) {
            throw JsonDecodeError("trusted_device_uuids",
                                  std::string("must be a list, found ") + trusted->type_name());
        }
        for (const Json& uuid : *trusted) {
            std::string text = jsonValueText(uuid);
            // Entries are compared after conversion to text, so two values with the same text are
            // kept once.
            if (!state.isTrustedLocally(text)) {
                state.trustedDeviceUuids.push_back(std::move(text));
            }
        }
    }
    return state;
}

Json SecurityLocalState::toJson() const {
    Json json = Json::object();
    json["passcode"] = passcode.toJson();
    json["preferences"] = preferences.toJson();
    json["last_successful_unlock_at"] = json_local::localDateTimeJson(lastSuccessfulUnlockAt);
    json["last_reminder_prompt_at"] = json_local::localDateTimeJson(lastReminderPromptAt);
    Json aliases = Json::object();
    for (const auto& [uuid, alias] : deviceAliases) {
        aliases[uuid] = alias;
    }
    json["device_aliases"] = std::move(aliases);
    json["trusted_device_uuids"] = trustedDeviceUuids;
    return json;
}

std::string SecurityLocalState::encode() const {
    return toJson().dump();
}

SecurityLocalState SecurityLocalState::decode(std::string_view text) {
    const std::optional<Json> json = tryParseJson(text);
    // Only text that does not parse stops here; valid JSON of another kind, such as [], is refused
    // by fromJson.
    if (!json) {
        throw JsonDecodeError("", "is not JSON text");
    }
    return fromJson(*json);
}

}  // namespace nelvo
