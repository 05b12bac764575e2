/*
 * Carries a server session record, with the device it may hold, to and from the stored camelCase
 * JSON, and gives its debug text and hash. The device is read and written by DeviceSnapshot's own
 * functions, so its keys are not repeated here. It is a plain copy of what was received:
 * expiresAt, revokedAt and status are stored side by side, and nothing here derives one from
 * another or compares them with the clock.
 */
#include "core/session/session_record_snapshot.h"

#include "core/json/json_local_read.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

SessionRecordSnapshot SessionRecordSnapshot::fromJson(const Json& json) {
    using namespace json_local;
    requireObject(json);
    // Only id, scope and status must be there; a missing flag reads as false and the other members
    // may be absent. The order is that of the struct's declaration, as designated initializers
    // require.
    return SessionRecordSnapshot{
        .id = requiredText(json, "id"),
        .scope = requiredText(json, "scope"),
        .status = requiredText(json, "status"),
        .isCurrent = flag(json, "isCurrent", false),
        .isImpersonated = flag(json, "isImpersonated", false),
        .registeredDeviceId = optionalText(json, "registeredDeviceId"),
        .supportAccessGrantId = optionalText(json, "supportAccessGrantId"),
        .startedAt = optionalDateTime(json, "startedAt"),
        .lastActivityAt = optionalDateTime(json, "lastActivityAt"),
        .expiresAt = optionalDateTime(json, "expiresAt"),
        .revokedAt = optionalDateTime(json, "revokedAt"),
        .revocationReason = optionalText(json, "revocationReason"),
        .device = optionalRecord(json, "device", DeviceSnapshot::fromJson),
    };
}

// Every key is written, with null for absent values, so the output has the same thirteen members
// whatever the record holds. A reader can thus look up any of them without first asking which were
// set.
Json SessionRecordSnapshot::toJson() const {
    using json_local::dateTimeJson;
    using json_local::optionalTextJson;
    Json json = Json::object();
    json["id"] = id;
    json["scope"] = scope;
    json["status"] = status;
    json["isCurrent"] = isCurrent;
    json["isImpersonated"] = isImpersonated;
    json["registeredDeviceId"] = optionalTextJson(registeredDeviceId);
    json["supportAccessGrantId"] = optionalTextJson(supportAccessGrantId);
    json["startedAt"] = dateTimeJson(startedAt);
    json["lastActivityAt"] = dateTimeJson(lastActivityAt);
    json["expiresAt"] = dateTimeJson(expiresAt);
    json["revokedAt"] = dateTimeJson(revokedAt);
    json["revocationReason"] = optionalTextJson(revocationReason);
    // The null has to be made a Json explicitly, so that both branches of the conditional have the
    // same type.
    json["device"] = device ? device->toJson() : Json(nullptr);
    return json;
}

std::string SessionRecordSnapshot::toString() const {
    return DebugText("SessionRecordSnapshot")
        .field("id", id)
        .field("scope", scope)
        .field("status", status)
        .field("isCurrent", isCurrent)
        .field("isImpersonated", isImpersonated)
        .field("registeredDeviceId", registeredDeviceId)
        .field("supportAccessGrantId", supportAccessGrantId)
        .field("startedAt", startedAt)
        .field("lastActivityAt", lastActivityAt)
        .field("expiresAt", expiresAt)
        .field("revokedAt", revokedAt)
        .field("revocationReason", revocationReason)
        .field("device", device)
        .str();
}

// Includes the device, so two records that differ only in their device are still told apart by the
// hash in the usual case.
std::size_t hashValue(const SessionRecordSnapshot& v) {
    return hashFields(v.id, v.scope, v.status, v.isCurrent, v.isImpersonated, v.registeredDeviceId,
                      v.supportAccessGrantId, v.startedAt, v.lastActivityAt, v.expiresAt, v.revokedAt,
                      v.revocationReason, v.device);
}

}  // namespace nelvo
