#pragma once

#include "core/network/nelvo_api_client.h"

#include <QCoroTask>

namespace nelvo {

class AuthLocalDataSource;

// The token and tenant code of the stored session for a service call. Without a stored session,
// or with an empty token, it throws the NelvoApiException "No authenticated session is available."
// before any request is made.
QCoro::Task<ApiCall> sessionApiCall(AuthLocalDataSource& auth);

}  // namespace nelvo
