#pragma once

// Decoding of the service's session answer (sign-in, passkey sign-in, revalidation, password change,
// registration) and of its nested records, in their snake_case form. Tolerant: missing members and
// nulls take defaults, values are read as their text forms, dates that do not parse are absent. A
// member of the wrong JSON kind where an object, an array or a text is required throws
// JsonDecodeError naming it ("current_session.device", "user.role_codes").

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "core/session/passkey_credential_snapshot.h"
#include "core/time/clock.h"

#include <optional>
#include <string>

namespace nelvo::session_api {

// The session of an answer body whose members sit at the top level. The token is "token" when
// present, else `fallbackToken`, else empty; `authenticatedAt` is the local time of `clock`.
AppSession parseAppSession(const Json& body, const std::optional<std::string>& fallbackToken,
                           const Clock& clock = SystemClock::shared());

// The session of a sign-in or registration answer, which must carry a token and a user: an answer
// without either would sign nobody in, so it throws JsonDecodeError ("token" or "user" is missing).
AppSession parseSignInSession(const Json& body, const Clock& clock = SystemClock::shared());

// Each of these takes a member's value: null, an empty object or (for the nested records) nothing
// give none; a value that is not an object throws JsonDecodeError.
std::optional<TenantContextSnapshot> parseTenant(const Json& value);
// Reads "id", "code" and "name" only; the other workspace fields stay absent.
std::optional<WorkspaceContextSnapshot> parseWorkspace(const Json& value);
// Always a user: null or an empty object give the defaults (empty texts, locale "en", time zone
// "UTC", active, no password change).
UserProfileSnapshot parseUser(const Json& value);
std::optional<SessionRecordSnapshot> parseSessionRecord(const Json& value);
std::optional<DeviceSnapshot> parseDevice(const Json& value);
std::optional<PasskeyCredentialSnapshot> parsePasskey(const Json& value);

}  // namespace nelvo::session_api
