#pragma once

#include "core/network/nelvo_api_client.h"
#include "core/session/app_session.h"

#include <QString>

namespace nelvo {

// The credentials of a REST call made for a signed-in user: the session's token and its tenant's
// code (none when the session has no tenant).
inline ApiCall apiCallFor(const AppSession& session) {
    return ApiCall{QString::fromStdString(session.token),
                   session.tenant ? QString::fromStdString(session.tenant->code) : QString()};
}

}  // namespace nelvo
