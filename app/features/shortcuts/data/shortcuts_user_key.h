#pragma once

#include "core/session/app_session.h"

#include <QString>

#include <optional>

namespace nelvo {

// Whose shortcut records a key of the preferences store holds: the tenant code (or "local") and
// the user id (or "anonymous"), joined by ".", so users and tenants of one device never mix.
QString shortcutsUserKey(const std::optional<AppSession>& session);

}  // namespace nelvo
