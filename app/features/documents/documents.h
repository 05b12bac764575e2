#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/documents is its own.

#include "features/documents/data/documents_providers.h"
#include "features/documents/data/documents_sync_step.h"
#include "features/documents/presentation/controllers/documents_search_source.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
