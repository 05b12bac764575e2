#pragma once

// preferencesStoreProvider is one of the foundation providers.
#include "core/providers/foundation_providers.h"
#include "platform/preferences_store.h"
