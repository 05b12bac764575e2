#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/analytics is its own.

#include "features/analytics/domain/exchange_rate_entry.h"
#include "features/analytics/domain/product_analytics.h"
#include "features/analytics/presentation/analytics_shell_seams.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
