#pragma once

#include "core/json/json.h"
#include "core/session/device_snapshot.h"
#include "core/session/session_record_snapshot.h"
#include "core/session/tenant_context_snapshot.h"
#include "core/session/user_profile_snapshot.h"
#include "core/session/workspace_context_snapshot.h"
#include "core/time/date_time.h"
#include "core/value/field_update.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nelvo {

// The signed-in scope: who is signed in, to which tenant, store and branch, with which server
// session and device. Its local JSON form is what secure storage keeps between runs.
struct AppSession {
    // The bearer token. Never appears in toString() or in stream output.
    std::string token{};
    std::string scope{};
    std::optional<TenantContextSnapshot> tenant{};
    std::optional<WorkspaceContextSnapshot> store{};
    std::optional<WorkspaceContextSnapshot> branch{};
    UserProfileSnapshot user{};
    std::optional<SessionRecordSnapshot> currentSession{};
    std::optional<DeviceSnapshot> currentDevice{};
    // When this device obtained the session.
    std::optional<DateTime> authenticatedAt{};

    // The named fields of a copyWith; an unnamed field keeps its value.
    struct Changes {
        std::optional<std::string> token{};
        std::optional<std::string> scope{};
        FieldUpdate<TenantContextSnapshot> tenant{};
        FieldUpdate<WorkspaceContextSnapshot> store{};
        FieldUpdate<WorkspaceContextSnapshot> branch{};
        std::optional<UserProfileSnapshot> user{};
        FieldUpdate<SessionRecordSnapshot> currentSession{};
        FieldUpdate<DeviceSnapshot> currentDevice{};
        FieldUpdate<DateTime> authenticatedAt{};
    };
    // session.copyWith({.user = user, .currentDevice = std::nullopt})
    AppSession copyWith(const Changes& changes) const;

    // The session user's role codes.
    const std::vector<std::string>& roleCodes() const { return user.roleCodes; }

    // The local (stored) form. fromJson throws JsonDecodeError naming the member it cannot read.
    static AppSession fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const AppSession&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const AppSession& value) {
        return out << value.toString();
    }
};

std::size_t hashValue(const AppSession& value);

}  // namespace nelvo

template <>
struct std::hash<nelvo::AppSession> {
    std::size_t operator()(const nelvo::AppSession& value) const { return nelvo::hashValue(value); }
};
