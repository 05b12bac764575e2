#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/shell is its own.

#include "features/shell/data/global_search_record_source.h"
#include "features/shell/data/provider_list_search_source.h"
