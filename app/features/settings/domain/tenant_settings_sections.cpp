/*
 * Reads and changes single values in the tenant's settings JSON, giving a default or an empty
 * object where the stored data has an unexpected shape.
 */
#include "features/settings/domain/tenant_settings_sections.h"

namespace nelvo {

Json tenantSettingsSection(const std::optional<Json>& sections, std::string_view name) {
    if (!sections || !sections->is_object()) {
        return Json::object();
    }
    const auto it = sections->find(name);
    if (it == sections->end() || !it->is_object()) {
        return Json::object();
    }
    return *it;
}

std::optional<std::string> tenantSettingsChoice(const Json& section, std::string_view key) {
    const auto it = section.find(key);
    if (it == section.end() || it->is_null()) {
        return std::nullopt;
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    // Values other than strings are given as JSON text, so true becomes "true".
    return it->dump();
}

bool tenantSettingsFlagOnlyWhenTrue(const Json& section, std::string_view key) {
    const auto it = section.find(key);
    // The text "true" and the number 1 leave the switch off.
    return it != section.end() && it->is_boolean() && it->get<bool>();
}

bool tenantSettingsFlagUnlessFalse(const Json& section, std::string_view key) {
    const auto it = section.find(key);
    // A missing key, null, 0 or the text "false" leaves the switch on.
    return !(it != section.end() && it->is_boolean() && !it->get<bool>());
}

Json withTenantSettingsValue(Json section, std::string_view key, Json value) {
    // Setting a key on an array or a number would throw, so such a section is replaced by an empty
    // object.
    if (!section.is_object()) {
        section = Json::object();
    }
    section[std::string(key)] = std::move(value);
    return section;
}

}  // namespace nelvo
