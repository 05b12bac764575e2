#pragma once

#include "core/access/session_ref.h"
#include "core/router/location.h"

#include <optional>

namespace nelvo {

// The one redirect of the application: sign in first, then change the password when the server
// demands it, then the route's access rule; the sign-in pages lead a signed-in user back to where
// they came from ("from"), else to "/pos". A "from" that is not an in-app path, or that names a
// sign-in page itself, is not followed.
std::optional<QString> appRedirect(const Location& location, SessionRef session);

}  // namespace nelvo
