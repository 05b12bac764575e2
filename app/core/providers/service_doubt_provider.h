#pragma once

#include "core/state/provider.h"
#include "platform/connectivity/service_doubt.h"

#include <memory>

namespace nelvo {

// Whether the service is in doubt (a call got no answer): the application's REST client reports
// into it, the connectivity stream of connectivityProvider reads it.
extern const Provider<std::shared_ptr<ServiceDoubt>> serviceDoubtProvider;

}  // namespace nelvo
