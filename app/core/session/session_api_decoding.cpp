/*
 * Builds session records from the service's JSON answers. parseAppSession walks the top-level
 * members and hands each nested record to its parser through nested(), which also completes the
 * path in error messages. The parsers share decodableObject, which settles whether there is a
 * record at all, before they read single members. parseSignInSession runs the same tolerant
 * decoding and then insists on the two members that the defaults would otherwise hide. The
 * functions keep no state between calls, apart from constant placeholder values.
 */
#include "core/session/session_api_decoding.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"

namespace nelvo::session_api {

namespace {

using json_api::date;
using json_api::flagDefaultOff;
using json_api::flagDefaultOn;
using json_api::optionalText;
using json_api::text;

// The object to decode, or nullptr for null and empty objects; other kinds are a type error.
const Json* decodableObject(const Json& value) {
    // Null is tested before the object check, since it means "no record" and not a wrong kind.
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object()) {
        // The path is empty because the member's name is not known here; nested() adds it on the
        // way out.
        throw JsonDecodeError("", "must be an object, found " + std::string(jsonKindName(value)));
    }
    // The pointer refers into the caller's value, so it is valid only as long as that value lives.
    return value.empty() ? nullptr : &value;
}

// A nested member decoded with `parse`, its errors named from the parent.
template <class Parse>
auto nested(const Json& parent, std::string_view key, Parse parse)
    -> std::invoke_result_t<Parse, const Json&> {
    // Stands in for a missing member, so that the parser treats missing and null alike and decides
    // itself what absence means: none for most records, a default user for parseUser.
    static const Json none;
    const Json* member = findJsonMember(parent, key);
    try {
        return parse(member ? *member : none);
    } catch (const JsonDecodeError& e) {
        // Each level puts its own key in front. A device of the wrong kind inside the session
        // record fails with an empty path, becomes "device" in parseSessionRecord and
        // "current_session.device" in parseAppSession.
        throw e.within(key);
    }
}

// No list gives an empty vector, so callers cannot tell a user without codes from an answer that
// left them out.
std::vector<std::string> codeList(const Json& object, std::string_view key) {
    const Json* list = json_api::arrayOrNone(object, key);
    return list ? json_api::textList(*list) : std::vector<std::string>{};
}

}  // namespace

AppSession parseAppSession(const Json& body, const std::optional<std::string>& fallbackToken,
                           const Clock& clock) {
    // Stricter than decodableObject: a null body throws here, while an empty object passes and
    // gives a session of defaults.
    if (!body.is_object()) {
        throw JsonDecodeError("", "must be an object, found " + std::string(jsonKindName(body)));
    }
    // Kept as an optional so that the fallback is used only when the body yields no token.
    const auto token = json_api::textOrNone(body, "token");
    return AppSession{
        .token = token ? *token : fallbackToken.value_or(""),
        .scope = text(body, "scope", "tenant"),
        .tenant = nested(body, "tenant", parseTenant),
        .store = nested(body, "store", parseWorkspace),
        .branch = nested(body, "branch", parseWorkspace),
        .user = nested(body, "user", parseUser),
        .currentSession = nested(body, "current_session", parseSessionRecord),
        .currentDevice = nested(body, "current_device", parseDevice),
        .authenticatedAt = DateTime::now(clock),
    };
}

AppSession parseSignInSession(const Json& body, const Clock& clock) {
    // Without a fallback, a body that has no token ends up with an empty one, which the next check
    // relies on. Errors in nested records are thrown from this call, so they are reported ahead of
    // a missing token.
    AppSession session = parseAppSession(body, std::nullopt, clock);
    if (session.token.empty()) {
        throw JsonDecodeError("token", "is missing");
    }
    // The decoded user cannot answer this, because parseUser fills in a default user when there is
    // none; the raw body has to be looked at again. A user of another kind, such as a number, has
    // already thrown above, so this catches the missing, null and empty ones.
    const Json* user = findJsonMember(body, "user");
    if (!user || !user->is_object() || user->empty()) {
        throw JsonDecodeError("user", "is missing");
    }
    return session;
}

std::optional<TenantContextSnapshot> parseTenant(const Json& value) {
    const Json* json = decodableObject(value);
    if (!json) {
        return std::nullopt;
    }
    // One member is enough to make a tenant: {"id": "7"} gives a tenant with an empty code and
    // name, not none.
    return TenantContextSnapshot{
        .id = text(*json, "id"),
        .code = text(*json, "code"),
        .name = text(*json, "name"),
        .locale = optionalText(*json, "locale"),
        .currency = optionalText(*json, "currency"),
        .timezone = optionalText(*json, "timezone"),
    };
}

