#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/intelligence is its own.

#include "features/intelligence/presentation/controllers/tenant_intelligence_controller.h"
