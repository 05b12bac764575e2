#include "core/session/user_profile_snapshot.h"

#include "core/json/json_local_read.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

UserProfileSnapshot UserProfileSnapshot::fromJson(const Json& json) {
    using namespace json_local;
    requireObject(json);
    return UserProfileSnapshot{
        .id = requiredText(json, "id"),
        .name = requiredText(json, "name"),
        .username = requiredText(json, "username"),
        .email = requiredText(json, "email"),
        .phone = optionalText(json, "phone"),
        .locale = requiredText(json, "locale"),
        .timezone = requiredText(json, "timezone"),
        .mustChangePassword = requiredFlag(json, "mustChangePassword"),
        .isActive = requiredFlag(json, "isActive"),
        .isLocked = requiredFlag(json, "isLocked"),
        .lastLoginAt = optionalDateTime(json, "lastLoginAt"),
        .roleCodes = textList(json, "roleCodes"),
        .permissionCodes = textList(json, "permissionCodes"),
    };
}

Json UserProfileSnapshot::toJson() const {
    using json_local::dateTimeJson;
    using json_local::optionalTextJson;
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    json["username"] = username;
    json["email"] = email;
    json["phone"] = optionalTextJson(phone);
    json["locale"] = locale;
    json["timezone"] = timezone;
    json["mustChangePassword"] = mustChangePassword;
    json["isActive"] = isActive;
    json["isLocked"] = isLocked;
    json["lastLoginAt"] = dateTimeJson(lastLoginAt);
    json["roleCodes"] = roleCodes;
    json["permissionCodes"] = permissionCodes;
    return json;
}

std::string UserProfileSnapshot::toString() const {
    return DebugText("UserProfileSnapshot")
        .field("id", id)
        .field("name", name)
        .field("username", username)
        .field("email", email)
        .field("phone", phone)
        .field("locale", locale)
        .field("timezone", timezone)
        .field("mustChangePassword", mustChangePassword)
        .field("isActive", isActive)
        .field("isLocked", isLocked)
        .field("lastLoginAt", lastLoginAt)
        .field("roleCodes", roleCodes)
        .field("permissionCodes", permissionCodes)
        .str();
}

std::size_t hashValue(const UserProfileSnapshot& v) {
    return hashFields(v.id, v.name, v.username, v.email, v.phone, v.locale, v.timezone, v.mustChangePassword,
                      v.isActive, v.isLocked, v.lastLoginAt, v.roleCodes, v.permissionCodes);
}

}  // namespace nelvo
