/*
 * Carries a device record to and from the stored camelCase JSON, and gives its debug text and
 * hash. The stored keys differ from the service's snake_case ones (deviceUuid here, device_uuid
 * there), so an answer from the service cannot be read with fromJson. Both AppSession and
 * SessionRecordSnapshot embed this form, so a changed key affects the two places where a stored
 * session holds a device.
 */
#include "core/session/device_snapshot.h"

#include "core/json/json_local_read.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

DeviceSnapshot DeviceSnapshot::fromJson(const Json& json) {
    using namespace json_local;
    // Runs first, so a value of another kind is refused before any member is looked up.
    requireObject(json);
    // Designated initializers must follow the declaration order of the struct, and they are
    // evaluated in that order: when several members are unreadable, the first one here is
    // reported.
    return DeviceSnapshot{
        .id = requiredText(json, "id"),
        .deviceUuid = requiredText(json, "deviceUuid"),
        .deviceName = requiredText(json, "deviceName"),
        .appCode = requiredText(json, "appCode"),
        .platform = requiredText(json, "platform"),
        .deviceModel = optionalText(json, "deviceModel"),
        .osVersion = optionalText(json, "osVersion"),
        .appVersion = optionalText(json, "appVersion"),
        .languageCode = optionalText(json, "languageCode"),
        .trustStatus = optionalText(json, "trustStatus"),
        .isRevoked = flag(json, "isRevoked", false),
        .isCurrent = flag(json, "isCurrent", false),
        .lastLoginAt = optionalDateTime(json, "lastLoginAt"),
        .lastSeenAt = optionalDateTime(json, "lastSeenAt"),
    };
}

Json DeviceSnapshot::toJson() const {
    using json_local::dateTimeJson;
    using json_local::optionalTextJson;
    Json json = Json::object();
    json["id"] = id;
    json["deviceUuid"] = deviceUuid;
    json["deviceName"] = deviceName;
    json["appCode"] = appCode;
    json["platform"] = platform;
    // Optional texts go through a helper because a plain assignment takes a string, not an
    // optional.
    json["deviceModel"] = optionalTextJson(deviceModel);
    json["osVersion"] = optionalTextJson(osVersion);
    json["appVersion"] = optionalTextJson(appVersion);
    json["languageCode"] = optionalTextJson(languageCode);
    json["trustStatus"] = optionalTextJson(trustStatus);
    // Written even when false, though fromJson would also take a missing flag as false.
    json["isRevoked"] = isRevoked;
    json["isCurrent"] = isCurrent;
    json["lastLoginAt"] = dateTimeJson(lastLoginAt);
    json["lastSeenAt"] = dateTimeJson(lastSeenAt);
    return json;
}

std::string DeviceSnapshot::toString() const {
    return DebugText("DeviceSnapshot")
        .field("id", id)
        .field("deviceUuid", deviceUuid)
        .field("deviceName", deviceName)
        .field("appCode", appCode)
        .field("platform", platform)
        .field("deviceModel", deviceModel)
        .field("osVersion", osVersion)
        .field("appVersion", appVersion)
        .field("languageCode", languageCode)
        .field("trustStatus", trustStatus)
        .field("isRevoked", isRevoked)
        .field("isCurrent", isCurrent)
        .field("lastLoginAt", lastLoginAt)
        .field("lastSeenAt", lastSeenAt)
        .str();
}

// A field added to the struct joins operator== at once but not this list; equal devices would
// still hash alike, with more collisions between devices that differ only there.
std::size_t hashValue(const DeviceSnapshot& v) {
    return hashFields(v.id, v.deviceUuid, v.deviceName, v.appCode, v.platform, v.deviceModel, v.osVersion,
                      v.appVersion, v.languageCode, v.trustStatus, v.isRevoked, v.isCurrent, v.lastLoginAt,
                      v.lastSeenAt);
}

}  // namespace nelvo
