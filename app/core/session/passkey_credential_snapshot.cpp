/*
 * Writes a passkey record as camelCase JSON and gives its debug text and hash; records come in
 * through session_api::parsePasskey, which reads snake_case keys, so toJson's output is not input
 * for it.
 */
#include "core/session/passkey_credential_snapshot.h"

#include "core/json/json_local_read.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

Json PasskeyCredentialSnapshot::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    json["authenticator"] = json_local::optionalTextJson(authenticator);
    json["createdAt"] = json_local::dateTimeJson(createdAt);
    json["lastUsedAt"] = json_local::dateTimeJson(lastUsedAt);
    return json;
}

std::string PasskeyCredentialSnapshot::toString() const {
    return DebugText("PasskeyCredentialSnapshot")
        .field("id", id)
        .field("name", name)
        .field("authenticator", authenticator)
        .field("createdAt", createdAt)
        .field("lastUsedAt", lastUsedAt)
        .str();
}

// Uses the same five fields as the defaulted operator==, which keeps equal records on equal
// hashes.
std::size_t hashValue(const PasskeyCredentialSnapshot& v) {
    return hashFields(v.id, v.name, v.authenticator, v.createdAt, v.lastUsedAt);
}

}  // namespace nelvo
