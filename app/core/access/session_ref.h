#pragma once

#include "core/session/app_session.h"

#include <optional>

namespace nelvo {

// A session that may be absent, as the access predicates take it: made from an AppSession, a
// pointer to one, an optional one or std::nullopt. It only refers to the session; use it as a
// parameter, not as a member.
class SessionRef {
public:
    SessionRef(std::nullopt_t) {}
    SessionRef(const AppSession& session) : session_(&session) {}
    SessionRef(const AppSession* session) : session_(session) {}
    SessionRef(const std::optional<AppSession>& session) : session_(session ? &*session : nullptr) {}

    const AppSession* get() const { return session_; }
    explicit operator bool() const { return session_ != nullptr; }
    const AppSession* operator->() const { return session_; }

private:
    const AppSession* session_ = nullptr;
};

}  // namespace nelvo