// Serves both the store and the branch; the key given to nested() is what tells their errors
// apart.
std::optional<WorkspaceContextSnapshot> parseWorkspace(const Json& value) {
    const Json* json = decodableObject(value);
    if (!json) {
        return std::nullopt;
    }
    return WorkspaceContextSnapshot{
        .id = text(*json, "id"),
        .code = optionalText(*json, "code"),
        .name = text(*json, "name"),
    };
}

UserProfileSnapshot parseUser(const Json& value) {
    // An empty object rather than null, so the member reads below work on an object and each takes
    // its default. Being static, it outlives the reference bound to it.
    static const Json emptyUser = Json::object();
    const Json* found = decodableObject(value);
    const Json& json = found ? *found : emptyUser;
    return UserProfileSnapshot{
        .id = text(json, "id"),
        .name = text(json, "name"),
        .username = text(json, "username"),
        .email = text(json, "email"),
        .phone = optionalText(json, "phone"),
        .locale = text(json, "locale", "en"),
        .timezone = text(json, "timezone", "UTC"),
        .mustChangePassword = flagDefaultOff(json, "must_change_password"),
        .isActive = flagDefaultOn(json, "is_active"),
        .isLocked = flagDefaultOff(json, "is_locked"),
        .lastLoginAt = date(json, "last_login_at"),
        .roleCodes = codeList(json, "role_codes"),
        .permissionCodes = codeList(json, "permission_codes"),
    };
}

// The only nested record that holds another one: its device goes through nested() again, and may
// be absent while the record itself is present.
std::optional<SessionRecordSnapshot> parseSessionRecord(const Json& value) {
    const Json* json = decodableObject(value);
    if (!json) {
        return std::nullopt;
    }
    return SessionRecordSnapshot{
        .id = text(*json, "id"),
        .scope = text(*json, "scope"),
        .status = text(*json, "status"),
        .isCurrent = flagDefaultOff(*json, "is_current"),
        .isImpersonated = flagDefaultOff(*json, "is_impersonated"),
        .registeredDeviceId = optionalText(*json, "registered_device_id"),
        .supportAccessGrantId = optionalText(*json, "support_access_grant_id"),
        .startedAt = date(*json, "started_at"),
        .lastActivityAt = date(*json, "last_activity_at"),
        .expiresAt = date(*json, "expires_at"),
        .revokedAt = date(*json, "revoked_at"),
        .revocationReason = optionalText(*json, "revocation_reason"),
        .device = nested(*json, "device", parseDevice),
    };
}

// Reached by two paths, as "current_device" of the session and as "device" of its session record;
// the two results are independent and are not compared.
std::optional<DeviceSnapshot> parseDevice(const Json& value) {
    const Json* json = decodableObject(value);
    if (!json) {
        return std::nullopt;
    }
    return DeviceSnapshot{
        .id = text(*json, "id"),
        .deviceUuid = text(*json, "device_uuid"),
        .deviceName = text(*json, "device_name"),
        .appCode = text(*json, "app_code"),
        .platform = text(*json, "platform"),
        .deviceModel = optionalText(*json, "device_model"),
        .osVersion = optionalText(*json, "os_version"),
        .appVersion = optionalText(*json, "app_version"),
        .languageCode = optionalText(*json, "language_code"),
        .trustStatus = optionalText(*json, "trust_status"),
        .isRevoked = flagDefaultOff(*json, "is_revoked"),
        .isCurrent = flagDefaultOff(*json, "is_current"),
        .lastLoginAt = date(*json, "last_login_at"),
        .lastSeenAt = date(*json, "last_seen_at"),
    };
}

// Not called while decoding a session, so an error thrown here names its path from the passkey
// itself.
std::optional<PasskeyCredentialSnapshot> parsePasskey(const Json& value) {
    const Json* json = decodableObject(value);
    if (!json) {
        return std::nullopt;
    }
    return PasskeyCredentialSnapshot{
        .id = text(*json, "id"),
        .name = text(*json, "name"),
        .authenticator = optionalText(*json, "authenticator"),
        .createdAt = date(*json, "created_at"),
        .lastUsedAt = date(*json, "last_used_at"),
    };
}

}  // namespace nelvo::session_api
