#pragma once

#include "core/session/app_session.h"

#include <QString>

#include <optional>

namespace nelvo {

// Whose preferences a key of the preferences store holds: the tenant code (else "local"), ".",
// the user id (else "anonymous"), so users and tenants of one device never mix. Stored keys are
// found by it: its form never changes.
QString userPreferenceKey(const std::optional<AppSession>& session);
QString userPreferenceKey(const AppSession* session);

}  // namespace nelvo
