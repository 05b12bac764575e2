#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// Reading and changing one key of the tenant's settings sections (section name to object) the
// settings page shows. The keys only travel to and from the service.

// The section as an object: empty when the sections are unknown, the section is missing or it is
// not an object.
Json tenantSettingsSection(const std::optional<Json>& sections, std::string_view name);

// The text form of a stored choice ("dark"; 2 as "2"); none when the key is missing or null, so the
// caller shows its default.
std::optional<std::string> tenantSettingsChoice(const Json& section, std::string_view key);

// A switch that is off unless the stored value is the boolean true.
bool tenantSettingsFlagOnlyWhenTrue(const Json& section, std::string_view key);
// A switch that is on unless the stored value is the boolean false.
bool tenantSettingsFlagUnlessFalse(const Json& section, std::string_view key);

// The section as read with one key set; every other key goes back unchanged.
Json withTenantSettingsValue(Json section, std::string_view key, Json value);

}  // namespace nelvo
