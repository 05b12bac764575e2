#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/marketplace is its own.

#include "features/marketplace/data/marketplace_sync_step.h"
#include "features/marketplace/presentation/controllers/marketplace_actions.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"
