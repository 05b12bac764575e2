#pragma once

#include "core/access/session_ref.h"

#include <QString>

namespace nelvo {

// Whether the session may open `path` (without query): the exact table first, then the first
// matching prefix; a path in neither is open to every signed-in user.
bool isRouteAccessAllowed(const QString& path, SessionRef session);

}  // namespace nelvo
