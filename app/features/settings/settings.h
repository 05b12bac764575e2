#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/settings is its own.

#include "features/settings/presentation/widgets/settings_link_row.h"
