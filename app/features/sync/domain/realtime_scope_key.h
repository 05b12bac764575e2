#pragma once

#include "core/session/app_session.h"

#include <optional>
#include <string>

namespace nelvo {

// Which store a realtime connection or live check belongs to: tenant code, "::", store id, "::",
// branch id; empty without a tenant session with a store.
std::string realtimeScopeKey(const std::optional<AppSession>& session);

}  // namespace nelvo
