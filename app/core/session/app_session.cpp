/*
 * Turns a session into its stored camelCase JSON and back, makes changed copies of it, and gives
 * its debug text and hash. Nested records go through their own toJson and fromJson, so a record's
 * format stays with its type. The keys toJson writes are the ones fromJson looks up, so a key
 * renamed in one must be renamed in the other. Equality follows the struct by itself, but a new
 * field has to be added to every function below by hand.
 */
#include "core/session/app_session.h"

#include "core/json/json_local_read.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

namespace {

// An absent record becomes an explicit null, so its key is present in the output either way.
template <class T>
Json recordJson(const std::optional<T>& record) {
    return record ? record->toJson() : Json(nullptr);
}

}  // namespace

// Token, scope and user can never be absent, so a plain optional is enough to say "changed or
// not". The other fields are optional themselves and need a FieldUpdate, which tells "leave as it
// is" from "set to none".
AppSession AppSession::copyWith(const Changes& c) const {
    return AppSession{
        .token = replaced(token, c.token),
        .scope = replaced(scope, c.scope),
        .tenant = c.tenant.applyTo(tenant),
        .store = c.store.applyTo(store),
        .branch = c.branch.applyTo(branch),
        .user = replaced(user, c.user),
        .currentSession = c.currentSession.applyTo(currentSession),
        .currentDevice = c.currentDevice.applyTo(currentDevice),
        .authenticatedAt = c.authenticatedAt.applyTo(authenticatedAt),
    };
}

AppSession AppSession::fromJson(const Json& json) {
    using namespace json_local;
    requireObject(json);
    return AppSession{
        .token = requiredText(json, "token"),
        .scope = requiredText(json, "scope"),
        .tenant = optionalRecord(json, "tenant", TenantContextSnapshot::fromJson),
        .store = optionalRecord(json, "store", WorkspaceContextSnapshot::fromJson),
        .branch = optionalRecord(json, "branch", WorkspaceContextSnapshot::fromJson),
        .user = requiredRecord(json, "user", UserProfileSnapshot::fromJson),
        .currentSession = optionalRecord(json, "currentSession", SessionRecordSnapshot::fromJson),
        .currentDevice = optionalRecord(json, "currentDevice", DeviceSnapshot::fromJson),
        .authenticatedAt = optionalDateTime(json, "authenticatedAt"),
    };
}

Json AppSession::toJson() const {
    Json json = Json::object();
    json["token"] = token;
    json["scope"] = scope;
    json["tenant"] = recordJson(tenant);
    json["store"] = recordJson(store);
    json["branch"] = recordJson(branch);
    json["user"] = user.toJson();
    json["currentSession"] = recordJson(currentSession);
    json["currentDevice"] = recordJson(currentDevice);
    json["authenticatedAt"] = json_local::dateTimeJson(authenticatedAt);
    return json;
}

std::string AppSession::toString() const {
    return DebugText("AppSession")
        .hiddenField("token", true)
        .field("scope", scope)
        .field("tenant", tenant)
        .field("store", store)
        .field("branch", branch)
        .field("user", user)
        .field("currentSession", currentSession)
        .field("currentDevice", currentDevice)
        .field("authenticatedAt", authenticatedAt)
        .str();
}

// Covers the fields that operator== compares, so equal sessions hash alike.
std::size_t hashValue(const AppSession& v) {
    return hashFields(v.token, v.scope, v.tenant, v.store, v.branch, v.user, v.currentSession,
                      v.currentDevice, v.authenticatedAt);
}

}  // namespace nelvo
