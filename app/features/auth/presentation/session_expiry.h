#pragma once

#include "core/errors/nelvo_exception_handler.h"
#include "core/state/provider_container.h"

namespace nelvo {

// The navigation to give the central error handler. The handler leads to "/login" when the service
// refuses the session (401); this signs the user out on this device first, so the router's redirect
// keeps them there instead of sending a still signed-in user back. `container` must outlive the
// handler.
NelvoExceptionHandler::Navigate sessionExpiryNavigate(ProviderContainer& container,
                                                      NelvoExceptionHandler::Navigate navigate);

}  // namespace nelvo
