#pragma once

// secureStorageProvider is one of the foundation providers.
#include "core/providers/foundation_providers.h"
#include "platform/secure_storage/secure_key_value_store.h"
