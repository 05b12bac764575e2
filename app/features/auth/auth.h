#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/auth is its own.

#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/data/session_api_call.h"
#include "features/auth/presentation/auth_controller.h"
