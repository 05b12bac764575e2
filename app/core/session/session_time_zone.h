#pragma once

#include "core/session/app_session.h"

#include <optional>
#include <string>

namespace nelvo {

// The zone the shop keeps its times in: the tenant's, else the signed-in user's; none without a
// session. A zone the tenant gives, even an empty one, is not replaced by the user's.
inline std::optional<std::string> sessionTimeZone(const std::optional<AppSession>& session) {
    if (!session) {
        return std::nullopt;
    }
    if (session->tenant && session->tenant->timezone) {
        return session->tenant->timezone;
    }
    return session->user.timezone;
}

}  // namespace nelvo
